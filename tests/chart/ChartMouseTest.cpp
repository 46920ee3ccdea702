// Data input, zoom, drag, restore, relays to the chart view, legend boxes and the data tip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>

#include <cmath>

#include "ChartFixture.h"
#include "chart/ChartDataTip.h"
#include "platform/CWndT.h"

namespace {

class ChartMouse : public ChartTestBase {
protected:
    // Messages the chart posted to its parent, once the queue has run.
    struct Posted {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    void Record(std::initializer_list<UINT> messages)
    {
        for (UINT m : messages)
            Parent()->Messages().setHandler(m, [this, m](WPARAM w, LPARAM l) {
                m_posted.push_back({m, w, l});
                return LRESULT(0);
            });
    }
    std::vector<Posted> Drain()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        std::vector<Posted> out;
        out.swap(m_posted);
        return out;
    }
    static double Seconds(const COleDateTime& a, const COleDateTime& b) { return (b.m_dt - a.m_dt) * 86400.0; }

    void Band(CXCurve* c, POINT from, POINT to)
    {
        c->OnLButtonDown(MK_LBUTTON, from);
        c->OnMouseMove(MK_LBUTTON, to);
        c->OnLButtonUp(0, to);
    }

    std::vector<Posted> m_posted;
};

// 485 x 480 gives a plot 400 pixels wide: (34, 40) to (434, 400).
constexpr int kL = 34, kT = 40;

TEST_F(ChartMouse, SetSerieRejectsAndReplaces)
{
    ChartRecords r({{10, 20, 30}}, 60);
    CXCurve* c = MakeChart(r);
    EXPECT_EQ(c->SetSerie(r.times.data(), r.values[0].data(), 3, 9, 1, CString(u"x"), 100, 0, 0), nullptr);
    EXPECT_EQ(c->SetSerie(r.times.data(), r.values[0].data(), 3, 1, 0, CString(u"x"), 100, 0, 0), nullptr);
    EXPECT_EQ(c->SetSerie(r.times.data(), r.values[0].data(), 0, 1, 1, CString(u"x"), 100, 0, 0), nullptr);
    EXPECT_EQ(c->SetSerie(nullptr, r.values[0].data(), 3, 1, 1, CString(u"x"), 100, 0, 0), nullptr);
    EXPECT_EQ(c->SetSerie(r.times.data(), r.values[0].data(), 3, 3, 1, CString(u"x"), 100, 0, 0), nullptr);
    EXPECT_FLOAT_EQ(c->GetSerie(1)->fMax, 30.0f);
    // Replacing series 1 keeps one legend box and recomputes the statistics.
    std::vector<float> other{5, 6, 7};
    ASSERT_NE(c->SetSerie(r.times.data(), other.data(), 3, 1, 1, CString(u"y"), 100, 0, 0), nullptr);
    EXPECT_EQ(c->GetSerieCount(), 1);
    EXPECT_FLOAT_EQ(c->GetSerie(1)->fMax, 7.0f);
    EXPECT_EQ(c->findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(c->LegendBox(0)->objectName(), "4144");
}

TEST_F(ChartMouse, WindowsUnderASecondAreRefused)
{
    ChartRecords one({{25}}, 60);
    CXCurve* c = MakeChart(one);
    // A single record: the range is widened so that the window lasts at least a second.
    EXPECT_GE(c->GetSpanSeconds(), 1u);
    ChartRecords r({{10, 20, 30}}, 60);
    c = MakeChart(r);
    const COleDateTime b = c->GetVisibleBegin();
    EXPECT_FALSE(c->SetVisibleRange(r.At(30), r.At(30.4)));
    EXPECT_FALSE(c->SetVisibleRange(r.At(60), r.At(30)));
    EXPECT_EQ(c->GetVisibleBegin().m_dt, b.m_dt);
    EXPECT_TRUE(c->SetVisibleRange(r.At(30), r.At(31)));
    EXPECT_EQ(c->GetSpanSeconds(), 1u);
    QImage img = Render(c); // no division by a zero span anywhere
    EXPECT_FALSE(img.isNull());
}

TEST_F(ChartMouse, ZoomTable)
{
    // One day of hourly records, values 0 .. 100 (axis 103 .. -3).
    std::vector<float> v;
    for (int i = 0; i <= 24; ++i)
        v.push_back(static_cast<float>(i * 100 / 24));
    ChartRecords r({v}, 3600);
    CXCurve* c = MakeChart(r, 485, 480);
    ASSERT_EQ(c->GetLayout().nPlotWidth, 400);
    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    const COleDateTime b0 = c->GetVisibleBegin();
    const float top0 = c->GetVisibleTop();
    Band(c, POINT{kL + 10, kT + 10}, POINT{kL + 110, kT + 60});
    EXPECT_NEAR(Seconds(b0, c->GetVisibleBegin()), 86400.0 * 10 / 400, 0.01);
    EXPECT_NEAR(Seconds(c->GetVisibleBegin(), c->GetVisibleEnd()), 86400.0 * 100 / 400, 0.01);
    EXPECT_NEAR(c->GetVisibleTop(), top0 - 10.0 / 360 * 106, 1e-3);
    EXPECT_FALSE(c->IsButtonDown());

    // A band pressed left of the plot: clamped in time, applied once, also when it comes back.
    c->OnRButtonUp(0, POINT{kL + 50, kT + 50});
    EXPECT_EQ(c->GetVisibleBegin().m_dt, b0.m_dt);
    Band(c, POINT{kL - 20, kT + 10}, POINT{kL + 110, kT + 60});
    const COleDateTime b1 = c->GetVisibleBegin(), e1 = c->GetVisibleEnd();
    EXPECT_NEAR(Seconds(b0, b1), 0.0, 0.01);
    EXPECT_NEAR(Seconds(b1, e1), 86400.0 * 110 / 400, 0.01);
    POINT tl{kL - 20, kT + 10}, br{kL + 110, kT + 60};
    c->SyncZoomRect(&tl, &br);
    EXPECT_EQ(c->GetVisibleBegin().m_dt, b1.m_dt);
    EXPECT_EQ(c->GetVisibleEnd().m_dt, e1.m_dt);

    // A one-pixel band changes nothing and leaves no button held.
    Band(c, POINT{kL + 50, kT + 50}, POINT{kL + 50, kT + 90});
    EXPECT_EQ(c->GetVisibleBegin().m_dt, b1.m_dt);
    EXPECT_FALSE(c->IsButtonDown());

    // Right click restores the whole time and value range; after a pure Y zoom it does nothing.
    c->OnRButtonUp(0, POINT{kL + 50, kT + 50});
    EXPECT_EQ(c->GetVisibleEnd().m_dt, c->GetFullEnd().m_dt);
    EXPECT_FLOAT_EQ(c->GetVisibleTop(), top0);
}

TEST_F(ChartMouse, SynchronisedPanesZoomOnce)
{
    std::vector<float> v;
    for (int i = 0; i <= 24; ++i)
        v.push_back(static_cast<float>(i * 100 / 24));
    ChartRecords r({v}, 3600);
    CXCurve* a = MakeChart(r, 485, 480);
    CXCurve* b = MakeChart(r, 485, 480);
    a->SetMouseMode(CURVE_MOUSE_ZOOM);
    b->SetMouseMode(CURVE_MOUSE_ZOOM);
    Band(a, POINT{kL - 30, kT + 10}, POINT{kL + 110, kT + 60});
    const RECT zr = a->GetZoomRect();
    POINT tl{zr.left, zr.top}, br{zr.right, zr.bottom};
    // The view passes the rectangle to every pane; the sender already holds it.
    a->SyncZoomRect(&tl, &br);
    b->SyncZoomRect(&tl, &br);
    b->SyncZoomRect(&tl, &br);
    EXPECT_EQ(a->GetVisibleBegin().m_dt, b->GetVisibleBegin().m_dt);
    EXPECT_EQ(a->GetVisibleEnd().m_dt, b->GetVisibleEnd().m_dt);
    EXPECT_FLOAT_EQ(a->GetVisibleTop(), b->GetVisibleTop());
    EXPECT_NEAR(Seconds(a->GetVisibleBegin(), a->GetVisibleEnd()), 86400.0 * 110 / 400, 0.01);
}

TEST_F(ChartMouse, NarrowValueBandsZoomOnlyTheTime)
{
    ChartRecords r({{0.1f, 0.5f, 0.9f}}, 3600);
    CXCurve* c = MakeChart(r, 485, 480);
    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    const float top = c->GetVisibleTop(), bottom = c->GetVisibleBottom();
    Band(c, POINT{kL + 10, kT + 10}, POINT{kL + 110, kT + 300});
    EXPECT_FLOAT_EQ(c->GetVisibleTop(), top);
    EXPECT_FLOAT_EQ(c->GetVisibleBottom(), bottom);
    EXPECT_LT(Seconds(c->GetVisibleBegin(), c->GetVisibleEnd()), 7200 * 0.3);
}

TEST_F(ChartMouse, DragTable)
{
    // Two hours of records each minute, a one-hour window.
    std::vector<float> v(121, 50.0f);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<float>(i % 60);
    struct Case {
        BYTE sensitivity;
        int startSeconds;
        int dx;
        double moved;
    } cases[] = {
        {0, 0, -100, 270}, {1, 0, -100, 540}, {2, 0, -100, 810},
        {0, 3500, -100, 100},   // pinned to the end
        {0, 1800, 100, -270}, {0, 100, 100, -100}, // pinned to the begin
    };
    for (const Case& k : cases) {
        ChartRecords r({v}, 60);
        CXCurve* c = MakeChart(r, 485, 480);
        Store()->SetMouseSensitivity(k.sensitivity);
        c->ApplyPreferences(FALSE);
        ASSERT_TRUE(c->SetVisibleRange(r.At(k.startSeconds), r.At(k.startSeconds + 3600)));
        c->SetMouseMode(CURVE_MOUSE_DRAG);
        const COleDateTime before = c->GetVisibleBegin();
        const float top = c->GetVisibleTop();
        c->OnLButtonDown(MK_LBUTTON, POINT{kL + 200, kT + 100});
        EXPECT_TRUE(c->IsButtonDown());
        c->OnLButtonUp(0, POINT{kL + 200 + k.dx, kT + 100});
        EXPECT_NEAR(Seconds(before, c->GetVisibleBegin()), k.moved, 0.01) << int(k.sensitivity) << " " << k.startSeconds;
        EXPECT_NEAR(Seconds(c->GetVisibleBegin(), c->GetVisibleEnd()), 3600, 0.01);
        EXPECT_FLOAT_EQ(c->GetVisibleTop(), top);
    }
    // Up lowers both bounds.
    ChartRecords r({v}, 60);
    CXCurve* c = MakeChart(r, 485, 480);
    c->SetMouseMode(CURVE_MOUSE_DRAG);
    const float top = c->GetVisibleTop(), bottom = c->GetVisibleBottom();
    c->OnLButtonDown(MK_LBUTTON, POINT{kL + 200, kT + 200});
    c->OnLButtonUp(0, POINT{kL + 200, kT + 20});
    const double shift = 180.0 / 360 * (top - bottom) * 0.3;
    EXPECT_NEAR(c->GetVisibleTop(), top - shift, 1e-3);
    EXPECT_NEAR(c->GetVisibleBottom(), bottom - shift, 1e-3);
}

TEST_F(ChartMouse, RelaysToTheView)
{
    Record({WM_XCURVE_MOUSEMOVE, WM_XCURVE_LBUTTONDOWN, WM_XCURVE_LBUTTONUP, WM_XCURVE_RBUTTONUP,
            WM_XCURVE_ZOOM, WM_LBUTTONDBLCLK});
    ChartRecords r({{10, 20, 30}}, 60);
    CXCurve* c = MakeChart(r);
    c->move(20, 30);
    // Multiple panes without synchronisation: nothing relayed.
    Store()->SetDisplayOption(5);
    c->ApplyPreferences(FALSE);
    c->OnMouseMove(0, POINT{100, 100});
    EXPECT_TRUE(Drain().empty());

    Store()->SetDisplayOption(7);
    c->ApplyPreferences(FALSE);
    c->OnMouseMove(0, POINT{100, 120});
    std::vector<Posted> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_XCURVE_MOUSEMOVE);
    EXPECT_EQ(got[0].w, reinterpret_cast<WPARAM>(c->GetSafeHwnd()));
    EXPECT_EQ(got[0].l, (120 << 16) | 100);

    // A relayed move (flags 0x20) is handled but not relayed again.
    ::PostMessageW(c->GetSafeHwnd(), WM_MOUSEMOVE, MK_XBUTTON1, (200 << 16) | 300);
    EXPECT_TRUE(Drain().empty());
    EXPECT_NE(c->GetCursorIndex(), 0);

    // Zoom mode relays no button down or up, but always the zoom.
    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    Store()->SetDisplayOption(1);
    c->ApplyPreferences(FALSE);
    Band(c, POINT{100, 100}, POINT{200, 150});
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_XCURVE_ZOOM);
    EXPECT_EQ(got[0].w, static_cast<WPARAM>((100 << 16) | 100));
    EXPECT_EQ(got[0].l, (150 << 16) | 200);

    // Drag mode with synchronisation relays down and up; the double click goes in the
    // parent's coordinates.
    Store()->SetDisplayOption(3);
    c->ApplyPreferences(FALSE);
    c->SetMouseMode(CURVE_MOUSE_DRAG);
    c->OnLButtonDown(MK_LBUTTON, POINT{300, 200});
    c->OnLButtonUp(0, POINT{300, 200});
    c->OnLButtonDblClk(MK_LBUTTON, POINT{5, 6});
    got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_XCURVE_LBUTTONDOWN);
    EXPECT_EQ(got[1].message, WM_XCURVE_LBUTTONUP);
    EXPECT_EQ(got[2].message, WM_LBUTTONDBLCLK);
    EXPECT_EQ(got[2].l, (36 << 16) | 25);
}

TEST_F(ChartMouse, ATrackedZoomBandTakesEveryMove)
{
    Record({WM_XCURVE_MOUSEMOVE, WM_XCURVE_ZOOM});
    ChartRecords r({{10, 20, 30, 40, 50, 60}}, 60);
    CXCurve* c = MakeChart(r);
    Store()->SetDisplayOption(7);
    c->ApplyPreferences(FALSE);
    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    c->OnMouseMove(0, POINT{100, 120});
    ASSERT_EQ(Drain().size(), 1u);
    const int before = c->GetCursorIndex();
    ASSERT_NE(before, 0);

    // While the band is tracked neither a move of its own nor a relayed one moves the
    // cursor read-out, and nothing is relayed.
    c->OnLButtonDown(MK_LBUTTON, POINT{100, 100});
    c->OnMouseMove(MK_LBUTTON, POINT{500, 150});
    ::PostMessageW(c->GetSafeHwnd(), WM_MOUSEMOVE, MK_XBUTTON1, (150 << 16) | 550);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(c->GetCursorIndex(), before);

    // The release ends the band: the zoom goes to the view, later moves are relayed again.
    c->OnLButtonUp(0, POINT{500, 150});
    std::vector<Posted> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_XCURVE_ZOOM);
    c->OnMouseMove(0, POINT{300, 120});
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_XCURVE_MOUSEMOVE);
    EXPECT_NE(c->GetCursorIndex(), 0);
}

TEST_F(ChartMouse, LegendBoxHidesTheChannelInEveryPane)
{
    ChartRecords r({{10, 20, 30}, {15, 25, 35}}, 60);
    CXCurve* combined = MakeChart(r);
    CXCurve* own = MakeChart(r, 700, 480, 0);
    ChartRecords single({r.values[1]}, 60);
    CXCurve* pane2 = MakeChart(single);
    pane2->SetSerie(r.times.data(), r.values[1].data(), 3, 1, 2, CString(u"CH2"), 100, -40, 1);
    (void)own;
    Render(pane2);
    const int before = Count(Render(pane2), QRect(51, 41, 570, 355), kRed);
    ASSERT_GT(before, 0);
    combined->LegendBox(1)->click();
    EXPECT_FALSE(GetPrefer(1).visible);
    EXPECT_TRUE(pane2->LegendBox(0)->isChecked()); // its own box keeps its state
    EXPECT_EQ(Count(Render(pane2), QRect(51, 41, 570, 355), kRed), 0);
}

TEST_F(ChartMouse, RestoreWithEveryChannelHiddenKeepsTheGrid)
{
    ChartRecords r({{10, 20, 30, 40}}, 600);
    CXCurve* c = MakeChart(r);
    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    Render(c);
    Band(c, POINT{100, 100}, POINT{300, 300});
    Render(c, false);
    c->LegendBox(0)->click();
    Render(c, false);
    c->OnRButtonUp(0, POINT{200, 200});
    const QImage img = Render(c, false);
    EXPECT_GT(Count(img, QRect(50 + 57, 42, 1, 355), kGrid), 20);
}

TEST_F(ChartMouse, DataTipAndLegendRows)
{
    ChartRecords r({{20, 21, 22, 23, 21.26f, 150}}, 60);
    CXCurve* c = MakeChart(r);
    Render(c);
    // Record 5 under the cursor: x of 240 s in a 300 s window.
    const int x = 50 + static_cast<int>(240.0 / 300 * 575) + 1;
    c->OnMouseMove(0, POINT{x, 200});
    ASSERT_EQ(c->GetCursorIndex(), 5);
    const QString tip = c->DataTipText().toQString();
    const QStringList lines = tip.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": 5"));
    EXPECT_EQ(lines[1], "CH1: 21.3");
    EXPECT_TRUE(lines[2].endsWith("2024-05-01 10:04:00"));
    c->OnMouseMove(0, POINT{624, 200});
    EXPECT_TRUE(c->DataTipText().toQString().contains("\n * "));

    // The tip appears after the rest, wraps at 150 pixels.
    Store()->SetDisplayOption(CURVE_DISPLAY_DATA_TIPS);
    c->ApplyPreferences(FALSE);
    QImage img;
    c->OnMouseMove(0, POINT{x, 200});
    c->RenderTo(&img, true);
    EXPECT_EQ(c->DataTip()->text(), c->DataTipText().toQString());
    EXPECT_FALSE(c->DataTip()->isVisible());
    EXPECT_LE(c->DataTip()->maximumWidth(), 150);
}

TEST_F(ChartMouse, LegendOfEightSeriesUsesASmallerFont)
{
    std::vector<std::vector<float>> channels(8, std::vector<float>{10, 20, 30});
    ChartRecords r(channels, 60);
    CXCurve* c = MakeChart(r);
    Render(c);
    // 9-pixel rows: series k starts at row 5k.
    for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(c->LegendBox(k)->isVisible() || !c->isVisible());
        EXPECT_EQ(c->LegendBox(k)->geometry().top(), 40 + 9 * 5 * k) << k;
    }
    // Seven series at 14-pixel rows: rows up to 24 fit, so series 6 and 7 lose their boxes.
    std::vector<std::vector<float>> seven(7, std::vector<float>{10, 20, 30});
    ChartRecords r7(seven, 60);
    CXCurve* c7 = MakeChart(r7);
    Parent()->show();
    Render(c7);
    EXPECT_TRUE(c7->LegendBox(4)->isVisible());
    EXPECT_FALSE(c7->LegendBox(5)->isVisible());
    EXPECT_FALSE(c7->LegendBox(6)->isVisible());
}

} // namespace
