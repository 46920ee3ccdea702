/*
 * Checks how language files are found in a Lang folder, accepted by their version and used for
 * texts, with a built-in table behind them. The usual order is ResetLanguageState,
 * ScanLanguageDlls, SelectLanguageDll, then LoadLangString, which takes a text from the loaded
 * file or else from the table. The scan result and the loaded file are state shared by these free
 * functions, so LanguageTest resets it around each test and works in a folder of its own. The
 * BuiltInStrings tests use the compiled-in table and call the reset themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "foundation/AppVersion.h"
#include "foundation/LanguageDll.h"
#include "platform/LangLibrary.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fixture(const char* name) { return QStringLiteral(QVARE_TEST_FIXTURES "/lang/") + QString::fromUtf8(name); }

QString text(const CString& s) { return s.toQString(); }

// A program folder of its own with a Lang folder, and the built-in table of a fixture.
class LanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // GetLanguageFolder and IsLanguageAvailable look beside the program, so this moves the
        // program folder into the test's own.
        qputenv("QVARE_PROGRAM_DIR", m_dir.path().toUtf8());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Lang")));
        ResetLanguageState();
        // Replaces the compiled-in table, so that small ids such as 1, 3 and 4 have known Chinese
        // texts.
        SetProgramStringsPath(fixture("builtin_table.lang"));
    }
    void TearDown() override
    {
        ResetLanguageState();
        // The BuiltInStrings tests may run later in the same process and need the compiled-in
        // table again.
        SetProgramStringsPath(QString::fromLatin1(kProgramStringsResource));
        qunsetenv("QVARE_PROGRAM_DIR");
    }
    QString langDir() const { return m_dir.path() + QStringLiteral("/Lang/"); }
    CString folder() const { return CString(langDir()); }
    void install(const char* fixtureName, const QString& asName)
    {
        // QFile::copy does not overwrite, so a file of that name must go first. The availability
        // test replaces zh_TW.lang this way.
        QFile::remove(langDir() + asName);
        ASSERT_TRUE(QFile::copy(fixture(fixtureName), langDir() + asName)) << asName.toStdString();
    }
    void writeFile(const QString& name, const QByteArray& data)
    {
        QFile file(langDir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    TempDir m_dir;
};

// One row: the fixture installed under fileName, and what selecting 1033 must then give.
struct SelectCase {
    const char* name;
    const char* fixture; // nullptr: no file
    const char* fileName;
    BOOL selected;
    const char16_t* text1; // id 1: the file's text or the built-in one
};

class SelectTest : public LanguageTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, EnglishRow)
{
    const SelectCase& c = GetParam();
    if (c.fixture)
        install(c.fixture, QString::fromUtf8(c.fileName));
    ScanLanguageDlls(folder(), FALSE);
    EXPECT_EQ(SelectLanguageDll(folder(), 1033), c.selected);
    EXPECT_EQ(IsLanguageDllLoaded(), c.selected == TRUE);
    EXPECT_EQ(text(LoadLangString(1)), QString::fromUtf16(c.text1));
    // Chinese in each row, even with a file loaded: the fallback works per id, not per file.
    EXPECT_EQ(text(LoadLangString(3)), QStringLiteral("三"));
}

// The first two rows install the same file under names that differ only in letter case, and both
// load. A refused file and an absent one end alike, with FALSE, nothing loaded and the built-in
// text.
const SelectCase kSelectCases[] = {
    {"Loads", "library_4_2.lang", "en_US.lang", TRUE, u"One"},
    {"OtherLetterCase", "library_4_2.lang", "EN_us.LANG", TRUE, u"One"},
    {"Version43Refused", "library_4_3.lang", "en_US.lang", FALSE, u"一"},
    {"NoVersionLineRefused", "version_missing.lang", "en_US.lang", FALSE, u"一"},
    {"MajorMinorOnlyLoads", "version_major_minor_only.lang", "en_US.lang", TRUE, u"one"},
    {"NoFileFailsVersionCheck", nullptr, "", FALSE, u"一"},
};

// gtest needs these names to be unique and made of letters, digits and underscores, which binds
// the name field of each row.
INSTANTIATE_TEST_SUITE_P(Language, SelectTest, testing::ValuesIn(kSelectCases),
                         [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, MissingAndEmptyIdsComeFromBuiltInTable)
{
    install("library_4_2.lang", QStringLiteral("en_US.lang"));
    ScanLanguageDlls(folder(), FALSE);
    ASSERT_EQ(SelectLanguageDll(folder(), 1033), TRUE);
    EXPECT_EQ(text(LoadLangString(2)), QStringLiteral("Two"));
    EXPECT_EQ(text(LoadLangString(3)), QStringLiteral("三"));
    EXPECT_EQ(text(LoadLangString(4)), QStringLiteral("四"));
    // An id in neither the file nor the table gives an empty string, not an error.
    EXPECT_TRUE(LoadLangString(9999).IsEmpty());
}

TEST_F(LanguageTest, LongTextIsCutTo499)
{
    // The version line comes first, then one line per text with a tab between id and text. The
    // long text is cut but still used, with no fallback to the table.
    writeFile(QStringLiteral("en_US.lang"), "QVARE-LANG 4.2.0.0\n1\t" + QByteArray(600, 'x') + "\n");
    ScanLanguageDlls(folder(), FALSE);
    ASSERT_EQ(SelectLanguageDll(folder(), 1033), TRUE);
    EXPECT_EQ(LoadLangString(1).GetLength(), 499);
}

TEST_F(LanguageTest, RefusalLeavesNoFileLoadedEvenAfterAnother)
{
    install("library_zh_TW.lang", QStringLiteral("zh_TW.lang"));
    install("library_4_3.lang", QStringLiteral("en_US.lang"));
    ScanLanguageDlls(folder(), FALSE);
    ASSERT_EQ(SelectLanguageDll(folder(), 1028), TRUE);
    EXPECT_EQ(text(LoadLangString(1)), QStringLiteral("Yi (zh_TW)"));
    // The zh_TW file is given up although its successor is refused, so id 1 comes from the table
    // again.
    EXPECT_EQ(SelectLanguageDll(folder(), 1033), FALSE);
    EXPECT_FALSE(IsLanguageDllLoaded());
    EXPECT_EQ(text(LoadLangString(1)), QStringLiteral("一"));
}

TEST_F(LanguageTest, UnavailableLanguageKeepsTheCurrentFile)
{
    install("library_4_2.lang", QStringLiteral("en_US.lang"));
    ScanLanguageDlls(folder(), FALSE);
    ASSERT_EQ(SelectLanguageDll(folder(), 1033), TRUE);
    // 1028 has no file here and 4242 is no known language. Both fail without touching the loaded
    // file, unlike a file refused for its version, which leaves none loaded.
    EXPECT_EQ(SelectLanguageDll(folder(), 1028), FALSE);
    EXPECT_TRUE(IsLanguageDllLoaded());
    EXPECT_EQ(text(LoadLangString(1)), QStringLiteral("One"));
    EXPECT_EQ(SelectLanguageDll(folder(), 4242), FALSE);
    EXPECT_TRUE(IsLanguageDllLoaded());
}

TEST_F(LanguageTest, BuiltInLanguageFreesTheFile)
{
    install("library_4_2.lang", QStringLiteral("en_US.lang"));
    ScanLanguageDlls(folder(), FALSE);
    ASSERT_EQ(SelectLanguageDll(folder(), 1033), TRUE);
    // 2052 is the language of the built-in table, so it needs no file and selecting it frees the
    // loaded one.
    EXPECT_EQ(SelectLanguageDll(folder(), 2052), TRUE);
    EXPECT_FALSE(IsLanguageDllLoaded());
    EXPECT_EQ(text(LoadLangString(1)), QStringLiteral("一"));
    // The select has already freed the file, so nothing is left to free.
    EXPECT_EQ(FreeLanguageDll(), FALSE);
}

TEST_F(LanguageTest, ScanRunsOnceUnlessForced)
{
    ScanLanguageDlls(folder(), FALSE);
    install("library_zh_TW.lang", QStringLiteral("zh_TW.lang"));
    // One scan has been made, so this call does nothing and the new file stays unseen until TRUE
    // forces another.
    ScanLanguageDlls(folder(), FALSE);
    EXPECT_EQ(SelectLanguageDll(folder(), 1028), FALSE);
    ScanLanguageDlls(folder(), TRUE);
    EXPECT_EQ(SelectLanguageDll(folder(), 1028), TRUE);
}

TEST_F(LanguageTest, ScanSkipsFoldersAndKeepsFlags)
{
    // A folder named like a language file must not count as one, so 1031 stays unavailable.
    ASSERT_TRUE(QDir(langDir()).mkdir(QStringLiteral("de_DE.lang")));
    install("library_zh_TW.lang", QStringLiteral("ZH_tw.lang"));
    ScanLanguageDlls(folder(), FALSE);
    EXPECT_EQ(SelectLanguageDll(folder(), 1031), FALSE);
    ASSERT_TRUE(QFile::remove(langDir() + QStringLiteral("ZH_tw.lang")));
    // Even a forced scan does not clear earlier finds: the row keeps Available and the file name
    // though the file is gone.
    ScanLanguageDlls(folder(), TRUE);
    const LanguageEntry* row = LanguageTable;
    // The walk has no bound and relies on the table having a row for 1028.
    while (row->LangID != 1028)
        ++row;
    EXPECT_EQ(row->Available, TRUE);
    EXPECT_EQ(text(row->FileName), QStringLiteral("ZH_tw.lang"));
    EXPECT_EQ(text(GetLanguageFileName(1028)), QStringLiteral("ZH_tw.lang"));
}

TEST_F(LanguageTest, ExactSpellingWinsOverAnother)
{
    // Needs a file system that tells letter case apart. Only the exactly spelled file has an
    // accepted version, so the select succeeds only if that one was opened.
    install("library_4_3.lang", QStringLiteral("EN_US.lang"));
    install("library_4_2.lang", QStringLiteral("en_US.lang"));
    ScanLanguageDlls(folder(), FALSE);
    EXPECT_EQ(text(GetLanguageFileName(1033)), QStringLiteral("en_US.lang"));
    EXPECT_EQ(SelectLanguageDll(folder(), 1033), TRUE);
}

// A FIFO or a link to a device in the Lang folder is skipped as a missing file would be:
// nothing waits for a writer or reads without end, and nothing in the folder is renamed.
TEST_F(LanguageTest, FilesThatAreNoRegularFileAreSkipped)
{
    const QString file = langDir() + QStringLiteral("en_US.lang");
    for (const bool isFifo : {true, false}) {
        SCOPED_TRACE(isFifo ? "FIFO" : "link to /dev/zero");
        QFile::remove(file);
        if (isFifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
        // Opening a FIFO to read can wait for a writer and /dev/zero has no end, so a wrong lookup
        // would hang the tests. It runs in a child instead, and finished tells whether it came to
        // an end.
        const ChildResult run = RunInChild(
            [this] {
                ScanLanguageDlls(folder(), TRUE);
                const bool refused = SelectLanguageDll(folder(), 1033) == FALSE && !IsLanguageDllLoaded();
                // The outcome travels as the exit code: 0 means that the file was refused and id 1
                // gave the built-in text.
                return refused && text(LoadLangString(1)) == QStringLiteral("一") ? 0 : 1;
            },
            10000);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.Describe();
        // QDir leaves out FIFOs and device files unless QDir::System is given.
        EXPECT_EQ(QDir(langDir()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("en_US.lang")}));
    }
}

TEST_F(LanguageTest, AvailabilityUsesTheLangFolderBesideTheProgram)
{
    install("library_4_2.lang", QStringLiteral("en_US.lang"));
    EXPECT_EQ(text(GetLanguageFolder()), langDir());
    EXPECT_EQ(IsLanguageAvailable(2052, FALSE), TRUE);
    EXPECT_EQ(IsLanguageAvailable(1033, FALSE), TRUE);
    EXPECT_EQ(IsLanguageAvailable(1028, FALSE), FALSE);
    install("library_4_3.lang", QStringLiteral("zh_TW.lang"));
    // The file is there now, but its version is refused, so it does not count. The refusal is not
    // remembered: once the file is replaced, the next call gives TRUE.
    EXPECT_EQ(IsLanguageAvailable(1028, TRUE), FALSE);
    install("library_zh_TW.lang", QStringLiteral("zh_TW.lang"));
    EXPECT_EQ(IsLanguageAvailable(1028, FALSE), TRUE);
}

TEST_F(LanguageTest, NamesAndList)
{
    EXPECT_EQ(text(GetLanguageDllName(2052)), QStringLiteral("zh_CN.lang"));
    EXPECT_EQ(text(GetLanguageDllName(1033)), QStringLiteral("en_US.lang"));
    EXPECT_TRUE(GetLanguageDllName(4242).IsEmpty());
    EXPECT_TRUE(GetLanguageFileName(4242).IsEmpty());
    // The stray 7 would make the list one too long if it were added to instead of replaced.
    std::vector<WORD> ids{7};
    GetLanguageList(ids);
    ASSERT_EQ(ids.size(), 44u);
    // These spot checks fix the order of the languages as well as their number.
    EXPECT_EQ(ids[1], 14337);
    EXPECT_EQ(ids[9], 1033);
    EXPECT_EQ(ids[40], 2052);
    EXPECT_EQ(ids[43], 1152);
}

TEST(BuiltInStrings, TableIsCompiledIn)
{
    ResetLanguageState();
    EXPECT_EQ(text(LoadLangString(240)), QStringLiteral("确定"));
    EXPECT_EQ(text(LoadLangString(480)), QStringLiteral("文件不存在!\n文件可能已被删除."));
    DWORD productVersionMS = 0;
    // The built-in table has a version too, which must equal the program's, so the two have to be
    // changed together.
    ASSERT_EQ(GetLangFileVersion(u":/strings/zh_CN.lang", &productVersionMS, nullptr), TRUE);
    EXPECT_EQ(productVersionMS, APP_VERSION_WORD);
}

TEST(BuiltInStrings, ShippedEnglishFilePassesTheVersionCheck)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lang")));
    const QString lang = dir.path() + QStringLiteral("/Lang/");
    // Copied from the source tree, so a version line that no longer fits the program fails here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), lang + QStringLiteral("en_US.lang")));
    ResetLanguageState();
    ScanLanguageDlls(CString(lang), FALSE);
    ASSERT_EQ(SelectLanguageDll(CString(lang), 1033), TRUE);
    EXPECT_EQ(text(LoadLangString(240)), QStringLiteral("OK"));
    // There is no fixture to clean up, and without this a later test could start with English
    // loaded.
    ResetLanguageState();
}

// A language file's texts are format strings: one that would read other arguments than the
// program's own text of its id is not used.
TEST(BuiltInStrings, TextsTakingOtherArgumentsFallBack)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lang")));
    const QString lang = dir.path() + QStringLiteral("/Lang/");
    // The file name decides the language, so the fixture has to be installed as en_US.lang to be
    // found for 1033.
    ASSERT_TRUE(QFile::copy(fixture("format_mismatch.lang"), lang + QStringLiteral("en_US.lang")));
    ResetLanguageState();
    ScanLanguageDlls(CString(lang), FALSE);
    ASSERT_EQ(SelectLanguageDll(CString(lang), 1033), TRUE);
    EXPECT_EQ(text(LoadLangString(240)), QStringLiteral("Fine")); // the file is in use
    EXPECT_EQ(text(LoadLangString(503)), QStringLiteral("Closing in %d s"));
    // Plain words read no argument, so this text is used as it stands.
    EXPECT_EQ(text(LoadLangString(60002)), QStringLiteral("Plain words"));
    EXPECT_EQ(text(LoadLangString(436)), QStringLiteral("通道%d"));
    EXPECT_EQ(text(LoadLangString(460)), QStringLiteral("设备-%d")); // "% s" takes a text
    EXPECT_TRUE(LoadLangString(60001).IsEmpty());                    // no own text takes nothing
    CString shown;
    // The caller's arguments are fixed in the program. A text that read a string here would take
    // the number 3 for a pointer, which is what the fallback prevents.
    shown.Format(LoadLangString(436), 3);
    EXPECT_EQ(text(shown), QStringLiteral("通道3"));
    shown.Format(LoadLangString(460), 12);
    EXPECT_EQ(text(shown), QStringLiteral("设备-12"));
    ResetLanguageState();
}

// Every text of the shipped English file takes the arguments of the program's own text, so
// none of them falls back to Chinese.
TEST(BuiltInStrings, EveryShippedEnglishTextIsShown)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lang")));
    const QString lang = dir.path() + QStringLiteral("/Lang/");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"),
                            lang + QStringLiteral("en_US.lang")));
    ResetLanguageState();
    ScanLanguageDlls(CString(lang), FALSE);
    ASSERT_EQ(SelectLanguageDll(CString(lang), 1033), TRUE);
    const std::u16string path = (lang + QStringLiteral("en_US.lang")).toStdU16String();
    // A second handle of the test's own reads the file's texts directly, without the fallback that
    // LoadLangString applies.
    HMODULE english = LoadLibraryW(path.c_str());
    ASSERT_NE(english, nullptr);
    int compared = 0;
    // String ids are 16 bits wide, so this tries each possible one; LoadStringW returns 0 where
    // the file has no text.
    for (UINT id = 0; id <= 0xFFFF; ++id) {
        WCHAR buffer[LANG_STRING_BUFFER] = {};
        if (LoadStringW(english, id, buffer, LANG_STRING_BUFFER) == 0)
            continue;
        ++compared;
        EXPECT_EQ(text(LoadLangString(id)), QString::fromUtf16(buffer)) << id;
    }
    FreeLibrary(english);
    // Without this the test would pass even if no text had been read and nothing compared.
    EXPECT_GT(compared, 100);
    ResetLanguageState();
}

} // namespace
