// The online options, language and file-path dialogs against a configuration, a Lang folder
// and a registry of the test's own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "device/DialogMessages.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/ModalDialog.h"
#include "platform/ProcessReset.h"
#include "platform/UiRecorder.h"
#include "shell/CFolderSelDlg.h"
#include "shell/CInstantOption.h"
#include "shell/CLangSel.h"
#include "shell/CStaticFilespec.h"
#include "support/TempDir.h"

namespace {

// Drives the online options, language and file-path dialogs by setting their controls and clicking
// their buttons, then checks what reached the shared configuration. Registry and program folder
// are temporary, chosen through environment variables before any singleton is created. A recorder
// collects message ids and answers the folder picker. A listener window counts language
// broadcasts, and a last test checks how a path label shortens its text to fit.
class SettingsDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QVARE_REGISTRY_DIR", m_registry.path().toUtf8());
        qputenv("QVARE_PROGRAM_DIR", m_program.path().toUtf8());
        // Runs after both variables are set, so that singletons created from here on start from
        // the temporary folders.
        ProcessReset::runAll();
        QDir(m_program.path()).mkpath(QStringLiteral("Lang"));
    }
    void TearDown() override
    {
        // The reference to the configuration is dropped before the process-wide reset, and while
        // both variables still name the temporary folders.
        m_config.reset();
        ProcessReset::runAll();
        qunsetenv("QVARE_REGISTRY_DIR");
        qunsetenv("QVARE_PROGRAM_DIR");
    }
    CAppConfigManager* Config()
    {
        // Created on first use and then held until TearDown, so settings made in one step are
        // still there when a dialog reads them.
        if (!m_config)
            m_config = std::make_unique<CSingletonPtr<CAppConfigManager>>();
        return m_config->get();
    }
    void AddEnglish()
    {
        // Needs the Lang folder that SetUp makes. A dialog has to be opened after this call to
        // list the language.
        QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), m_program.file("Lang/en_US.lang"));
    }
    // Answers the folder picker with a folder (empty: cancelled).
    void AnswerFolder(const QString& folder)
    {
        // The folder is captured by value because the handler stays installed after this function
        // returns, and it answers later dialogs too.
        m_ui.setDialogHandler([folder](QDialog&, ModalRequest& request) {
            if (request.className != QLatin1String("FolderPicker") || folder.isEmpty())
                return int(QDialog::Rejected);
            // The chosen folder goes back to the caller in the request; the return value only says
            // accepted or cancelled.
            request.text = folder;
            return int(QDialog::Accepted);
        });
    }
    template <class W>
    static W* Child(QWidget& dialog, int id)
    {
        return dialog.findChild<W*>(QString::number(id));
    }

    TempDir m_registry;
    TempDir m_program;
    UiRecorder m_ui;
    std::unique_ptr<CSingletonPtr<CAppConfigManager>> m_config;
};

TEST_F(SettingsDialogsTest, OnlineOptionsCorrectTheIntervalAndStoreWhatWasTyped)
{
    // The interval is held between 5 and 86400, and text that is not a whole number gives 5, as
    // 12abc does. Blanks around 60 are accepted and left in the edit. 4294967301 is 2^32 + 5: cut
    // to 32 bits it would become 5, so the expected 86400 shows that the limit is applied to the
    // full number.
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"3", "5", 5},          {"100000", "86400", 86400}, {"abc", "5", 5},   {"", "5", 5},
                 {"86400", "86400", 86400}, {"5", "5", 5},           {" 60 ", " 60 ", 60}, {"-7", "5", 5},
                 {"4294967301", "86400", 86400}, {"12abc", "5", 5}};
    for (const auto& c : cases) {
        // 30 is not among the expected results, so a value that was never stored cannot pass for a
        // correct one.
        Config()->InstantSmpFrq = 30;
        CInstantOption dialog;
        Child<QLineEdit>(dialog, 1001)->setText(QString::fromLatin1(c.typed));
        Child<QCheckBox>(dialog, 1026)->setChecked(false);
        Child<QLineEdit>(dialog, 1070)->setText(QStringLiteral("/tmp/not-there"));
        Child<QPushButton>(dialog, IDOK)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(Child<QLineEdit>(dialog, 1001)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(Config()->InstantSmpFrq, c.stored) << c.typed;
        EXPECT_FALSE(Config()->InstantAutoSave);
        CString online;
        Config()->GetDir(online, DIR_ONLINE, FALSE);
        EXPECT_EQ(online, CString(u"/tmp/not-there/")); // stored as typed, autosave off too
    }
    // Corrections are made silently: none of the inputs raised a message.
    EXPECT_TRUE(m_ui.messageIds().empty());
}

TEST_F(SettingsDialogsTest, OnlineOptionsOpenWithTheSettingsAndRefuseAutosaveWithoutAFolder)
{
    Config()->InstantSmpFrq = 15;
    Config()->InstantAutoSave = TRUE;
    Config()->SetDir(DIR_ONLINE, u"/data/online");
    CInstantOption dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("在线参数"));
    EXPECT_EQ(Child<QLineEdit>(dialog, 1001)->text(), QStringLiteral("15"));
    EXPECT_TRUE(Child<QCheckBox>(dialog, 1026)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, 1070)->text(), QStringLiteral("/data/online"));
    EXPECT_EQ(Child<QCheckBox>(dialog, 1026)->text(), QStringLiteral("自动保存"));

    // Autosave is still checked, so an empty folder must block OK. The interval is changed as
    // well, to show that a refusal stores neither value.
    Child<QLineEdit>(dialog, 1070)->clear();
    Child<QLineEdit>(dialog, 1001)->setText(QStringLiteral("20"));
    Child<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(m_ui.messageIds(), std::vector<UINT>{621});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Config()->InstantSmpFrq, 15); // nothing stored
    CString online;
    Config()->GetDir(online, DIR_ONLINE, FALSE);
    EXPECT_EQ(online, CString(u"/data/online/"));

    // The folder button: a choice fills the edit, a cancel leaves it.
    AnswerFolder(QStringLiteral("/srv/history"));
    Child<QPushButton>(dialog, 1000)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, 1070)->text(), QStringLiteral("/srv/history"));
    AnswerFolder(QString());
    Child<QPushButton>(dialog, 1000)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, 1070)->text(), QStringLiteral("/srv/history"));
    // The 20 typed before the refused OK is still in the edit. With a folder present the same
    // dialog now stores it.
    Child<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Config()->InstantSmpFrq, 20);
    EXPECT_TRUE(Config()->InstantAutoSave);
}

TEST_F(SettingsDialogsTest, OnlineOptionsCancelChangesNothing)
{
    Config()->InstantSmpFrq = 15;
    CInstantOption dialog;
    Child<QLineEdit>(dialog, 1001)->setText(QStringLiteral("60"));
    Child<QPushButton>(dialog, IDCANCEL)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Config()->InstantSmpFrq, 15);
}

// Records the language broadcasts it receives.
class LanguageListener : public CWnd {
public:
    LanguageListener()
    {
        // Counts deliveries to this window, so the tests can tell no broadcast from one or
        // several.
        Messages().setHandler(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM) {
            ++count;
            return LRESULT(0);
        });
        m_broadcast->Register(GetSafeHwnd());
    }
    // Unregisters in the destructor's body, while the broadcaster member and the window handle
    // both still exist.
    ~LanguageListener() override { m_broadcast->Unregister(GetSafeHwnd()); }
    int count = 0;

private:
    CSingletonPtr<CMsgBroadcast> m_broadcast;
};

QStringList Entries(const CLangSel& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.Combo()->count(); ++i)
        texts << dialog.Combo()->itemText(i);
    return texts;
}

TEST_F(SettingsDialogsTest, LanguageListWithoutLibrariesHoldsOnlyTheBuiltIn)
{
    Config()->LanguageID = 2052;
    LanguageListener listener;
    CLangSel dialog;
    EXPECT_EQ(Entries(dialog), QStringList{QStringLiteral("简体中文")});
    EXPECT_EQ(dialog.Combo()->itemData(0).toUInt(), 2052u);
    EXPECT_EQ(dialog.Combo()->currentIndex(), 0);
    Child<QPushButton>(dialog, IDOK)->click();
    // Handles pending events before the count is read, so that a broadcast still in the queue
    // would be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(listener.count, 0); // the language in use again: no broadcast
}

TEST_F(SettingsDialogsTest, LanguageSwitchLoadsTheLibraryAndTellsTheWindows)
{
    // The library file must be in place before the dialog is built, because the entries come from
    // the languages found.
    AddEnglish();
    Config()->LanguageID = 2052;
    Config()->CheckLanguage();
    LanguageListener listener;
    {
        CLangSel dialog;
        EXPECT_EQ(Entries(dialog), (QStringList{QStringLiteral("英文"), QStringLiteral("简体中文")}));
        // Index 1 is Simplified Chinese, the language in use. English comes first although it is
        // not the current one.
        EXPECT_EQ(dialog.Combo()->currentIndex(), 1);
        dialog.Combo()->setCurrentIndex(0);
        Child<QPushButton>(dialog, IDOK)->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Config()->LanguageID, 1033);
    EXPECT_TRUE(IsLanguageDllLoaded());
    // The text now comes from the loaded English library, which shows that the switch took effect
    // without a restart.
    EXPECT_EQ(LoadLangString(663), CString(u"Select Language"));
    EXPECT_EQ(listener.count, 1);
    {
        CLangSel dialog; // now captioned and listed in English, English chosen
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Language"));
        EXPECT_EQ(Entries(dialog), (QStringList{QStringLiteral("English"), QStringLiteral("Simplified Chinese")}));
        EXPECT_EQ(dialog.Combo()->currentIndex(), 0);
        Child<QPushButton>(dialog, IDCANCEL)->click();
    }
    // Opening the dialog again and cancelling it sends nothing: the count stays at the one real
    // switch.
    EXPECT_EQ(listener.count, 1);
}

TEST_F(SettingsDialogsTest, LanguageNotOfferedSelectsTheFirstEntry)
{
    AddEnglish();
    Config()->LanguageID = 1041; // a language the dialog does not offer
    CLangSel dialog;
    // Two languages are listed here, so index 0 is a real fallback and not just the only entry
    // there is.
    EXPECT_EQ(dialog.Combo()->currentIndex(), 0);
}

TEST_F(SettingsDialogsTest, FilePathsShowTheDownloadFolderAndKeepItWithoutAChoice)
{
    const QString download = m_program.file(QStringLiteral("Download"));
    Config()->SetDir(DIR_DOWNLOAD, CString(download));
    // Makes sure the folder is not there yet, otherwise the check after opening the dialog would
    // prove nothing.
    ASSERT_FALSE(QFileInfo::exists(download));
    {
        CFolderSelDlg dialog;
        EXPECT_TRUE(QFileInfo(download).isDir()); // opening makes the folder
        EXPECT_EQ(dialog.PathDisplay()->GetPath(), download);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文件路径"));
        AnswerFolder(QString());
        Child<QPushButton>(dialog, 1000)->click();
        Child<QPushButton>(dialog, IDOK)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    CString folder;
    Config()->GetDir(folder, DIR_DOWNLOAD, FALSE);
    // OK without a choice stores the same folder again, read back with the closing slash that
    // GetDir puts on it.
    EXPECT_EQ(folder.toQString(), download + u'/');

    {
        CFolderSelDlg dialog;
        AnswerFolder(QStringLiteral("/srv/loggers/downloads"));
        Child<QPushButton>(dialog, 1000)->click();
        EXPECT_EQ(dialog.PathDisplay()->GetPath(), QStringLiteral("/srv/loggers/downloads"));
        Child<QPushButton>(dialog, IDCANCEL)->click();
    }
    Config()->GetDir(folder, DIR_DOWNLOAD, FALSE);
    EXPECT_EQ(folder.toQString(), download + u'/'); // cancelled

    {
        CFolderSelDlg dialog;
        // The handler from the block before is still installed and picks the same folder. This
        // time OK follows, so the choice is stored.
        Child<QPushButton>(dialog, 1000)->click();
        Child<QPushButton>(dialog, IDOK)->click();
    }
    Config()->GetDir(folder, DIR_DOWNLOAD, FALSE);
    EXPECT_EQ(folder, CString(u"/srv/loggers/downloads/"));
}

TEST(StaticFilespecTest, LongPathsAreShortenedInTheMiddle)
{
    CStaticFilespec label;
    // Far too narrow for the path below, so that it has to be shortened.
    label.resize(160, 24);
    const QString path = QStringLiteral("/home/someone/a/rather/long/folder/name/for/the/downloads/Download");
    label.SetPath(path);
    const QString shown = label.ShownText();
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Download")));
    // The shortened text has to fit the width in the label's own font; a smaller number of
    // characters alone would not ensure that.
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_EQ(label.toolTip(), path);
    EXPECT_EQ(label.text(), shown);
    label.show();
    // With room for the whole path the label must return to the full text, so it has to keep the
    // original and shorten it anew on each resize. Events are processed before the text is read.
    label.resize(2000, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(label.text(), path);
}

} // namespace
