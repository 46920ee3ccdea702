/*
 * Parses string table files into hash tables and serves them by module handle. LoadLibraryW reads
 * and parses a file before ModuleTable stores it under a new handle; LoadStringW finds the table
 * by that handle and copies one string out. The program module has a fixed handle, and its table
 * is parsed on the first lookup. One mutex guards the map, the program path and the cached program
 * table. Lookups return a shared_ptr, so a table in use survives a FreeLibrary or a path change on
 * another thread.
 */
#include "platform/LangLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/ProcessReset.h"
#include "platform/RegularFile.h"

namespace {

const int kMaxHeaderLength = 256;
const uintptr_t kProgramModule = 0x1000;
const QByteArray kHeaderTag = QByteArrayLiteral("QVARE-LANG");

using StringTable = QHash<UINT, QString>;

QString pathText(LPCWSTR path) { return QString::fromUtf16(path); }

QByteArray dropBom(QByteArray data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return data;
}

QByteArray dropCr(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// "12" -> 12; -1 for anything but 1 to 5 decimal digits up to 65535.
int parseNumber(const QByteArray& text)
{
    // Five digits keep value at 99999 or less, so it cannot overflow an int; "65536" passes this
    // test and fails only at the range check at the end.
    if (text.isEmpty() || text.size() > 5)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value <= 0xFFFF ? value : -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "QVARE-LANG a.b.c.d" or "QVARE-LANG a.b", blanks around the version allowed.
bool parseHeader(const QByteArray& line, DWORD& ms, DWORD& ls)
{
    // The blank after the tag is required, so "QVARE-LANG2.1" is not a header.
    if (!line.startsWith(kHeaderTag) || line.size() == kHeaderTag.size() || !isBlank(line[kHeaderTag.size()]))
        return false;
    const QList<QByteArray> parts = line.mid(kHeaderTag.size()).trimmed().split('.');
    if (parts.size() != 2 && parts.size() != 4)
        return false;
    int numbers[4] = {0, 0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        numbers[i] = parseNumber(parts[i]);
        if (numbers[i] < 0)
            return false;
    }
    ms = MAKELONG(static_cast<WORD>(numbers[1]), static_cast<WORD>(numbers[0]));
    ls = MAKELONG(static_cast<WORD>(numbers[3]), static_cast<WORD>(numbers[2]));
    return true;
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that ends the text has nothing to pair with and is kept.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'\\')
            out += u'\\';
        else {
            // Only the backslash is consumed here; the next pass handles the character after it,
            // so \q stays \q.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

void parseStringLine(const QByteArray& line, StringTable& table)
{
    if (line.isEmpty() || line.startsWith('#'))
        return;
    // The first tab ends the id, so any later tab belongs to the text.
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0)
        return;
    const int id = parseNumber(line.left(tab));
    if (id < 0 || table.contains(static_cast<UINT>(id)))
        return;
    table.insert(static_cast<UINT>(id), unescape(QString::fromUtf8(line.mid(tab + 1))));
}

StringTable parseTable(const QByteArray& data)
{
    StringTable table;
    const QList<QByteArray> lines = dropBom(data).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = dropCr(lines[i]);
        DWORD ms = 0;
        DWORD ls = 0;
        // Only the first line can be a header. If it is not one, it is read as a string line, so a
        // table without a version still loads.
        if (i == 0 && parseHeader(line, ms, ls))
            continue;
        parseStringLine(line, table);
    }
    return table;
}

// Only a regular file is read: a FIFO or a device in the Lang folder is skipped like a
// missing file (the Qt resource of the built-in table is read through QFile).
bool readFile(const QString& path, QByteArray& data, qint64 readAtMost = -1)
{
    if (path.startsWith(u':')) {
        QFile file(path);
        // The size limit applies to the whole resource, even when the caller wants only its first
        // bytes.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDataFileSize)
            return false;
        data = file.read(readAtMost >= 0 ? readAtMost : kMaxDataFileSize);
        return file.error() == QFileDevice::NoError;
    }
    return ReadRegularFile(path, data, kMaxDataFileSize, readAtMost) == FileRead::Ok;
}

class ModuleTable {
public:
    static ModuleTable& instance()
    {
        // The initialiser runs once, so the callback that restores the built-in program table is
        // registered once too. The table is never deleted, so code running during static
        // destruction can still reach it.
        static ModuleTable* table = [] {
            ProcessReset::add([] { SetProgramStringsPath(QString::fromLatin1(kProgramStringsResource)); });
            return new ModuleTable;
        }();
        return *table;
    }

    HMODULE add(StringTable strings)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const uintptr_t handle = m_next++;
        m_tables.emplace(handle, std::make_shared<StringTable>(std::move(strings)));
        return reinterpret_cast<HMODULE>(handle);
    }

    bool remove(HMODULE module)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_tables.erase(reinterpret_cast<uintptr_t>(module)) > 0;
    }

    std::shared_ptr<const StringTable> find(HINSTANCE instance)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const uintptr_t handle = reinterpret_cast<uintptr_t>(instance);
        // Null and kProgramModule both mean the program's own table. It is not kept in m_tables,
        // which is why FreeLibrary returns FALSE for it.
        if (handle == 0 || handle == kProgramModule)
            return programTable();
        auto it = m_tables.find(handle);
        return it == m_tables.end() ? nullptr : it->second;
    }

    void setProgramPath(const QString& path)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_programPath = path;
        // Drops the cached table, so the next lookup reads from the new path.
        m_program.reset();
    }

private:
    // Called with the lock held.
    std::shared_ptr<const StringTable> programTable()
    {
        if (!m_program) {
            QByteArray data;
            // A failed read is cached as an empty table: strings are then reported as not found,
            // and the file is not tried again until setProgramPath is called.
            m_program = std::make_shared<StringTable>(readFile(m_programPath, data) ? parseTable(data) : StringTable());
        }
        return m_program;
    }

    std::mutex m_lock;
    std::map<uintptr_t, std::shared_ptr<StringTable>> m_tables;
    // Starts above kProgramModule, so a loaded table cannot get the program's handle: the first is
    // 0x1010, the next 0x1011.
    uintptr_t m_next = kProgramModule + 0x10;
    QString m_programPath = QString::fromLatin1(kProgramStringsResource);
    std::shared_ptr<StringTable> m_program;
};

} // namespace

HMODULE LoadLibraryW(LPCWSTR path)
{
    QByteArray data;
    if (!path || !readFile(pathText(path), data))
        return nullptr;
    return ModuleTable::instance().add(parseTable(data));
}

BOOL FreeLibrary(HMODULE module)
{
    return ModuleTable::instance().remove(module) ? TRUE : FALSE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(kProgramModule);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    // Terminated before the lookup, so a caller that ignores a result of 0 still has an empty
    // string.
    buffer[0] = u'\0';
    const std::shared_ptr<const StringTable> table = ModuleTable::instance().find(instance);
    if (!table)
        return 0;
    const auto it = table->constFind(id);
    if (it == table->constEnd())
        return 0;
    // With bufferMax 4, a string of 10 units is cut to 3 and the terminator goes into buffer[3].
    const int length = static_cast<int>(std::min<qsizetype>(it->size(), bufferMax - 1));
    std::memcpy(buffer, it->utf16(), static_cast<size_t>(length) * sizeof(char16_t));
    buffer[length] = u'\0';
    return length;
}

BOOL GetLangFileVersion(LPCWSTR path, DWORD* productVersionMS, DWORD* productVersionLS)
{
    if (!path)
        return FALSE;
    QByteArray head;
    // The version is in the first line, so at most 260 bytes are read instead of the whole table.
    if (!readFile(pathText(path), head, kMaxHeaderLength + 4))
        return FALSE;
    QByteArray line = dropBom(head);
    line.truncate(line.indexOf('\n') < 0 ? line.size() : line.indexOf('\n'));
    DWORD ms = 0;
    DWORD ls = 0;
    if (!parseHeader(dropCr(line), ms, ls))
        return FALSE;
    // The outputs are written only after the whole header has parsed; on failure they keep their
    // values, and either may be null.
    if (productVersionMS)
        *productVersionMS = ms;
    if (productVersionLS)
        *productVersionLS = ls;
    return TRUE;
}

void SetProgramStringsPath(const QString& path)
{
    ModuleTable::instance().setProgramPath(path);
}
