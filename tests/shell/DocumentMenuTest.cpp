// The document menu against the main menu: the bar switches, the enable and check states,
// the prompts in both languages, the captions after a language change whatever window is
// active, and the title after every open and close.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

#include "MainFrameRig.h"
#include "device/DialogMessages.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/FrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// Collects the direct entries of every popup in menu order and skips separators. Submenus are not
// descended into.
QList<QAction*> DocumentItems(const CMainFrame* frame)
{
    QList<QAction*> items;
    for (QMenu* popup : frame->DocumentMenu())
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                items << action;
    return items;
}

// Finds an item by the command id stored in its data. Null means that the document menu does not
// have the command.
QAction* DocumentItem(const CMainFrame* frame, UINT id)
{
    for (QAction* action : DocumentItems(frame))
        if (action->data().toUInt() == id)
            return action;
    return nullptr;
}

// Id 0 unloads the language library and returns to the built-in strings. The library has to be
// switched before the broadcast, because receivers load their new texts in response to it.
void SwitchLanguage(LANGID id)
{
    CSingletonPtr<CAppConfigManager>()->LanguageID = id;
    if (id == 0)
        FreeLanguageDll();
    else
        ASSERT_TRUE(SelectLanguageDll(GetLanguageFolder(), id));
    CSingletonPtr<CMsgBroadcast>()->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    MainFrameRig::Pump(100);
}

class DocumentMenuTest : public MainFrameRigTest {
protected:
    void TearDown() override
    {
        // The base class takes down the main window first, while the language library is still
        // loaded. Freeing it afterwards lets the next test start with the built-in strings.
        MainFrameRigTest::TearDown();
        FreeLanguageDll();
    }
    // The main window with the document of a download active.
    void StartWithDocument()
    {
        RigOptions options;
        options.linkOption = 1;
        options.records = 30;
        options.channels = 2;
        Start(options);
        // No download command is given here; with this link option the document appears after the
        // connection, and the wait ends once its frame is active.
        ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return Frame()->ActiveDocumentFrame() != nullptr; }, 60000));
        MainFrameRig::Pump(200);
    }
    QString FirstDocument() const
    {
        const QDir download(m_rig->DownloadDir());
        // Takes the first match in the directory listing, so it has to be called before a test
        // adds files of its own. An empty folder gives the folder's path instead of a file.
        return download.filePath(download.entryList({QStringLiteral("*.qvd")}).value(0));
    }
};

TEST_F(DocumentMenuTest, ViewSwitchesOfTheDocumentMenuHideAndShowTheBars)
{
    StartWithDocument();
    CMainFrame* main = Frame();
    struct Case {
        UINT id;
        QWidget* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, main->ToolBar()}, {ID_VIEW_STATUS_BAR, main->statusBar()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* item = DocumentItem(main, c.id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isCheckable());
        // Brings the enabled and checked states up to date before they are read.
        main->UpdateCommandStates();
        ASSERT_TRUE(item->isEnabled());
        ASSERT_TRUE(item->isChecked());
        // The first trigger hides the bar and the second shows it again, so the bar must be
        // visible at the start and is left that way for the steps below.
        for (bool shown : {false, true}) {
            item->trigger();
            MainFrameRig::Pump(50);
            // isHidden reports an explicit hide of the bar itself, whatever the state of its
            // parents.
            EXPECT_EQ(!c.bar->isHidden(), shown);
            EXPECT_EQ(item->isChecked(), shown);
            EXPECT_EQ(main->Action(c.id)->isChecked(), shown);
        }
        // The main menu's item takes the same path.
        main->Action(c.id)->trigger();
        MainFrameRig::Pump(50);
        EXPECT_TRUE(c.bar->isHidden());
        EXPECT_FALSE(item->isChecked());
        main->Action(c.id)->trigger();
        MainFrameRig::Pump(50);
        EXPECT_FALSE(c.bar->isHidden());
        EXPECT_TRUE(item->isChecked());
    }
    // Every item of the document menu is enabled and checked as the main menu's.
    main->UpdateCommandStates();
    for (QAction* item : DocumentItems(main)) {
        const UINT id = item->data().toUInt();
        SCOPED_TRACE(id);
        QAction* same = main->Action(id);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(item->isEnabled(), same->isEnabled());
        EXPECT_EQ(item->isCheckable(), same->isCheckable());
        EXPECT_EQ(item->isChecked(), same->isChecked());
    }
}

TEST_F(DocumentMenuTest, EveryItemHasItsPromptInBothLanguages)
{
    StartWithDocument();
    CMainFrame* main = Frame();
    std::map<UINT, QString> chinese;
    // The order matters: the pass with language 0 fills the map that the pass with 1033 compares
    // against.
    for (LANGID language : {LANGID(0), LANGID(1033)}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        for (QAction* item : DocumentItems(main)) {
            const UINT id = item->data().toUInt();
            SCOPED_TRACE(id);
            EXPECT_FALSE(item->statusTip().isEmpty());
            EXPECT_EQ(item->statusTip(), main->Action(id)->statusTip());
            if (language == 0)
                chinese[id] = item->statusTip();
            else
                EXPECT_NE(item->statusTip(), chinese[id]);
        }
    }
}

TEST_F(DocumentMenuTest, ALanguageChangeWithOnlyTheOnlineWindowRecaptionsTheDocumentMenu)
{
    RigOptions options;
    // Without a logger no download can open a document, so the online window created below is the
    // only child window.
    options.withLogger = false;
    Start(options);
    CMainFrame* main = Frame();
    CFrameWnd* online = main->ShowFrame(CString(u"CInstantView"), CString(u"CInstantFrame"));
    ASSERT_NE(online, nullptr);
    online->ActivateFrame(SW_SHOWMAXIMIZED);
    MainFrameRig::Pump(100);
    ASSERT_EQ(main->MdiClient()->subWindowList().size(), 1);
    ASSERT_EQ(main->ActiveDocumentFrame(), online);
    QAction* saveAs = DocumentItem(main, ID_FILE_SAVE_AS);
    ASSERT_NE(saveAs, nullptr);
    // Kept to prove that the text really changes. Comparing with the string table alone would also
    // pass if the switch had no effect on either side.
    const QString before = saveAs->text();
    SwitchLanguage(1033);
    EXPECT_EQ(main->DocumentMenu()[0]->title(), LoadLangString(254).toQString());
    // Reads through the pointer obtained before the switch: the existing action has to be given a
    // new caption, not replaced.
    EXPECT_EQ(saveAs->text(), LoadLangString(372).toQString());
    EXPECT_NE(saveAs->text(), before);
    EXPECT_EQ(DocumentItem(main, ID_WINDOW_TILE_HORZ)->text(), LoadLangString(404).toQString());
    EXPECT_EQ(DocumentItem(main, ID_FILE_SAVE_AS)->statusTip(), main->Action(ID_FILE_SAVE_AS)->statusTip());
}

TEST_F(DocumentMenuTest, TheTitleNamesTheActiveDocumentAfterEveryOpenAndClose)
{
    StartWithDocument();
    CMainFrame* main = Frame();
    const QString first = FirstDocument();
    const QString product = LoadLangString(128).toQString();
    EXPECT_EQ(main->windowTitle(), product + QStringLiteral(" - ") + QFileInfo(first).fileName());
    const QString second = QDir(m_rig->DownloadDir()).filePath(QStringLiteral("second.qvd"));
    // A copy under another name gives a second document with the same contents and a title that
    // can be told apart.
    ASSERT_TRUE(QFile::copy(first, second));
    ASSERT_NE(main->OpenRecordsFile(CString(second)), nullptr);
    EXPECT_EQ(main->windowTitle(), product + QStringLiteral(" - second.qvd"));
    MainFrameRig::Pump(100);
    // Checked again after pending events have run, so that a late activation cannot put the other
    // document's name back.
    EXPECT_EQ(main->windowTitle(), product + QStringLiteral(" - second.qvd"));
    main->RunCommand(ID_FILE_CLOSE);
    MainFrameRig::Pump(200);
    // Closing acts on the active document, the copy. The first one becomes active again and must
    // give the title its name.
    ASSERT_EQ(main->MdiClient()->subWindowList().size(), 1);
    EXPECT_EQ(main->windowTitle(), product + QStringLiteral(" - ") + QFileInfo(first).fileName());
    main->RunCommand(ID_FILE_CLOSE);
    MainFrameRig::Pump(200);
    // With no document left, the title is the product name without the separator.
    EXPECT_EQ(main->windowTitle(), product);
}

} // namespace
