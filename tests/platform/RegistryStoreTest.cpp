#include "platform/RegFile.h"
#include "platform/ProcessReset.h"
#include "platform/Registry.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

QByteArray Utf16Z(const QString& s)
{
    QByteArray b(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return b.append('\0').append('\0');
}

const char16_t* W(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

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
        m_saved = qgetenv("QVARE_REGISTRY_DIR");
        m_hadSaved = qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR");
        UseFolder(m_tmp.file("reg"));
    }
    void TearDown() override
    {
        RegResetStore();
        if (m_hadSaved)
            qputenv("QVARE_REGISTRY_DIR", m_saved);
        else
            qunsetenv("QVARE_REGISTRY_DIR");
    }
    void UseFolder(const QString& folder)
    {
        m_folder = folder;
        qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(folder));
        RegResetStore();
    }
    QString MachineFile() const { return m_folder + "/HKEY_LOCAL_MACHINE.reg"; }
    QString UserFile() const { return m_folder + "/HKEY_CURRENT_USER.reg"; }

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
    ASSERT_TRUE(QFile::exists(MachineFile()));

    RegResetStore();
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Round", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const TypedValue& v : EveryType()) {
        DWORD type = 0;
        QByteArray data;
        ASSERT_EQ(Get(key, v.name, type, data), ERROR_SUCCESS) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
        EXPECT_EQ(data.toHex(), v.data.toHex()) << v.name;
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, WritesTheExactText)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\TARVO\\Q-VARE\\UserConfig");
    Set(key, "LanguageID", REG_BINARY, QByteArray::fromHex("04080000"));
    Set(key, "DownloadDir", REG_SZ, Utf16Z("/home/me/QVare/Download"));
    Set(key, "Count", REG_DWORD, QByteArray::fromHex("2c010000"));
    Set(key, "Path", REG_EXPAND_SZ, QByteArray::fromHex("25000000"));
    Set(key, "Odd", REG_SZ, Utf16Z("a\"b\\c"));
    Set(key, "Two\"Lines", REG_SZ, Utf16Z("a\nb"));
    Set(key, "", REG_QWORD, QByteArray::fromHex("0100000000000000"));
    // Setting an earlier value again keeps its place.
    Set(key, "languageid", REG_BINARY, QByteArray::fromHex("09040000"));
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
    EXPECT_FALSE(QFile::exists(UserFile()));
}

TEST_F(RegistryStoreTest, RootValuesAndTheRootLine)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Top", REG_BINARY, QByteArray::fromHex("01")), ERROR_SUCCESS);
    // No key was open: the change is written at once.
    EXPECT_EQ(ReadAll(UserFile()), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                              "[HKEY_CURRENT_USER]\n\"Top\"=hex:01\n\n"));
    RegResetStore();
    DWORD type = 0;
    QByteArray data;
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "top", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray::fromHex("01"));
}

struct ReaderCase {
    const char* what;
    QByteArray text;
    bool parses;
    const char* path;  // the key checked
    const char* name;  // the value checked
    DWORD type;
    QByteArray data;
};

TEST(RegFileReader, AcceptsWhatItShouldAndRefusesTheRest)
{
    const QByteArray h = "Windows Registry Editor Version 5.00\n\n";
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
        {"repeated key merges, last value wins", h + "[A]\n\"v\"=hex:01\n[B]\n[A]\n\"v\"=hex:02\n", true, "A",
         "v", REG_BINARY, QByteArray::fromHex("02")},
        {"utf-8 text", h + "[A]\n\"v\"=\"\xE4\xB8\xAD\"\n", true, "A", "v", REG_SZ, Utf16Z("中")},
        {"no header", "[A]\n\"v\"=hex:01\n", false, "", "", 0, {}},
        {"other header", "REGEDIT4\n\n[A]\n", false, "", "", 0, {}},
        {"empty file", "", false, "", "", 0, {}},
        {"value before key", h + "\"v\"=hex:01\n", false, "", "", 0, {}},
        {"bad hex digit", h + "[A]\n\"v\"=hex:0g\n", false, "", "", 0, {}},
        {"hex byte too long", h + "[A]\n\"v\"=hex:123\n", false, "", "", 0, {}},
        {"dword too long", h + "[A]\n\"v\"=dword:123456789\n", false, "", "", 0, {}},
        {"unterminated text", h + "[A]\n\"v\"=\"abc\n", false, "", "", 0, {}},
        {"text then junk", h + "[A]\n\"v\"=\"abc\" x\n", false, "", "", 0, {}},
        {"unclosed key", h + "[A\n", false, "", "", 0, {}},
        {"empty key", h + "[]\n", false, "", "", 0, {}},
        {"continuation at end", h + "[A]\n\"v\"=hex:01,\\\n", false, "", "", 0, {}},
        {"unknown form", h + "[A]\n\"v\"=qword:1\n", false, "", "", 0, {}},
        {"no =", h + "[A]\n\"v\" hex:01\n", false, "", "", 0, {}},
        {"invalid utf-8", h + "[A]\n\"v\"=\"\xC3\x28\"\n", false, "", "", 0, {}},
    };
    for (const ReaderCase& c : cases) {
        RegKeyList keys;
        ASSERT_EQ(ParseRegFile(c.text, "HKEY_LOCAL_MACHINE", keys), c.parses) << c.what;
        if (!c.parses)
            continue;
        const RegKeyData* key = nullptr;
        for (const RegKeyData& k : keys)
            if (k.path == QString::fromUtf8(c.path))
                key = &k;
        ASSERT_NE(key, nullptr) << c.what;
        const RegValueData* value = nullptr;
        for (const RegValueData& v : key->values)
            if (v.name == QString::fromUtf8(c.name))
                value = &v;
        ASSERT_NE(value, nullptr) << c.what;
        EXPECT_EQ(value->type, c.type) << c.what;
        EXPECT_EQ(value->data.toHex(), c.data.toHex()) << c.what;
    }
}

TEST(RegFileReader, WrittenTextReadsBackToTheSameKeys)
{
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
    QRandomGenerator rng(20261231);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = good;
        const int edits = 1 + static_cast<int>(rng.bounded(4));
        for (int e = 0; e < edits; ++e) {
            const int at = static_cast<int>(rng.bounded(text.size() + 1));
            const char c = alphabet[static_cast<int>(rng.bounded(alphabet.size()))];
            switch (rng.bounded(3)) {
            case 0: text.insert(at, c); break;
            case 1: if (at < text.size()) text.remove(at, 1); break;
            default: if (at < text.size()) text[at] = c; break;
            }
        }
        RegKeyList keys;
        if (!ParseRegFile(text, "HKEY_LOCAL_MACHINE", keys))
            continue;
        ++accepted;
        const QByteArray written = FormatRegFile(keys, "HKEY_LOCAL_MACHINE");
        RegKeyList again;
        ASSERT_TRUE(ParseRegFile(written, "HKEY_LOCAL_MACHINE", again)) << text.toStdString();
        ASSERT_EQ(FormatRegFile(again, "HKEY_LOCAL_MACHINE"), written) << text.toStdString();
    }
    EXPECT_GT(accepted, 100);
}

TEST_F(RegistryStoreTest, ReadsAHandWrittenFileWithImpliedParents)
{
    QDir().mkpath(m_folder);
    WriteFile(MachineFile(), "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\TARVO\\Q-VARE\\UserConfig]\r\n"
                             "\"Timeouts\" = hex:F4,01,00,00\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\tarvo", 0, KEY_READ, &key), ERROR_SUCCESS);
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
    EXPECT_EQ(ReadAll(MachineFile()), before);
}

TEST_F(RegistryStoreTest, AFileThatDoesNotParseIsSetAside)
{
    QDir().mkpath(m_folder);
    for (int round = 0; round < 3; ++round) {
        WriteFile(MachineFile(), "garbage " + QByteArray::number(round));
        RegResetStore();
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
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
    EXPECT_EQ(RegCloseKey(b), ERROR_PATH_NOT_FOUND);

    // The change is kept and written by a later last close once the folder can be made.
    QFile::remove(blocker);
    QDir().mkpath(blocker);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, KEY_READ, &a), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
    EXPECT_TRUE(ReadAll(UserFile()).contains("\"v\"=hex:01"));
}

TEST_F(RegistryStoreTest, AReadOnlyFolderIsReportedAsAccessDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkpath(m_folder);
    ASSERT_TRUE(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software");
    EXPECT_EQ(RegCloseKey(key), ERROR_ACCESS_DENIED);
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(RegistryStoreTest, WritesOnlyWhenTheLastKeyOfTheRootIsClosed)
{
    HKEY a = Create(HKEY_LOCAL_MACHINE, "A");
    HKEY b = Create(HKEY_LOCAL_MACHINE, "B");
    HKEY u = Create(HKEY_CURRENT_USER, "U");
    Set(a, "v", REG_BINARY, QByteArray::fromHex("01"));
    EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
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
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"x", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_USERS, u"", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExW(HKEY_USERS, u"x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(uintptr_t{0x12345})), ERROR_INVALID_HANDLE);

    DWORD disp = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"P\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disp),
              ERROR_SUCCESS);
    EXPECT_EQ(disp, static_cast<DWORD>(REG_CREATED_NEW_KEY));

    // REG_SZ sizes in UTF-16 bytes; a short buffer gives ERROR_MORE_DATA and the needed size.
    ASSERT_EQ(Set(key, "s", REG_SZ, Utf16Z("中文ab")), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(type, REG_SZ);
    char16_t buf[8] = {};
    size = 6;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_EQ(QString::fromUtf16(buf), QString("中文ab"));
    EXPECT_EQ(RegQueryValueExW(key, u"none", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueExW(key, u"bad\nname", 0, REG_BINARY, nullptr, 0), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(RegDeleteValueW(key, u"S"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"s"), ERROR_FILE_NOT_FOUND);

    // A key with subkeys is not deleted; a deleted key's handle says so.
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"P"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"p\\c"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"P\\C"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(ReadAll(MachineFile()), QByteArray("Windows Registry Editor Version 5.00\n\n[P]\n\n"));
}

TEST_F(RegistryStoreTest, ManyThreadsShareTheStore)
{
    constexpr int kThreads = 8;
    constexpr int kValues = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &failures] {
            for (int i = 0; i < kValues; ++i) {
                HKEY key = nullptr;
                const QString path = QString("Software\\Shared\\T%1").arg(t);
                if (RegCreateKeyExW(HKEY_CURRENT_USER, W(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr) != ERROR_SUCCESS) {
                    ++failures;
                    continue;
                }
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
        EXPECT_EQ(v, static_cast<DWORD>(t * 1000 + 99));
        RegCloseKey(key);
    }
}

TEST(RegistryFolderTest, EnvironmentChoosesTheFolder)
{
    const QByteArray saved[3] = {qgetenv("QVARE_REGISTRY_DIR"), qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME")};
    const bool had[3] = {qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR"), qEnvironmentVariableIsSet("XDG_CONFIG_HOME"),
                         qEnvironmentVariableIsSet("HOME")};
    qputenv("HOME", "/home/me");
    qputenv("QVARE_REGISTRY_DIR", "/tmp/reg");
    qputenv("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(RegistryFolder(), QString("/tmp/reg"));
    qunsetenv("QVARE_REGISTRY_DIR");
    EXPECT_EQ(RegistryFolder(), QString("/cfg/TARVO/Q-VARE"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryFolder(), QString("/home/me/.config/TARVO/Q-VARE"));
    const char* names[3] = {"QVARE_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"};
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
}
