// The document windows of the real main window: a download from the simulated logger in
// its window (panes, records, the document menu, the title, the language switch, closing and
// reopening), and the multi-view template reached through the application's frame shower.
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "MainFrameRig.h"
#include "chart/CorvaneView.h"
#include "device/DialogMessages.h"
#include "document/ChildFrame.h"
#include "document/CustomTabCtrl.h"
#include "document/DockDlgBar.h"
#include "document/MvDocTemplate.h"
#include "document/RecordsView.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/MDIChildWnd.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// Gives the menu-bar actions of the popups in their order, so that comparing the result with
// menuBar()->actions() checks which menus are shown and in what sequence. The comparison is by
// QAction pointer, not by caption, and therefore holds in either language.
QList<QAction*> MenusOf(const std::vector<QMenu*>& popups)
{
    QList<QAction*> actions;
    for (QMenu* m : popups)
        actions << m->menuAction();
    return actions;
}

// Starts the main window, which downloads the simulated logger at once (link option 1), and
// waits for the document window; NULL when it does not come.
CMainFrame* StartWithDownload(MainFrameRig& rig)
{
    // Start() runs only when Ok() holds. Callers must check for NULL before they use the frame.
    if (!rig.Ok() || !rig.Start())
        return nullptr;
    CMainFrame* main = rig.Frame();
    // The wait ends as soon as the MDI area lists one window, or gives up after 60 s.
    if (!MainFrameRig::WaitUntil([&] { return !main->MdiClient()->subWindowList().isEmpty(); }, 60000))
        return nullptr;
    // A listed window may still have events queued; they run here, before the caller looks at
    // titles and panes.
    MainFrameRig::Pump(200);
    return main;
}

} // namespace

// The stages run in order on one window and build on each other: the state after the download, the
// language switch, the reopening and the closing. Values read early, such as the file name and the
// Save as action, are used again later.
TEST(DocumentWindowTest, ADownloadOpensWithItsPanesAndRecordsAndFollowsTheLanguage)
{
    RigOptions options;
    options.linkOption = 1; // connect and download at once
    options.records = 90;
    options.channels = 3;
    options.displayOption = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
    MainFrameRig rig(options);
    CMainFrame* main = StartWithDownload(rig);
    ASSERT_NE(main, nullptr);
    auto* child = qobject_cast<CChildFrame*>(main->ActiveDocumentFrame());
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(main->MdiClient()->activeSubWindow()->isMaximized());
    // The folder listing gives bare names, which is also what the window title shows. With no
    // download in the folder value(0) would be an empty string.
    const QString file = QDir(rig.DownloadDir()).entryList({QStringLiteral("*.qvd")}).value(0);
    EXPECT_EQ(child->windowTitle(), file);
    EXPECT_EQ(main->windowTitle(), LoadLangString(128).toQString() + QStringLiteral(" - ") + file);

    auto* chart = qobject_cast<CCorvaneView*>(child->GetChartView());
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->GetPaneCount(), 3);
    // Each of the three channels has a visible pane of its own, and its curve holds one point per
    // record, 90 in all.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(chart->Pane(k).nState, PANE_SHOWN);
        EXPECT_TRUE(chart->Pane(k).pChart->isVisible());
        EXPECT_EQ(chart->Pane(k).pChart->GetSerie(1)->nCount, 90u);
    }
    // With the multiple display the combined pane is hidden, yet it still carries the three
    // curves.
    EXPECT_EQ(chart->Pane(CCorvaneView::COMBINED).nState, PANE_HIDDEN);
    EXPECT_EQ(chart->Pane(CCorvaneView::COMBINED).pChart->GetSerieCount(), 3);
    EXPECT_TRUE(chart->GetLogo()->isVisible());
    EXPECT_GT(chart->GetLogo()->width(), 100) << "the logo in the free cell";
    CRecordsView* records = child->GetRecordsView();
    EXPECT_EQ(records->Model()->rowCount(), 90);
    EXPECT_EQ(records->Model()->columnCount(), 5);

    // The document menu replaces the main menu; Save as reaches the document.
    EXPECT_EQ(main->menuBar()->actions(), MenusOf(main->DocumentMenu()));
    // Brings the command states up to date before they are asked for, since the new document has
    // changed which commands apply.
    main->UpdateCommandStates();
    EXPECT_TRUE(main->IsCommandEnabled(ID_FILE_SAVE_AS));
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_CHART_OPTIONS})
        EXPECT_TRUE(main->IsCommandEnabled(id)) << id;
    // The action is looked up by its object name, the command id of Save as written in decimal.
    QAction* saveAs = main->DocumentMenu()[0]->findChild<QAction*>(QStringLiteral("57604"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_TRUE(saveAs->isEnabled());
    // Forgets the earlier user-interface calls, so that the last one recorded below can only come
    // from this trigger.
    rig.Ui().clear();
    saveAs->trigger();
    ASSERT_FALSE(rig.Ui().calls().empty());
    EXPECT_EQ(rig.Ui().calls().back().kind, UiRecorder::Kind::Dialog) << "the export's file dialog";

    // The language switch re-captions the menu, the tabs and the bar; the list's heads and
    // the charts' titles keep theirs.
    const QString head = records->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    const CString title = chart->Pane(0).pChart->GetSerie(1)->strName;
    // The order matters: the setting and the string library change first and the broadcast comes
    // last, because windows that reload their captions on the message would otherwise still get
    // the old strings.
    CSingletonPtr<CAppConfigManager>()->LanguageID = 1033;
    ASSERT_TRUE(SelectLanguageDll(GetLanguageFolder(), 1033));
    CSingletonPtr<CMsgBroadcast>()->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    MainFrameRig::Pump(100);
    EXPECT_EQ(main->menuBar()->actions(), MenusOf(main->DocumentMenu()));
    EXPECT_EQ(main->DocumentMenu()[0]->title(), LoadLangString(254).toQString());
    // The action found before the switch is used again here, so the menu must be re-captioned in
    // place; a rebuilt menu would leave this pointer dangling.
    EXPECT_EQ(saveAs->text(), LoadLangString(372).toQString());
    // The comparison with LoadLangString alone would also pass if the switch had done nothing, as
    // both sides would still be Chinese. The literal proves that the text changed.
    EXPECT_NE(saveAs->text(), QStringLiteral("另存为(&A)..."));
    EXPECT_EQ(child->GetTabCtrl()->tabText(0), LoadLangString(32817).toQString());
    EXPECT_EQ(child->GetTabCtrl()->tabText(1), LoadLangString(410).toQString());
    EXPECT_EQ(child->GetDialogBar()->Button(1074)->text(), LoadLangString(599).toQString());
    EXPECT_NE(child->GetDialogBar()->Button(1074)->text(), QStringLiteral("缩放"));
    EXPECT_EQ(records->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), head);
    EXPECT_EQ(chart->Pane(0).pChart->GetSerie(1)->strName, title);
    EXPECT_EQ(main->windowTitle(), LoadLangString(128).toQString() + QStringLiteral(" - ") + file);

    // Reopening the open file activates its window; closing the last window brings the main
    // menu back.
    const CString path(QDir(rig.DownloadDir()).filePath(file));
    EXPECT_NE(main->OpenRecordsFile(path), nullptr);
    // Still one window: the call above returned a document without adding a second window for the
    // same path.
    EXPECT_EQ(main->MdiClient()->subWindowList().size(), 1);
    main->RunCommand(ID_FILE_CLOSE);
    MainFrameRig::Pump(200);
    EXPECT_TRUE(main->MdiClient()->subWindowList().isEmpty());
    // DocumentMenu() can still be read with no window open, but its popups are no longer the ones
    // in the bar.
    EXPECT_NE(main->menuBar()->actions(), MenusOf(main->DocumentMenu()));
    EXPECT_EQ(main->menuBar()->actions().value(0), main->Popup(1)->menuAction());
    EXPECT_EQ(main->windowTitle(), LoadLangString(128).toQString());
    // Lets go of the string library selected above, so that it does not stay selected for tests
    // that run later in the same process.
    FreeLanguageDll();
}

// Two files with equal content but different paths get a window each, while opening a path a
// second time only changes which window is active.
TEST(DocumentWindowTest, AnOpenFileIsActivatedAgainInsteadOfOpenedTwice)
{
    RigOptions options;
    options.linkOption = 1;
    options.records = 20;
    options.channels = 1;
    MainFrameRig rig(options);
    CMainFrame* main = StartWithDownload(rig);
    ASSERT_NE(main, nullptr);
    const QString first = QDir(rig.DownloadDir()).filePath(QDir(rig.DownloadDir()).entryList({QStringLiteral("*.qvd")}).value(0));
    // The copy has the same bytes as the download, so only the path can tell the two documents
    // apart.
    const QString second = QDir(rig.DownloadDir()).filePath(QStringLiteral("copy.qvd"));
    ASSERT_TRUE(QFile::copy(first, second));
    ASSERT_NE(main->OpenRecordsFile(CString(second)), nullptr);
    ASSERT_EQ(main->MdiClient()->subWindowList().size(), 2);
    EXPECT_EQ(main->ActiveDocumentFrame()->windowTitle(), QStringLiteral("copy.qvd"));
    ASSERT_NE(main->OpenRecordsFile(CString(first)), nullptr);
    // The count stays at 2 and the active title goes back to the first file, so its existing
    // window was brought forward.
    EXPECT_EQ(main->MdiClient()->subWindowList().size(), 2);
    EXPECT_EQ(main->ActiveDocumentFrame()->windowTitle(), QFileInfo(first).fileName());
    // One recorded channel: its pane whatever DisplayOption (4 by default) says.
    auto* chart = qobject_cast<CCorvaneView*>(qobject_cast<CChildFrame*>(main->ActiveDocumentFrame())->GetChartView());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Pane(0).nState, PANE_SHOWN);
    EXPECT_EQ(chart->Pane(CCorvaneView::COMBINED).nState, PANE_HIDDEN);
    // The bar's Close closes that window and its document only.
    qobject_cast<CChildFrame*>(main->ActiveDocumentFrame())->GetDialogBar()->Button(1003)->click();
    MainFrameRig::Pump(200);
    ASSERT_EQ(main->MdiClient()->subWindowList().size(), 1);
    EXPECT_EQ(main->ActiveDocumentFrame()->windowTitle(), QStringLiteral("copy.qvd"));
    // The downloaded file and its copy do not belong to the multi-view template: its list is empty
    // although copy.qvd is still open.
    EXPECT_EQ(main->MultiViewTemplate()->GetDocuments().size(), 0u);
}

// The invokable default constructor lets the view be created through its meta-object, without code
// that names the type. Q_OBJECT in a source file also needs the .moc include at the end.
class ProbeView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE ProbeView() = default;
};

class ProbeFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE ProbeFrame() = default;
};

// The first ShowFrame creates the window, the second with the same names returns that window, and
// a name that differs only in case returns NULL and opens nothing.
TEST(MultiViewKindTest, TheApplicationShowsARegisteredKindInTheMainWindow)
{
    RigOptions options;
    // Without a logger no download opens a window, so the single MDI window counted below is the
    // one ShowFrame made.
    options.withLogger = false;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    auto* kind = new CFrameTemplate;
    kind->pFrameClass = RUNTIME_CLASS(ProbeFrame);
    kind->pViewClass = RUNTIME_CLASS(ProbeView);
    kind->nIDResource = 129;
    // The kind must be registered before ShowFrame, which finds it by the names of its view and
    // frame classes.
    rig.Frame()->MultiViewTemplate()->AddFrameTemplate(kind, FALSE);
    CCorvaneApp* app = CCorvaneApp::GetApp();
    ASSERT_NE(app, nullptr);
    CFrameWnd* frame = app->ShowFrame(u"ProbeView", u"ProbeFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(rig.Frame()->MdiClient()->subWindowList().size(), 1);
    // ShowFrame returns the frame inside the MDI subwindow, not the subwindow itself.
    EXPECT_EQ(rig.Frame()->MdiClient()->activeSubWindow()->widget(), frame);
    EXPECT_EQ(app->ShowFrame(u"ProbeView", u"ProbeFrame"), frame);
    EXPECT_EQ(app->ShowFrame(u"ProbeView", u"probeframe"), nullptr);
    EXPECT_EQ(rig.Frame()->MdiClient()->subWindowList().size(), 1);
}

#include "DocumentWindowTest.moc"
