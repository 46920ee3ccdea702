// Online acquisition with the real main window against the simulated logger on a
// pseudo-terminal: the online window, the live chart, the rows of a copy of the history
// database, stop, unplugging, closing, history data and the language switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "MainFrameRig.h"
#include "chart/CorvaneView.h"
#include "device/CommDlg.h"
#include "device/DeviceInfo.h"
#include "device/FirewareDefs.h"
#include "device/MeterDlg.h"
#include "device/MeterExplorer.h"
#include "device/PropertyGrid.h"
#include "device/SerialPortList.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/CustomTabCtrl.h"
#include "document/DockDlgBar.h"
#include "document/RecordsView.h"
#include "foundation/AppConfigManager.h"
#include "foundation/LanguageDll.h"
#include "platform/FrameWnd.h"
#include "shell/CInstantFrame.h"
#include "shell/CInstantView.h"
#include "shell/CLangSel.h"
#include "shell/CommandIds.h"
#include "shell/DeviceMonitor.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// Sends menu commands to a running main window and checks the effect on the live chart's rings,
// the rows in the database file, the link state and the open windows. A test calls Start first,
// because that puts the database in place before the program runs and then sets a five second
// interval with automatic saving. StartOnline opens the online window, and pumping the event loop
// lets samples arrive in real time. Stopping or unplugging leaves the link marked lost, so a test
// that goes on has to connect again and wait for the link before its next command.
constexpr int kLinkWait = 20000;

// One row of T_RECORDS. The time stays text so that it can be checked as stored, and the identity
// is a byte string with its own length.
struct StoredRow {
    std::string time;
    std::string identity;
    double ch[4];
};

class OnlineAcquisitionTest : public MainFrameRigTest {
protected:
    // Builds the rig, prepares its files and memory, starts the program and waits for the link.
    // The order matters: the logger's memory and the database must be ready before the program
    // first looks at them.
    void Start(RigOptions options = RigOptions(), const std::function<void(simlogger::SimMemory&)>& edit = {})
    {
        m_rig = std::make_unique<MainFrameRig>(options);
        ASSERT_TRUE(m_rig->Ok());
        // Runs before the program starts, so the first read of the logger already sees the edited
        // memory.
        if (edit)
            m_rig->Logger()->EditMemory(edit);
        const QString db = m_rig->ProgramDir() + QStringLiteral("/Tarvo.db");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_BINARY_DIR "/QVare/Tarvo.db"), db));
        // QFile::copy also copies the permissions, so a read-only source would give a database
        // that the program could not write to.
        QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_rig->Start());
        ASSERT_TRUE(WaitLinked());
        CSingletonPtr<CAppConfigManager> config;
        // Seconds between samples: the view turns 5 into an interval of 5000 ms, which the first
        // test checks.
        config->InstantSmpFrq = 5;
        config->InstantAutoSave = TRUE;
        config->SetDir(DIR_ONLINE, CString(m_rig->ProgramDir() + QStringLiteral("/Online")));
    }
    // Takes the manager and releases it again in the same call, so a caller has no Release of its
    // own to pair.
    static CDeviceInfo* Info()
    {
        CDeviceInfo* info = CFirewareManager::Instance()->GetDeviceInfo();
        CFirewareManager::Release();
        return info;
    }
    // Opens its own read-only connection on each call, so a test can poll it while the program is
    // still adding rows. An empty result can also mean that the database did not open.
    std::vector<StoredRow> Rows() const
    {
        std::vector<StoredRow> rows;
        sqlite3* db = nullptr;
        const QByteArray path = (m_rig->ProgramDir() + QStringLiteral("/Tarvo.db")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and that handle still has
            // to be closed. Closing a null one does nothing.
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* s = nullptr;
        // Ordering by rowid gives the rows in the order they were inserted, which lets row i be
        // compared with the chart's sample i.
        sqlite3_prepare_v2(db, "SELECT DATE_TIME, DEVICE_ID, CH1, CH2, CH3, CH4 FROM T_RECORDS ORDER BY rowid", -1,
                           &s, nullptr);
        // Any result other than a row ends the loop, so an error gives the rows read so far. If
        // the statement was not prepared, s is null and the loop body never runs.
        while (sqlite3_step(s) == SQLITE_ROW) {
            StoredRow r;
            r.time = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Read as a blob with an explicit byte count, so the comparison covers each stored
            // byte, and a quote or a zero byte does not shorten it.
            r.identity.assign(reinterpret_cast<const char*>(sqlite3_column_blob(s, 1)),
                              static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            // Columns 0 and 1 are the time and the identity, so CH1 to CH4 are columns 2 to 5.
            for (int k = 0; k < 4; ++k)
                r.ch[k] = sqlite3_column_double(s, 2 + k);
            rows.push_back(r);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
    // Starts acquisition through the same command as the menu and gives the window 50 ms to
    // appear. The result may be null, so callers assert on it before use.
    CInstantView* StartOnline()
    {
        Frame()->RunCommand(ID_INSTANT_START);
        MainFrameRig::Pump(50);
        return Frame()->InstantView();
    }
    // The samples the chart kept, oldest first: only the valid points after the start.
    static std::vector<std::vector<float>> Kept(CInstantCurve* chart, int count)
    {
        std::vector<std::vector<float>> samples;
        // Ring positions run from 1 to INSTANT_RING with the newest sample last. A count of 5
        // therefore reads INSTANT_RING - 4 up to INSTANT_RING, oldest first.
        for (int k = INSTANT_RING - count + 1; k <= INSTANT_RING; ++k) {
            std::vector<float> v;
            for (int c = 0; c < chart->GetChannelCount(); ++c)
                v.push_back(chart->Channel(c).ring.Element(k)->value);
            samples.push_back(v);
        }
        return samples;
    }
    // Counts the filled ring positions of the first channel; positions that no sample has reached
    // yet are not valid. Kept relies on the valid ones being the last positions of the ring.
    static int ValidCount(CInstantCurve* chart)
    {
        int n = 0;
        for (int k = 1; k <= INSTANT_RING; ++k)
            n += chart->Channel(0).ring.Element(k)->valid ? 1 : 0;
        return n;
    }

};

TEST_F(OnlineAcquisitionTest, ThirtySecondsAtFiveSecondsDrawAndStoreOneRowPerKeptSample)
{
    // A double quote in the logger's identity is stored as it is.
    Start(RigOptions(), [](simlogger::SimMemory& m) { m.identity[5] = '"'; });
    CInstantView* view = StartOnline();
    ASSERT_NE(view, nullptr);
    auto* frame = qobject_cast<CInstantFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("在线采集"));
    EXPECT_TRUE(view->IsRunning());
    EXPECT_EQ(view->GetInterval(), 5000u);
    // While the online job runs the link counts as busy: stop is offered and a download is not.
    EXPECT_TRUE(Frame()->LinkState & LS_BUSY);
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_INSTANT_STOP));
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_DOWNLOAD));
    CInstantCurve* chart = view->Chart();
    EXPECT_EQ(chart->objectName(), QStringLiteral("33"));
    EXPECT_EQ(chart->size(), view->size());
    const int recorded = chart->GetChannelCount();
    ASSERT_GE(recorded, 2);

    // At one sample every 5 s, 31 s has room for six full intervals. The accepted range of 4 to 6
    // rows leaves slack for a slow start or a slow machine.
    MainFrameRig::Pump(31000);
    Frame()->RunCommand(ID_INSTANT_STOP);
    EXPECT_TRUE(MainFrameRig::WaitUntil([] { return !Busy(); }, 5000));
    // Stopping leaves the link marked lost rather than ready. The mask ignores the other state
    // bits.
    EXPECT_EQ(Frame()->LinkState & (LS_BUSY | LS_LOST), LS_LOST);
    // Longer than one 5 s interval, so a timer that was still alive would add a row or a sample
    // and break the counts below.
    MainFrameRig::Pump(6000); // nothing comes after the stop

    const std::vector<StoredRow> rows = Rows();
    ASSERT_GE(rows.size(), 4u);
    ASSERT_LE(rows.size(), 6u);
    EXPECT_EQ(ValidCount(chart), static_cast<int>(rows.size())); // one row per kept sample, no more
    const std::vector<std::vector<float>> kept = Kept(chart, static_cast<int>(rows.size()));
    const CDeviceInfo* info = Info();
    ASSERT_NE(info, nullptr);
    // The identity may fill its whole array without a closing zero, so the length is bounded by
    // the array size.
    const std::string identity(info->m_szIdentity, strnlen(info->m_szIdentity, DEVICE_IDENTITY_BYTES));
    // Shows that the edited quote really reached the device info; without it the comparison of
    // identities below would prove less.
    EXPECT_NE(identity.find('"'), std::string::npos);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Nineteen characters fit a four-digit year and five two-digit parts with five separators:
        // 4 + 10 + 5.
        EXPECT_EQ(rows[i].time.size(), 19u) << rows[i].time;
        EXPECT_EQ(rows[i].time.substr(0, 2), "20");
        EXPECT_EQ(rows[i].identity, identity);
        for (int c = 0; c < 4; ++c) {
            // The database holds values rounded to two decimals, so the chart's float goes through
            // the same rounding: 23.456 becomes 23.46. Columns beyond the recorded channels hold
            // 0.
            const double expected = c < recorded ? QString::number(kept[i][c], 'f', 2).toDouble() : 0.0;
            EXPECT_DOUBLE_EQ(rows[i].ch[c], expected) << "row " << i << " CH" << c + 1;
        }
    }
    // Comparing as text works because the year comes first and the parts have a fixed width. It
    // also shows that the rows do not all carry one time.
    EXPECT_LT(rows.front().time, rows.back().time);
    // The chart keeps its curves after the stop.
    EXPECT_EQ(ValidCount(chart), static_cast<int>(rows.size()));
}

TEST_F(OnlineAcquisitionTest, UnplugStopsTheStoringAndHistoryDataOpensTheRowsAfterAReplug)
{
    Start();
    CInstantView* view = StartOnline();
    ASSERT_NE(view, nullptr);
    // At least one row must exist before the unplug, or the count staying the same would prove
    // nothing. 12 s covers two intervals and some delay.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Rows().size() >= 1; }, 12000));
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, OurPort());
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    const size_t stored = Rows().size();
    // Two full intervals pass, so a job that went on storing would add rows.
    MainFrameRig::Pump(11000);
    EXPECT_EQ(Rows().size(), stored);
    view->Chart()->repaint(); // the legend formats need no logger

    // Closing the window now cancels nothing: the online job is no longer the current one.
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, OurPort());
    ASSERT_TRUE(WaitLinked());
    CSingletonPtr<CAppConfigManager>()->InstantAutoSave = FALSE;
    Frame()->RunCommand(ID_HISTORY_DATA);
    MainFrameRig::Pump(50);
    CCorvaneDoc* doc = nullptr;
    // The online window is still open and its frame is a CFrameWnd too, so it has to be skipped to
    // find the document that the command opened.
    for (QMdiSubWindow* sub : Frame()->MdiClient()->subWindowList())
        if (auto* f = qobject_cast<CFrameWnd*>(sub->widget()); f && !qobject_cast<CInstantFrame*>(f))
            doc = dynamic_cast<CCorvaneDoc*>(f->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The document must hold the rows stored before the unplug and no others.
    EXPECT_EQ(doc->GetRecordBlock().nCount, static_cast<UINT>(stored));
    EXPECT_EQ(doc->GetRecordBlock().nSource, 2);
    // The document keeps floats and the database doubles, hence the float comparison of the first
    // record's first channel with CH1 of the oldest row.
    EXPECT_FLOAT_EQ(doc->GetRecordBlock().pValues[0][0], static_cast<float>(Rows()[0].ch[0]));
}

// Closes the online window twice: first while its own job runs, which must end that job, then
// after a stop while a download runs, which must go on undisturbed.
TEST_F(OnlineAcquisitionTest, ClosingTheWindowCancelsOnlyTheOnlineJob)
{
    Start();
    CInstantView* view = StartOnline();
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->close();
    MainFrameRig::Pump(100);
    EXPECT_EQ(Frame()->InstantView(), nullptr);
    EXPECT_TRUE(MainFrameRig::WaitUntil([] { return !Busy(); }, 5000)); // the online job was cancelled
    EXPECT_EQ(Frame()->LinkState & (LS_BUSY | LS_LOST), LS_LOST);

    // After Online stop the view still runs; closing it during a download leaves the download alone.
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    view = StartOnline();
    ASSERT_NE(view, nullptr);
    Frame()->RunCommand(ID_INSTANT_STOP);
    ASSERT_TRUE(MainFrameRig::WaitUntil([] { return !Busy(); }, 5000));
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    Frame()->RunCommand(ID_DOWNLOAD);
    // The last event stays WF_INSTANT until the download reports something. Waiting for the change
    // makes sure that the close below falls into the download and not before it.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->m_nLastEvent != static_cast<int>(WF_INSTANT); },
                                        5000));
    // The stop command ended the job but not the view, so its close handling still has to tell its
    // own job from the download.
    EXPECT_TRUE(view->IsRunning());
    view->GetParentFrame()->close();
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [this] { return !(Frame()->LinkState & LS_BUSY) && !Busy(); }, kLinkWait));
    EXPECT_TRUE(Frame()->LinkState & LS_LINKED); // the download ended well
}

TEST_F(OnlineAcquisitionTest, MainFrameClosesTheRunningOnlineWindowBeforeTheDocuments)
{
    Start();
    Frame()->RunCommand(ID_DOWNLOAD);
    // The first subwindow to appear is the document made from the download.
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->MdiClient()->subWindowList().size() == 1; },
                                        kLinkWait));
    ASSERT_TRUE(WaitLinked());
    CInstantView* view = StartOnline();
    ASSERT_NE(view, nullptr);
    MainFrameRig::Pump(200);
    QStringList closed;
    for (QMdiSubWindow* sub : Frame()->MdiClient()->subWindowList()) {
        // The kind is worked out now, because when destroyed is emitted only the QObject part is
        // left and qobject_cast would no longer recognise the frame.
        const QString kind = qobject_cast<CInstantFrame*>(sub->widget()) ? QStringLiteral("online")
                                                                          : QStringLiteral("document");
        QObject::connect(sub->widget(), &QObject::destroyed, [&closed, kind] { closed << kind; });
    }
    bool stopped = false;
    QObject::connect(view, &QObject::destroyed, [&] { stopped = true; });
    Frame()->close();
    MainFrameRig::Pump(200);
    EXPECT_TRUE(stopped);
    // The list fills in the order of destruction, so this checks both that each window went once
    // and that the online one went first.
    EXPECT_EQ(closed, (QStringList{QStringLiteral("online"), QStringLiteral("document")}));
    EXPECT_TRUE(Frame()->MdiClient()->subWindowList().isEmpty());
    EXPECT_TRUE(MainFrameRig::WaitUntil([] { return !Busy(); }, 5000));
}

TEST_F(OnlineAcquisitionTest, LanguageDialogRecaptionsEveryWindowAtOnce)
{
    Start();
    // A document window, then a download box open while the language changes.
    Frame()->RunCommand(ID_DOWNLOAD);
    CChildFrame* child = nullptr;
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [&] { return (child = qobject_cast<CChildFrame*>(Frame()->ActiveDocumentFrame())) != nullptr; }, kLinkWait));
    ASSERT_TRUE(WaitLinked());
    CRecordsView* records = child->GetRecordsView();
    auto* chartView = qobject_cast<CCorvaneView*>(child->GetChartView());
    ASSERT_TRUE(records && chartView);
    // The header and the pane title are read before the switch, since the document's own content
    // must keep its old language while the captions around it change.
    const QString head = records->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    const CString paneTitle = chartView->Pane(0).pChart->GetSerie(1)->strName;
    Frame()->RunCommand(ID_DOWNLOAD);
    // Becomes null by itself if the box is deleted, so a download that ends too early shows up as
    // a failed assertion instead of a dangling pointer.
    QPointer<CCommDlg> box;
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = dynamic_cast<CCommDlg*>(w); b && b->isVisible())
                    box = b;
            return !box.isNull();
        },
        5000));
    // Switches the language as a user would. The handler answers the modal dialog that the command
    // opens: it picks the entry whose data is the language identifier and clicks the button named
    // 1, which is IDOK. Any other dialog is rejected.
    const auto choose = [this](WORD language) {
        m_rig->Ui().setDialogHandler([language](QDialog& dialog, ModalRequest&) {
            auto* sel = dynamic_cast<CLangSel*>(&dialog);
            if (!sel)
                return int(QDialog::Rejected);
            sel->Combo()->setCurrentIndex(sel->Combo()->findData(QVariant(static_cast<uint>(language))));
            sel->findChild<QPushButton*>(QStringLiteral("1"))->click();
            return sel->result();
        });
        Frame()->RunCommand(ID_SWITCH_LANGUAGE);
        MainFrameRig::Pump(20);
    };
    choose(1033);
    EXPECT_EQ(CSingletonPtr<CAppConfigManager>()->LanguageID, 1033);
    EXPECT_EQ(child->GetTabCtrl()->tabText(0), QStringLiteral("Chart"));
    EXPECT_EQ(child->GetTabCtrl()->tabText(1), LoadLangString(410).toQString());
    EXPECT_EQ(child->GetDialogBar()->Button(1074)->text(), LoadLangString(599).toQString());
    EXPECT_EQ(Frame()->DocumentMenu()[0]->title(), LoadLangString(254).toQString());
    EXPECT_EQ(records->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), head); // kept
    EXPECT_EQ(chartView->Pane(0).pChart->GetSerie(1)->strName, paneTitle);                     // kept
    ASSERT_FALSE(box.isNull()) << "the download box closed before the switch was seen";
    EXPECT_EQ(box->windowTitle(), LoadLangString(597).toQString());
    EXPECT_TRUE(Frame()->windowTitle().startsWith(LoadLangString(128).toQString())) << Frame()->windowTitle().toStdString();
    EXPECT_EQ(Frame()->Popup(2)->title(), LoadLangString(285).toQString());
    // The string holds two parts split by a line break, and the tool tip is what follows the first
    // break.
    EXPECT_EQ(Frame()->Action(ID_DOWNLOAD)->toolTip(), LoadLangString(305).toQString().section(u'\n', 1));
    EXPECT_EQ(Frame()->DeviceBar()->windowTitle(), LoadLangString(358).toQString());
    // The second download has to finish before online acquisition can use the link.
    ASSERT_TRUE(WaitLinked());

    CInstantView* view = StartOnline();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParentFrame()->windowTitle(), QStringLiteral("Online Acquisition"));
    EXPECT_EQ(view->Chart()->GetTitle(), CString(u"Online Chart"));
    // Switches back while the online window is open, so its title and its chart are recaptioned in
    // place. No language library is loaded afterwards, so these strings come from the program
    // itself.
    choose(2052);
    EXPECT_FALSE(IsLanguageDllLoaded());
    EXPECT_EQ(view->GetParentFrame()->windowTitle(), QStringLiteral("在线采集"));
    EXPECT_EQ(view->Chart()->GetTitle(), CString(u"在线曲线"));
    EXPECT_EQ(Frame()->Popup(2)->title(), LoadLangString(285).toQString());
    EXPECT_EQ(Frame()->DeviceBar()->Panel()->Grid()->GetSectionTitle(0), LoadLangString(411));
}

} // namespace
