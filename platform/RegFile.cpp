#include "platform/RegFile.h"

#include <QStringDecoder>
#include <QStringList>
#include <cstdint>
#include <cstring>

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

QString EscapeQuoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

QString HexList(const QByteArray& data)
{
    QString out;
    out.reserve(data.size() * 3);
    for (int i = 0; i < data.size(); ++i) {
        if (i)
            out += u',';
        out += QString::asprintf("%02x", static_cast<unsigned>(static_cast<uchar>(data[i])));
    }
    return out;
}

QString TextOfUtf16(const QByteArray& data)
{
    // Drops the terminating zero.
    const int units = data.size() / 2 - 1;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), units);
}

QByteArray Utf16WithZero(const QString& text)
{
    QByteArray out(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    out.append('\0').append('\0');
    return out;
}

QString FormatData(const RegValueData& v)
{
    switch (v.type) {
    case REG_SZ:
        if (IsQuotableRegText(v.data))
            return EscapeQuoted(TextOfUtf16(v.data));
        return QStringLiteral("hex(1):") + HexList(v.data);
    case REG_BINARY:
        return QStringLiteral("hex:") + HexList(v.data);
    case REG_DWORD:
        if (v.data.size() == 4) {
            DWORD d = 0;
            memcpy(&d, v.data.constData(), 4);
            return QString::asprintf("dword:%08x", d);
        }
        break;
    default:
        break;
    }
    return QString::asprintf("hex(%x):", v.type) + HexList(v.data);
}

QString FormatName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : EscapeQuoted(name);
}

// ---- reading ----

class LineReader {
public:
    explicit LineReader(const QString& text) : m_lines(text.split(u'\n'))
    {
        for (QString& line : m_lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
    }
    bool AtEnd() const { return m_next >= m_lines.size(); }
    const QString& Next() { return m_lines[m_next++]; }

private:
    QStringList m_lines;
    int m_next = 0;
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
        if (c == u'\\' && pos + 1 < line.size() && (line[pos + 1] == u'\\' || line[pos + 1] == u'"'))
            ++pos;
        out += line[pos];
    }
    return false;
}

void SkipSpaces(const QString& line, int& pos)
{
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
        ++pos;
}

bool ParseHexNumber(const QString& text, int maxDigits, DWORD& out)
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
    QString all;
    for (;;) {
        rest = rest.trimmed();
        if (!rest.endsWith(u'\\')) {
            all += rest;
            break;
        }
        rest.chop(1);
        all += rest;
        if (lines.AtEnd())
            return false;
        rest = lines.Next();
        if (rest.trimmed().isEmpty()) // the list was cut off
            return false;
    }
    out.clear();
    all = all.trimmed();
    if (all.isEmpty())
        return true;
    const QStringList items = all.split(u',');
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items[i].trimmed();
        if (item.isEmpty() && i == items.size() - 1 && i > 0)
            break; // trailing comma
        DWORD b = 0;
        if (!ParseHexNumber(item, 2, b))
            return false;
        out.append(static_cast<char>(b));
    }
    return true;
}

bool ParseData(const QString& line, int pos, LineReader& lines, RegValueData& v)
{
    if (pos < line.size() && line[pos] == u'"') {
        QString text;
        if (!ReadQuoted(line, pos, text) || !line.mid(pos).trimmed().isEmpty())
            return false;
        v.type = REG_SZ;
        v.data = Utf16WithZero(text);
        return true;
    }
    const QString rest = line.mid(pos);
    if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        DWORD d = 0;
        if (!ParseHexNumber(rest.mid(6).trimmed(), 8, d))
            return false;
        v.type = REG_DWORD;
        v.data = QByteArray(reinterpret_cast<const char*>(&d), 4);
        return true;
    }
    if (rest.startsWith(QStringLiteral("hex:"), Qt::CaseInsensitive)) {
        v.type = REG_BINARY;
        return ReadHexList(rest.mid(4), lines, v.data);
    }
    if (rest.startsWith(QStringLiteral("hex("), Qt::CaseInsensitive)) {
        const int close = rest.indexOf(QStringLiteral("):"));
        if (close < 0 || !ParseHexNumber(rest.mid(4, close - 4), 8, v.type))
            return false;
        return ReadHexList(rest.mid(close + 2), lines, v.data);
    }
    return false;
}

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

bool ParseKeyPath(const QString& inner, const QString& rootName, QString& path)
{
    QStringList parts = inner.split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    if (parts.first().compare(rootName, Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    for (const QString& p : parts)
        for (QChar c : p)
            if (IsControl(c.unicode()))
                return false;
    path = parts.join(u'\\');
    return true;
}

size_t KeyFor(RegKeyList& keys, const QString& path)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].path.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    keys.push_back(RegKeyData{path, {}, 0});
    return keys.size() - 1;
}

void PutValue(RegKeyData& key, RegValueData v)
{
    for (RegValueData& old : key.values)
        if (old.name.compare(v.name, Qt::CaseInsensitive) == 0) {
            old.type = v.type;
            old.data = v.data;
            return;
        }
    key.values.push_back(std::move(v));
}

bool DecodeUtf8(QByteArray bytes, QString& text)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder.decode(bytes);
    return !decoder.hasError();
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
    for (int i = 0; i < n - 1; ++i) {
        const char16_t c = u[i];
        if (IsControl(c))
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n - 1 || !QChar::isLowSurrogate(u[i + 1]))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

bool ParseRegFile(const QByteArray& bytes, const QString& rootName, RegKeyList& keys)
{
    keys.clear();
    QString text;
    if (!DecodeUtf8(bytes, text))
        return false;
    LineReader lines(text);
    bool header = false;
    size_t current = SIZE_MAX;
    while (!lines.AtEnd()) {
        const QString& line = lines.Next();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!header) {
            if (trimmed != kHeader)
                return false;
            header = true;
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            QString path;
            if (!trimmed.endsWith(u']') || !ParseKeyPath(trimmed.mid(1, trimmed.size() - 2), rootName, path))
                return false;
            current = KeyFor(keys, path);
            continue;
        }
        RegValueData v;
        if (current == SIZE_MAX || !ParseValueLine(line, lines, v))
            return false;
        PutValue(keys[current], std::move(v));
    }
    return header;
}

QByteArray FormatRegFile(const RegKeyList& keys, const QString& rootName)
{
    QString out = kHeader + QStringLiteral("\n\n");
    for (const RegKeyData& key : keys) {
        if (key.path.isEmpty() && key.values.empty())
            continue;
        out += u'[' + (key.path.isEmpty() ? rootName : key.path) + QStringLiteral("]\n");
        for (const RegValueData& v : key.values)
            out += FormatName(v.name) + u'=' + FormatData(v) + u'\n';
        out += u'\n';
    }
    return out.toUtf8();
}
