/*
 * Checks that the program settings survive the trip through the registry store, which here is a
 * text file in a temporary folder. Settings are read when the service is first taken through
 * CSingletonPtr and written when the last holder lets go, so many tests put the holder in an inner
 * scope and look at the file after it. NewProcess() drops the cached store and language to imitate
 * a restart; without it a later read would be served from memory. The environment variables that
 * lead to the temporary folders are shared by the whole process and are put back after each test.
 */
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/Registry.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The expected file is compared byte for byte, so the header, its blank line and the key line must
// match exactly what the store writes.
const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";
const QByteArray kConfigKey = "[Software\\TARVO\\Q-VARE\\UserConfig]\n";

// Every test runs with its own registry folder and program folder.
class AppConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything is changed. The flag from qEnvironmentVariableIsSet keeps an unset
        // variable apart from an empty one, so TearDown can restore either.
        for (const char* name : {"QVARE_REGISTRY_DIR", "QVARE_PROGRAM_DIR"})
            m_env.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        m_reg = m_tmp.file("reg");
        // The trailing slash belongs to the value: the tests append folder names such as Lang
        // directly to it.
        m_prog = m_tmp.file("prog") + "/";
        qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(m_reg));
        qputenv("QVARE_PROGRAM_DIR", QFile::encodeName(m_prog));
        QDir().mkpath(m_reg);
        NewProcess();
    }
    void TearDown() override
    {
        // The service goes first, while the variables still point to the temporary folders, so
        // anything it may write on its way out cannot reach the real store.
        CSingleton<CAppConfigManager>::ResetForTests();
        NewProcess();
        for (const Env& e : m_env) {
            if (e.had)
                qputenv(e.name, e.value);
            else
                qunsetenv(e.name);
        }
    }
    // What a new start of the program sees: the files, nothing cached.
    static void NewProcess()
    {
        RegResetStore();
        ResetLanguageState();
    }
    QString MachineFile() const { return m_reg + "/HKEY_LOCAL_MACHINE.reg"; }
    QByteArray Stored() const
    {
        QFile f(MachineFile());
        // A missing file gives a marker text rather than an empty array, so a failed comparison
        // shows whether the file was absent or empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Replaces the whole file with a single key. It changes only the disk, so a store that was
    // already read in must be dropped with NewProcess() to see the new values.
    void StoreConfig(const QByteArray& values)
    {
        QFile f(MachineFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kHeader + kConfigKey + values);
    }
    void PutLanguageFile(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(m_prog + "Lang");
        QFile f(m_prog + "Lang/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    struct Env {
        const char* name;
        bool had;
        QByteArray value;
    };
    std::vector<Env> m_env;
    TempDir m_tmp;
    QString m_reg;
    QString m_prog;
};

} // namespace

TEST_F(AppConfigManagerTest, FirstRunUsesDefaultsAndStoresAllSevenValuesAtTheEnd)
{
    {
        // The inner scope ends the only hold on the service, and that triggers the save checked
        // below.
        CSingletonPtr<CAppConfigManager> cfg;
        EXPECT_EQ(cfg->LanguageID, 2052);
        EXPECT_EQ(cfg->LinkOption, LINK_AUTO_CONNECT);
        EXPECT_EQ(cfg->Timeouts, 300);
        EXPECT_EQ(cfg->InstantSmpFrq, 5);
        EXPECT_EQ(cfg->InstantAutoSave, FALSE);
        EXPECT_EQ(cfg->Dirs[DIR_DOWNLOAD].toQString(), m_prog + "Download");
        EXPECT_EQ(cfg->Dirs[DIR_ONLINE].toQString(), m_prog + "Online");
        EXPECT_EQ(cfg->Dirs[DIR_LANG].toQString(), m_prog + "Lang");
        EXPECT_FALSE(IsLanguageDllLoaded());
        // The language check made the Lang folder, and only that one.
        EXPECT_TRUE(QFileInfo(m_prog + "Lang").isDir());
        EXPECT_FALSE(QFileInfo::exists(m_prog + "Download"));
        EXPECT_FALSE(QFileInfo::exists(m_prog + "Online"));
        // Nothing is written before the end of the run.
        EXPECT_FALSE(QFileInfo::exists(MachineFile()));
    }
    // Each parent key gets a section of its own. Numbers are four bytes with the lowest first:
    // 2052 is 0x0804 and becomes 04,08,00,00, and 300 is 0x012C and becomes 2c,01,00,00. The Lang
    // folder is not among the stored values.
    const QByteArray expected = kHeader + "[Software]\n\n[Software\\TARVO]\n\n[Software\\TARVO\\Q-VARE]\n\n" +
                                kConfigKey +
                                "\"LanguageID\"=hex:04,08,00,00\n"
                                "\"LinkOption\"=hex:00,00,00,00\n"
                                "\"Timeouts\"=hex:2c,01,00,00\n"
                                "\"InstantSmpFrq\"=hex:05,00,00,00\n"
                                "\"InstantAutoSave\"=hex:00,00,00,00\n"
                                "\"InstantDir\"=\"" +
                                (m_prog + "Online").toUtf8() + "\"\n\"DownloadDir\"=\"" +
                                (m_prog + "Download").toUtf8() + "\"\n\n";
    EXPECT_EQ(Stored(), expected);
}

TEST_F(AppConfigManagerTest, ChangedSettingsComeBackAtTheNextStart)
{
    {
        CSingletonPtr<CAppConfigManager> cfg;
        cfg->LinkOption = LINK_MANUAL;
        cfg->Timeouts = 1500;
        cfg->InstantSmpFrq = 3600;
        cfg->InstantAutoSave = TRUE;
        cfg->SetDir(DIR_DOWNLOAD, u"/data/downloads");
        // The non-ASCII name checks that the text keeps its characters through the file and back.
        cfg->SetDir(DIR_ONLINE, u"/data/online 中文");
    }
    NewProcess();
    CSingletonPtr<CAppConfigManager> cfg;
    EXPECT_EQ(cfg->LanguageID, 2052);
    EXPECT_EQ(cfg->LinkOption, LINK_MANUAL);
    EXPECT_EQ(cfg->Timeouts, 1500);
    EXPECT_EQ(cfg->InstantSmpFrq, 3600);
    EXPECT_EQ(cfg->InstantAutoSave, TRUE);
    EXPECT_EQ(cfg->Dirs[DIR_DOWNLOAD], u"/data/downloads");
    EXPECT_EQ(cfg->Dirs[DIR_ONLINE], u"/data/online 中文");
    EXPECT_EQ(cfg->Dirs[DIR_LANG].toQString(), m_prog + "Lang");
}

TEST_F(AppConfigManagerTest, AServiceReleasedAndTakenAgainReadsAgain)
{
    {
        CSingletonPtr<CAppConfigManager> cfg;
        cfg->Timeouts = 700;
    }
    // Same process: the store is not read again, the new service reads what the old one wrote.
    CSingletonPtr<CAppConfigManager> cfg;
    EXPECT_EQ(cfg->Timeouts, 700);
}

TEST_F(AppConfigManagerTest, AHandEditedFileIsReadAtTheNextStart)
{
    // The text differs from what a save writes: a lower-case name, spaces around the equals sign,
    // upper-case hex digits, CRLF line ends and a dword. The bytes E8,03,00,00 are 0x000003E8,
    // which is 1000.
    StoreConfig("\"timeouts\" = hex:E8,03,00,00\r\n"
                "\"LinkOption\"=dword:00000001\r\n"
                "\"InstantSmpFrq\"=hex:0a,00,00,00\r\n"
                "\"InstantAutoSave\"=hex:02,00,00,00\r\n"
                "\"InstantDir\"=\"/data/on\\\\line\"\r\n"
                "\"DownloadDir\"=\"\"\r\n");
    CSingletonPtr<CAppConfigManager> cfg;
    EXPECT_EQ(cfg->Timeouts, 1000);
    EXPECT_EQ(cfg->LinkOption, 1);          // a REG_DWORD of 4 bytes reads like the binary form
    EXPECT_EQ(cfg->InstantSmpFrq, 10);
    EXPECT_EQ(cfg->InstantAutoSave, 2);     // used as stored
    // The C++ literal puts two backslashes into the file, and reading turns this escaped pair into
    // one.
    EXPECT_EQ(cfg->Dirs[DIR_ONLINE], u"/data/on\\line");
    EXPECT_EQ(cfg->Dirs[DIR_DOWNLOAD].toQString(), m_prog + "Download"); // empty text: the default
    EXPECT_EQ(cfg->LanguageID, 2052);       // missing: none chosen, then the built-in language
}

TEST_F(AppConfigManagerTest, AValueOfAnotherSizeGivesTheDefault)
{
    struct Case {
        QByteArray stored;
        int timeouts;
    };
    // Only a value of exactly four bytes counts: f4,01,00,00 is 0x01F4, or 500, and the dword
    // form, written highest digit first, gives the same. Two, eight or no bytes give the default
    // of 300, and the text 500 is not converted to a number.
    const std::vector<Case> cases = {
        {"\"Timeouts\"=hex:f4,01\n", 300},
        {"\"Timeouts\"=hex:f4,01,00,00\n", 500},
        {"\"Timeouts\"=hex:f4,01,00,00,00,00,00,00\n", 300},
        {"\"Timeouts\"=dword:000001f4\n", 500},
        {"\"Timeouts\"=\"500\"\n", 300},
        {"\"Timeouts\"=hex:\n", 300},
    };
    for (const Case& c : cases) {
        StoreConfig(c.stored);
        // The store must be dropped after the file is rewritten, and the service reset at the end
        // of the round; otherwise a later case would see the values of an earlier one.
        NewProcess();
        EXPECT_EQ(CSingleton<CAppConfigManager>::Instance()->Timeouts, c.timeouts) << c.stored.constData();
        CSingleton<CAppConfigManager>::ResetForTests();
    }
}

TEST_F(AppConfigManagerTest, LanguageWithoutAUsableFileFallsBackToTheBuiltInOne)
{
    // The bytes 09,04 are 0x0409, which is 1033, the id that goes with en_US.lang. The file is
    // there but its version is not accepted, so the id falls back to 2052, and the save then
    // overwrites the stored choice.
    StoreConfig("\"LanguageID\"=hex:09,04,00,00\n");
    PutLanguageFile("en_US.lang", "QVARE-LANG 4.3.0.0\n1\tOne\n"); // another version
    {
        CSingletonPtr<CAppConfigManager> cfg;
        EXPECT_EQ(cfg->LanguageID, 2052);
        EXPECT_FALSE(IsLanguageDllLoaded());
    }
    EXPECT_TRUE(Stored().contains("\"LanguageID\"=hex:04,08,00,00\n"));
}

TEST_F(AppConfigManagerTest, LanguageWithAUsableFileIsSelected)
{
    // The high word is not part of the language id.
    StoreConfig("\"LanguageID\"=hex:09,04,01,00\n");
    // The stored value is 0x00010409; its low word 0x0409 is 1033. The file name is in another
    // letter case and must still be found. The save writes the id back without the high word.
    PutLanguageFile("EN_us.lang", "QVARE-LANG 4.2.3.4\n1\tOne\n");
    {
        CSingletonPtr<CAppConfigManager> cfg;
        EXPECT_EQ(cfg->LanguageID, 1033);
        EXPECT_TRUE(IsLanguageDllLoaded());
    }
    EXPECT_TRUE(Stored().contains("\"LanguageID\"=hex:09,04,00,00\n"));
}

TEST_F(AppConfigManagerTest, GetDirAndSetDir)
{
    CSingletonPtr<CAppConfigManager> cfg;
    CString dir;
    // GetDir adds the closing slash that the stored folder lacks. With FALSE it only tests whether
    // the folder exists and records the answer in DirExists.
    cfg->GetDir(dir, DIR_DOWNLOAD, FALSE);
    EXPECT_EQ(dir.toQString(), m_prog + "Download/");
    EXPECT_FALSE(cfg->DirExists[DIR_DOWNLOAD]);
    EXPECT_FALSE(QFileInfo::exists(m_prog + "Download"));
    cfg->GetDir(dir, DIR_DOWNLOAD, TRUE);
    EXPECT_EQ(dir.toQString(), m_prog + "Download/");
    EXPECT_FALSE(cfg->DirExists[DIR_DOWNLOAD]); // the answer of the test before the creation
    EXPECT_TRUE(QFileInfo(m_prog + "Download").isDir());
    // DirExists changes only when GetDir runs, so it takes this further call to see the folder
    // made by the one before.
    cfg->GetDir(dir, DIR_DOWNLOAD, FALSE);
    EXPECT_TRUE(cfg->DirExists[DIR_DOWNLOAD]);

    // One level only: a folder whose parent is missing is not made, its text comes back.
    const QString deep = m_tmp.file("a/b");
    cfg->SetDir(DIR_ONLINE, reinterpret_cast<LPCWSTR>(deep.utf16()));
    cfg->GetDir(dir, DIR_ONLINE, TRUE);
    EXPECT_EQ(dir.toQString(), deep + "/");
    EXPECT_FALSE(QFileInfo::exists(deep));
    EXPECT_FALSE(cfg->DirExists[DIR_ONLINE]);

    // The Lang folder is made again when it went away.
    QDir(m_prog + "Lang").removeRecursively();
    cfg->GetDir(dir, DIR_LANG, TRUE);
    EXPECT_EQ(dir.toQString(), m_prog + "Lang/");
    EXPECT_TRUE(QFileInfo(m_prog + "Lang").isDir());

    const CString before[3] = {cfg->Dirs[0], cfg->Dirs[1], cfg->Dirs[2]};
    // The indices just past the last folder and just before the first must be ignored. The array
    // of copies needs one entry for each index below DIR_COUNT, as the loop reads them all.
    cfg->SetDir(3, u"/x");
    cfg->SetDir(-1, u"/x");
    for (int i = 0; i < DIR_COUNT; ++i)
        EXPECT_EQ(cfg->Dirs[i], before[i]);
}

TEST_F(AppConfigManagerTest, AStoreThatCannotBeWrittenLosesTheRunQuietly)
{
    // A plain file stands where a parent folder would be needed, so the registry folder cannot be
    // created below it, whatever rights the user running the test has.
    QFile blocker(m_tmp.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(m_tmp.file("blocker/reg")));
    // SetUp prepared the store for the former folder; dropping it makes the new path take effect.
    NewProcess();
    {
        // The failed save happens when this scope ends. The test passes if that neither stops the
        // program nor leaves a folder behind.
        CSingletonPtr<CAppConfigManager> cfg;
        cfg->Timeouts = 900;
    }
    EXPECT_FALSE(QFileInfo::exists(m_tmp.file("blocker/reg")));
}

// The seven values of a save reach the file in one write of the root.
TEST_F(AppConfigManagerTest, ASaveWritesTheRootOnce)
{
    {
        CSingletonPtr<CAppConfigManager> cfg;
        cfg->Timeouts = 500;
    }
    // The count is read after the scope, when the save is done. The next check makes sure that the
    // single write carried the changed value: f4,01 is 0x01F4, or 500.
    EXPECT_EQ(RegStoreWriteCount(), 1u);
    EXPECT_TRUE(Stored().contains("\"Timeouts\"=hex:f4,01,00,00"));
}
