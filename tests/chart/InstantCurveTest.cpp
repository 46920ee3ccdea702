// The live chart: its ring, the start from a logger's channels, samples and their validity,
// statistics, layout, the mouse, and what its paint puts into the back buffer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>

#include <cmath>
#include <limits>

#include "ChartFixture.h"
#include "chart/CInstantCurve.h"
#include "device/DeviceInfo.h"
#include "platform/FakeClock.h"
#include "platform/WindowHandle.h"

namespace {

TEST(CQueueTest, PushRefusesWhenFullAndElementsCountFromTheOldest)
{
    CQueue<int, 4> q;
    // Positions count from 1, and a position without an element gives a null pointer, not a stale
    // slot.
    EXPECT_EQ(q.Element(1), nullptr);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(q.Push(i * 10));
    EXPECT_FALSE(q.Push(99));
    EXPECT_EQ(q.GetCount(), 4);
    EXPECT_EQ(*q.Element(4), 40); // the refused push changed nothing
    // Dropping 10 and 20 leaves 30 and 40. With 50 and 60 pushed behind them, position 1 is 30 and
    // position 4 is 60.
    q.DropOldest();
    q.DropOldest();
    EXPECT_TRUE(q.Push(50));
    EXPECT_TRUE(q.Push(60)); // the tail wraps over the freed slots
    const struct {
        int k;
        int value; // -1: none
    } cases[] = {{0, -1}, {1, 30}, {2, 40}, {3, 50}, {4, 60}, {5, -1}, {-1, -1}};
    for (const auto& c : cases) {
        const int* e = q.Element(c.k);
        if (c.value < 0) {
            EXPECT_EQ(e, nullptr) << c.k;
        } else {
            // The pointer is tested before it is read, so a missing element fails the test instead
            // of crashing it.
            ASSERT_TRUE(e && *e == c.value) << c.k;
        }
    }
}

TEST(CQueueTest, PushNewestKeepsTheNewest400)
{
    CQueue<int, INSTANT_RING> q;
    for (int i = 0; i < 1000; ++i)
        q.PushNewest(i);
    // Of the values 0 to 999 the last 400 remain, so the oldest is 1000 - 400 = 600. The literals
    // hold only while INSTANT_RING is 400.
    EXPECT_EQ(q.GetCount(), 400);
    EXPECT_EQ(*q.Element(1), 600);
    EXPECT_EQ(*q.Element(400), 999);
    q.Empty();
    EXPECT_EQ(q.GetCount(), 0);
    EXPECT_EQ(q.Element(1), nullptr);
}

// A logger with `present` channels; the listed ones are recorded.
CDeviceInfo MakeLogger(int present, std::initializer_list<int> recorded, float low = -40, float high = 85)
{
    CDeviceInfo info;
    info.m_bChannelCount = static_cast<BYTE>(present);
    for (int c = 0; c < present; ++c) {
        ChannelInfo& ch = info.m_Channels[c];
        ch.bChannel = static_cast<BYTE>(c + 1);
        ch.bFormat = 0x11;
        ch.fRangeLow = low;
        ch.fRangeHigh = high;
    }
    // The list holds channel numbers from 1, so c - 1 is the array slot. Keep them within 1 to
    // present: 0 would index before the array, and a number listed twice would be counted twice.
    for (int c : recorded) {
        info.m_Channels[c - 1].nRecord = 1;
        ++info.m_bRecordChannelCount;
    }
    return info;
}

class InstantCurveTest : public ChartTestBase {
protected:
    void SetUp() override
    {
        ChartTestBase::SetUp();
        // The time labels checked after Start() are reckoned back from this fixed 10:00:00.
        m_clock.setLocalTime(2026, 12, 31, 10, 0, 0);
        m_chart = std::make_unique<CInstantCurve>();
        m_chart->Create(WS_CHILD | WS_VISIBLE, Parent(), RECT{0, 0, 0, 0}, 33);
        // Qt delivers the resize event of a hidden widget only when it is shown. The layout for
        // 840 by 480 is therefore certain only after show() and the run of the event loop below.
        m_chart->resize(840, 480);
        Parent()->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The chart was created as a child of Parent(), so it is deleted before the base class
        // takes its own things down.
        m_chart.reset();
        ChartTestBase::TearDown();
    }
    void Sample(std::initializer_list<float> values)
    {
        const std::vector<float> v(values);
        m_chart->AddSample(static_cast<BYTE>(v.size()), v.data());
    }
    QImage Render()
    {
        m_chart->ReloadTitle(TRUE);
        QImage image;
        m_chart->RenderTo(&image);
        return image;
    }
    // Whether a pixel of the colour lies in column x within 2 pixels of y.
    static bool HasColour(const QImage& image, int x, int y, QRgb colour)
    {
        // The two pixels either way absorb line width and rounding, and the mask ignores alpha.
        // Only y is kept inside the image; the caller must pass a valid x.
        for (int dy = -2; dy <= 2; ++dy)
            if (y + dy >= 0 && y + dy < image.height() && (image.pixel(x, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        return false;
    }
    // Pixel rows grow downwards, so the factor top minus bottom is negative and larger values lie
    // higher. With the plot from row 40 to row 400 and a range of -40 to 85, the value 20 gives
    // 400 + 60 / 125 * (40 - 400) = 227.2, so row 227.
    int ValueY(double v) const
    {
        const ChartLayout& l = m_chart->GetLayout();
        return static_cast<int>(l.nPlotBottom + (v - m_chart->GetYMin()) / m_chart->GetYSpan() *
                                                    (l.nPlotTop - l.nPlotBottom));
    }

    FakeClock m_clock;
    std::unique_ptr<CInstantCurve> m_chart;
};

TEST_F(InstantCurveTest, StartTakesTheRecordedChannelsInOrderWithAnEmptyPlot)
{
    const CDeviceInfo info = MakeLogger(4, {1, 3, 4});
    m_chart->Start(&info);
    ASSERT_EQ(m_chart->GetChannelCount(), 3);
    EXPECT_TRUE(m_chart->IsRunning());
    const char16_t* names[] = {u"通道1", u"通道3", u"通道4"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(CString(m_chart->Channel(k).szName), CString(names[k]));
        ASSERT_NE(m_chart->LegendBox(k), nullptr);
        // Box ids follow the position among the recorded channels, not the channel number: channel
        // 3 has id 4145.
        EXPECT_EQ(m_chart->LegendBox(k)->objectName(), QString::number(4144 + k));
        // Start() fills each ring with 400 invalid points. The newest sample is thus always
        // element 400, and the curve grows in from the right edge.
        EXPECT_EQ(m_chart->Channel(k).ring.GetCount(), 400);
        EXPECT_FALSE(m_chart->Channel(k).ring.Element(400)->valid);
        EXPECT_EQ(m_chart->CursorValueText(k), CString(u"*"));
        EXPECT_EQ(m_chart->StatisticText(k, 0), CString(u" 最大: *"));
        // With no valid point the average reads 0.0, while the maximum and the minimum show a
        // star.
        EXPECT_EQ(m_chart->StatisticText(k, 1), CString(u" 平均: 0.0"));
        EXPECT_EQ(m_chart->StatisticText(k, 2), CString(u" 最小: *"));
    }
    EXPECT_EQ(m_chart->LegendBox(3), nullptr);
    // Labels of ring elements 1, 40, 80, ..., 400: 400 s to 1 s before the start.
    EXPECT_EQ(m_chart->TimeLabel(0), CString(u"09:53:20"));
    // Element e lies 401 - e seconds before the start. Tick 5 is element 40, so 361 seconds before
    // 10:00:00.
    EXPECT_EQ(m_chart->TimeLabel(5), CString(u"09:53:59"));
    EXPECT_EQ(m_chart->TimeLabel(50), CString(u"09:59:59"));
    EXPECT_EQ(m_chart->TimeLabel(3), CString()); // minor ticks carry no label

    // Values are matched to the recorded channels in order, so the third one belongs to channel 4.
    Sample({5.0f, 21.5f, 101.25f});
    EXPECT_FLOAT_EQ(m_chart->Channel(0).ring.Element(400)->value, 5.0f);
    EXPECT_FLOAT_EQ(m_chart->Channel(1).ring.Element(400)->value, 21.5f);
    EXPECT_FALSE(m_chart->Channel(2).ring.Element(400)->valid); // above 85
}

TEST_F(InstantCurveTest, ValidityKeepsATenThousandthOfTolerance)
{
    const CDeviceInfo info = MakeLogger(1, {1}, 0.0f, 100.0f);
    m_chart->Start(&info);
    const struct {
        double value;
        bool valid;
    } cases[] = {{100.00005, true}, {100.0002, false}, {-0.00005, true}, {-0.0002, false},
                 {50.0, true},      {std::nan(""), false}, {std::numeric_limits<double>::infinity(), false}};
    // Each value is tried twice, by asking IsInRange() and by adding it as a sample, since both
    // must apply the same limits. NaN and infinity count as invalid.
    for (const auto& c : cases) {
        EXPECT_EQ(m_chart->IsInRange(1, static_cast<float>(c.value)) != FALSE, c.valid) << c.value;
        Sample({static_cast<float>(c.value)});
        EXPECT_EQ(m_chart->Channel(0).ring.Element(400)->valid != FALSE, c.valid) << c.value;
    }
    // The channel argument counts from 1. Neither 0 nor 9 names a channel of this logger, and the
    // answer is FALSE even for a value that would fit.
    EXPECT_FALSE(m_chart->IsInRange(0, 50.0f));
    EXPECT_FALSE(m_chart->IsInRange(9, 50.0f));
}

TEST_F(InstantCurveTest, StatisticsCoverTheValidPointsOnly)
{
    const CDeviceInfo info = MakeLogger(2, {1, 2}, -40.0f, 85.0f);
    m_chart->Start(&info);
    Sample({-12.5f, 20.0f});
    Sample({-7.5f, 500.0f}); // channel 2 out of range
    Sample({-10.0f}); // channel 2 missing
    const InstantChannel& a = m_chart->Channel(0);
    EXPECT_FLOAT_EQ(a.fMax, -7.5f); // all negative: the true maximum
    EXPECT_FLOAT_EQ(a.fMin, -12.5f);
    // (-12.5 - 7.5 - 10) / 3 = -10. The invalid points from Start() must not enter the count, or
    // the average would be pulled towards zero.
    EXPECT_DOUBLE_EQ(a.dAvg, -10.0);
    const InstantChannel& b = m_chart->Channel(1);
    EXPECT_FLOAT_EQ(b.fMax, 20.0f);
    EXPECT_FLOAT_EQ(b.fMin, 20.0f);
    EXPECT_FALSE(b.ring.Element(400)->valid);
    EXPECT_EQ(m_chart->StatisticText(0, 0), CString(u" 最大: -7.5"));
    // More values than channels: the extra ones are ignored.
    Sample({1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_FLOAT_EQ(b.ring.Element(400)->value, 2.0f);
    // A failed poll: every channel gets an invalid point.
    m_chart->AddSample(0, nullptr);
    // A failed poll still moves each ring on by one point, so the same element number keeps
    // meaning the same moment in every channel.
    EXPECT_FALSE(a.ring.Element(400)->valid);
    EXPECT_FALSE(b.ring.Element(400)->valid);
}

TEST_F(InstantCurveTest, After400SamplesTheOldestLabelIsTheFirstSample)
{
    const CDeviceInfo info = MakeLogger(1, {1});
    m_chart->Start(&info);
    // The clock is set before each sample, as the point takes its time from it. The 400th sample
    // pushes out the last point left from Start(); with i = 399 its time is 11:06:39.
    for (int i = 0; i < 400; ++i) {
        m_clock.setLocalTime(2026, 12, 31, 11, i / 60, i % 60);
        Sample({1.0f});
    }
    EXPECT_EQ(m_chart->TimeLabel(0), CString(u"11:00:00"));
    EXPECT_EQ(m_chart->TimeLabel(50), CString(u"11:06:39"));
    m_chart->Stop();
    EXPECT_EQ(m_chart->TimeLabel(0), CString()); // no time labels once stopped
    EXPECT_EQ(m_chart->Channel(0).ring.GetCount(), 400); // the curves stay
}

TEST_F(InstantCurveTest, RangeComesFromEveryPresentChannelAndIsNeverEmpty)
{
    CDeviceInfo info = MakeLogger(3, {2});
    info.m_Channels[0].fRangeLow = 0;
    info.m_Channels[0].fRangeHigh = 100;
    info.m_Channels[2].fRangeHigh = 200; // not recorded, still counts
    m_chart->Start(&info);
    EXPECT_DOUBLE_EQ(m_chart->GetYMin(), -40.0);
    EXPECT_DOUBLE_EQ(m_chart->GetYMax(), 200.0);
    // A high limit not above the low one becomes low + 1, so 10 and 2 give 10 to 11. A low limit
    // that is not finite gives 0 to 1. The span is then 1 and can be divided by.
    const struct {
        float low, high;
        double min, max;
    } cases[] = {{5, 5, 5, 6}, {10, 2, 10, 11}, {std::numeric_limits<float>::quiet_NaN(), 5, 0, 1},
                 {std::numeric_limits<float>::infinity(), 5, 0, 1}};
    for (const auto& c : cases) {
        const CDeviceInfo degenerate = MakeLogger(1, {1}, c.low, c.high);
        m_chart->Start(&degenerate);
        EXPECT_DOUBLE_EQ(m_chart->GetYMin(), c.min) << c.low;
        EXPECT_DOUBLE_EQ(m_chart->GetYMax(), c.max) << c.low;
        EXPECT_DOUBLE_EQ(m_chart->GetYSpan(), 1.0) << c.low;
        Sample({5.0f});
        Render(); // no NaN reaches the drawing
    }
}

TEST_F(InstantCurveTest, StartWithoutDeviceInformationChangesNothing)
{
    m_chart->Start(nullptr);
    EXPECT_FALSE(m_chart->IsRunning());
    EXPECT_EQ(m_chart->GetChannelCount(), 0);
    const CDeviceInfo info = MakeLogger(2, {1, 2});
    m_chart->Start(&info);
    m_chart->Stop();
    // The second null start meets a stopped chart that still holds two channels, and these must
    // survive it.
    m_chart->Start(nullptr);
    EXPECT_FALSE(m_chart->IsRunning());
    EXPECT_EQ(m_chart->GetChannelCount(), 2);
}

TEST_F(InstantCurveTest, SmallSizesKeepTheLayout)
{
    const ChartLayout before = m_chart->GetLayout();
    // For 840 by 480 the integer divisions give left 60, right 750, top 40 and bottom 400.
    EXPECT_EQ(before.nPlotLeft, 840 / 14);
    EXPECT_EQ(before.nPlotRight, 840 - (3 * (840 / 14)) / 2);
    EXPECT_EQ(before.nPlotTop, 480 / 12);
    EXPECT_EQ(before.nPlotBottom, 480 - 480 / 6);
    // Each size is too small in one direction only, which is enough to keep the previous layout. A
    // width of exactly 200 still counts as too small.
    const QSize sizes[] = {{180, 300}, {600, 100}, {200, 500}};
    for (const QSize& s : sizes) {
        m_chart->resize(s);
        QApplication::processEvents();
        EXPECT_EQ(m_chart->GetLayout().nPlotRight, before.nPlotRight) << s.width();
        EXPECT_EQ(m_chart->GetLayout().nPlotBottom, before.nPlotBottom) << s.width();
    }
    m_chart->resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(m_chart->GetLayout().nPlotLeft, 50);
}

TEST_F(InstantCurveTest, TheNewestSampleIsDrawnAtTheRightEdgeInTheChannelColour)
{
    const CDeviceInfo info = MakeLogger(2, {1, 2});
    _XCurvePrefer_ blue = PlainPrefer();
    blue.LineColor = RGB(0, 0, 255);
    SetPrefer(1, blue);
    m_chart->Start(&info);
    const ChartLayout& l = m_chart->GetLayout();
    QImage image = Render();
    // The invalid points from Start() must leave no trace. Two pixels at either side are left out,
    // and every seventh column is looked at.
    for (int x = l.nPlotLeft + 2; x < l.nPlotRight - 2; x += 7)
        EXPECT_FALSE(HasColour(image, x, ValueY(20.0), qRgb(255, 0, 0))) << x; // nothing drawn yet
    // 400 points share 690 pixels, about 1.7 each, so five samples draw a line some 7 pixels long.
    // The column 3 pixels inside the right edge falls on it.
    for (int i = 0; i < 5; ++i)
        Sample({20.0f, 60.0f});
    image = Render();
    EXPECT_TRUE(HasColour(image, l.nPlotRight - 3, ValueY(20.0), qRgb(255, 0, 0)));
    EXPECT_TRUE(HasColour(image, l.nPlotRight - 3, ValueY(60.0), qRgb(0, 0, 255)));
    EXPECT_FALSE(HasColour(image, l.nPlotLeft + l.nPlotWidth / 2, ValueY(20.0), qRgb(255, 0, 0)));

    // The second box hides the second curve; the first stays.
    QCheckBox* box = m_chart->LegendBox(1);
    // A real click is used so that the box's connection to the chart is tested along with the
    // flag.
    box->click();
    EXPECT_FALSE(m_chart->Channel(1).bShown);
    image = Render();
    EXPECT_TRUE(HasColour(image, l.nPlotRight - 3, ValueY(20.0), qRgb(255, 0, 0)));
    EXPECT_FALSE(HasColour(image, l.nPlotRight - 3, ValueY(60.0), qRgb(0, 0, 255)));

    // After Stop the curves stay.
    m_chart->Stop();
    image = Render();
    EXPECT_TRUE(HasColour(image, l.nPlotRight - 3, ValueY(20.0), qRgb(255, 0, 0)));
}

TEST_F(InstantCurveTest, MouseMovesTheCrossHairAndTheCursorIndex)
{
    const CDeviceInfo info = MakeLogger(1, {1});
    m_chart->Start(&info);
    Sample({12.3f});
    const ChartLayout& l = m_chart->GetLayout();
    const struct {
        int x, y;
        int index; // 0: the point is outside, nothing changes
    } cases[] = {{l.nPlotRight, l.nPlotTop + 10, 400}, {l.nPlotLeft, l.nPlotBottom, 1},
                 {l.nPlotLeft + l.nPlotWidth / 2, l.nPlotTop + 5, 200}, {l.nPlotLeft - 1, l.nPlotTop + 5, 0},
                 {l.nPlotLeft + 5, l.nPlotBottom, 0}};
    for (const auto& c : cases) {
        // The index is read before each move because a refused point must leave the last accepted
        // one standing: the rows marked 0 still expect the 200 of the third row.
        const int before = m_chart->GetCursorIndex();
        m_chart->OnMouseMove(0, POINT{c.x, c.y});
        EXPECT_EQ(m_chart->GetCursorIndex(), c.index ? c.index : before) << c.x << "," << c.y;
        if (c.index) {
            EXPECT_EQ(m_chart->GetCrossHair().x, c.x);
        }
    }
    // The table ended with the cursor in the middle, over an invalid point. It goes back to the
    // right edge, where the only sample is.
    m_chart->OnMouseMove(0, POINT{l.nPlotRight, l.nPlotTop + 10});
    EXPECT_EQ(m_chart->CursorValueText(0), CString(u"12.3"));
}

TEST(InstantCurvePlainTest, APlotOfNoSizeTakesNoMouse)
{
    // Locals are destroyed in reverse order, so the chart declared after its parent goes first.
    CWnd parent;
    CInstantCurve chart;
    chart.Create(WS_CHILD | WS_VISIBLE, &parent, RECT{0, 0, 0, 0}, 33);
    // Left and right edge coincide here, so turning x into an index would divide by a width of
    // zero. The move must be ignored, and the index stays at its initial 1.
    chart.OnMouseMove(0, POINT{0, 0});
    EXPECT_EQ(chart.GetCursorIndex(), 1);
    EXPECT_EQ(chart.GetCrossHair().x, 0);
}

TEST(InstantCurvePlainTest, DoubleClickGoesToTheParentInItsCoordinates)
{
    CWnd parent;
    parent.resize(600, 400);
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    parent.Messages().setHandler(WM_LBUTTONDBLCLK, [&](WPARAM w, LPARAM l) {
        seen.emplace_back(w, l);
        return LRESULT(0);
    });
    CInstantCurve chart;
    chart.Create(WS_CHILD | WS_VISIBLE, &parent, RECT{20, 30, 520, 330}, 33);
    chart.OnLButtonDblClk(MK_LBUTTON, POINT{100, 50});
    // The event loop runs before the count, so that a posted message is seen as well as a sent
    // one.
    QApplication::processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, MK_LBUTTON);
    // The chart's origin is added and y goes into the high word: x = 20 + 100 = 120, y = 30 + 50 =
    // 80.
    EXPECT_EQ(seen[0].second, (80 << 16) | 120);
}

TEST(InstantCurvePlainTest, AxisNumbersDropTrailingZerosBelowOne)
{
    // Below 1 in size, trailing zeros go and a bare point with them: 0.5 at two decimals gives
    // 0.5, and 1e-12 at one decimal rounds to 0.0 and gives 0. From 1 up they stay, as in 85.0.
    const struct {
        int decimals;
        double value;
        const char16_t* text;
    } cases[] = {{1, 85.0, u"85.0"}, {1, 0.5, u"0.5"}, {2, 0.5, u"0.5"}, {3, 0.0, u"0"}, {4, 0.25, u"0.25"},
                 {0, 12.6, u"13"},   {0, 0.0, u"0"},   {9, 0.1, u"0.1"}, {2, -0.5, u"-0.5"}, {1, 1e-12, u"0"},
                 {2, 0.0, u"0"},     {1, -12.5, u"-12.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(CInstantCurve::FormatAxisValue(c.decimals, c.value), CString(c.text)) << c.value;
}

} // namespace
