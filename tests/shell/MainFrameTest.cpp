// The main window against the simulated logger: start-up search and connect, download with
// its progress box, stop and clear through their count-down boxes, unplugging, a silent
// logger, and the language of every caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include "MainFrameRig.h"
#include "device/CommDlg.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/MeterDlg.h"
#include "device/MeterExplorer.h"
#include "device/PropertyGrid.h"
#include "device/TimedMsgBox.h"
#include "device/UsbArrivalDlg.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/CustomTabCtrl.h"
#include "foundation/LanguageDll.h"
#include "shell/CommandIds.h"
#include "shell/DeviceMonitor.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// Upper limit in milliseconds for one link or job. Waits end as soon as their condition holds, so
// a generous value costs time only when a test fails.
constexpr int kLinkWait = 20000;

class MainFrameTest : public MainFrameRigTest {
protected:
    // Searches the application's top-level widgets and returns the first of type T whose window
    // handle is live, or null. An object that still exists without a live window counts as gone,
    // which is what the "box has closed" checks rely on.
    template <class T>
    T* Find() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && IsWindow(t->GetSafeHwnd()))
                return t;
        return nullptr;
    }
    // Bare file names, without the folder. A Download folder that does not exist yet gives an
    // empty list, so the tests can poll this from the start.
    QStringList DownloadedFiles() const
    {
        return QDir(m_rig->DownloadDir()).entryList({QStringLiteral("*.qvd")}, QDir::Files);
    }
    // Null after two seconds without a box, so callers assert on the result. The box counts down
    // at the rig's 50 ms ticks and closes by itself, so a test that means to answer it must click
    // without a long pump in between.
    CTimedMsgBox* WaitBox()
    {
        CTimedMsgBox* box = nullptr;
        MainFrameRig::WaitUntil([&] { return (box = Find<CTimedMsgBox>()) != nullptr; }, 2000);
        return box;
    }
    QString GridValue(int section, int row) const
    {
        return Frame()->DeviceBar()->Panel()->Grid()->GetItemValue(section, row).toQString();
    }

};

TEST_F(MainFrameTest, StartUpFindsTheLoggerConnectsAndFillsThePanel)
{
    // The default options have a recording logger with 300 records and four channels on the port
    // list, so the frame has something to find as soon as it is shown.
    Start();
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_CMD), QStringLiteral("CMD<0>"));
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
    EXPECT_NE(Find<CUsbArrivalDlg>(), nullptr) << "the arrival animation runs while connecting";
    ASSERT_TRUE(WaitLinked());
    // Compared as a whole, not bit by bit: a leftover busy or lost bit would fail here too.
    EXPECT_EQ(Frame()->LinkState, LS_LINKED | LS_DEVICE_RUNNING | LS_HAS_RECORDS);
    // The link state can be ready before the events that close the animation have run, so the loop
    // gets another 50 ms.
    MainFrameRig::Pump(50);
    EXPECT_EQ(Find<CUsbArrivalDlg>(), nullptr) << "closed by the link end";
    CPropertyGrid* grid = Frame()->DeviceBar()->Panel()->Grid();
    ASSERT_GE(grid->GetSectionCount(), 3) << "identity, settings and channels";
    // This text and the model below come from the notes and device sections that LoggerSettings
    // writes; a change there must be made here as well.
    EXPECT_EQ(GridValue(0, 0), QStringLiteral("Cold store 3"));
    EXPECT_TRUE(GridValue(0, 2).contains(QStringLiteral("QV-T4")));
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
    // A number that does not start with 0, so CMD<0> from before the connect no longer passes.
    EXPECT_TRUE(Frame()->PaneText(ID_INDICATOR_CMD).contains(QRegularExpression(QStringLiteral("^CMD<[1-9][0-9]*>$"))));
    EXPECT_TRUE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
    EXPECT_TRUE(Frame()->Action(ID_STOP_DEVICE)->isEnabled());
    EXPECT_FALSE(Frame()->Action(ID_CLEAR_DATA)->isEnabled()) << "a recording logger is not cleared";
    EXPECT_FALSE(Frame()->Action(ID_CANCEL_OPERATION)->isEnabled());
}

TEST_F(MainFrameTest, ManualLinkOptionStartsNothing)
{
    RigOptions options;
    options.linkOption = LINK_MANUAL;
    Start(options);
    // The logger is on the port list here too, so a search started by mistake would have 300 ms to
    // show itself.
    MainFrameRig::Pump(300);
    EXPECT_EQ(Find<CUsbArrivalDlg>(), nullptr);
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    EXPECT_FALSE(Frame()->Action(ID_CONNECT)->isEnabled());
    // Two sections are the state before any connect; a successful link gives at least three, as
    // the start-up test checks.
    EXPECT_EQ(Frame()->DeviceBar()->Panel()->Grid()->GetSectionCount(), 2) << "default rows";
}

TEST_F(MainFrameTest, AutomaticDownloadWritesADocumentWithEveryRecord)
{
    RigOptions options;
    options.linkOption = LINK_AUTO_DOWNLOAD;
    options.records = 120;
    Start(options);
    // Search, connect and download all have to finish within this one wait, hence three times the
    // limit. The file may show up before the job has ended, so WaitLinked follows before anything
    // else is examined.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return !DownloadedFiles().isEmpty(); }, 3 * kLinkWait));
    ASSERT_TRUE(WaitLinked());
    const QStringList files = DownloadedFiles();
    ASSERT_EQ(files.size(), 1);
    // Six groups of digits, four and then five times two, joined by underscores:
    // 2026_12_31_10_00_00.qvd would pass.
    EXPECT_TRUE(files[0].contains(QRegularExpression(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.qvd$"))))
        << files[0].toStdString();
    MainFrameRig::Pump(50);
    EXPECT_EQ(Find<CCommDlg>(), nullptr) << "the progress box closes at the end";
    ASSERT_EQ(Frame()->MdiClient()->subWindowList().size(), 1);
    auto* child = qobject_cast<CChildFrame*>(Frame()->MdiClient()->subWindowList()[0]->widget());
    ASSERT_NE(child, nullptr);
    auto* doc = dynamic_cast<CCorvaneDoc*>(child->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The document opened from the file must hold the same 120 records the logger was set up with.
    EXPECT_EQ(doc->GetRecordBlock().nCount, 120u);
    EXPECT_EQ(child->windowTitle(), files[0]) << "the file name in the title";
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Q-VARE - ") + files[0]);
    EXPECT_EQ(child->GetTabCtrl()->GetCurSel(), 0) << "the chart tab is shown";
    ASSERT_NE(child->GetChartView(), nullptr);
    EXPECT_TRUE(child->GetChartView()->isVisible());
    EXPECT_EQ(child->GetChartView()->objectName(), QStringLiteral("59648"));
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_CMD), QStringLiteral("CMD<131072>"));
    EXPECT_EQ(Frame()->ProgressBar()->value(), Frame()->ProgressBar()->maximum());

    // A second download in the same second never replaces the first file.
    Frame()->RunCommand(ID_DOWNLOAD);
    // Overwriting the first file would leave the count at 1 and the wait would time out; two files
    // prove two different names.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return DownloadedFiles().size() == 2; }, 3 * kLinkWait));
    EXPECT_EQ(Frame()->MdiClient()->subWindowList().size(), 2);
}

TEST_F(MainFrameTest, DownloadCancelledFromItsProgressBoxThenConnectWorks)
{
    RigOptions options;
    // Ten times the default number of records, so that the transfer is still under way when the
    // test cancels it.
    options.records = 3000;
    Start(options);
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_DOWNLOAD);
    CCommDlg* box = nullptr;
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return (box = Find<CCommDlg>()) != nullptr; }, 2000));
    EXPECT_TRUE(Frame()->Action(ID_CANCEL_OPERATION)->isEnabled());
    // A value above 0 shows that records are already arriving, so the click interrupts a real
    // transfer and not just its preparation.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->ProgressBar()->value() > 0; }, kLinkWait));
    box->findChild<QPushButton*>("2")->click();
    // WaitIdle and not WaitLinked: cancelling ends with the link lost, so a wait for the linked
    // bit would run into its time limit.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Frame()->LinkState & LS_LOST);
    EXPECT_FALSE(Frame()->LinkState & LS_LINKED);
    EXPECT_EQ(Find<CCommDlg>(), nullptr);
    // The records received before the cancel must not be left behind as a partial document.
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    EXPECT_FALSE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
    // Asserted before the command is run, since the rest of the test makes sense only if a
    // cancelled download leaves Connect available.
    ASSERT_TRUE(Frame()->Action(ID_CONNECT)->isEnabled());
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    EXPECT_TRUE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
}

TEST_F(MainFrameTest, ClosingDuringADownloadCancelsTheJobBeforeTheServicesGo)
{
    RigOptions options;
    options.records = 3000;
    Start(options);
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_DOWNLOAD);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->ProgressBar()->value() > 0; }, kLinkWait));
    // Only closes the window. The frame object stays with the rig, whose destructor deletes it in
    // TearDown.
    Frame()->close();
    CSingletonPtr<CFirewareManager> manager;
    // No events are pumped between close and these two checks, so the port and the current driver
    // must be given up inside close itself.
    EXPECT_EQ(manager->m_bPortOpen.load(), 0);
    EXPECT_EQ(manager->GetCurrentFireware(), nullptr);
    // The current driver is already null, so both drivers are asked by index. The job may need a
    // moment to notice the cancel, hence up to five seconds for each.
    for (int i = 0; i < 2; ++i) {
        CFireware* driver = manager->GetFireware(i);
        EXPECT_TRUE(MainFrameRig::WaitUntil([driver] { return !driver->IsBusy(); }, 5000)) << "driver " << i;
    }
    EXPECT_TRUE(DownloadedFiles().isEmpty());
}

TEST_F(MainFrameTest, AnOkAfterTheLoggerWentDoesNothing)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_STOP_DEVICE);
    CTimedMsgBox* box = WaitBox();
    ASSERT_NE(box, nullptr);
    const ComPortInfo ours = OurPort();
    // Only the notice of a removal is injected; the simulated logger itself is left running. The
    // question box was opened while linked and is still there to be answered afterwards.
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, ours);
    box->findChild<QPushButton*>("1")->click();
    // Gives a wrongly started job 200 ms to change the link state or to reach the logger before
    // both are checked.
    MainFrameRig::Pump(200);
    EXPECT_EQ(Frame()->LinkState, LS_LOST) << "no job, no BUSY";
    EXPECT_TRUE(m_rig->Logger()->Memory().running);
}

TEST_F(MainFrameTest, StopAndClearGoThroughTheirCountDownBoxes)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    // Nobody answers: the question counts down to Cancel and nothing is sent.
    Frame()->RunCommand(ID_STOP_DEVICE);
    // Only the appearance is checked here. The pointer is not kept, because this box is meant to
    // close without an answer.
    ASSERT_NE(WaitBox(), nullptr);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Find<CTimedMsgBox>() == nullptr; }, 3000));
    MainFrameRig::Pump(50);
    EXPECT_TRUE(m_rig->Logger()->Memory().running);
    EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);

    Frame()->RunCommand(ID_STOP_DEVICE);
    CTimedMsgBox* box = WaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findChild<QLabel*>("1099")->text(), LoadLangString(359).toQString());
    box->findChild<QPushButton*>("1")->click();
    // The simulator's memory shows that the command arrived, and the WaitLinked after it that the
    // job has ended on the window's side as well.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return !m_rig->Logger()->Memory().running; }, kLinkWait));
    ASSERT_TRUE(WaitLinked());
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_CMD), QStringLiteral("CMD<1>"));
    EXPECT_FALSE(Frame()->Action(ID_CLEAR_DATA)->isEnabled()) << "RUNNING is that of the last connect";

    Frame()->RunCommand(ID_CONNECT);
    // Checked before waiting: the old link still counts as linked, so without the busy bit
    // WaitLinked could return at once, before the new connect has read the logger's state.
    EXPECT_TRUE(Frame()->LinkState & LS_BUSY);
    ASSERT_TRUE(WaitLinked());
    ASSERT_TRUE(Frame()->Action(ID_CLEAR_DATA)->isEnabled());
    Frame()->RunCommand(ID_CLEAR_DATA);
    // The box of the stop question is gone by now, so its pointer must be replaced and not used
    // again.
    box = WaitBox();
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return m_rig->Logger()->Memory().recordCount == 0; }, kLinkWait));
    ASSERT_TRUE(WaitLinked());
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_CMD), QStringLiteral("CMD<2>"));
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
}

TEST_F(MainFrameTest, UnplugDuringADownloadDropsTheLinkAndAReplugConnects)
{
    RigOptions options;
    options.records = 3000;
    Start(options);
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_DOWNLOAD);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->ProgressBar()->value() > 0; }, kLinkWait));
    ComPortInfo other{};
    // A port number other than the logger's 33 but the same kind of converter name, so the port
    // has to decide, not the name.
    other.nPort = 34;
    other.strFriendlyName = CString(u"CH340 serial converter (COM34)");
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, other);
    EXPECT_TRUE(Frame()->LinkState & LS_BUSY) << "another converter's removal leaves the download alone";
    const ComPortInfo ours = OurPort();
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, ours);
    // Read straight after the call with no events in between: the removal must drop the link at
    // once, even though the download is still being cancelled.
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    EXPECT_FALSE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
    // Time for the cancelled job to end and report. Its late result must not bring back a linked
    // or busy state.
    MainFrameRig::Pump(500);
    EXPECT_EQ(Frame()->LinkState, LS_LOST) << "the cancelled job's end meets the lost link";
    EXPECT_EQ(Find<CCommDlg>(), nullptr);
    EXPECT_TRUE(DownloadedFiles().isEmpty());

    // No Connect command is given; with the default link option the arrival alone has to lead back
    // to a link.
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, ours);
    EXPECT_NE(Find<CUsbArrivalDlg>(), nullptr);
    ASSERT_TRUE(WaitLinked());
    EXPECT_TRUE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
}

TEST_F(MainFrameTest, ArrivalsOfOtherDevicesAreIgnoredAndArrivalsDuringAJobWait)
{
    RigOptions options;
    options.linkOption = LINK_MANUAL;
    options.records = 3000;
    Start(options);
    ComPortInfo other{};
    other.nPort = 5;
    // Neither the port nor the name matches the simulated logger, so this arrival must not start a
    // link.
    other.strFriendlyName = CString(u"USB Serial rb-tracer (COM5)");
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, other);
    MainFrameRig::Pump(100);
    EXPECT_FALSE(Frame()->m_bAutoLink);
    // A manual link: the search only chooses the driver; Connect then opens.
    const ComPortInfo ours = OurPort();
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, ours);
    EXPECT_EQ(Find<CUsbArrivalDlg>(), nullptr) << "no animation on a manual link";
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->Action(ID_CONNECT)->isEnabled(); }, kLinkWait));
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    // Connect can become available while the search thread is still finishing, so the test waits
    // for its end before it opens the port. Each poll pairs Instance with Release. The result is
    // not checked; a thread that never ended would show up in the assertions that follow.
    MainFrameRig::WaitUntil([] {
        const bool running = CFirewareManager::Instance()->IsCommThreadRunning();
        CFirewareManager::Release();
        return !running;
    }, kLinkWait);
    Frame()->RunCommand(ID_CONNECT);
    EXPECT_TRUE(Frame()->LinkState & LS_BUSY) << Frame()->LinkState;
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_DOWNLOAD);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->ProgressBar()->value() > 0; }, kLinkWait));
    // The logger's own port arrives again in the middle of its download, the case most likely to
    // start a second search on a port in use.
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, ours);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return !DownloadedFiles().isEmpty(); }, 3 * kLinkWait))
        << "the download is not disturbed by the arrival";
    // The file can exist before the job is over, so the test lets the window come to rest before
    // the rig is taken down.
    ASSERT_TRUE(WaitIdle());
}

TEST_F(MainFrameTest, SilentLoggerEndsLostWithItsErrorAndRetrying)
{
    RigOptions options;
    // A single fault spec, which the rig hands to the logger before the window starts.
    options.faults = "silent@READ_RECORD";
    Start(options);
    // The animation is already open when Start returns, as the start-up test checks, so its
    // disappearance marks the end of the link attempt.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Find<CUsbArrivalDlg>() == nullptr; }, kLinkWait));
    ASSERT_TRUE(WaitIdle());
    // Only these three bits are compared; lost must be set and the other two clear.
    EXPECT_EQ(Frame()->LinkState & (LS_LOST | LS_LINKED | LS_BUSY), LS_LOST);
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("ERROR<#3>"));
    EXPECT_EQ(Find<CUsbArrivalDlg>(), nullptr);
    EXPECT_EQ(Frame()->DeviceBar()->Panel()->Grid()->GetSectionCount(), 2) << "no refresh after a failed link";
    EXPECT_FALSE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
    // The driver stays chosen after the failure, so the user can try again without plugging the
    // logger in anew.
    EXPECT_TRUE(Frame()->Action(ID_CONNECT)->isEnabled());
}

TEST_F(MainFrameTest, EnglishCaptionsEverywhereAndRecaptionOnLanguageChange)
{
    RigOptions options;
    options.languageId = 1033;
    options.withLogger = false;
    Start(options);
    // Most checks below compare with LoadLangString, so without the loaded language file they
    // could agree on the wrong language.
    ASSERT_TRUE(IsLanguageDllLoaded());
    MainFrameRig::Pump(50); // the start-up broadcast of the language
    ASSERT_EQ(Frame()->ToolBar()->GetButtonCount(), CMainFrame::TOOLBAR_ENTRIES);
    ASSERT_NE(Frame()->ToolBar()->ActionOf(ID_DOWNLOAD), nullptr) << Frame()->ToolBar()->actions().size();
    EXPECT_EQ(Frame()->Popup(1)->title(), LoadLangString(254).toQString());
    // The comparison above would also hold if both sides were Chinese; this one rules that out.
    EXPECT_NE(LoadLangString(254).toQString(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(Frame()->DeviceBar()->windowTitle(), LoadLangString(358).toQString());
    EXPECT_EQ(Frame()->ToolBar()->ActionOf(ID_DOWNLOAD)->iconText(), LoadLangString(350).toQString());
    EXPECT_EQ(Frame()->DeviceBar()->Panel()->Grid()->GetSectionTitle(0), LoadLangString(411));
    // The limit lies below the Chinese characters: F is 0x46 and passes, 文 is 0x6587 and fails.
    for (QChar c : Frame()->Popup(2)->title() + Frame()->Action(ID_CONNECT)->text() +
                       Frame()->ToolBar()->ActionOf(ID_CONNECT)->iconText())
        EXPECT_LT(c.unicode(), 0x2E80) << "no Chinese left";
    // A re-caption on the broadcast.
    Frame()->DeviceBar()->setWindowTitle(QStringLiteral("x"));
    // With "x" in place of the captions, the checks below can pass only if the broadcast really
    // writes them again.
    Frame()->ToolBar()->ActionOf(ID_DOWNLOAD)->setIconText(QStringLiteral("x"));
    CSingletonPtr<CMsgBroadcast>()->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    MainFrameRig::Pump(50);
    EXPECT_EQ(Frame()->DeviceBar()->windowTitle(), LoadLangString(358).toQString());
    EXPECT_EQ(Frame()->ToolBar()->ActionOf(ID_DOWNLOAD)->iconText(), LoadLangString(350).toQString());
    // The customize list keeps the translated texts of every entry.
    EXPECT_EQ(QString::fromUtf16(Frame()->ButtonTable()[7].text), LoadLangString(350).toQString());
}

} // namespace
