/*
 * Tests a registry kept in text files: Win32-style calls work on a store in memory that is read
 * from one .reg file per root and written back when the last open key of that root closes. The
 * reader and writer of the text form are tested alone first, then through the store with damaged,
 * unreadable, oversized and linked files. An environment variable names the folder, and the store
 * keeps what it has read until RegResetStore. A test that edits a file or moves the folder
 * therefore has to reset the store before it looks again.
 */
#include "platform/RegFile.h"
#include "platform/ProcessReset.h"
#include "platform/Registry.h"

#include "support/ChildRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Gives the bytes of a REG_SZ value: the UTF-16 code units in memory order, then a two-byte
// terminator. "x" becomes 78 00 00 00 on a little-endian machine, and the expected hex texts in
// these tests count on that order.
QByteArray Utf16Z(const QString& s)
{
    QByteArray b(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return b.append('\0').append('\0');
}

// The pointer borrows the string's storage. A temporary argument lives to the end of the full
// expression, so W(QString(...)) may stand inside a call but its result must not be kept.
const char16_t* W(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// The marker keeps a missing file apart from an empty one in comparisons.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// The assertion returns from this helper only, so a caller goes on after a failed open, with the
// failure recorded. The folder must exist already; the bytes are flushed when f is destroyed on
// return.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every test gets its own registry folder and a fresh store.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag is kept beside the bytes so that a variable set to an empty text is not
        // restored as unset.
        m_saved = qgetenv("QVARE_REGISTRY_DIR");
        m_hadSaved = qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR");
        UseFolder(m_tmp.file("reg"));
    }
    void TearDown() override
    {
        // Drops what was read from the temporary folder, so that the next user of the store in
        // this process does not see it.
        RegResetStore();
        if (m_hadSaved)
            qputenv("QVARE_REGISTRY_DIR", m_saved);
        else
            qunsetenv("QVARE_REGISTRY_DIR");
    }
    // The variable is set before the reset, so the next registry call reads from the new folder.
    // The folder itself is not made here: the store makes it when it writes, and a test that
    // places a file by hand has to make it first.
    void UseFolder(const QString& folder)
    {
        m_folder = folder;
        qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(folder));
        RegResetStore();
    }
    QString MachineFile() const { return m_folder + "/HKEY_LOCAL_MACHINE.reg"; }
    QString UserFile() const { return m_folder + "/HKEY_CURRENT_USER.reg"; }

    // Missing parents are made along the way. A failure is recorded but does not stop the caller,
    // which then holds a null handle.
    HKEY Create(HKEY root, const QString& path)
    {
        HKEY key = nullptr;
        DWORD disp = 0;
        EXPECT_EQ(RegCreateKeyExW(root, W(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, &disp),
                  ERROR_SUCCESS);
        return key;
    }
    LONG Set(HKEY key, const QString& name, DWORD type, const QByteArray& data)
    {
        return RegSetValueExW(key, W(name), 0, type, reinterpret_cast<const BYTE*>(data.constData()),
                              static_cast<DWORD>(data.size()));
    }
    // Type and bytes of a value, or a failure code.
    LONG Get(HKEY key, const QString& name, DWORD& type, QByteArray& data)
    {
        // The usual two calls: without a buffer the first one reports the size, then the second
        // fills a buffer of that size. The last resize follows the size the second call reports.
        // On failure of the first call data keeps its old content.
        DWORD size = 0;
        LONG rc = RegQueryValueExW(key, W(name), nullptr, &type, nullptr, &size);
        if (rc != ERROR_SUCCESS)
            return rc;
        data.resize(size);
        rc = RegQueryValueExW(key, W(name), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        data.resize(size);
        return rc;
    }

    TempDir m_tmp;
    QString m_folder;
    QByteArray m_saved;
    bool m_hadSaved = false;
};

struct TypedValue {
    const char* name;
    DWORD type;
    QByteArray data;
};

// Besides ordinary values, the list holds data that a quoted text or a dword line cannot carry: a
// line break, a text of three bytes without terminator, half of a surrogate pair, a dword of two
// bytes and a type number without a name. These must come back byte for byte, so the writer has to
// fall back to a hex form for them.
std::vector<TypedValue> EveryType()
{
    return {
        {"Binary", REG_BINARY, QByteArray::fromHex("04080000")},
        {"EmptyBinary", REG_BINARY, QByteArray()},
        {"Text", REG_SZ, Utf16Z("/home/me/QVare/Download")},
        {"Quoted", REG_SZ, Utf16Z("a \"b\" \\c\\ 中文 \U0001F600")},
        {"EmptyText", REG_SZ, Utf16Z("")},
        {"LineBreak", REG_SZ, Utf16Z("one\ntwo\tthree")},
        {"NoTerminator", REG_SZ, QByteArray("a\0b", 3)},
        {"LoneSurrogate", REG_SZ, QByteArray::fromHex("00d80000")},
        {"Expand", REG_EXPAND_SZ, Utf16Z("%HOME%/x")},
        {"Dword", REG_DWORD, QByteArray::fromHex("2c010000")},
        {"ShortDword", REG_DWORD, QByteArray::fromHex("2c01")},
        {"Multi", REG_MULTI_SZ, QByteArray::fromHex("610000006200000000000000")},
        {"Qword", REG_QWORD, QByteArray::fromHex("0102030405060708")},
        {"None", REG_NONE, QByteArray::fromHex("ff")},
        {"Odd", 0x12345, QByteArray::fromHex("00")},
    };
}

} // namespace

TEST_F(RegistryStoreTest, EveryTypeSurvivesAWriteAndARead)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Round");
    for (const TypedValue& v : EveryType())
        ASSERT_EQ(Set(key, v.name, v.type, v.data), ERROR_SUCCESS) << v.name;
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The one open key was closed just before, and that close is what writes the file.
    ASSERT_TRUE(QFile::exists(MachineFile()));

    // Without the reset the values would come from memory and the file would not be tested at all.
    RegResetStore();
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Round", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const TypedValue& v : EveryType()) {
        DWORD type = 0;
        QByteArray data;
        ASSERT_EQ(Get(key, v.name, type, data), ERROR_SUCCESS) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(data.toHex(), v.data.toHex()) << v.name;
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, WritesTheExactText)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\TARVO\\Q-VARE\\UserConfig");
    Set(key, "LanguageID", REG_BINARY, QByteArray::fromHex("04080000"));
    Set(key, "DownloadDir", REG_SZ, Utf16Z("/home/me/QVare/Download"));
    // The bytes are little-endian: 2c 01 00 00 is the number 0x12c, 300, and appears in the file
    // as dword:0000012c.
    Set(key, "Count", REG_DWORD, QByteArray::fromHex("2c010000"));
    Set(key, "Path", REG_EXPAND_SZ, QByteArray::fromHex("25000000"));
    Set(key, "Odd", REG_SZ, Utf16Z("a\"b\\c"));
    // A quoted text has to stay on one line, so a value with a line break is written as hex(1),
    // its raw UTF-16 bytes. The quote in the name is escaped with a backslash.
    Set(key, "Two\"Lines", REG_SZ, Utf16Z("a\nb"));
    // The empty name is the key's default value, written as @ without quotes.
    Set(key, "", REG_QWORD, QByteArray::fromHex("0100000000000000"));
    // Setting an earlier value again keeps its place.
    Set(key, "languageid", REG_BINARY, QByteArray::fromHex("09040000"));
    // This key is closed first, while the other handle keeps the root open, so the file is written
    // once, by the second close. It also shows the order: keys stand as they were created, parents
    // before children, not sorted by name.
    HKEY other = Create(HKEY_LOCAL_MACHINE, "Software\\Other");
    ASSERT_EQ(RegCloseKey(other), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const QByteArray expected = "Windows Registry Editor Version 5.00\n"
                                "\n"
                                "[Software]\n"
                                "\n"
                                "[Software\\TARVO]\n"
                                "\n"
                                "[Software\\TARVO\\Q-VARE]\n"
                                "\n"
                                "[Software\\TARVO\\Q-VARE\\UserConfig]\n"
                                "\"LanguageID\"=hex:09,04,00,00\n"
                                "\"DownloadDir\"=\"/home/me/QVare/Download\"\n"
                                "\"Count\"=dword:0000012c\n"
                                "\"Path\"=hex(2):25,00,00,00\n"
                                "\"Odd\"=\"a\\\"b\\\\c\"\n"
                                "\"Two\\\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
                                "@=hex(b):01,00,00,00,00,00,00,00\n"
                                "\n"
                                "[Software\\Other]\n"
                                "\n";
    EXPECT_EQ(ReadAll(MachineFile()), expected);
    // The other root was not changed, so it gets no file.
    EXPECT_FALSE(QFile::exists(UserFile()));
}

TEST_F(RegistryStoreTest, RootValuesAndTheRootLine)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Top", REG_BINARY, QByteArray::fromHex("01")), ERROR_SUCCESS);
    // No key was open: the change is written at once.
    EXPECT_EQ(ReadAll(UserFile()), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                              "[HKEY_CURRENT_USER]\n\"Top\"=hex:01\n\n"));
    // A key line with just the root's name stands for the root itself. Reading it back must not
    // give a subkey of that name.
    RegResetStore();
    DWORD type = 0;
    QByteArray data;
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "top", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray::fromHex("01"));
}

// An empty path marks a case in which only the last key and its number of values are checked;
// name, type and data are then unused.
struct ReaderCase {
    const char* what;
    QByteArray text;
    bool parses;
    const char* path;  // the key checked
    const char* name;  // the value checked
    DWORD type;
    QByteArray data;
};

// Compares case exactly, unlike the store, so a match also shows which spelling the reader kept.
// The pointer refers into keys and is good only while that list is unchanged.
const RegValueData* FindParsed(const RegKeyList& keys, const QString& path, const QString& name)
{
    for (const RegKeyData& k : keys)
        if (k.path == path)
            for (const RegValueData& v : k.values)
                if (v.name == name)
                    return &v;
    return nullptr;
}

TEST(RegFileReader, AcceptsWhatItShould)
{
    const QByteArray h = "Windows Registry Editor Version 5.00\n\n";
    // Some rules are easy to miss here. A backslash before a character other than a quote or a
    // backslash stays in the text, as in y\q. The length is not checked against the type, so
    // hex(B) with two bytes gives a short qword. When [A] comes again as [a], the two merge under
    // the first spelling and the later data wins. The last two cases sit exactly on the limits:
    // 511 names plus one make 512 levels, and one name has 255 characters.
    const std::vector<ReaderCase> cases = {
        {"plain", h + "[A\\B]\n\"v\"=hex:01,02\n", true, "A\\B", "v", REG_BINARY, QByteArray::fromHex("0102")},
        {"crlf", "Windows Registry Editor Version 5.00\r\n\r\n[A]\r\n\"v\"=\"x\"\r\n", true, "A", "v", REG_SZ,
         Utf16Z("x")},
        {"bom", "\xEF\xBB\xBF" + h + "[A]\n\"v\"=dword:00000001\n", true, "A", "v", REG_DWORD,
         QByteArray::fromHex("01000000")},
        {"blank lines", "\n\n  \n" + h + "\n\n[A]\n\n\"v\"=hex:ff\n\n\n", true, "A", "v", REG_BINARY,
         QByteArray::fromHex("ff")},
        {"root prefix", h + "[HKEY_LOCAL_MACHINE\\Soft\\X]\n\"v\"=hex:01\n", true, "Soft\\X", "v", REG_BINARY,
         QByteArray::fromHex("01")},
        {"root prefix any case", h + "[hkey_local_machine\\Soft]\n\"v\"=hex:01\n", true, "Soft", "v",
         REG_BINARY, QByteArray::fromHex("01")},
        {"upper-case hex", h + "[A]\n\"v\"=HEX:0A,FF\n\"d\"=DWORD:0000ABCD\n", true, "A", "v", REG_BINARY,
         QByteArray::fromHex("0aff")},
        {"upper-case dword", h + "[A]\n\"d\"=dword:0000ABCD\n", true, "A", "d", REG_DWORD,
         QByteArray::fromHex("cdab0000")},
        {"spaces around =", h + "[A]\n  \"v\"  =  hex:01 , 02\n", true, "A", "v", REG_BINARY,
         QByteArray::fromHex("0102")},
        {"continuation", h + "[A]\n\"v\"=hex:01,02,\\\n  03,04,\\\r\n  05\n", true, "A", "v", REG_BINARY,
         QByteArray::fromHex("0102030405")},
        {"hex(1) text", h + "[A]\n\"v\"=hex(1):61,00,0a,00,00,00\n", true, "A", "v", REG_SZ,
         QByteArray::fromHex("61000a000000")},
        {"hex(b)", h + "[A]\n\"v\"=hex(B):01,00\n", true, "A", "v", REG_QWORD, QByteArray::fromHex("0100")},
        {"empty hex", h + "[A]\n\"v\"=hex:\n", true, "A", "v", REG_BINARY, QByteArray()},
        {"default value", h + "[A]\n@=\"d\"\n", true, "A", "", REG_SZ, Utf16Z("d")},
        {"escapes", h + "[A]\n\"a\\\"b\"=\"c:\\\\x\\\"y\\q\"\n", true, "A", "a\"b", REG_SZ,
         Utf16Z("c:\\x\"y\\q")},
        {"repeated key merges, last value wins", h + "[A]\n\"v\"=hex:01\n[B]\n[a]\n\"V\"=hex:02\n", true, "A",
         "v", REG_BINARY, QByteArray::fromHex("02")},
        {"utf-8 text", h + "[A]\n\"v\"=\"\xE4\xB8\xAD\"\n", true, "A", "v", REG_SZ, Utf16Z("中")},
        {"512 levels", h + "[" + QByteArray("k\\").repeated(511) + "k]\n\"v\"=hex:01\n", true,
         "", "", 0, {}},
        {"255 characters", h + "[" + QByteArray(255, 'n') + "]\n\"v\"=hex:01\n", true, "", "", 0, {}},
    };
    for (const ReaderCase& c : cases) {
        RegKeyList keys;
        std::vector<RegBadLine> bad;
        ASSERT_TRUE(ParseRegFile(c.text, "HKEY_LOCAL_MACHINE", keys, &bad)) << c.what;
        // An accepted file could still have lost a line, so the list of bad lines has to be empty
        // too.
        EXPECT_TRUE(bad.empty()) << c.what;
        if (!*c.path) { // the key at the limit is kept with its value
            // Implied parents are listed before their key, so the key from the file is the last
            // one.
            ASSERT_FALSE(keys.empty()) << c.what;
            EXPECT_EQ(keys.back().values.size(), 1u) << c.what;
            continue;
        }
        const RegValueData* value = FindParsed(keys, c.path, c.name);
        ASSERT_NE(value, nullptr) << c.what;
        EXPECT_EQ(value->type, c.type) << c.what;
        EXPECT_EQ(value->data.toHex(), c.data.toHex()) << c.what;
    }
}

// A file without the header is no settings file at all.
TEST(RegFileReader, RefusesAFileWithoutTheHeader)
{
    // The last text has the right words but starts with a byte pair that is not valid UTF-8, so
    // its first line does not count as the header.
    for (const QByteArray& text : {QByteArray("[A]\n\"v\"=hex:01\n"), QByteArray("REGEDIT4\n\n[A]\n"),
                                   QByteArray(""), QByteArray("\xC3\x28 Windows Registry Editor Version 5.00\n")}) {
        RegKeyList keys;
        EXPECT_FALSE(ParseRegFile(text, "HKEY_LOCAL_MACHINE", keys)) << text.toStdString();
    }
}

// A bad line is skipped and named; every line that parses is kept. A bad key line takes
// the values under it along, up to the next good key line.
TEST(RegFileReader, KeepsEveryGoodLineAroundABadOne)
{
    const QByteArray h = "Windows Registry Editor Version 5.00\n\n";
    struct BadCase {
        const char* what;
        QByteArray lines; // between a good key [A] with "a" and a good key [Z] with "z"
        int badLine;      // its number in the file
        const char* lost; // a value name that must not be anywhere, or ""
    };
    // 512 names and one more make 513 levels, one past the limit.
    const QByteArray deep = QByteArray("k\\").repeated(512) + "k";
    // In the continuation case the next line is [Z]; it must be read as a key and not swallowed as
    // more hex bytes. The 16 MB case keeps to both other limits, with 512 names of 255 characters,
    // but the paths of its parents add up to about 256 * (1 + 2 + ... + 512), some 33 million
    // characters, so only the limit on the total refuses it.
    const std::vector<BadCase> cases = {
        {"bad hex digit", "\"v\"=hex:0g\n", 5, "v"},
        {"hex byte too long", "\"v\"=hex:123\n", 5, "v"},
        {"dword too long", "\"v\"=dword:123456789\n", 5, "v"},
        {"unterminated text", "\"v\"=\"abc\n", 5, "v"},
        {"text then junk", "\"v\"=\"abc\" x\n", 5, "v"},
        {"unknown form", "\"v\"=qword:1\n", 5, "v"},
        {"no =", "\"v\" hex:01\n", 5, "v"},
        {"invalid utf-8", "\"v\"=\"\xC3\x28\"\n", 5, "v"},
        {"continuation cut off", "\"v\"=hex:01,\\\n", 5, "v"},
        {"unclosed key", "[B\n\"b\"=hex:01\n", 5, "b"},
        {"empty key", "[]\n\"b\"=hex:01\n", 5, "b"},
        {"control character in a key", "[B\x01]\n\"b\"=hex:01\n", 5, "b"},
        {"key deeper than 512 levels", "[" + deep + "]\n\"b\"=hex:01\n", 5, "b"},
        {"key name longer than 255", "[" + QByteArray(256, 'n') + "]\n\"b\"=hex:01\n", 5, "b"},
        {"key whose parents pass 16 MB", "[" + (QByteArray(255, 'q') + "\\").repeated(511) + QByteArray(255, 'q') +
         "]\n\"b\"=hex:01\n", 5, "b"},
        {"invalid utf-8 key", "[B\xFF]\n\"b\"=hex:01\n", 5, "b"},
    };
    for (const BadCase& c : cases) {
        const QByteArray text = h + "[A]\n\"a\"=hex:01\n" + c.lines + "[Z]\n\"z\"=hex:02\n";
        RegKeyList keys;
        std::vector<RegBadLine> bad;
        ASSERT_TRUE(ParseRegFile(text, "HKEY_LOCAL_MACHINE", keys, &bad)) << c.what;
        // Exactly one entry: the value under a bad key line is dropped without being reported as
        // well.
        ASSERT_EQ(bad.size(), 1u) << c.what;
        EXPECT_EQ(bad[0].line, c.badLine) << c.what;
        EXPECT_NE(FindParsed(keys, "A", "a"), nullptr) << c.what;
        EXPECT_NE(FindParsed(keys, "Z", "z"), nullptr) << c.what;
        for (const RegKeyData& k : keys)
            for (const RegValueData& v : k.values)
                EXPECT_NE(v.name, QString::fromUtf8(c.lost)) << c.what;
    }
    // A value line before any key, and an invalid line that is not a value at all.
    RegKeyList keys;
    std::vector<RegBadLine> bad;
    ASSERT_TRUE(ParseRegFile(h + "\"v\"=hex:01\n[A]\n\xFF\xFE\n\"a\"=hex:01\n", "HKEY_LOCAL_MACHINE", keys, &bad));
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].line, 3);
    EXPECT_EQ(bad[1].line, 5);
    EXPECT_NE(FindParsed(keys, "A", "a"), nullptr);
}

TEST(RegFileReader, WrittenTextReadsBackToTheSameKeys)
{
    // The entry with the empty path is the root itself. The list has parents before children, the
    // order the reader also gives, so both texts can be compared directly.
    RegKeyList keys = {{"", {{"r", REG_BINARY, QByteArray::fromHex("01")}}, 0},
                       {"A", {}, 0},
                       {"A\\B", {{"x", REG_SZ, Utf16Z("q\"\\")}, {"", REG_DWORD, QByteArray::fromHex("01020304")}}, 0}};
    const QByteArray text = FormatRegFile(keys, "HKEY_CURRENT_USER");
    RegKeyList back;
    ASSERT_TRUE(ParseRegFile(text, "HKEY_CURRENT_USER", back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(FormatRegFile(back, "HKEY_CURRENT_USER"), text);
}

// Damaged files never crash the reader, and whatever it accepts is written back so that it
// reads the same again.
TEST(RegFileReader, DamagedTextEitherFailsOrSurvivesARewrite)
{
    const QByteArray good = "Windows Registry Editor Version 5.00\r\n\r\n[A\\B]\r\n\"v\"=hex:01,02,\\\r\n 03\r\n"
                            "@=\"x\\\\y\\\"z\"\r\n\"d\"=dword:0000012c\r\n\"e\"=hex(2):25,00,00,00\r\n[C]\r\n";
    const QByteArray alphabet = "[]\\\"@=:,()hex dword0123456789abcdefABCDEF\r\n\t\x01\xC3\xA4\xFF";
    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    QRandomGenerator rng(20261231);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = good;
        const int edits = 1 + static_cast<int>(rng.bounded(4));
        for (int e = 0; e < edits; ++e) {
            // The position may be one past the end, where an insert appends. Removing and
            // replacing need an existing character and do nothing there.
            const int at = static_cast<int>(rng.bounded(text.size() + 1));
            const char c = alphabet[static_cast<int>(rng.bounded(alphabet.size()))];
            switch (rng.bounded(3)) {
            case 0: text.insert(at, c); break;
            case 1: if (at < text.size()) text.remove(at, 1); break;
            default: if (at < text.size()) text[at] = c; break;
            }
        }
        RegKeyList keys;
        // The reader refuses a text as a whole when the header is damaged. Other damage costs
        // single lines, and such a text goes on to the rewrite.
        if (!ParseRegFile(text, "HKEY_LOCAL_MACHINE", keys))
            continue;
        ++accepted;
        const QByteArray written = FormatRegFile(keys, "HKEY_LOCAL_MACHINE");
        RegKeyList again;
        std::vector<RegBadLine> bad;
        // What was read from damaged text has to be writable in a clean form: the new text has no
        // bad lines, and formatting it once more changes nothing.
        ASSERT_TRUE(ParseRegFile(written, "HKEY_LOCAL_MACHINE", again, &bad)) << text.toStdString();
        ASSERT_TRUE(bad.empty()) << text.toStdString();
        ASSERT_EQ(FormatRegFile(again, "HKEY_LOCAL_MACHINE"), written) << text.toStdString();
    }
    // Guards the test itself: if nearly each text were refused, the loop would pass without
    // checking a rewrite.
    EXPECT_GT(accepted, 100);
}

TEST_F(RegistryStoreTest, ReadsAHandWrittenFileWithImpliedParents)
{
    QDir().mkpath(m_folder);
    // Only the deepest key is written out, with a byte order mark, CRLF ends, the root's name in
    // front and blanks around the equals sign. The keys above it must exist all the same.
    WriteFile(MachineFile(), "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\TARVO\\Q-VARE\\UserConfig]\r\n"
                             "\"Timeouts\" = hex:F4,01,00,00\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\tarvo", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Starts at 9 so that the expected 0 has to come from the call.
    DWORD subKeys = 0, values = 9;
    EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 1u);
    EXPECT_EQ(values, 0u);
    HKEY config = nullptr;
    ASSERT_EQ(RegOpenKeyExW(key, u"Q-VARE\\UserConfig", 0, KEY_READ, &config), ERROR_SUCCESS);
    DWORD type = 0;
    QByteArray data;
    ASSERT_EQ(Get(config, "TIMEOUTS", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray::fromHex("f4010000"));
    // Nothing changed: closing writes nothing, the hand-written file stays as it was.
    const QByteArray before = ReadAll(MachineFile());
    EXPECT_EQ(RegCloseKey(config), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Writing would have normalised the text, dropping the mark and adding the parent keys, so
    // equal bytes show that the file was left alone.
    EXPECT_EQ(ReadAll(MachineFile()), before);
}

TEST_F(RegistryStoreTest, AFileThatDoesNotParseIsSetAside)
{
    QDir().mkpath(m_folder);
    // Each round leaves one more copy behind, and a new copy takes the next free name, .bad,
    // .bad.1, .bad.2, so earlier ones are not overwritten.
    for (int round = 0; round < 3; ++round) {
        WriteFile(MachineFile(), "garbage " + QByteArray::number(round));
        RegResetStore();
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        // Opening a key to read is enough to move the file away; no change or close is needed.
        EXPECT_FALSE(QFile::exists(MachineFile()));
    }
    EXPECT_EQ(ReadAll(MachineFile() + ".bad"), QByteArray("garbage 0"));
    EXPECT_EQ(ReadAll(MachineFile() + ".bad.1"), QByteArray("garbage 1"));
    EXPECT_EQ(ReadAll(MachineFile() + ".bad.2"), QByteArray("garbage 2"));

    // The store goes on empty and writes a good file.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(ReadAll(MachineFile()), QByteArray("Windows Registry Editor Version 5.00\n\n[Software]\n\n"));
}

// Standard error of a piece of code, through a file.
QByteArray StandardErrorOf(const QString& file, const std::function<void()>& body)
{
    // Text still buffered from before has to go to the real standard error, not into the file. The
    // flush after body does the reverse: it gets body's text into the file before the descriptor
    // is switched back.
    std::fflush(stderr);
    // Keeps the real standard error under a second descriptor. Swapping descriptor 2 itself also
    // catches output that does not go through the stderr stream.
    const int saved = ::dup(2);
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
    body();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return ReadAll(file);
}

// In a child: root becomes an unprivileged user, for whom file modes count.
bool DropToAnotherUser()
{
    if (::geteuid() != 0)
        return true;
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. The change cannot be undone, which is why it belongs in a child.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

const QByteArray kHeaderLines = "Windows Registry Editor Version 5.00\n\n";

TEST_F(RegistryStoreTest, BadLinesAreSkippedNamedAndTheOriginalIsKept)
{
    QDir().mkpath(m_folder);
    const QByteArray original = kHeaderLines + "[Software\\A]\n\"a\"=hex:01\n\"bad\"=hex:zz\n\"b\"=hex:02\n"
                                               "[Software\\B\n\"lost\"=hex:03\n[Software\\C]\n\"c\"=hex:04\n";
    WriteFile(MachineFile(), original);
    WriteFile(MachineFile() + ".bad", "an older copy");
    HKEY key = nullptr;
    // The file is read by the first call that needs the root, so the messages appear during this
    // open.
    const QByteArray errors = StandardErrorOf(m_tmp.file("stderr"), [&] {
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    });
    EXPECT_TRUE(errors.contains("HKEY_LOCAL_MACHINE.reg:5:")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("HKEY_LOCAL_MACHINE.reg:7:")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("HKEY_LOCAL_MACHINE.reg.bad.1")) << errors.toStdString();
    DWORD type = 0;
    QByteArray data;
    EXPECT_EQ(Get(key, "a", type, data), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "b", type, data), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "bad", type, data), ERROR_FILE_NOT_FOUND);
    // A change is needed here: it makes the close rewrite the file, now without the bad lines.
    ASSERT_EQ(Set(key, "new", REG_BINARY, QByteArray::fromHex("05")), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(ReadAll(MachineFile() + ".bad"), QByteArray("an older copy"));
    // The copy holds the original byte for byte, and the older copy kept its name, so the new one
    // became .bad.1.
    EXPECT_EQ(ReadAll(MachineFile() + ".bad.1"), original);
    RegKeyList keys;
    std::vector<RegBadLine> bad;
    ASSERT_TRUE(ParseRegFile(ReadAll(MachineFile()), "HKEY_LOCAL_MACHINE", keys, &bad));
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(FindParsed(keys, "Software\\C", "c"), nullptr);
    EXPECT_NE(FindParsed(keys, "Software\\A", "new"), nullptr);
    EXPECT_EQ(FindParsed(keys, "Software\\B", "lost"), nullptr);
}

// A file that is there but cannot be read is never replaced: the store starts empty for that
// root and every close that would write it says access denied. The same holds for a file
// with bad lines whose copy cannot be made.
TEST_F(RegistryStoreTest, AFileThatCannotBeReadOrCopiedIsNotWrittenBack)
{
    struct Case {
        const char* what;
        QByteArray text;
        QFile::Permissions fileMode;
        QFile::Permissions folderMode;
        // Tells the two cases apart inside the child: a file that cannot be read leaves the root
        // empty, while a bad line costs only itself and "a" is still loaded.
        bool valueSeen;
    };
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                   QFile::ExeOther;
    const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const Case cases[] = {
        {"unreadable", kHeaderLines + "[Software\\A]\n\"a\"=hex:01\n", {}, all, false},
        {"bad line, no copy", kHeaderLines + "[Software\\A]\n\"a\"=hex:01\n\"x\"=hex:zz\n",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, readOnlyFolder, true},
    };
    // The other user must reach the folder.
    ASSERT_TRUE(QFile::setPermissions(m_tmp.path(), readOnlyFolder | QFile::WriteOwner));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFolder(m_tmp.file(QString::fromUtf8(c.what)));
        QDir().mkpath(m_folder);
        WriteFile(MachineFile(), c.text);
        ASSERT_TRUE(QFile::setPermissions(MachineFile(), c.fileMode));
        // Comes after the file is written and its mode is set, since this mode can take away the
        // right to write in the folder.
        ASSERT_TRUE(QFile::setPermissions(m_folder, c.folderMode));
        const bool valueSeen = c.valueSeen;
        // The checks run in the child, where a failed expectation would not reach the parent, so
        // each step has an exit code of its own that names the one that failed.
        const ChildResult run = RunInChild(
            [valueSeen] {
                if (!DropToAnotherUser())
                    return 10;
                // The child inherits the parent's memory and must read the file anew with the
                // rights of the other user.
                RegResetStore();
                HKEY key = nullptr;
                const LONG opened = RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\A", 0, nullptr, 0,
                                                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
                if (opened != ERROR_SUCCESS)
                    return 11;
                DWORD size = 0;
                const bool seen = RegQueryValueExW(key, u"a", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
                if (seen != valueSeen)
                    return 12;
                const DWORD v = 7;
                if (RegSetValueExW(key, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) != ERROR_SUCCESS)
                    return 13;
                // The changes before it succeeded because they were made in memory; the refusal
                // shows only here, where the file would be written.
                if (RegCloseKey(key) != ERROR_ACCESS_DENIED)
                    return 14;
                // A root handle's change is written at once: refused the same way.
                if (RegSetValueExW(HKEY_LOCAL_MACHINE, u"r", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) !=
                    ERROR_ACCESS_DENIED)
                    return 15;
                return 0;
            },
            30000);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.Describe();
        // Gives the rights back so that the parent can read the file and the temporary folder can
        // be removed, also when the child failed.
        QFile::setPermissions(m_folder, all);
        QFile::setPermissions(MachineFile(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(ReadAll(MachineFile()), c.text);
        // Hidden and system entries are listed as well, so a temporary file or a half-made copy
        // would show.
        EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{"HKEY_LOCAL_MACHINE.reg"});
    }
}

// Generated files that once hung the start or filled the memory: each is read in a child
// that must end in time.
TEST_F(RegistryStoreTest, HostileFilesAreReadInLinearTimeOrSetAside)
{
    // 4999 names and one more make 5000 levels, far past the 512 a key line may have. The line is
    // dropped with its value, and the key after it must still load.
    QByteArray deep = kHeaderLines + "[" + QByteArray("k\\").repeated(4999) + "k]\n\"deep\"=hex:01\n";
    deep += "[Software\\Check]\n\"v\"=dword:00000001\n";
    QByteArray manyKeys = kHeaderLines;
    QByteArray manyValues = kHeaderLines + "[Software\\Check]\n";
    for (int i = 0; i < 100000; ++i) {
        manyKeys += "[Software\\Many\\K" + QByteArray::number(i) + "]\n\"v\"=dword:00000001\n";
        manyValues += "\"V" + QByteArray::number(i) + "\"=dword:00000001\n";
    }
    // The key that the child looks up stands at the end, so finding it means that the whole file
    // was read.
    manyKeys += "[Software\\Check]\n\"v\"=dword:00000001\n";
    manyValues += "\"v\"=dword:00000001\n";
    // Keys at the limits of a key line, each with parents of its own: about 33 MB of paths
    // each once loaded, were they all taken.
    QByteArray atLimits = kHeaderLines;
    // The number makes the first name, and so each parent path, differ between the 20 keys. With
    // that name, 510 in the middle and one at the end, each line has exactly 512 levels, and no
    // name passes 255 characters.
    for (int i = 0; i < 20; ++i)
        atLimits += "[" + QByteArray::number(i) + QByteArray(250, 'p') + "\\" +
                    (QByteArray(255, 'q') + "\\").repeated(510) + QByteArray(255, 'q') + "]\n";
    atLimits += "[Software\\Check]\n\"v\"=dword:00000001\n";
    struct Case {
        const char* what;
        QByteArray text; // empty: made below
        // Set aside means that the whole file is moved away and the root starts empty. With bad
        // lines the good ones are loaded and the original is copied. Either way a .bad file is
        // left.
        bool setAside;
        bool badLines;
    };
    const Case cases[] = {
        {"key 5000 levels deep", deep, false, true},
        {"100 000 keys", manyKeys, false, false},
        {"100 000 values", manyValues, false, false},
        {"keys at the limits", atLimits, false, true},
        {"FIFO", {}, true, false},
        {"link to /dev/zero", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFolder(m_tmp.file(QString::fromUtf8(c.what)));
        QDir().mkpath(m_folder);
        const QByteArray file = QFile::encodeName(MachineFile());
        // An empty text marks the two cases that are not regular files. They have no end a reader
        // could wait for, so the store has to look at the kind of file before it reads.
        if (!c.text.isEmpty())
            WriteFile(MachineFile(), c.text);
        else if (QByteArray(c.what) == "FIFO")
            ASSERT_EQ(::mkfifo(file.constData(), 0600), 0);
        else
            ASSERT_EQ(::symlink("/dev/zero", file.constData()), 0);
        const bool setAside = c.setAside;
        const ChildResult run = RunInChild(
            [setAside] {
                RegResetStore();
                HKEY key = nullptr;
                const LONG opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Check", 0, KEY_READ, &key);
                if (opened != static_cast<LONG>(setAside ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS))
                    return 1;
                if (!setAside) {
                    DWORD v = 0, size = 4;
                    if (RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size) !=
                            ERROR_SUCCESS || v != 1)
                        return 2;
                    RegCloseKey(key);
                }
                // The root is written back as a regular file within the size the reader takes.
                if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Written", 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr) != ERROR_SUCCESS)
                    return 3;
                return RegCloseKey(key) == ERROR_SUCCESS ? 0 : 4;
            },
            60000);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.Describe();
        const QFileInfo written(MachineFile());
        // Where a FIFO or a link stood before, there must now be a plain file: it was moved away
        // and not written through.
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        EXPECT_LT(written.size(), 16 * 1024 * 1024);
        EXPECT_FALSE(ReadAll(MachineFile()).contains("\"deep\""));
        // exists() follows a link, so isSymLink is asked too: a link that was moved aside counts
        // whatever it points to. In the remaining cases no copy may appear.
        EXPECT_EQ(QFileInfo(MachineFile() + ".bad").exists() || QFileInfo(MachineFile() + ".bad").isSymLink(),
                  c.setAside || c.badLines);
    }
}

// A settings file that is a symbolic link stays one: the target is replaced in its own
// folder and keeps its mode; a dangling link gets its target, when the target's folder exists.
TEST_F(RegistryStoreTest, ASymlinkedSettingsFileStaysALink)
{
    QDir().mkpath(m_folder);
    const QString elsewhere = m_tmp.file("elsewhere");
    QDir().mkpath(elsewhere);
    const QString target = elsewhere + "/machine.reg";
    // The old key must still be in the file after the rewrite, which shows that the store read
    // through the link before it wrote.
    WriteFile(target, kHeaderLines + "[Old]\n\"o\"=hex:01\n");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    // The relative target is resolved from the folder of the link, not from the current folder of
    // the process.
    ASSERT_EQ(::symlink("../elsewhere/machine.reg", QFile::encodeName(MachineFile()).constData()), 0);

    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\New");
    ASSERT_EQ(Set(key, "n", REG_BINARY, QByteArray::fromHex("02")), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(QFileInfo(MachineFile()).isSymLink());
    EXPECT_EQ(QFileInfo(MachineFile()).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    const QByteArray written = ReadAll(target);
    EXPECT_TRUE(written.contains("[Old]\n\"o\"=hex:01\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("[Software\\New]\n\"n\"=hex:02\n")) << written.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // Owner read and write plus group read is 0640. The target is replaced by a new file, so its
    // mode has to be carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Looks in both folders for leftovers, since the temporary file could have been made beside
    // the link or beside the target.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{"machine.reg"});
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"HKEY_LOCAL_MACHINE.reg"});

    // Dangling links: the target is made where its folder exists; else the close says why.
    const QString fresh = elsewhere + "/fresh.reg";
    ASSERT_EQ(::symlink(QFile::encodeName(fresh).constData(), QFile::encodeName(UserFile()).constData()), 0);
    key = Create(HKEY_CURRENT_USER, "Software\\U");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(QFileInfo(UserFile()).isSymLink());
    EXPECT_TRUE(ReadAll(fresh).contains("[Software\\U]"));

    // Removes the link, not the file it points to, so that the name is free for the next one.
    QFile::remove(UserFile());
    ASSERT_EQ(::symlink(QFile::encodeName(m_tmp.file("nowhere/user.reg")).constData(),
                        QFile::encodeName(UserFile()).constData()),
              0);
    // In memory the key exists already, and opening it again would change nothing. After the reset
    // the create is a change and the close has to write.
    RegResetStore();
    key = Create(HKEY_CURRENT_USER, "Software\\U");
    EXPECT_EQ(RegCloseKey(key), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(QFileInfo(UserFile()).isSymLink());
    // The store makes its own registry folder when that is missing, but not the folder a link
    // points into.
    EXPECT_FALSE(QFileInfo::exists(m_tmp.file("nowhere")));
}

TEST_F(RegistryStoreTest, AnUnwritableFolderIsReportedByTheLastClose)
{
    // A plain file where the folder's parent should be: no user, root included, can write there.
    const QString blocker = m_tmp.file("blocker");
    WriteFile(blocker, "x");
    UseFolder(blocker + "/reg");

    HKEY a = Create(HKEY_CURRENT_USER, "Software\\A");
    HKEY b = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &b), ERROR_SUCCESS);
    ASSERT_EQ(Set(a, "v", REG_BINARY, QByteArray::fromHex("01")), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS); // another key of the root is still open
    // This handle was opened for reading and changed nothing, yet its close gets the error: the
    // last close of a root answers for changes made through its other handles too.
    EXPECT_EQ(RegCloseKey(b), ERROR_PATH_NOT_FOUND);

    // The change is kept and written by a later last close once the folder can be made.
    QFile::remove(blocker);
    QDir().mkpath(blocker);
    // No reset in between, so the key comes from memory. The close then writes although nothing
    // changed since: the failed write left the root marked as changed.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, KEY_READ, &a), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
    EXPECT_TRUE(ReadAll(UserFile()).contains("\"v\"=hex:01"));
}

// Run as another user, since root writes into read-only folders.
TEST_F(RegistryStoreTest, AReadOnlyFolderIsReportedAsAccessDenied)
{
    QDir().mkpath(m_folder);
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther;
    // The other user needs to read and enter the outer folder to reach the inner one; the owner
    // keeps the right to write so that the test can clean up.
    ASSERT_TRUE(QFile::setPermissions(m_tmp.path(), readOnly | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(m_folder, readOnly));
    const ChildResult run = RunInChild(
        [] {
            if (!DropToAnotherUser())
                return 10;
            RegResetStore();
            HKEY key = nullptr;
            if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr) != ERROR_SUCCESS)
                return 11;
            // The create works in memory, so the close is where the read-only folder shows. Code
            // 12 stands for any other answer, success included.
            return RegCloseKey(key) == ERROR_ACCESS_DENIED ? 0 : 12;
        },
        30000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.Describe();
    // Without the right to write, the temporary folder could not be emptied afterwards.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(MachineFile()));
}

TEST_F(RegistryStoreTest, WritesOnlyWhenTheLastKeyOfTheRootIsClosed)
{
    HKEY a = Create(HKEY_LOCAL_MACHINE, "A");
    HKEY b = Create(HKEY_LOCAL_MACHINE, "B");
    HKEY u = Create(HKEY_CURRENT_USER, "U");
    Set(a, "v", REG_BINARY, QByteArray::fromHex("01"));
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
    // The count of open keys is kept for each root: b still holds the machine root open here, and
    // u, a key of the other root, does not delay its file later on.
    EXPECT_FALSE(QFile::exists(MachineFile()));
    EXPECT_EQ(RegCloseKey(b), ERROR_SUCCESS);
    EXPECT_TRUE(QFile::exists(MachineFile()));
    EXPECT_FALSE(QFile::exists(UserFile()));
    EXPECT_EQ(RegCloseKey(u), ERROR_SUCCESS);
    EXPECT_TRUE(QFile::exists(UserFile()));
    // No temporary files are left behind.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Read once per process: a later edit of the file is not seen until the store is reset.
    WriteFile(MachineFile(), "Windows Registry Editor Version 5.00\n\n[C]\n");
    HKEY c = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"C", 0, KEY_READ, &c), ERROR_FILE_NOT_FOUND);
    RegResetStore();
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"C", 0, KEY_READ, &c), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(c), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, TheProcessResetForgetsTheStore)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "A");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Changed behind the store's back: key A is known only from memory now and B only from the
    // file, so the two opens below tell which one the store uses.
    WriteFile(MachineFile(), "Windows Registry Editor Version 5.00\n\n[B]\n");
    ProcessReset::runAll();
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"B", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, NamesIgnoreCase)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Foo");
    DWORD disp = 0;
    HKEY same = nullptr;
    // A different spelling finds the same key, so both handles lead to one set of values, and a
    // value set through one is seen through the other.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\foo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &same,
                              &disp),
              ERROR_SUCCESS);
    EXPECT_EQ(disp, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    Set(key, "Value", REG_BINARY, QByteArray::fromHex("01"));
    Set(same, "VALUE", REG_BINARY, QByteArray::fromHex("02"));
    DWORD type = 0;
    QByteArray data;
    ASSERT_EQ(Get(key, "vAlUe", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray::fromHex("02"));
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The names keep the case they were created with.
    EXPECT_TRUE(ReadAll(MachineFile()).contains("[Software\\Foo]\n\"Value\"=hex:02\n"));
}

TEST_F(RegistryStoreTest, Win32ResultsOfTheCalls)
{
    HKEY key = nullptr;
    // Only the machine and user roots have a store. In the others nothing is found, not even with
    // an empty path, which would mean the root itself, and nothing can be created.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"x", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_USERS, u"", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExW(HKEY_USERS, u"x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(uintptr_t{0x12345})), ERROR_INVALID_HANDLE);

    DWORD disp = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"P\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disp),
              ERROR_SUCCESS);
    // Tells a new key from an existing one; the missing parent P was made by the same call.
    EXPECT_EQ(disp, static_cast<DWORD>(REG_CREATED_NEW_KEY));

    // REG_SZ sizes in UTF-16 bytes; a short buffer gives ERROR_MORE_DATA and the needed size.
    ASSERT_EQ(Set(key, "s", REG_SZ, Utf16Z("中文ab")), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    // Four UTF-16 units take 8 bytes and the terminator 2 more, hence 10.
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(type, REG_SZ);
    char16_t buf[8] = {};
    // Room for three units only. The size is read on the way in and overwritten on the way out, so
    // it has to be set again before each call with a buffer.
    size = 6;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_EQ(QString::fromUtf16(buf), QString("中文ab"));
    EXPECT_EQ(RegQueryValueExW(key, u"none", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A name has to fit on one line of the file, so a line break in it is refused when the value
    // is set and not when the file is written.
    EXPECT_EQ(RegSetValueExW(key, u"bad\nname", 0, REG_BINARY, nullptr, 0), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(RegDeleteValueW(key, u"S"), ERROR_SUCCESS);
    // The first delete found the value in spite of the other case; the second shows that it is
    // gone.
    EXPECT_EQ(RegDeleteValueW(key, u"s"), ERROR_FILE_NOT_FOUND);

    // A key with subkeys is not deleted; a deleted key's handle says so.
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"P"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"p\\c"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"P\\C"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
    // The handle of a deleted key still counts as open and must be closed. As the last one of its
    // root, this close writes the file, where only the parent is left.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(ReadAll(MachineFile()), QByteArray("Windows Registry Editor Version 5.00\n\n[P]\n\n"));
}

// The threads share the parent keys but each has a key of its own. Handles open and close all the
// time, so the root keeps being written whenever the last one closes, and no value may be lost
// between those writes.
TEST_F(RegistryStoreTest, ManyThreadsShareTheStore)
{
    constexpr int kThreads = 8;
    constexpr int kValues = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kValues; ++i) {
                HKEY key = nullptr;
                // Kept in a variable because W only borrows its storage.
                const QString path = QString("Software\\Shared\\T%1").arg(t);
                if (RegCreateKeyExW(HKEY_CURRENT_USER, W(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr) != ERROR_SUCCESS) {
                    ++failures;
                    continue;
                }
                // The thread number goes in the thousands and i stays below 100, so no two threads
                // store the same number and a mix-up would show.
                const DWORD v = static_cast<DWORD>(t * 1000 + i);
                if (RegSetValueExW(key, W(QString("V%1").arg(i)), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v),
                                   4) != ERROR_SUCCESS)
                    ++failures;
                if (RegCloseKey(key) != ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);

    // The checks have to read the file: memory could be complete while the last write was not.
    RegResetStore();
    for (int t = 0; t < kThreads; ++t) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, W(QString("software\\shared\\t%1").arg(t)), 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        DWORD values = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        EXPECT_EQ(values, static_cast<DWORD>(kValues));
        DWORD v = 0, size = 4;
        EXPECT_EQ(RegQueryValueExW(key, u"V99", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size),
                  ERROR_SUCCESS);
        // Thread 3, for example, must have left 3099 in its V99.
        EXPECT_EQ(v, static_cast<DWORD>(t * 1000 + 99));
        RegCloseKey(key);
    }
}

TEST(RegistryFolderTest, EnvironmentChoosesTheFolder)
{
    // This test has no fixture, so it saves the three variables itself. The flags keep a variable
    // that was empty apart from one that was not set.
    const QByteArray saved[3] = {qgetenv("QVARE_REGISTRY_DIR"), qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME")};
    const bool had[3] = {qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR"), qEnvironmentVariableIsSet("XDG_CONFIG_HOME"),
                         qEnvironmentVariableIsSet("HOME")};
    // All three are set first and then removed from the strongest down, so each check shows which
    // one wins over the rest. The override is taken as it stands, while the other two get
    // subfolders added.
    qputenv("HOME", "/home/me");
    qputenv("QVARE_REGISTRY_DIR", "/tmp/reg");
    qputenv("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(RegistryFolder(), QString("/tmp/reg"));
    qunsetenv("QVARE_REGISTRY_DIR");
    EXPECT_EQ(RegistryFolder(), QString("/cfg/TARVO/Q-VARE"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryFolder(), QString("/home/me/.config/TARVO/Q-VARE"));
    const char* names[3] = {"QVARE_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"};
    // Reached after a failed check too, since the checks above are expectations that do not leave
    // the test. HOME has to be restored for the tests that follow in this process.
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
}
