// The main frame's interface, settings, help, history, toolbar and recent-file commands,
// with the real main window on the offscreen platform (and the simulated logger where a
// command needs one).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <sqlite3.h>

#include "MainFrameRig.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/SerialPortList.h"
#include "document/CorvaneDoc.h"
#include "foundation/AppConfigManager.h"
#include "foundation/LanguageDll.h"
#include "foundation/RegistryHelper.h"
#include "platform/ModalDialog.h"
#include "shell/CCustomizeToolbarDlg.h"
#include "shell/CommandIds.h"
#include "shell/DeviceMonitor.h"
#include "shell/MainFrame.h"
#include "platform/FrameWnd.h"
#include "shell/MdiClient.h"

namespace {

// Runs the main frame's menu and toolbar commands against the real window and checks what they
// leave behind: link state, opened windows, files, registry layout and recorded messages. Each
// fixture test starts the rig, with or without a simulated logger, and calls RunCommand or
// triggers an action. Message boxes and modal dialogs do not wait for a user: the rig's recorder
// collects message ids, and a handler set beforehand answers dialogs. Tests clear the recorder
// between steps so that each check sees only its own step.
constexpr int kLinkWait = 20000;

class SettingsCommandsTest : public MainFrameRigTest {
protected:
    // The link manager lives as long as the main frame holds it.
    static CFirewareManager* Manager()
    {
        // Instance and Release are paired at once, so this helper keeps no reference of its own.
        // The pointer is borrowed and must not be used after the main frame is gone.
        CFirewareManager* m = CFirewareManager::Instance();
        CFirewareManager::Release();
        return m;
    }
    void CopyHistoryDatabase()
    {
        const QString target = m_rig->ProgramDir() + QStringLiteral("/Tarvo.db");
        // QFile::copy refuses to overwrite, so an existing database has to go first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_BINARY_DIR "/QVare/Tarvo.db"), target));
        // The copy takes over the permissions of its source, which may be read-only, and
        // AddHistoryRows must be able to write to it.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void AddHistoryRows(int rows)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_rig->ProgramDir() + QStringLiteral("/Tarvo.db")).toUtf8().constData(), &db),
                  SQLITE_OK);
        for (int i = 0; i < rows; ++i) {
            // Row i gets minute i and first value i.5: three rows run from 08:00 with 0.5 to 08:02
            // with 2.5. The minute has room for one digit, so at most ten rows give valid times.
            const std::string sql = "INSERT INTO T_RECORDS VALUES('2026-12-30 08:0" + std::to_string(i) +
                                    ":00', 'QV', " + std::to_string(i) + ".5, 60.25, 21, 101.3)";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    QStringList DownloadedFiles() const
    {
        return QDir(m_rig->DownloadDir()).entryList({QStringLiteral("*.qvd")}, QDir::Files);
    }

};

// Which of the commands enabled by state are enabled, as a compact text.
QString EnabledOf(CMainFrame* frame)
{
    // The order of this table is the order of the words in the returned text, so the expected
    // texts in the test below must follow it.
    const struct {
        UINT id;
        const char* name;
    } commands[] = {{ID_SWITCH_LINK, "switch"},     {ID_USB_LINK, "usb"},           {ID_RS232_LINK, "rs232"},
                    {ID_SEARCH_DEVICE, "search"},   {ID_INSTANT_START, "start"},    {ID_INSTANT_STOP, "stop"},
                    {ID_HISTORY_DATA, "history"},   {ID_HISTORY_CURVE, "curve"},    {ID_CUSTOMIZE, "customize"},
                    {ID_INSTANT_OPTIONS, "options"}, {ID_SWITCH_LANGUAGE, "language"}, {ID_FILE_PATHS, "paths"},
                    {ID_HELP_CONTENTS, "help"},     {ID_CANCEL_OPERATION, "cancel"}, {ID_DOWNLOAD, "download"}};
    // The actions are refreshed first. Otherwise they could still show the state from before the
    // caller changed the frame's fields.
    frame->UpdateCommandStates();
    QStringList on;
    for (const auto& c : commands) {
        const bool enabled = frame->IsCommandEnabled(c.id) != FALSE;
        EXPECT_EQ(frame->Action(c.id)->isEnabled(), enabled) << c.name; // menu and toolbar share it
        if (enabled)
            on << QLatin1String(c.name);
    }
    return on.join(u' ');
}

TEST_F(SettingsCommandsTest, EnableRulesFollowTheLinkStateAndTheInterface)
{
    RigOptions options;
    options.withLogger = false;
    Start(options);
    const QString always = QStringLiteral("switch usb rs232");
    const QString tools = QStringLiteral("customize options language paths help");
    // Each row sets one state by hand and names all the commands it enables. Search needs a lost
    // link and RS232; start, history, curve and download appear in the linked row.
    const struct {
        int state;
        int lastEvent;
        int link;
        QString enabled;
    } cases[] = {
        {LS_LOST, 0, LINK_USB, always + u' ' + tools},
        {LS_LOST, 0, LINK_RS232, always + QStringLiteral(" search ") + tools},
        {LS_LINKED | LS_HAS_RECORDS, 0, LINK_USB,
         always + QStringLiteral(" start history curve ") + tools + QStringLiteral(" download")},
        {LS_BUSY, static_cast<int>(WF_INSTANT), LINK_USB, always + QStringLiteral(" stop ") + tools +
                                                               QStringLiteral(" cancel")},
        {LS_BUSY, static_cast<int>(WF_INSTANT), LINK_RS232, always + QStringLiteral(" stop ") + tools +
                                                                 QStringLiteral(" cancel")}, // no search under a job
        {LS_BUSY, static_cast<int>(WF_DOWNLOAD), LINK_USB, always + u' ' + tools + QStringLiteral(" cancel")},
    };
    for (const auto& c : cases) {
        Manager()->SetLinkType(c.link);
        Frame()->LinkState = c.state;
        // The last event tells busy states apart. Under WF_INSTANT both stop and cancel are
        // offered, under WF_DOWNLOAD only cancel.
        Frame()->m_nLastEvent = c.lastEvent;
        EXPECT_EQ(EnabledOf(Frame()), c.enabled) << c.state << " " << c.link;
        // The two link items act as a pair of check marks: the one for the current link type is
        // checked and the other is not.
        EXPECT_EQ(Frame()->Action(ID_USB_LINK)->isChecked(), c.link == LINK_USB);
        EXPECT_EQ(Frame()->Action(ID_RS232_LINK)->isChecked(), c.link == LINK_RS232);
    }
    // Update software has no behaviour and stays off.
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_UPDATE_SOFTWARE));
}

TEST_F(SettingsCommandsTest, ToolbarSwitchDropsTheLoggerAndTheMenuItemsDoNot)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    // Kept to compare by cache key later: a different key shows that the switch button's picture
    // followed the link type.
    const QIcon usbIcon = Frame()->ToolBar()->ActionOf(ID_SWITCH_LINK)->icon();
    Frame()->RunCommand(ID_RS232_LINK);
    EXPECT_FALSE(Manager()->IsUsbLink());
    EXPECT_TRUE(Frame()->LinkState & LS_LINKED); // the menu item keeps the connection
    EXPECT_TRUE(Manager()->m_bPortOpen.load());
    EXPECT_NE(Frame()->ToolBar()->ActionOf(ID_SWITCH_LINK)->icon().cacheKey(), usbIcon.cacheKey());
    Frame()->RunCommand(ID_USB_LINK);
    EXPECT_TRUE(Manager()->IsUsbLink());
    EXPECT_TRUE(Frame()->LinkState & LS_LINKED);

    // The same change of link type made through the toolbar button ends the connection: the port
    // is closed, no current device is left and the state is lost.
    Frame()->RunCommand(ID_SWITCH_LINK);
    EXPECT_FALSE(Manager()->IsUsbLink());
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    EXPECT_FALSE(Manager()->m_bPortOpen.load());
    EXPECT_EQ(Manager()->GetCurrentFireware(), nullptr);
    Frame()->RunCommand(ID_SWITCH_LINK); // back, with nothing connected: nothing else happens
    EXPECT_TRUE(Manager()->IsUsbLink());
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
}

TEST_F(SettingsCommandsTest, HelpOpensTheFileOfTheCurrentLanguage)
{
    RigOptions options;
    options.withLogger = false;
    Start(options);
    const QString lang = m_rig->ProgramDir() + QStringLiteral("/Lang/");
    // Run before any help file exists. The recorder must stay empty, so a missing file is passed
    // over in silence.
    Frame()->RunCommand(ID_HELP_CONTENTS); // no help file: nothing, no message
    EXPECT_TRUE(m_rig->Ui().calls().empty());
    // Opening for writing is enough to create the files. They stay empty, because the help call is
    // recorded and not shown.
    for (const char* name : {"zh_CN.chm", "en_US.chm"}) {
        QFile file(lang + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        WORD language;
        const char* file;
    } cases[] = {{2052, "zh_CN.chm"}, {1033, "en_US.chm"}};
    for (const auto& c : cases) {
        // The language is changed in the shared configuration while the frame is running, so the
        // command must look it up on each call: 2052 leads to zh_CN.chm and 1033 to en_US.chm.
        CSingletonPtr<CAppConfigManager>()->LanguageID = c.language;
        m_rig->Ui().clear();
        Frame()->RunCommand(ID_HELP_CONTENTS);
        ASSERT_EQ(m_rig->Ui().calls().size(), 1u);
        EXPECT_EQ(m_rig->Ui().calls()[0].kind, UiRecorder::Kind::Help);
        // Both paths are cleaned first, so that a doubled separator or a dot segment does not
        // count as a difference.
        EXPECT_EQ(QDir::cleanPath(m_rig->Ui().calls()[0].text), QDir::cleanPath(lang + QLatin1String(c.file)));
    }
}

TEST_F(SettingsCommandsTest, HistoryDataOpensADocumentOfTheStoredRows)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    // The rig has its own program folder, so the rows added later go into a copy and the built
    // database keeps its content.
    CopyHistoryDatabase();
    Frame()->RunCommand(ID_HISTORY_DATA);
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{362}); // an empty table
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    m_rig->Ui().clear();
    AddHistoryRows(3);
    Frame()->RunCommand(ID_HISTORY_DATA);
    EXPECT_TRUE(m_rig->Ui().messageIds().empty());
    // The stored rows become a new .qvd file in the download folder, which is then opened in one
    // document window.
    ASSERT_EQ(DownloadedFiles().size(), 1);
    ASSERT_EQ(Frame()->MdiClient()->subWindowList().size(), 1);
    // The document in the new window holds the three rows with their own times.
    auto* frame = dynamic_cast<CFrameWnd*>(Frame()->MdiClient()->subWindowList()[0]->widget());
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CCorvaneDoc*>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetRecordBlock().nCount, 3u);
    EXPECT_EQ(doc->GetRecordBlock().nSource, 2);
    // Values are indexed by channel, then by row: [0][2] is the first channel of the third row, 2
    // + 0.5, and [1][0] is the second channel of the first row.
    EXPECT_FLOAT_EQ(doc->GetRecordBlock().pValues[0][2], 2.5f);
    EXPECT_FLOAT_EQ(doc->GetRecordBlock().pValues[1][0], 60.25f);
    // Row 1 was stored at 08:01, so minute 1 shows that the time came from the row itself.
    EXPECT_EQ(doc->GetRecordBlock().pTimes[1].GetMinute(), 1);
    // A missing database is made empty: no rows.
    const QString database = m_rig->ProgramDir() + QStringLiteral("/Tarvo.db");
    QFile::remove(database);
    m_rig->Ui().clear();
    Frame()->RunCommand(ID_HISTORY_DATA);
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{362});
    EXPECT_TRUE(QFileInfo(database).isFile());
    // Size 0 shows that opening alone created the file and that no table was written into it.
    EXPECT_EQ(QFileInfo(database).size(), 0);
    // A database that cannot be opened.
    QFile::remove(database);
    // A folder with the database's name cannot be opened as a file, which forces the open error.
    // It has a message of its own, different from the one for no rows.
    ASSERT_TRUE(QDir().mkdir(database));
    m_rig->Ui().clear();
    Frame()->RunCommand(ID_HISTORY_DATA);
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{363});
    // Still the one file from the successful run: neither the empty nor the failed read left a new
    // document.
    EXPECT_EQ(DownloadedFiles().size(), 1);
}

TEST_F(SettingsCommandsTest, CustomizeReordersAndRemovesButtonsAndKeepsTheLayout)
{
    RigOptions options;
    options.withLogger = false;
    Start(options);
    // The handler plays the user while RunCommand has the dialog open. It must be set before the
    // command runs, and it rejects any other dialog.
    m_rig->Ui().setDialogHandler([](QDialog& dialog, ModalRequest&) {
        auto* customize = dynamic_cast<CCustomizeToolbarDlg*>(&dialog);
        if (!customize)
            return int(QDialog::Rejected);
        QListWidget* current = customize->Current();
        current->setCurrentRow(0); // "open" goes to the end of the toolbar
        // One move more than needed: with four entries three moves bring the first to the end, and
        // the fourth must leave it there. This relies on the selection following the moved entry.
        for (int i = 0; i < current->count(); ++i)
            customize->OnMove(1);
        current->setCurrentRow(0); // the properties button, now first, goes
        customize->OnRemove();
        return int(QDialog::Accepted);
    });
    const std::vector<int> before = Frame()->ToolBar()->GetLayout();
    Frame()->RunCommand(ID_CUSTOMIZE);
    // Repeats the dialog's steps on the old layout: A B C D becomes B C D A after the move, and C
    // D A after the removal.
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(before[0]);
    expected.erase(expected.begin()); // the properties button was first after the move
    EXPECT_EQ(Frame()->ToolBar()->GetLayout(), expected);
    // A button taken off the toolbar no longer has an action there.
    EXPECT_EQ(Frame()->ToolBar()->ActionOf(ID_DEVICE_BAR), nullptr);
    // Kept in the registry: a new toolbar restores it.
    CEditToolBar other;
    ToolBarButton table[CMainFrame::TOOLBAR_ENTRIES];
    std::copy(Frame()->ButtonTable(), Frame()->ButtonTable() + CMainFrame::TOOLBAR_ENTRIES, table);
    // The key and value name must lead to the place where the frame's toolbar stored its layout.
    // Otherwise RestoreState would find nothing to restore.
    other.Create(nullptr, 0, 0xE800, CMainFrame::TOOLBAR_ENTRIES, table, HKEY_CURRENT_USER,
                 CString(u"Software\\TARVO\\Q-VARE\\Settings\\Toolbar"), CString(u"ToolBar Settings"));
    ASSERT_TRUE(other.RestoreState());
    EXPECT_EQ(other.GetLayout(), expected);

    // Cancel changes nothing.
    m_rig->Ui().setDialogHandler([](QDialog&, ModalRequest&) { return int(QDialog::Rejected); });
    Frame()->RunCommand(ID_CUSTOMIZE);
    EXPECT_EQ(Frame()->ToolBar()->GetLayout(), expected);
}

TEST(CustomizeToolbarDlgTest, SeparatorsStayAvailableAndRemovedButtonsComeBackInTableOrder)
{
    // A small table of button, separator, button. Command 0 marks the separator and takes the
    // separator style, and the rest of each entry stays zeroed.
    ToolBarButton table[3] = {};
    const int commands[3] = {57601, 0, 32775};
    const char16_t* texts[3] = {u"打开", u"", u"连接"};
    for (int i = 0; i < 3; ++i) {
        table[i].button.idCommand = commands[i];
        table[i].button.fsStyle = commands[i] ? BTNS_BUTTON : BTNS_SEP;
        std::copy_n(texts[i], std::char_traits<char16_t>::length(texts[i]), table[i].text);
    }
    CEditToolBar bar;
    bar.Create(nullptr, 0, 0xE800, 3, table, HKEY_CURRENT_USER, CString(u"x"), CString(u"y"));
    // Only the first button is on the bar, so the dialog has the separator and the second button
    // left to offer.
    bar.SetLayout({57601});
    CCustomizeToolbarDlg dialog(&bar);
    ASSERT_EQ(dialog.Available()->count(), 2); // the separator and "connect"
    EXPECT_EQ(dialog.Available()->item(1)->text(), QStringLiteral("连接"));
    // The separator is added twice from the same row. It stays in the available list, whose count
    // remains 2, and each copy goes in front of the button.
    dialog.Available()->setCurrentRow(0);
    dialog.OnAdd();
    dialog.OnAdd();
    EXPECT_EQ(dialog.Layout(), (std::vector<int>{0, 0, 57601}));
    EXPECT_EQ(dialog.Available()->count(), 2);
    // Row 2 is the button behind the two separators. Once removed it returns to the available list
    // at index 1: after the separator, and before the button that follows it in the table.
    dialog.Current()->setCurrentRow(2);
    dialog.OnRemove();
    EXPECT_EQ(dialog.Layout(), (std::vector<int>{0, 0}));
    ASSERT_EQ(dialog.Available()->count(), 3);
    EXPECT_EQ(dialog.Available()->item(1)->text(), QStringLiteral("打开"));
    // Reset gives up the edits made in the dialog and returns to the layout the bar had when the
    // dialog was opened.
    dialog.OnReset();
    EXPECT_EQ(dialog.Layout(), (std::vector<int>{57601}));
}

TEST_F(SettingsCommandsTest, RecentFilesAreListedAndOpenFromTheFileMenu)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    CCorvaneApp* app = CCorvaneApp::GetApp();
    ASSERT_NE(app, nullptr);
    // The registry key is set before the settings are loaded, because the recent list is kept
    // under it. The list holds up to four files.
    app->SetRegistryKey(u"Tarvo");
    app->LoadStdProfileSettings(4);
    Frame()->RunCommand(ID_DOWNLOAD);
    // The file can exist before the job has ended, so the wait also asks for the link to be back.
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return DownloadedFiles().size() == 1 && WaitLinked(); }, kLinkWait));
    Frame()->UpdateCommandStates();
    QAction* first = Frame()->Action(ID_FILE_MRU_FIRST);
    ASSERT_NE(first, nullptr);
    // The item's text is the mnemonic number and the bare file name, without the folder.
    EXPECT_EQ(first->text(), QStringLiteral("&1 ") + DownloadedFiles()[0]);
    EXPECT_EQ(first->statusTip(), QStringLiteral("打开此文档"));
    EXPECT_TRUE(Frame()->Popup(1)->actions().contains(first));
    const QList<QAction*> items = Frame()->Popup(1)->actions();
    EXPECT_EQ(items.indexOf(first) + 2, items.indexOf(Frame()->Action(ID_APP_EXIT))); // then a separator, Exit
    EXPECT_TRUE(first->isEnabled());
    // The document menu's File popup, shown while the downloaded document is active, lists it too.
    ASSERT_FALSE(Frame()->DocumentMenu().empty());
    const QList<QAction*> docItems = Frame()->DocumentMenu().front()->actions();
    ASSERT_TRUE(docItems.contains(first));
    EXPECT_EQ(docItems.indexOf(first) + 2, docItems.size() - 1); // then a separator, Exit last
    EXPECT_EQ(docItems.back()->data().toUInt(), ID_APP_EXIT);

    // Opened again from the menu: a second window of the same file is not made.
    for (QMdiSubWindow* sub : Frame()->MdiClient()->subWindowList())
        sub->close();
    // Lets the closing of the windows finish. Otherwise the count below could include a window
    // that is on its way out.
    MainFrameRig::Pump(50);
    first->trigger();
    MainFrameRig::Pump(50);
    EXPECT_EQ(Frame()->MdiClient()->subWindowList().size(), 1);

    // A file that is gone leaves the list after its message.
    for (QMdiSubWindow* sub : Frame()->MdiClient()->subWindowList())
        sub->close();
    MainFrameRig::Pump(50);
    QFile::remove(m_rig->DownloadDir() + u'/' + DownloadedFiles()[0]);
    m_rig->Ui().clear();
    // The action still stands for the deleted file, since the menu has not been refreshed. Opening
    // fails, message 480 is recorded and the entry is dropped.
    first->trigger();
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{480});
    EXPECT_EQ(app->GetRecentFileList()->GetCount(), 0);
    // The menus follow the list only at this update. The two checks after it compare the action's
    // pointer with the items of both File menus.
    Frame()->UpdateCommandStates();
    EXPECT_FALSE(Frame()->Popup(1)->actions().contains(first));
    EXPECT_FALSE(Frame()->DocumentMenu().front()->actions().contains(first));
}

} // namespace
