// The document window with real widgets: the records list's cells, the frame's tabs and
// their view ids, the dialog bar's toggles and the messages they send, the date-range
// dialog and its check, the snapshot, closing, and the captions after a language change.
// The chart tab holds a probe view here that records what reaches it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

#include "support/PumpEvents.h"
#include "DocFixtures.h"
#include "device/DialogMessages.h"
#include "document/ChartSnapshot.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/CustomTabCtrl.h"
#include "document/DateTimeSel.h"
#include "document/DocWindowIds.h"
#include "document/DockDlgBar.h"
#include "document/DocumentFormat.h"
#include "document/DocumentMenu.h"
#include "document/DownloadWriter.h"
#include "document/RecordsView.h"
#include "foundation/LanguageDll.h"
#include "platform/DocTemplate.h"
#include "platform/UiRecorder.h"
#include "platform/View.h"
#include "support/TempDir.h"

namespace {

// One message as the probe saw it. Equality covers the three fields, so whole vectors can be
// compared, and extra or reordered messages show up.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};

// Times are compared as text, field by field and without leading zeros (2012-3-1 10:1:0), so tiny
// differences in the stored day fraction do not matter.
QString Text(const COleDateTime& t)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.GetYear()).arg(t.GetMonth()).arg(t.GetDay()).arg(t.GetHour()).arg(t.GetMinute()).arg(t.GetSecond());
}

// Lets GoogleTest print a readable list when a vector of messages differs; it finds the operator
// because both are in the same namespace.
std::ostream& operator<<(std::ostream& out, const Received& r)
{
    return out << "(0x" << std::hex << r.message << std::dec << ", " << r.wParam << ", " << r.lParam << ")";
}

} // namespace

// Stands in for the chart view: keeps what reaches it.
class ProbeChartView : public CView {
    Q_OBJECT
public:
    // Q_INVOKABLE opens the constructor to Qt's meta-object, through which an object can be
    // created without naming its type; the template is given only the class.
    Q_INVOKABLE ProbeChartView()
    {
        for (UINT m : {WM_SET_ZOOM_MODE, WM_SET_DRAG_MODE})
            Messages().setHandler(m, [this, m](WPARAM w, LPARAM l) {
                received.push_back({m, w, l});
                return LRESULT(0);
            });
        // The two parameters are addresses, so the times are copied out and the message is
        // recorded with zeros, which keeps comparisons independent of the addresses.
        Messages().setHandler(WM_SET_TIME_RANGE, [this](WPARAM w, LPARAM l) {
            begin = COleDateTime(*reinterpret_cast<const SYSTEMTIME*>(w));
            end = COleDateTime(*reinterpret_cast<const SYSTEMTIME*>(l));
            received.push_back({WM_SET_TIME_RANGE, 0, 0});
            return LRESULT(0);
        });
        for (UINT id : {ID_BAR_PRINT, ID_BAR_OPTIONS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
            commands[id] = 0;
        // Both print commands end in Print, which records ID_FILE_PRINT, so a click on the bar's
        // button shows up under that id.
        OnCommand(ID_BAR_PRINT, &ProbeChartView::Print);
        OnCommand(ID_FILE_PRINT, &ProbeChartView::Print);
        OnCommand(ID_FILE_PRINT_PREVIEW, &ProbeChartView::Preview);
        OnCommand(ID_BAR_OPTIONS, &ProbeChartView::Options);
        OnCommand(ID_CHART_OPTIONS, &ProbeChartView::ChartOptions);
        OnCommand(ID_FILE_PRINT_SETUP, &ProbeChartView::PrintSetup);
        setMinimumSize(50, 40);
    }
    void ChartOptions() { received.push_back({WM_COMMAND, ID_CHART_OPTIONS, 0}); }
    void PrintSetup() { received.push_back({WM_COMMAND, ID_FILE_PRINT_SETUP, 0}); }
    void Print() { received.push_back({WM_COMMAND, ID_FILE_PRINT, 0}); }
    void Preview() { received.push_back({WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0}); }
    void Options() { received.push_back({WM_COMMAND, ID_BAR_OPTIONS, 0}); }
    void OnActivateView(BOOL activate, CView* view, CView*) override
    {
        if (activate && view == this)
            ++activations;
    }
    // Whether the view is active must be read before the base class does its own clean-up. The
    // answer goes into a static member because the view is gone by the time a test asks.
    void OnDestroy() override
    {
        CFrameWnd* frame = GetParentFrame();
        activeAtDestroy = frame && frame->GetActiveView() == this;
        CView::OnDestroy();
    }
    // A flat red that the snapshot tests can recognise by pixel colour.
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(200, 30, 30));
    }

    std::vector<Received> received;
    std::map<UINT, int> commands;
    COleDateTime begin, end;
    int activations = 0;
    // Outlives the view and keeps its value from one test to the next, so a test resets it before
    // closing.
    inline static bool activeAtDestroy = false;
};

// Gives each test its own template, menu and temporary directory. Opening a file through the
// template builds a real document with a CChildFrame, whose chart view is a ProbeChartView.
class DocWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_template = std::make_unique<CMultiDocTemplate>(129, [] { return new CCorvaneDoc; }, RUNTIME_CLASS(CChildFrame),
                                                         RUNTIME_CLASS(ProbeChartView));
        m_menu = CreateDocumentMenu(nullptr, {});
        m_template->SetSharedMenu(m_menu);
    }
    // The order matters: documents close first, then the events they have posted run, and only
    // then do the template and the menus, which the windows use, go away.
    void TearDown() override
    {
        m_template->CloseAllDocuments();
        PumpPostedEvents();
        m_template.reset();
        for (QMenu* menu : m_menu)
            delete menu;
    }

    // Three channels, the second not recorded; channel 1 with one decimal, range -40..85.
    CString WriteThreeChannels(const std::vector<float>& values, UINT count, const char* name = "t.qvd")
    {
        // Starts from the two-channel description and makes the third channel a copy of the second
        // before the second is switched off. Each record then has two values, and record index 2
        // gives channel 3 the second of them.
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        d.m_bChannelCount = 3;
        d.m_Channels2[2] = d.m_Channels2[1];
        d.m_Channels2[2].bChannel = 3;
        d.m_Channels2[1].nRecord = 0;
        d.m_Channels2[1].bRecordIndex = 0;
        d.m_Channels2[2].bRecordIndex = 2;
        // A limit of its own, so that a value such as 50.01 is out of range here but not in
        // channel 1.
        d.m_Channels2[2].fRangeHigh = 50;
        // Must follow the edits above, which touch m_Channels2 alone.
        d.CopyChannelsFromSecond();
        d.m_dwRecordCount = count;
        return WriteDownloadedDocument(&d, CString(m_dir.file(name)), count, values.data(), nullptr);
    }
    // Null when the file does not open, when the document has not exactly one frame, or when that
    // frame is of another class.
    CChildFrame* Open(const CString& path)
    {
        CDocument* document = m_template->OpenDocumentFile(path);
        if (!document || document->GetFrames().size() != 1)
            return nullptr;
        auto* frame = qobject_cast<CChildFrame*>(document->GetFrames()[0]);
        if (frame)
            frame->resize(800, 500);
        return frame;
    }
    static ProbeChartView* Probe(CChildFrame* frame) { return qobject_cast<ProbeChartView*>(frame->GetChartView()); }

    TempDir m_dir;
    std::unique_ptr<CMultiDocTemplate> m_template;
    std::vector<QMenu*> m_menu;
};

TEST_F(DocWindowTest, RecordsCellsFormatNumberTimeValuesAndOutOfRangeStars)
{
    // Record by record: channel 1, channel 3.
    const std::vector<float> values = {-40.0f, 25.5f, -40.001f, 50.0f, 100.0f, 50.01f};
    CChildFrame* frame = Open(WriteThreeChannels(values, 3));
    ASSERT_NE(frame, nullptr);
    CRecordsView* list = frame->GetRecordsView();
    CRecordsModel* model = list->Model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 4) << "number, time, channel 1 and channel 3; no column for channel 2";
    const QStringList heads = {QStringLiteral("编号"), QStringLiteral("时间"), QStringLiteral("通道1"), QStringLiteral("通道3")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), heads[c]);
    // The range check uses the value and not its printed form: -40.001 would print as -40.0 yet
    // gets the star. The limits themselves are inside, -40 for channel 1 and 50 for channel 3. A
    // row or column past the end gives empty text.
    struct Cell {
        int row, column;
        const char16_t* text;
    } cells[] = {
        {0, 0, u"1"},        {0, 1, u"2012-03-01 10:01:00"}, {0, 2, u"-40.0"}, {0, 3, u"25.5"},
        {1, 0, u"2"},        {1, 1, u"2012-03-01 10:02:00"}, {1, 2, u" * "},   {1, 3, u"50.0"},
        {2, 0, u"3"},        {2, 1, u"2012-03-01 10:03:00"}, {2, 2, u" * "},   {2, 3, u" * "},
        {3, 0, u""},         {0, 4, u""},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(list->OnGetDispInfo(c.row, c.column).toQString(), QString::fromUtf16(c.text)) << c.row << "," << c.column;
    EXPECT_EQ(model->data(model->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("-40.0"));
    QHeaderView* header = list->List()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), 70);
    EXPECT_EQ(header->sectionSize(1), 140);
    EXPECT_EQ(header->sectionSize(2), 70);
    EXPECT_EQ(list->List()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(DocWindowTest, ADocumentWithoutRecordsOrDescriptionShowsOnlyTheHeads)
{
    CChildFrame* empty = Open(WriteThreeChannels({}, 0, "empty.qvd"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetRecordsView()->Model()->rowCount(), 0);
    // The heads come from the description, so they are complete even with no record.
    EXPECT_EQ(empty->GetRecordsView()->Model()->columnCount(), 4);

    // A compound file without the document's streams opens with no description.
    ASSERT_TRUE(WriteFixtureFile(m_dir.file("bare.qvd"), {}));
    CChildFrame* bare = Open(CString(m_dir.file("bare.qvd")));
    ASSERT_NE(bare, nullptr);
    // Number and time only: without a description no channels are known.
    EXPECT_EQ(bare->GetRecordsView()->Model()->columnCount(), 2);
    EXPECT_EQ(bare->GetRecordsView()->Model()->rowCount(), 0);
    EXPECT_EQ(bare->GetRecordsView()->OnGetDispInfo(0, 0), CString());
}

TEST_F(DocWindowTest, TabsSwapTheViewIdsAndTheActiveView)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    frame->show();
    CView* chart = frame->GetChartView();
    CView* records = frame->GetRecordsView();
    // Selection, ids, visibility and active view are compared as one value, because a tab change
    // has to move them together. The shown view bears 59648, the id of the first pane in MFC, and
    // the hidden one 59649.
    auto state = [&] {
        return std::make_tuple(frame->GetTabCtrl()->GetCurSel(), chart->objectName(), records->objectName(),
                               chart->isVisible(), records->isVisible(), frame->GetActiveView() == chart);
    };
    EXPECT_EQ(state(), std::make_tuple(0, QStringLiteral("59648"), QStringLiteral("59649"), true, false, true));
    EXPECT_EQ(frame->GetTabCtrl()->tabText(0), QStringLiteral("曲线图"));
    EXPECT_EQ(frame->GetTabCtrl()->tabText(1), QStringLiteral("记录表"));
    EXPECT_TRUE(frame->SelectTab(1));
    EXPECT_EQ(state(), std::make_tuple(1, QStringLiteral("59649"), QStringLiteral("59648"), false, true, false));
    EXPECT_EQ(frame->GetActiveView(), records);
    // Selecting the shown tab succeeds but must not swap the ids a second time.
    EXPECT_TRUE(frame->SelectTab(1)) << "the tab already shown";
    EXPECT_EQ(state(), std::make_tuple(1, QStringLiteral("59649"), QStringLiteral("59648"), false, true, false));
    EXPECT_FALSE(frame->SelectTab(2));
    EXPECT_FALSE(frame->SelectTab(-1));
    // A left click on the first tab goes through the strip's notification.
    const int activations = Probe(frame)->activations;
    CCustomTabCtrl* tabs = frame->GetTabCtrl();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(state(), std::make_tuple(0, QStringLiteral("59648"), QStringLiteral("59649"), true, false, true));
    EXPECT_EQ(Probe(frame)->activations, activations + 1);
}

// Whatever moves the strip, the view shown is that of its current tab, and a tab whose view
// is not shown can be clicked into view.
TEST_F(DocWindowTest, TheStripAndTheShownViewStayInStep)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    frame->show();
    CCustomTabCtrl* tabs = frame->GetTabCtrl();
    // With two tabs, 1 - GetCurSel() is the other one. The view of the current tab must have the
    // first-pane id, be visible and be the active view; the other must have the next id and be
    // hidden.
    auto inStep = [&](int tab) {
        QWidget* current = tabs->GetItemWindow(tabs->GetCurSel());
        QWidget* other = tabs->GetItemWindow(1 - tabs->GetCurSel());
        return tabs->GetCurSel() == tab && GetDlgCtrlID(current) == AFX_IDW_PANE_FIRST && current->isVisible() &&
               GetDlgCtrlID(other) == AFX_IDW_PANE_FIRST + 1 && other->isHidden() &&
               frame->GetActiveView() == current;
    };
    ASSERT_TRUE(inStep(0));
    struct Step {
        const char* what;
        std::function<void()> act;
        int tab;
    };
    // 120 is one notch of the wheel; a negative delta moves to the next tab. The event is sent
    // directly to the strip, so no real pointer is needed.
    auto wheel = [&](int delta) {
        const QPointF at = tabs->tabRect(0).center();
        QWheelEvent e(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tabs, &e);
    };
    // Each step starts from the tab the one before left, so their order matters. Right and middle
    // clicks leave the selection alone.
    const Step steps[] = {
        {"right click on the records tab", [&] { QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(1).center()); }, 0},
        {"middle click on the records tab", [&] { QTest::mouseClick(tabs, Qt::MiddleButton, {}, tabs->tabRect(1).center()); }, 0},
        {"Right key", [&] { QTest::keyClick(tabs, Qt::Key_Right); }, 1},
        {"Left key", [&] { QTest::keyClick(tabs, Qt::Key_Left); }, 0},
        {"wheel down", [&] { wheel(-120); }, 1},
        {"wheel up", [&] { wheel(120); }, 0},
        {"Right key again", [&] { QTest::keyClick(tabs, Qt::Key_Right); }, 1},
        {"left click on the chart tab", [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center()); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(inStep(step.tab)) << step.what;
    }
    // No tab is moved by a drag, and the scroll buttons keep their tooltips.
    EXPECT_FALSE(tabs->isMovable());
    const QList<QToolButton*> scrolls = tabs->findChildren<QToolButton*>();
    ASSERT_GE(scrolls.size(), 2);
    EXPECT_EQ(scrolls[0]->toolTip(), QStringLiteral("Prev"));
    EXPECT_EQ(scrolls[1]->toolTip(), QStringLiteral("Next"));
}

TEST_F(DocWindowTest, ZoomAndDragExcludeEachOtherAndTheirMessagesReachEveryView)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    CDockDlgBar* bar = frame->GetDialogBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("135"));
    for (UINT id : {1000u, 1001u, 1002u, 1003u, 1074u, 1075u, 1005u})
        ASSERT_TRUE(bar->Button(id) && bar->Button(id)->isEnabled()) << id;
    // The steps build on each other, since the bar's state carries over. Switching from zoom to
    // drag brings the view one message, with nothing to say that zoom went off, so a receiver has
    // to take the new mode as ending the other.
    struct Step {
        UINT click;
        bool zoom, drag;
        Received posted;
    } steps[] = {
        {ID_BAR_ZOOM, true, false, {WM_SET_ZOOM_MODE, 1, 0}},
        {ID_BAR_DRAG, false, true, {WM_SET_DRAG_MODE, 1, 0}}, // zoom was on: switched off
        {ID_BAR_ZOOM, true, false, {WM_SET_ZOOM_MODE, 1, 0}}, // drag was on: switched off
        {ID_BAR_ZOOM, false, false, {WM_SET_ZOOM_MODE, 0, 0}},
        {ID_BAR_DRAG, false, true, {WM_SET_DRAG_MODE, 1, 0}},
        {ID_BAR_DRAG, false, false, {WM_SET_DRAG_MODE, 0, 0}},
    };
    for (const Step& s : steps) {
        Probe(frame)->received.clear();
        bar->Button(s.click)->click();
        // The bar's own state changes within the click; the message is posted and arrives only
        // when events are pumped.
        EXPECT_EQ(bool(bar->IsZoomOn()), s.zoom) << s.click;
        EXPECT_EQ(bool(bar->IsDragOn()), s.drag) << s.click;
        PumpPostedEvents();
        EXPECT_EQ(Probe(frame)->received, std::vector<Received>{s.posted}) << s.click;
    }
}

TEST_F(DocWindowTest, PrintAndOptionsGoToTheChartViewWhicheverTabIsShown)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    // With the records list active, a command that went only to the active view would miss the
    // chart.
    frame->SelectTab(1);
    ProbeChartView* probe = Probe(frame);
    frame->GetDialogBar()->Button(ID_BAR_PRINT)->click();
    frame->GetDialogBar()->Button(ID_BAR_OPTIONS)->click();
    PumpPostedEvents();
    EXPECT_EQ(probe->received, (std::vector<Received>{{WM_COMMAND, ID_FILE_PRINT, 0}, {WM_COMMAND, ID_BAR_OPTIONS, 0}}));
    // The menu's print and preview with the records list active: the list passes them on.
    probe->received.clear();
    // The frame routes a command to its active view, here the list, which sends it on; the test
    // pumps events before it looks for the result.
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_PRINT));
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_PRINT_PREVIEW));
    PumpPostedEvents();
    EXPECT_EQ(probe->received, (std::vector<Received>{{WM_COMMAND, ID_FILE_PRINT, 0}, {WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0}}));
    EXPECT_EQ(frame->GetRecordsView()->GetPrintTarget(), probe->GetSafeHwnd());
    // The list reports them enabled while its chart view is there, and passes Tools >
    // Chart options and print setup on as well.
    for (UINT id : {ID_CHART_OPTIONS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        CCmdUI ui(id);
        EXPECT_TRUE(frame->OnUpdateCmdMsg(&ui));
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
    probe->received.clear();
    EXPECT_TRUE(frame->OnCmdMsg(ID_CHART_OPTIONS));
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_PRINT_SETUP));
    PumpPostedEvents();
    EXPECT_EQ(probe->received,
              (std::vector<Received>{{WM_COMMAND, ID_CHART_OPTIONS, 0}, {WM_COMMAND, ID_FILE_PRINT_SETUP, 0}}));
    // Save as and the bar's Export reach the document's export (its file dialog).
    CCmdUI saveAs(ID_FILE_SAVE_AS);
    EXPECT_TRUE(frame->OnUpdateCmdMsg(&saveAs));
    EXPECT_TRUE(saveAs.m_bEnabled);
    // Must exist before the click: it collects the dialogs that the click opens.
    UiRecorder ui;
    frame->GetDialogBar()->Button(IDC_EXPORT)->click();
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].kind, UiRecorder::Kind::Dialog);
}

TEST_F(DocWindowTest, FindOpensWithTheRecordSpanAndSendsAnAcceptedRange)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2, 3, 4, 5, 6}, 3));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Text(frame->GetFirstRecordTime()), QStringLiteral("2012-3-1 10:1:0"));
    EXPECT_EQ(Text(frame->GetLastRecordTime()), QStringLiteral("2012-3-1 10:3:0"));
    UiRecorder ui;
    // An end before the begin is refused, even by one second; equal times are accepted. The range
    // may start before the first record, as in the last case with 10:00:30.
    struct Case {
        COleDateTime begin, end;
        bool accepted;
    } cases[] = {
        {COleDateTime(2012, 3, 1, 10, 2, 0), COleDateTime(2012, 3, 1, 10, 1, 59), false},
        {COleDateTime(2012, 3, 1, 10, 3, 0), COleDateTime(2012, 3, 1, 10, 1, 0), false},
        {COleDateTime(2012, 3, 1, 10, 1, 0), COleDateTime(2012, 3, 1, 10, 1, 0), true},
        {COleDateTime(2012, 3, 1, 10, 0, 30), COleDateTime(2012, 3, 1, 10, 1, 30), true},
    };
    for (const Case& c : cases) {
        ui.clear();
        Probe(frame)->received.clear();
        QDateTime shownBegin, shownEnd;
        QString format;
        // Stands in for the user: notes what the dialog shows on opening, enters the range of the
        // case and presses OK.
        ui.setDialogHandler([&](QDialog& dialog, ModalRequest&) {
            auto& sel = dynamic_cast<CDateTimeSel&>(dialog);
            shownBegin = sel.BeginPicker()->dateTime();
            shownEnd = sel.EndPicker()->dateTime();
            format = sel.BeginPicker()->displayFormat();
            sel.BeginPicker()->setDateTime(ToPickerTime(c.begin));
            sel.EndPicker()->setDateTime(ToPickerTime(c.end));
            sel.OnOK();
            return sel.result();
        });
        frame->GetDialogBar()->Button(ID_BAR_FIND)->click();
        PumpPostedEvents();
        // Each opening shows the record span again, not the range accepted in the case before:
        // after 10:01 to 10:01 the last case still opens with an end of 10:03.
        EXPECT_EQ(shownBegin, QDateTime(QDate(2012, 3, 1), QTime(10, 1), Qt::UTC));
        EXPECT_EQ(shownEnd, QDateTime(QDate(2012, 3, 1), QTime(10, 3), Qt::UTC));
        EXPECT_EQ(format, QStringLiteral("yyyy-MM-dd   HH:mm:ss"));
        if (!c.accepted) {
            EXPECT_EQ(ui.messageIds(), std::vector<UINT>{469});
            EXPECT_TRUE(Probe(frame)->received.empty());
            continue;
        }
        EXPECT_TRUE(ui.messageIds().empty());
        ASSERT_EQ(Probe(frame)->received.size(), 1u);
        EXPECT_EQ(Text(Probe(frame)->begin), Text(c.begin));
        EXPECT_EQ(Text(Probe(frame)->end), Text(c.end));
        EXPECT_EQ(Text(frame->GetSearchBegin()), Text(c.begin));
        EXPECT_EQ(Text(frame->GetSearchEnd()), Text(c.end));
    }
}

TEST(DateTimeSelTest, PickersCarryWallClockTimesThroughAClockChange)
{
    // The time zone belongs to the whole process: it is saved, changed, and put back at the end,
    // with tzset each time so that the C library takes note. The checks are EXPECTs, so a failure
    // does not skip the restore.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // 02:30 does not exist in Berlin on that day; the picker keeps it as it is.
    const COleDateTime gap(2026, 3, 29, 2, 30, 0);
    CDateTimeSel dialog(gap, gap);
    EXPECT_EQ(dialog.BeginPicker()->dateTime().time(), QTime(2, 30));
    // The way back must give the same time; handled as a local time, 02:30 would fall into the
    // hour that is left out.
    EXPECT_EQ(FromPickerTime(dialog.BeginPicker()->dateTime()), gap);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查找"));
    if (oldTz.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

TEST_F(DocWindowTest, TheSnapshotGrabsTheChartViewWithTheRecordsTabShown)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    frame->show();
    // Taken while the chart is shown, to compare with a grab made when it is hidden.
    const QSize chartSize = frame->GetChartView()->size();
    frame->SelectTab(1);
    // A file left by an earlier run must not pass for the new one.
    QFile::remove(ChartSnapshotPath());
    // SendMessageW returns after the handler has run, so the image can be read at once.
    SendMessageW(frame->GetSafeHwnd(), WM_SAVE_CHART_IMAGE, 0, 0);
    QImage shot(ChartSnapshotPath());
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), chartSize);
    const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_GT(centre.red(), 150) << "the chart view's own paint, not the list";
    EXPECT_LT(centre.green(), 90);
    QFile::remove(ChartSnapshotPath());
    EXPECT_TRUE(frame->GetChartView()->isHidden()) << "the records tab stays shown";
    EXPECT_EQ(frame->GetRecordsView()->size(), chartSize);
}

// One image pixel per client pixel: also on a screen of pixel ratio 2 (the test entry
// "ChartSnapshotHiDpi" runs this with QT_SCALE_FACTOR=2), at 96 dots per inch.
TEST_F(DocWindowTest, TheSnapshotHasTheClientSize)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    frame->show();
    PumpPostedEvents();
    CView* chart = frame->GetChartView();
    // Makes sure the scaled run is really scaled; otherwise it would pass without testing anything
    // new.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        ASSERT_EQ(chart->devicePixelRatioF(), 2.0) << "the screen is not scaled";
    }
    QFile::remove(ChartSnapshotPath());
    SendMessageW(frame->GetSafeHwnd(), WM_SAVE_CHART_IMAGE, 0, 0);
    QImage shot(ChartSnapshotPath());
    ASSERT_FALSE(shot.isNull());
    // Qt widget sizes are in logical pixels: at ratio 2 an image of the device pixels would be
    // twice as wide and high as chart->size().
    EXPECT_EQ(shot.size(), chart->size());
    // Image resolution is stored per metre: 96 / 0.0254 is about 3780, and the tolerance covers
    // the rounding to a whole number.
    EXPECT_NEAR(shot.dotsPerMeterX() * 0.0254, 96.0, 0.5);
    EXPECT_NEAR(shot.dotsPerMeterY() * 0.0254, 96.0, 0.5);
    // A picture painted without regard to the ratio could fill just a part of the image, so a
    // point near the far corner is looked at.
    const QColor corner = shot.pixelColor(shot.width() - 3, shot.height() - 3);
    EXPECT_GT(corner.red(), 150) << "the chart view's paint reaches the far corner";
    EXPECT_LT(corner.green(), 90);
    QFile::remove(ChartSnapshotPath());
}

TEST_F(DocWindowTest, CloseWithTheRecordsTabShownLeavesTheChartViewActiveAndClosesTheDocument)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    frame->SelectTab(1);
    ProbeChartView::activeAtDestroy = false;
    // QPointer turns null when its object is deleted, so the test can ask afterwards without
    // touching freed memory.
    QPointer<CDocument> document(frame->GetActiveDocument());
    QPointer<CRecordsView> records(frame->GetRecordsView());
    frame->GetDialogBar()->Button(ID_BAR_CLOSE)->click();
    // Lets the posted part of the close run before the objects are checked.
    PumpPostedEvents();
    // The records list was active before the click, so the close itself must have made the chart
    // view active first.
    EXPECT_TRUE(ProbeChartView::activeAtDestroy);
    EXPECT_TRUE(records.isNull());
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(m_template->GetDocuments().empty());
}

TEST_F(DocWindowTest, ALanguageChangeRecaptionsTheMenuTabsAndBar)
{
    CChildFrame* frame = Open(WriteThreeChannels({1, 2}, 1));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_menu[0]->title(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(m_menu[0]->actions()[2]->text(), QStringLiteral("另存为(&A)..."));
    const QString listHead = frame->GetRecordsView()->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    ASSERT_EQ(SelectLanguageDll(CString(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/")), 1033), TRUE);
    // The frame and the bar are separate windows, and each gets the message for itself.
    SendMessageW(frame->GetSafeHwnd(), WM_LANGUAGE_CHANGED, 0, 0);
    SendMessageW(frame->GetDialogBar()->GetSafeHwnd(), WM_LANGUAGE_CHANGED, 0, 0);
    EXPECT_EQ(m_menu[0]->title(), LoadLangString(254).toQString());
    // Comparing with the loaded string alone would also pass if no language had changed, so the
    // old caption is ruled out as well.
    EXPECT_NE(m_menu[0]->title(), QStringLiteral("文件(&F)"));
    QAction* history = nullptr;
    // The action is found by its command id, which does not depend on the language as its text
    // does.
    for (QAction* a : m_menu[5]->actions())
        if (a->data().toUInt() == 32802)
            history = a;
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->text(), LoadLangString(32803).toQString());
    EXPECT_EQ(frame->GetTabCtrl()->tabText(0), LoadLangString(32817).toQString());
    EXPECT_EQ(frame->GetTabCtrl()->tabToolTip(1), LoadLangString(410).toQString());
    EXPECT_EQ(frame->GetDialogBar()->Button(IDC_EXPORT)->text(), LoadLangString(603).toQString());
    EXPECT_NE(frame->GetDialogBar()->Button(IDC_EXPORT)->text(), QStringLiteral("导出"));
    EXPECT_EQ(frame->GetRecordsView()->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), listHead)
        << "the list's heads keep their language";
    // The selected language is global state; without this call later tests would start with these
    // captions.
    FreeLanguageDll();
}

#include "DocWindowTest.moc"
