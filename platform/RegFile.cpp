/*
 * Converts between registry keys in memory and .reg text in UTF-8. ParseRegFile takes lines from a
 * LineReader, checks key lines with KeyLineFault and value lines with ParseValueLine, and stores
 * the results through a KeyCollector, which merges keys and values whose folded names are equal. A
 * bad line is noted and passed over, while a missing header rejects the whole input. FormatRegFile
 * goes the other way and writes each value as quoted text, a dword or a hex list. In between,
 * value data is kept as raw bytes, with strings in UTF-16 including their terminating zero.
 */
#include "platform/RegFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// Covers 0x00 to 0x1F and 0x7F to 0x9F. A line break is among them and would split a quoted text
// over two lines.
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

void AppendQuoted(QByteArray& out, const QString& text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    // Going byte by byte is sound in UTF-8, where a backslash or quote byte never occurs inside a
    // longer sequence. C:\a is written as "C:\\a".
    for (char c : utf8) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

void AppendHexList(QByteArray& out, const QByteArray& data)
{
    static const char kDigits[] = "0123456789abcdef";
    const qsizetype start = out.size();
    // n bytes take 3n - 1 characters, two digits each with commas between: 3 bytes give the 8 of
    // "01,02,03". The max keeps empty data at 0 instead of -1.
    out.resize(start + std::max<qsizetype>(0, data.size() * 3 - 1));
    char* p = out.data() + start;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i)
            *p++ = ',';
        const auto b = static_cast<uchar>(data[i]);
        *p++ = kDigits[b >> 4];
        *p++ = kDigits[b & 0xF];
    }
}

// Needs data that IsQuotableRegText accepts, so that a terminator is there to drop: 6 bytes are 3
// units and give 2 characters.
QString TextOfUtf16(const QByteArray& data)
{
    // Drops the terminating zero.
    const int units = data.size() / 2 - 1;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), units);
}

// The inverse of TextOfUtf16: "ab" becomes 6 bytes.
QByteArray Utf16WithZero(const QString& text)
{
    QByteArray out(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    out.append('\0').append('\0');
    return out;
}

void AppendData(QByteArray& out, const RegValueData& v)
{
    char head[32];
    switch (v.type) {
    case REG_SZ:
        // Text that quoting cannot carry, such as one without a terminator or with a line break
        // inside, goes out as bytes and so keeps its exact content.
        if (IsQuotableRegText(v.data)) {
            AppendQuoted(out, TextOfUtf16(v.data));
            return;
        }
        out += "hex(1):";
        AppendHexList(out, v.data);
        return;
    case REG_BINARY:
        out += "hex:";
        AppendHexList(out, v.data);
        return;
    case REG_DWORD:
        // A dword of another size falls through to the general hex form below, which keeps its
        // bytes and type.
        if (v.data.size() == 4) {
            DWORD d = 0;
            memcpy(&d, v.data.constData(), 4);
            std::snprintf(head, sizeof head, "dword:%08x", d);
            out += head;
            return;
        }
        break;
    default:
        break;
    }
    std::snprintf(head, sizeof head, "hex(%x):", v.type);
    out += head;
    AppendHexList(out, v.data);
}

void AppendName(QByteArray& out, const QString& name)
{
    // The key's default value has an empty name and is written as @.
    if (name.isEmpty())
        out += '@';
    else
        AppendQuoted(out, name);
}

// ---- reading ----

// The file's lines, each decoded on its own: invalid UTF-8 spoils only its line.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes) : m_lines(bytes.split('\n'))
    {
        // A byte order mark would otherwise make the header comparison fail.
        if (!m_lines.isEmpty() && m_lines.front().startsWith("\xEF\xBB\xBF"))
            m_lines.front().remove(0, 3);
    }
    bool AtEnd() const { return m_next >= m_lines.size(); }
    // The next line; false when it is not valid UTF-8.
    bool Next(QString& line)
    {
        // Call only while AtEnd is false; the index is not checked here.
        QByteArray& raw = m_lines[m_next++];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The line is filled even when decoding fails, so ParseRegFile can still see whether it
        // starts with a bracket.
        line = decoder.decode(raw);
        raw = QByteArray(); // each line is read once
        return !decoder.hasError();
    }
    // m_next already points past that line, which makes the number count from 1.
    int LineNumber() const { return static_cast<int>(m_next); } // of the line read last
    // Whether the next line can continue a hex list (hex digits, commas, blanks, "\\").
    bool NextContinuesHex() const
    {
        if (AtEnd())
            return false;
        const QByteArray& raw = m_lines[m_next];
        bool any = false;
        for (char c : raw) {
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ',' && c != ' ' && c != '\t' && c != '\\' && c != '\r')
                return false;
            // A digit or backslash is required: a blank line, or one of commas alone, does not
            // continue a list.
            any = any || hex || c == '\\';
        }
        return any;
    }

private:
    QList<QByteArray> m_lines;
    qsizetype m_next = 0;
};

// Reads a quoted text starting at pos (on the opening quote); pos ends after the closing one.
bool ReadQuoted(const QString& line, int& pos, QString& out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        // Only a doubled backslash and an escaped quote are escapes. Any other backslash stays as
        // text, so \n is read as two characters.
        if (c == u'\\' && pos + 1 < line.size() && (line[pos + 1] == u'\\' || line[pos + 1] == u'"'))
            ++pos;
        out += line[pos];
    }
    // The line ended before a closing quote.
    return false;
}

void SkipSpaces(const QString& line, int& pos)
{
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
        ++pos;
}

// Callers allow at most 8 digits, which fit into 32 bits. "1f" gives 1 * 16 + 15 = 31. On failure
// out may hold a partial number.
bool ParseHexNumber(QStringView text, int maxDigits, DWORD& out)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    out = 0;
    for (QChar c : text) {
        const int d = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (d < 0)
            return false;
        out = out * 16 + static_cast<DWORD>(d);
    }
    return true;
}

// The list after "hex:" or "hex(N):", following "\" continuations onto later lines.
bool ReadHexList(QString rest, LineReader& lines, QByteArray& out)
{
    // The pieces are joined before they are split into bytes: "01,02,\" followed by "  03" becomes
    // "01,02,03".
    QString all;
    for (;;) {
        rest = rest.trimmed();
        if (!rest.endsWith(u'\\')) {
            all += rest;
            break;
        }
        rest.chop(1);
        all += rest;
        // A list cut off before a blank line or another entry leaves that line to be read.
        if (!lines.NextContinuesHex() || !lines.Next(rest))
            return false;
    }
    out.clear();
    const QStringView list = QStringView(all).trimmed();
    // An empty list is valid and means data of zero length.
    if (list.isEmpty())
        return true;
    out.reserve(list.size() / 3 + 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = list.indexOf(u',', start);
        const QStringView item = list.mid(start, comma < 0 ? -1 : comma - start).trimmed();
        // "01," is accepted as one byte. In "01,,02" the empty item has a comma after it, so it
        // goes on to ParseHexNumber and is refused.
        if (item.isEmpty() && comma < 0 && start > 0)
            break; // trailing comma
        DWORD b = 0;
        if (!ParseHexNumber(item, 2, b))
            return false;
        out.append(static_cast<char>(b));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return true;
}

bool ParseData(const QString& line, int pos, LineReader& lines, RegValueData& v)
{
    if (pos < line.size() && line[pos] == u'"') {
        QString text;
        // Apart from blanks, nothing may follow the closing quote.
        if (!ReadQuoted(line, pos, text) || !QStringView(line).mid(pos).trimmed().isEmpty())
            return false;
        v.type = REG_SZ;
        v.data = Utf16WithZero(text);
        return true;
    }
    const QString rest = line.mid(pos);
    if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        DWORD d = 0;
        if (!ParseHexNumber(QStringView(rest).mid(6).trimmed(), 8, d))
            return false;
        v.type = REG_DWORD;
        // Stores the number in the machine's byte order, the same way AppendData copies it out.
        v.data = QByteArray(reinterpret_cast<const char*>(&d), 4);
        return true;
    }
    if (rest.startsWith(QStringLiteral("hex:"), Qt::CaseInsensitive)) {
        v.type = REG_BINARY;
        return ReadHexList(rest.mid(4), lines, v.data);
    }
    if (rest.startsWith(QStringLiteral("hex("), Qt::CaseInsensitive)) {
        // In "hex(7):00" the closing bracket is at 5, so the type is the one character at 4 and
        // the list starts at 7.
        const int close = rest.indexOf(QStringLiteral("):"));
        if (close < 0 || !ParseHexNumber(QStringView(rest).mid(4, close - 4), 8, v.type))
            return false;
        return ReadHexList(rest.mid(close + 2), lines, v.data);
    }
    return false;
}

// Accepts @ or a quoted name, then = with optional blanks around it. A hex list may consume
// further lines from the reader. On failure v may be partly filled, and the caller drops it.
bool ParseValueLine(const QString& line, LineReader& lines, RegValueData& v)
{
    int pos = 0;
    SkipSpaces(line, pos);
    if (pos < line.size() && line[pos] == u'@') {
        v.name.clear();
        ++pos;
    } else if (!ReadQuoted(line, pos, v.name)) {
        return false;
    }
    SkipSpaces(line, pos);
    if (pos >= line.size() || line[pos] != u'=')
        return false;
    ++pos;
    SkipSpaces(line, pos);
    return ParseData(line, pos, lines, v);
}

// The key path inside the brackets; an empty reason when it is good.
QString ParseKeyPath(const QString& inner, const QString& rootName, QString& path)
{
    // Leading, trailing and doubled backslashes vanish here.
    QStringList parts = inner.split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("empty key");
    // The root name is optional in front of a path. Alone it leaves no parts, and the empty path
    // then stands for the root key itself, unlike empty brackets, which are refused above.
    if (parts.first().compare(rootName, Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.size() > kMaxRegKeyLevels)
        return QStringLiteral("key deeper than %1 levels").arg(kMaxRegKeyLevels);
    for (const QString& p : parts) {
        if (p.size() > kMaxRegKeyNameLength)
            return QStringLiteral("key name longer than %1 characters").arg(kMaxRegKeyNameLength);
        for (QChar c : p)
            if (IsControl(c.unicode()))
                return QStringLiteral("control character in a key name");
    }
    path = parts.join(u'\\');
    return QString();
}

// The keys being read, with indexes of the folded key paths and of each key's value names.
// A key's parents become keys of their own when the file is loaded and written back; the
// paths of all keys, parents included, may add up to the size a file may have at most.
class KeyCollector {
public:
    // Holds a reference to the caller's list, which must outlive the collector and be changed only
    // through it, or the indexes no longer match.
    explicit KeyCollector(RegKeyList& keys) : m_keys(keys) {}

    // The key's place; SIZE_MAX when its new parents would take the paths past the limit.
    size_t KeyFor(const QString& path)
    {
        const QString folded = RegFoldedName(path);
        const auto it = m_keyIndex.constFind(folded);
        // A key that appears again continues the first one, which keeps its place and spelling.
        if (it != m_keyIndex.constEnd())
            return *it;
        if (!AdmitPath(folded))
            return SIZE_MAX;
        m_keys.push_back(RegKeyData{path, {}, 0});
        // Grows in step with m_keys, so one number indexes both. Numbers stay valid when the
        // vectors reallocate, which pointers would not.
        m_valueIndex.emplace_back();
        m_keyIndex.insert(folded, m_keys.size() - 1);
        return m_keys.size() - 1;
    }

    void PutValue(size_t key, RegValueData v)
    {
        std::vector<RegValueData>& values = m_keys[key].values;
        QHash<QString, size_t>& index = m_valueIndex[key];
        const QString folded = RegFoldedName(v.name);
        const auto it = index.constFind(folded);
        // The last value of a name wins: type and data are replaced, while position and first
        // spelling stay.
        if (it != index.constEnd()) {
            values[*it].type = v.type;
            values[*it].data = std::move(v.data);
            return;
        }
        // Must come before push_back, while size() is still the position of the new value.
        index.insert(folded, values.size());
        values.push_back(std::move(v));
    }

private:
    // Counts the path and its parents not seen before; false, counting nothing, when they
    // would pass the limit. A path is looked at from its end up to the first known parent.
    bool AdmitPath(const QString& folded)
    {
        const qint64 room = kMaxPathsLength - m_pathsLength;
        if (folded.size() > room)
            return false;
        // The length of each prefix that is a key path: for a\bc\d they are 1, 4 and 6.
        std::vector<qsizetype> ends;
        for (qsizetype i = folded.indexOf(u'\\'); i >= 0; i = folded.indexOf(u'\\', i + 1))
            ends.push_back(i);
        ends.push_back(folded.size());
        qint64 added = 0;
        size_t first = ends.size();
        while (first > 0) {
            const qsizetype end = ends[first - 1];
            // Paths are inserted along with their parents, so the parents of a known path are
            // known too and the walk can stop. With "a" known, a\bc\d adds 6 + 4 = 10.
            if (m_known.contains(folded.left(end)))
                break;
            added += end;
            if (added > room)
                return false;
            --first;
        }
        // Inserting starts only after the whole sum has passed, so a refused path leaves no trace.
        for (size_t i = first; i < ends.size(); ++i)
            m_known.insert(folded.left(ends[i]));
        m_pathsLength += added;
        return true;
    }

    // Counted in UTF-16 units of the folded paths, not in bytes of the input.
    static constexpr qint64 kMaxPathsLength = 16 * 1024 * 1024;

    RegKeyList& m_keys;
    QHash<QString, size_t> m_keyIndex;
    std::vector<QHash<QString, size_t>> m_valueIndex;
    QSet<QString> m_known; // folded paths of the keys and of their parents
    qint64 m_pathsLength = 0;
};

// What is wrong with a key line; empty, with its path, when it is good.
QString KeyLineFault(const QString& trimmed, bool decoded, const QString& rootName, QString& path)
{
    if (!decoded)
        return QStringLiteral("key not UTF-8");
    if (!trimmed.endsWith(u']'))
        return QStringLiteral("unclosed key");
    // The caller has seen the opening bracket and the test above the closing one, so at least two
    // characters are there to strip.
    return ParseKeyPath(trimmed.mid(1, trimmed.size() - 2), rootName, path);
}

void NoteBad(std::vector<RegBadLine>* bad, int line, const QString& reason)
{
    // A null list means that the caller does not want the details.
    if (bad)
        bad->push_back(RegBadLine{line, reason});
}

} // namespace

bool IsQuotableRegText(const QByteArray& data)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    const auto* u = reinterpret_cast<const char16_t*>(data.constData());
    const int n = data.size() / 2;
    if (u[n - 1] != 0)
        return false;
    // Checks the units before the terminator. A zero among them counts as a control character, so
    // text with an embedded zero is refused.
    for (int i = 0; i < n - 1; ++i) {
        const char16_t c = u[i];
        if (IsControl(c))
            return false;
        // An unpaired surrogate would not survive the conversion to UTF-8.
        if (QChar::isHighSurrogate(c)) {
            // The partner must lie before the terminator at n - 1; on a match the extra step skips
            // it.
            if (i + 1 >= n - 1 || !QChar::isLowSurrogate(u[i + 1]))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

bool ParseRegFile(const QByteArray& bytes, const QString& rootName, RegKeyList& keys,
                  std::vector<RegBadLine>* bad)
{
    keys.clear();
    if (bad)
        bad->clear();
    LineReader lines(bytes);
    KeyCollector collector(keys);
    bool header = false;
    // SIZE_MAX stands for no usable key, both before the first key line and after a bad one.
    size_t current = SIZE_MAX;
    bool skippingKey = false; // values under a bad key line are skipped with it
    QString line;
    while (!lines.AtEnd()) {
        const bool decoded = lines.Next(line);
        // Taken before the value is parsed, because a hex list may move the reader on; a bad value
        // is thus reported at its first line.
        const int number = lines.LineNumber();
        const QString trimmed = line.trimmed();
        // Blank lines may also come before the header.
        if (decoded && trimmed.isEmpty())
            continue;
        if (!header) {
            if (!decoded || trimmed != kHeader)
                return false;
            header = true;
            continue;
        }
        // An undecodable key line must go on to the branch below. Skipped here, it would let the
        // values after it fall to the previous key.
        if (!decoded && !trimmed.startsWith(u'[')) {
            NoteBad(bad, number, QStringLiteral("not UTF-8"));
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            QString path;
            QString reason = KeyLineFault(trimmed, decoded, rootName, path);
            current = reason.isEmpty() ? collector.KeyFor(path) : SIZE_MAX;
            if (reason.isEmpty() && current == SIZE_MAX)
                reason = QStringLiteral("key paths past 16 MB with its parents");
            skippingKey = current == SIZE_MAX;
            if (skippingKey)
                NoteBad(bad, number, reason + QStringLiteral(" (the values under it go with it)"));
            continue;
        }
        // These lines get no entry of their own, since the note on the key line covers them.
        if (skippingKey)
            continue;
        RegValueData v;
        if (current == SIZE_MAX) {
            NoteBad(bad, number, QStringLiteral("value before any key"));
            continue;
        }
        if (!ParseValueLine(line, lines, v)) {
            NoteBad(bad, number, QStringLiteral("value does not parse"));
            // The key stays current, and reading goes on after the lines the failed value
            // consumed.
            continue;
        }
        collector.PutValue(current, std::move(v));
    }
    // False also for input that is empty or holds only blank lines.
    return header;
}

QByteArray FormatRegFile(const RegKeyList& keys, const QString& rootName)
{
    QByteArray out;
    out += kHeader.toUtf8();
    out += "\n\n";
    for (const RegKeyData& key : keys) {
        // A root key without values adds nothing. Other empty keys are written, so that they exist
        // after reading back.
        if (key.path.isEmpty() && key.values.empty())
            continue;
        out += '[';
        // The root key is written under its name, which ParseKeyPath turns back into the empty
        // path. Other paths go out without it.
        out += (key.path.isEmpty() ? rootName : key.path).toUtf8();
        out += "]\n";
        for (const RegValueData& v : key.values) {
            AppendName(out, v.name);
            out += '=';
            AppendData(out, v);
            out += '\n';
        }
        out += '\n';
    }
    return out;
}
