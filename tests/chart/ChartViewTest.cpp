// The chart view with real charts: the grid and its edge cases, the pane states and their
// transitions, the relays of mouse actions and zoom rectangles, the mouse modes, the date
// range, the series handed to each pane, and documents without a description.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <tuple>

#include "chart/ChartDataTip.h"
#include "ChartFixture.h"
#include "chart/CorvaneView.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/DocWindowIds.h"
#include "document/DownloadWriter.h"
#include "platform/DocTemplate.h"
#include "support/ChannelFixtures.h"
#include "support/PumpEvents.h"

namespace {

// A tuple lets EXPECT_EQ compare all four edges at once and print them on a failure.
std::tuple<int, int, int, int> T(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Right and bottom are exclusive, as in a RECT, so the result compares directly with T().
// QRect::right() would be one less.
std::tuple<int, int, int, int> G(const QWidget* w)
{
    return {w->x(), w->y(), w->x() + w->width(), w->y() + w->height()};
}

// Packs a point as mouse messages carry it, y in the high word and x in the low one: (120, 80)
// gives 80 x 65536 + 120 = 5243000. The masks keep a negative x from spilling into the y half.
LPARAM Pack(int x, int y)
{
    return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
}

} // namespace

// Tests get their view in one of two ways: Bare() builds one without a document, owned by m_view,
// and Open() loads a document into the real frame, where the view belongs to the frame. Pointers
// from Bare() end with the next Bare() call.
class ChartViewTest : public ChartTestBase {
protected:
    // Documents close before their template goes, and the posted events are handled in between.
    // Both pointers may be null, as a test usually needs only one of the two kinds of view.
    void TearDown() override
    {
        if (m_template)
            m_template->CloseAllDocuments();
        PumpPostedEvents();
        m_template.reset();
        m_view.reset();
        ChartTestBase::TearDown();
    }
    // A bare view with panes of its own (no document): the grid and the states.
    CCorvaneView* Bare(short count, int option, int w, int h)
    {
        // Replaces and destroys the view of an earlier call, so a loop over cases starts each time
        // from fresh panes.
        m_view = std::make_unique<CCorvaneView>();
        m_view->CreatePanes(count);
        m_view->SetDisplayMode(option);
        m_view->resize(w, h);
        m_view->show();
        // Called directly, so the cells are set when Bare returns, whatever resize events have
        // done by then.
        m_view->LayoutPanes(w, h);
        return m_view.get();
    }
    // A document of n recorded channels (60 records a minute apart) in the real frame.
    CCorvaneView* Open(int channels, int option, int w = 1015, int h = 620, bool describe = true)
    {
        Store()->SetDisplayOption(option);
        // The counter gives each document a file of its own (d1.qvd, d2.qvd), because a loop may
        // open several in one test while the earlier ones are still open.
        CString path = CString(m_dir.file(QStringLiteral("d%1.qvd").arg(++m_files)));
        if (describe) {
            CDeviceInfo2 d;
            FillChannels(d, channels);
            std::vector<float> values(60 * static_cast<size_t>(channels));
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = static_cast<float>(i % 37);
            // Must match the 60 records written below.
            d.m_dwRecordCount = 60;
            path = WriteDownloadedDocument(&d, path, 60, values.data(), nullptr);
        } else {
            WriteEmptyCompoundFile(path);
        }
        // Made once and kept, so all documents of a test hang on one template and TearDown closes
        // them together.
        if (!m_template)
            m_template = std::make_unique<CMultiDocTemplate>(129, [] { return new CCorvaneDoc; },
                                                             RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CCorvaneView));
        CDocument* document = m_template->OpenDocumentFile(path);
        if (!document)
            return nullptr;
        auto* frame = qobject_cast<CChildFrame*>(document->GetFrames().front());
        auto* view = qobject_cast<CCorvaneView*>(frame->GetChartView());
        // A first guess at the height, needed only to have a laid-out frame to measure.
        frame->resize(w, h + 200);
        frame->show();
        PumpPostedEvents();
        // The difference between frame and view is what the frame needs around it. Were the view
        // 650 high in a frame of 820, the rest would be 170, and a wanted 620 would give a frame
        // of 790. The pump before this must have settled both heights.
        frame->resize(w, h + frame->height() - view->height()); // the view gets w x h
        PumpPostedEvents();
        return view;
    }
    static void FillChannels(CDeviceInfo2& d, int n)
    {
        // The types alternate, 1 for even and 2 for odd channel indexes, so neighbouring panes do
        // not hold the same kind.
        FillRecordedChannelsGen2(d, n, 1000, DateTimeParts{2024, 5, 1, 10, 0, 0},
                                 [](int c) { return static_cast<BYTE>(c % 2 ? 2 : 1); });
    }
    // Makes a valid compound file with no streams in it, which opens as a document without a
    // description. The storage is released here, so the file is closed before the document opens
    // it.
    static void WriteEmptyCompoundFile(const CString& path)
    {
        IStorage* root = nullptr;
        if (SUCCEEDED(StgCreateDocfile(path, 0x1011, 0, &root)) && root) {
            root->Commit(0);
            root->Release();
        }
    }

    TempDir m_dir;
    int m_files = 0;
    std::unique_ptr<CMultiDocTemplate> m_template;
    std::unique_ptr<CCorvaneView> m_view;
};

TEST_F(ChartViewTest, TheGridFollowsThePaneCountWithFivePixelGaps)
{
    using R = std::tuple<int, int, int, int>;
    // One or two panes stack in a single column; from three on there are two columns and (count +
    // 1) / 2 rows. Sizes round down: eight panes in 1920 x 1080 get (1920 - 15) / 2 = 952 by (1080
    // - 25) / 4 = 263, so the last cell ends at 1914, 1072 and the spare pixels stay at the right
    // and bottom.
    struct Case {
        short count;
        int w, h;
        std::vector<R> panes;
        R logo;
    } cases[] = {
        {1, 300, 200, {{5, 5, 295, 195}}, {0, 0, 0, 0}},
        {2, 400, 301, {{5, 5, 395, 148}, {5, 153, 395, 296}}, {0, 0, 0, 0}},
        {3, 415, 315, {{5, 5, 205, 155}, {210, 5, 410, 155}, {5, 160, 205, 310}}, {210, 160, 410, 310}},
        {4, 415, 315, {{5, 5, 205, 155}, {210, 5, 410, 155}, {5, 160, 205, 310}, {210, 160, 410, 310}}, {0, 0, 0, 0}},
        {5, 1015, 620,
         {{5, 5, 505, 205}, {510, 5, 1010, 205}, {5, 210, 505, 410}, {510, 210, 1010, 410}, {5, 415, 505, 615}},
         {510, 415, 1010, 615}},
        {7, 1015, 625,
         {{5, 5, 505, 155}, {510, 5, 1010, 155}, {5, 160, 505, 310}, {510, 160, 1010, 310}, {5, 315, 505, 465},
          {510, 315, 1010, 465}, {5, 470, 505, 620}},
         {510, 470, 1010, 620}},
        {8, 1920, 1080,
         {{5, 5, 957, 268}, {962, 5, 1914, 268}, {5, 273, 957, 536}, {962, 273, 1914, 536}, {5, 541, 957, 804},
          {962, 541, 1914, 804}, {5, 809, 957, 1072}, {962, 809, 1914, 1072}},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CCorvaneView* view = Bare(c.count, CURVE_DISPLAY_MULTIPLE, c.w, c.h);
        for (size_t k = 0; k < c.panes.size(); ++k) {
            // Checks the computed cell and the widget's real place separately, since a right cell
            // does not prove that the chart was moved there.
            EXPECT_EQ(T(view->Pane(static_cast<int>(k)).rcLayout), c.panes[k]) << c.count << " pane " << k;
            EXPECT_EQ(G(view->Pane(static_cast<int>(k)).pChart), c.panes[k]) << c.count << " pane " << k;
        }
        for (int k = c.count; k < 8; ++k)
            EXPECT_EQ(view->Pane(k).pChart, nullptr);
        // The rectangle is empty unless an odd count above one leaves a cell free.
        EXPECT_EQ(T(view->GetLogoRect()), c.logo) << c.count;
        // The combined pane's cell is the whole client less a margin of 5, whatever the number of
        // single panes.
        EXPECT_EQ(T(view->Pane(CCorvaneView::COMBINED).rcLayout), R(5, 5, c.w - 5, c.h - 5));
        if (c.count % 2 && c.count > 1) {
            EXPECT_EQ(G(view->GetLogo()), c.logo) << "the logo fills the free cell";
        }
    }
}

TEST_F(ChartViewTest, TinyClientsGiveEmptyCellsNeverNegativeSizes)
{
    // The margins and the gap alone need 15 pixels each way, so the plain formula would give a
    // negative width, (10 - 15) / 2, and a negative height.
    CCorvaneView* view = Bare(4, CURVE_DISPLAY_MULTIPLE, 10, 12);
    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(view->Pane(k).pChart->width(), 0);
        EXPECT_GE(view->Pane(k).pChart->height(), 0);
        const RECT& r = view->Pane(k).rcLayout;
        EXPECT_GE(r.right - r.left, 0);
        EXPECT_GE(r.bottom - r.top, 0);
    }
}

TEST_F(ChartViewTest, DisplayModesShowAndHideThePanesAndTheLogo)
{
    // A single channel shows its own pane in every mode listed here, even without the multiple
    // option. With no channels the combined pane shows in mode 0, and with option 1 nothing does.
    // The single state of a zero count is not looked at.
    struct Case {
        short count;
        int option;
        int single, combined;
        bool logoSeen; // shown with an area: only in the free cell of an odd grid
    } cases[] = {
        {1, 0, PANE_SHOWN, PANE_HIDDEN, false}, {1, 1, PANE_SHOWN, PANE_HIDDEN, false},
        {1, 4, PANE_SHOWN, PANE_HIDDEN, false}, {3, 1, PANE_SHOWN, PANE_HIDDEN, true},
        {4, 3, PANE_SHOWN, PANE_HIDDEN, false}, {4, 4, PANE_HIDDEN, PANE_SHOWN, false},
        {0, 1, 0, PANE_HIDDEN, false},          {0, 0, 0, PANE_SHOWN, false},
        {3, 4, PANE_HIDDEN, PANE_SHOWN, false},
    };
    for (const Case& c : cases) {
        CCorvaneView* view = Bare(c.count, c.option, 600, 400);
        for (int k = 0; k < c.count; ++k) {
            EXPECT_EQ(view->Pane(k).nState, c.single) << c.count << "/" << c.option;
            EXPECT_EQ(view->Pane(k).pChart->isVisible(), c.single == PANE_SHOWN) << c.count << "/" << c.option << " " << k;
        }
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).nState, c.combined) << c.count << "/" << c.option;
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).pChart->isVisible(), c.combined == PANE_SHOWN) << c.count << "/" << c.option;
        // The size is checked as well, because a logo that is not hidden may still have an empty
        // rectangle.
        EXPECT_EQ(view->GetLogo()->isVisible() && !view->GetLogo()->size().isEmpty(), c.logoSeen)
            << c.count << "/" << c.option;
        EXPECT_EQ(view->GetDisplayOptionCopy(), c.option);
    }
}

TEST_F(ChartViewTest, DoubleClicksMaximiseAndRestoreAlsoAfterAResize)
{
    CCorvaneView* view = Bare(4, CURVE_DISPLAY_MULTIPLE, 1015, 620);
    // Pane 2 of 4 is the top right cell (510, 5, 1010, 307).
    view->OnLButtonDblClk(0, POINT{600, 100});
    EXPECT_EQ(view->Pane(1).nState, PANE_MAXIMIZED);
    // A maximised pane takes the combined pane's area, the client less 5 on each side.
    EXPECT_EQ(T(view->Pane(1).rcCurrent), std::make_tuple(5, 5, 1010, 615));
    EXPECT_EQ(G(view->Pane(1).pChart), std::make_tuple(5, 5, 1010, 615));
    for (int k : {0, 2, 3}) {
        EXPECT_EQ(view->Pane(k).nState, PANE_HIDDEN);
        EXPECT_FALSE(view->Pane(k).pChart->isVisible());
        // Hidden panes give up their current rectangle but keep their layout cell, which is what
        // the restore goes back to.
        EXPECT_EQ(T(view->Pane(k).rcCurrent), std::make_tuple(0, 0, 0, 0));
    }
    // Pane numbers in HitTestPane are one-based, so 2 means Pane(1).
    EXPECT_EQ(view->HitTestPane(100, 100), 2) << "the hidden pane 1 under the point is not hit";
    EXPECT_TRUE(view->GetLogo()->isHidden());

    // A resize keeps it maximised; the hidden panes take their new cells and stay hidden.
    view->resize(1215, 720);
    // The view lays itself out again on the resize, without a call to LayoutPanes: 1215 - 5 and
    // 720 - 5.
    EXPECT_EQ(G(view->Pane(1).pChart), std::make_tuple(5, 5, 1210, 715));
    EXPECT_EQ(view->Pane(0).nState, PANE_HIDDEN);
    EXPECT_FALSE(view->Pane(0).pChart->isVisible());
    EXPECT_EQ(view->HitTestPane(100, 100), 2);

    // A double click over the old cell of pane 1 still restores the grid.
    view->OnLButtonDblClk(0, POINT{100, 100});
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(view->Pane(k).nState, PANE_SHOWN);
        EXPECT_TRUE(view->Pane(k).pChart->isVisible());
        EXPECT_EQ(T(view->Pane(k).rcCurrent), T(view->Pane(k).rcLayout));
    }
    // The restored cells follow the new size: w = (1215 - 15) / 2 = 600 and h = (720 - 15) / 2 =
    // 352, so the fourth starts at 610, 362.
    EXPECT_EQ(G(view->Pane(3).pChart), std::make_tuple(610, 362, 1210, 714));
    EXPECT_FALSE(view->GetLogo()->isHidden()) << "shown again (empty for four panes)";

    // Through the message a chart posts, in view coordinates.
    SendMessageW(view->GetSafeHwnd(), WM_LBUTTONDBLCLK, 0, Pack(700, 500));
    // The point (700, 500) lies in the fourth cell, which now spans 610 to 1210 and 362 to 714.
    EXPECT_EQ(view->Pane(3).nState, PANE_MAXIMIZED);
}

// The data tip of a maximised pane goes down when the grid is restored, and with any other
// change of the layout; one about to appear does not come up afterwards.
TEST_F(ChartViewTest, TheDataTipIsHiddenAfterARestoreAndALayoutChange)
{
    CCorvaneView* view = Bare(4, CURVE_DISPLAY_MULTIPLE, 1015, 620);
    view->OnLButtonDblClk(0, POINT{600, 100});
    ASSERT_EQ(view->Pane(1).nState, PANE_MAXIMIZED);
    ChartDataTip* tip = view->Pane(1).pChart->DataTip();
    ASSERT_NE(tip, nullptr);
    tip->show(); // up over the maximised pane
    // With a pane maximised, the same double click restores the grid.
    view->OnLButtonDblClk(0, POINT{600, 100});
    ASSERT_EQ(view->Pane(1).nState, PANE_SHOWN);
    EXPECT_FALSE(tip->isVisible()) << "after the restore";

    // Shown again by hand, this time with the plain grid, to check that a resize alone takes it
    // down.
    tip->show();
    view->resize(1115, 660);
    EXPECT_FALSE(tip->isVisible()) << "after a resize of the view";

    tip->MouseAt(QPoint(700, 100)); // the rest before the tip appears has begun
    view->LayoutPanes(1015, 620);
    // Waits 300 ms longer than the tip's own delay, so a timer left running would have brought it
    // up by now.
    QTest::qWait(ChartDataTip::kInitialDelayMs + 300);
    EXPECT_FALSE(tip->isVisible()) << "a pending tip after a layout change";
}

TEST_F(ChartViewTest, ARealDoubleClickOnAPaneReachesTheViewAndOneInAGapDoesNothing)
{
    CCorvaneView* view = Bare(3, CURVE_DISPLAY_MULTIPLE, 1015, 620);
    // The mouse events below go through the real widgets, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // The left column ends at 505 and the right one starts at 510, so x 507 hits neither pane.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(507, 100)); // between panes 1 and 2
    PumpPostedEvents();
    EXPECT_EQ(view->Pane(0).nState, PANE_SHOWN);
    EXPECT_EQ(view->Pane(1).nState, PANE_SHOWN);
    // Sent to the chart at a point of its own, so the pane can only be maximised if the chart
    // passes the click on. That arrives as a posted message, hence the pump.
    QTest::mouseDClick(view->Pane(2).pChart, Qt::LeftButton, {}, QPoint(40, 40));
    PumpPostedEvents();
    EXPECT_EQ(view->Pane(2).nState, PANE_MAXIMIZED);
    EXPECT_EQ(view->Pane(0).nState, PANE_HIDDEN);
}

TEST_F(ChartViewTest, DoubleClicksDoNothingWithOnePaneInSingleModeOrOutsideThePanes)
{
    // In turn: a lone pane, the combined pane on show, a point in the outer margin and a point in
    // the gap between the columns.
    struct Case {
        short count;
        int option;
        POINT at;
    } cases[] = {{1, 1, {100, 100}}, {4, 4, {100, 100}}, {4, 1, {2, 2}}, {4, 1, {507, 100}}};
    for (const Case& c : cases) {
        CCorvaneView* view = Bare(c.count, c.option, 1015, 620);
        std::vector<int> before;
        // Nine slots are the eight single panes and the combined one; -1 stands for a slot without
        // a chart.
        for (int k = 0; k < 9; ++k)
            before.push_back(view->Pane(k).pChart ? view->Pane(k).nState : -1);
        view->OnLButtonDblClk(0, c.at);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(view->Pane(k).pChart ? view->Pane(k).nState : -1, before[static_cast<size_t>(k)]);
    }
    CCorvaneView* view = Bare(4, 1, 1015, 620);
    // Pane numbers start at 1, so with four panes 0, 5, 9 and -1 are all out of range and must
    // leave the grid alone.
    for (short n : {0, 5, 9, -1}) {
        view->MaximizePane(n);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(view->Pane(k).nState, PANE_SHOWN) << n;
    }
}

TEST_F(ChartViewTest, MouseActionsAreRelayedToTheOtherVisibleSinglePanesOnly)
{
    CCorvaneView* view = Bare(4, CURVE_DISPLAY_MULTIPLE, 1015, 620);
    std::vector<std::tuple<int, UINT, WPARAM, LPARAM>> got;
    // Every slot gets handlers, the sender and the combined pane included, so a message relayed to
    // the wrong pane is noticed and not just missed.
    for (int k = 0; k < 9; ++k)
        if (CXCurve* chart = view->Pane(k).pChart)
            for (UINT m : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP})
                chart->Messages().setHandler(m, [&got, k, m](WPARAM w, LPARAM l) {
                    got.emplace_back(k, m, w, l);
                    return LRESULT(0);
                });
    // A relay message names its sender by window handle in WPARAM, which is how the view knows
    // which pane to leave out.
    const WPARAM sender = reinterpret_cast<WPARAM>(view->Pane(1).pChart->GetSafeHwnd());
    struct Case {
        UINT relay, plain;
    } cases[] = {{WM_XCURVE_MOUSEMOVE, WM_MOUSEMOVE},
                 {WM_XCURVE_LBUTTONDOWN, WM_LBUTTONDOWN},
                 {WM_XCURVE_LBUTTONUP, WM_LBUTTONUP},
                 {WM_XCURVE_RBUTTONUP, WM_RBUTTONUP}};
    for (const Case& c : cases) {
        got.clear();
        SendMessageW(view->GetSafeHwnd(), c.relay, sender, Pack(120, 80));
        PumpPostedEvents();
        using E = std::tuple<int, UINT, WPARAM, LPARAM>;
        // The receivers get the plain mouse message at the same point, in pane order. WPARAM is
        // 0x20 in place of the sender's handle.
        EXPECT_EQ(got, (std::vector<E>{{0, c.plain, 0x20, Pack(120, 80)}, {2, c.plain, 0x20, Pack(120, 80)},
                                       {3, c.plain, 0x20, Pack(120, 80)}}))
            << "never the sender, never the combined pane";
    }
    // Hidden panes get nothing; in single display mode nothing is relayed.
    view->MaximizePane(2);
    // Numbers are one-based, so only Pane(1) stays visible.
    view->HideOtherPanes(2);
    got.clear();
    // No sender is named, so no pane is left out on that account, and only visibility decides who
    // gets the message.
    SendMessageW(view->GetSafeHwnd(), WM_XCURVE_MOUSEMOVE, 0, Pack(120, 80));
    PumpPostedEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::get<0>(got[0]), 1);
    // Back to the grid first, so that the empty result below comes from the display mode and not
    // from panes still hidden.
    view->RestorePanes();
    view->SetDisplayMode(CURVE_DISPLAY_DATA_TIPS);
    got.clear();
    SendMessageW(view->GetSafeHwnd(), WM_XCURVE_MOUSEMOVE, 0, Pack(120, 80));
    PumpPostedEvents();
    EXPECT_TRUE(got.empty());
}

TEST_F(ChartViewTest, ZoomRectanglesAreRepeatedOnlyWithSynchronisedMouse)
{
    // The same rectangle is sent twice, to a view without the synchronised mouse and to one with
    // it.
    for (int option : {CURVE_DISPLAY_MULTIPLE, CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE}) {
        CCorvaneView* view = Open(3, option);
        ASSERT_NE(view, nullptr);
        SendMessageW(view->GetSafeHwnd(), WM_SET_ZOOM_MODE, 1, 0);
        std::vector<DATE> before;
        for (int k = 0; k < 3; ++k)
            before.push_back(view->Pane(k).pChart->GetVisibleBegin().m_dt);
        const ChartLayout& l = view->Pane(0).pChart->GetLayout();
        // The rectangle covers the middle third of the plot, so a zoom must move the visible begin
        // well to the right.
        const int x1 = l.nPlotLeft + (l.nPlotRight - l.nPlotLeft) / 3;
        const int x2 = l.nPlotLeft + 2 * (l.nPlotRight - l.nPlotLeft) / 3;
        const int y1 = l.nPlotTop + 5, y2 = l.nPlotBottom - 5;
        // The two corners travel packed in WPARAM and LPARAM. No sender is named, so with
        // synchronisation all three panes zoom, the one whose layout was measured included.
        SendMessageW(view->GetSafeHwnd(), WM_XCURVE_ZOOM, static_cast<WPARAM>(Pack(x1, y1)), Pack(x2, y2));
        PumpPostedEvents();
        for (int k = 0; k < 3; ++k) {
            const bool zoomed = view->Pane(k).pChart->GetVisibleBegin().m_dt > before[static_cast<size_t>(k)];
            EXPECT_EQ(zoomed, option != CURVE_DISPLAY_MULTIPLE) << "option " << option << " pane " << k;
        }
        // The combined pane stays at its full range in both passes.
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).pChart->GetVisibleBegin(),
                  view->Pane(CCorvaneView::COMBINED).pChart->GetFullBegin());
    }
}

TEST_F(ChartViewTest, TheBarsModesSetTheMouseModeOfEveryPane)
{
    CCorvaneView* view = Bare(3, CURVE_DISPLAY_MULTIPLE, 800, 500);
    // WPARAM switches on the mode the message is named after. If it is 0, LPARAM tells whether the
    // other mode is on, and with both 0 the mouse has no mode.
    struct Case {
        UINT message;
        WPARAM w;
        LPARAM l;
        int mode;
    } cases[] = {
        {WM_SET_ZOOM_MODE, 1, 0, CURVE_MOUSE_ZOOM}, {WM_SET_ZOOM_MODE, 0, 1, CURVE_MOUSE_DRAG},
        {WM_SET_ZOOM_MODE, 0, 0, CURVE_MOUSE_NONE}, {WM_SET_DRAG_MODE, 1, 0, CURVE_MOUSE_DRAG},
        {WM_SET_DRAG_MODE, 0, 1, CURVE_MOUSE_ZOOM}, {WM_SET_DRAG_MODE, 0, 0, CURVE_MOUSE_NONE},
    };
    for (const Case& c : cases) {
        PostMessageW(view->GetSafeHwnd(), c.message, c.w, c.l);
        PumpPostedEvents();
        // The hidden combined pane is checked too, so that it has the right mode when it comes on
        // show.
        for (int k : {0, 1, 2, CCorvaneView::COMBINED})
            EXPECT_EQ(view->Pane(k).pChart->GetMouseMode(), c.mode) << c.message << " " << c.w << c.l << " pane " << k;
    }
}

TEST_F(ChartViewTest, ADateRangeGoesToThePanesOnShow)
{
    SYSTEMTIME begin{}, end{};
    // Both ends lie within the recorded hour, and the begin has a minute the full range does not
    // start with.
    COleDateTime(2024, 5, 1, 10, 10, 0).GetAsSystemTime(begin);
    COleDateTime(2024, 5, 1, 10, 30, 0).GetAsSystemTime(end);
    // The range goes by what is on show: a lone channel shows its single pane even without the
    // multiple option, so there the combined pane stays as it was.
    struct Case {
        int channels, option;
        bool singles, combined;
    } cases[] = {{3, CURVE_DISPLAY_MULTIPLE, true, false}, {3, CURVE_DISPLAY_DATA_TIPS, false, true},
                 {1, CURVE_DISPLAY_DATA_TIPS, true, false}};
    for (const Case& c : cases) {
        CCorvaneView* view = Open(c.channels, c.option);
        ASSERT_NE(view, nullptr);
        // The message carries pointers to the two local times. It is sent, not posted, so they are
        // still alive when the view reads them.
        SendMessageW(view->GetSafeHwnd(), WM_SET_TIME_RANGE, reinterpret_cast<WPARAM>(&begin),
                     reinterpret_cast<LPARAM>(&end));
        // Minute 10 appears only if the range was applied, so panes that are not on show must fail
        // the comparison.
        for (int k = 0; k < c.channels; ++k)
            EXPECT_EQ(view->Pane(k).pChart->GetVisibleBegin().GetMinute() == 10, c.singles) << c.option << " " << k;
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).pChart->GetVisibleBegin().GetMinute() == 10, c.combined);
        view->SetTimeRange(nullptr, &end); // nothing
        view->SetTimeRange(&begin, nullptr);
    }
}

TEST_F(ChartViewTest, EachRecordedChannelLandsOnItsPaneAndOnTheCombinedPane)
{
    CCorvaneView* view = Open(3, CURVE_DISPLAY_MULTIPLE);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetPaneCount(), 3);
    CXCurve* combined = view->Pane(CCorvaneView::COMBINED).pChart;
    ASSERT_EQ(combined->GetSerieCount(), 3);
    for (int k = 0; k < 3; ++k) {
        CXCurve* pane = view->Pane(k).pChart;
        ASSERT_EQ(pane->GetSerieCount(), 1);
        // The panes have fixed child ids from 32 on; after the eight single slots come 40 for the
        // combined pane and 41 for the logo.
        EXPECT_EQ(pane->objectName(), QString::number(32 + k));
        // Series are numbered from 1: a single pane has only number 1, and the combined pane holds
        // channel k + 1 under that number.
        const CXCurveDataSerie* s = pane->GetSerie(1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->byChannel, k + 1);
        EXPECT_EQ(s->nCount, 60u);
        EXPECT_FALSE(s->strName.IsEmpty()) << "the quantity's name";
        // The pointers are compared, not the values: both charts must read one shared array.
        EXPECT_EQ(combined->GetSerie(k + 1)->pValues, s->pValues) << "the document's own array";
        EXPECT_TRUE(pane->isVisible());
        EXPECT_GT(pane->width(), 400);
    }
    EXPECT_EQ(combined->objectName(), QStringLiteral("40"));
    EXPECT_EQ(view->GetLogo()->objectName(), QStringLiteral("41"));
    EXPECT_FALSE(view->GetLogo()->isHidden());
    // Three panes leave the bottom right cell free; its height is (620 - 15) / 2 = 302, from 312
    // to 614.
    EXPECT_EQ(G(view->GetLogo()), std::make_tuple(510, 312, 1010, 614));
}

TEST_F(ChartViewTest, ADocumentWithoutDescriptionHasNoSinglePanes)
{
    for (int option : {0, CURVE_DISPLAY_MULTIPLE}) {
        CCorvaneView* view = Open(0, option, 600, 400, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDeviceInfo(), nullptr);
        EXPECT_EQ(view->GetPaneCount(), 0);
        // The combined pane exists even without channels, and code that reaches for it may count
        // on that.
        ASSERT_NE(view->Pane(CCorvaneView::COMBINED).pChart, nullptr);
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).pChart->GetSerieCount(), 0);
        // With the multiple option and no single panes, no chart is on show at all.
        EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).pChart->isVisible(), option == 0);
        // Nothing is checked from here on; the double click, a range of zero length and a repaint
        // only have to get through without a description or series.
        view->OnLButtonDblClk(0, POINT{100, 100});
        SYSTEMTIME t{};
        COleDateTime(2024, 5, 1, 10, 0, 0).GetAsSystemTime(t);
        view->SetTimeRange(&t, &t);
        view->repaint();
    }
}

TEST_F(ChartViewTest, PrintCommandsAndChartOptionsAreAlwaysEnabled)
{
    CCorvaneView* view = Bare(2, 1, 400, 300);
    // A bare view is enough, since the commands must be enabled without a document too. Each id
    // gets a fresh CCmdUI, so no state carries over from the one before.
    for (UINT id : {ID_CHART_OPTIONS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP}) {
        CCmdUI ui(id);
        EXPECT_TRUE(view->OnUpdateCmdMsg(&ui));
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
}
