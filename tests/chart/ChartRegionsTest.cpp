// Region codes, line intersections and edge crossings of the history chart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/ChartRegions.h"
#include "chart/ChartTime.h"

namespace {

// Checks the geometry that clips a curve to the visible window of times and values. GetPointStat
// places both ends of a segment relative to the window, IntersectSegments finds where two lines
// meet, and CrossEdge tells whether and where a segment meets one edge inside the window. Times
// are counted in days, so the tests build offsets from this constant and multiply by 86400 to
// compare in seconds.
constexpr double kSecond = 1.0 / 86400.0;

COleDateTime At(int h, int m, int s) { return COleDateTime(2024, 5, 1, h, m, s); }

// Each line is given as x1, y1, x2, y2. Result 0 means they meet, 1 that they coincide and 2 that
// they are parallel; x and y are compared only for 0.
struct IntersectCase {
    double a[4];
    double b[4];
    int result;
    double x, y;
};

TEST(IntersectSegments, CrossingParallelAndCoincident)
{
    // The third case has two pieces of the same line that do not touch, and it still counts as
    // coincident. The fourth meets exactly at an end point, which counts as a crossing.
    const IntersectCase cases[] = {
        {{0, 0, 2, 2}, {0, 2, 2, 0}, 0, 1.0, 1.0},
        {{0, 0, 1, 0}, {0, 1, 1, 1}, 2, 0, 0},
        {{0, 0, 1, 0}, {2, 0, 3, 0}, 1, 0, 0},
        {{0, 0, 4, 2}, {0, 2, 4, 2}, 0, 4.0, 2.0},
    };
    for (const IntersectCase& c : cases) {
        // Marker values that no case produces, so any write to out shows up.
        double out[2] = {-99.0, -99.0};
        EXPECT_EQ(IntersectSegments(c.a, c.b, out), c.result);
        if (c.result == 0) {
            EXPECT_NEAR(out[0], c.x, 1e-12);
            EXPECT_NEAR(out[1], c.y, 1e-12);
        } else {
            EXPECT_EQ(out[0], -99.0) << "out must stay untouched for parallel lines";
        }
    }
}

struct RegionCase {
    COleDateTime t;
    float v;
    int code;
};

TEST(GetPointStat, RegionCodesAroundTheWindow)
{
    const COleDateTime begin = At(10, 0, 0), end = At(11, 0, 0);
    const float high = 50.0f, low = 10.0f;
    COleDateTime fracBegin = begin;
    fracBegin.m_dt += 0.4 * kSecond; // still the begin second
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The codes number a grid of five by five, row by row from 1. Columns are before, at begin,
    // inside, at end and after; rows are above, on high, between, on low and below. A point at
    // begin and on high is row 2, column 2: 5 + 2 = 7. Slightly under low, 9.99995 still counts as
    // on it, while 50.00005 is already above high. NaN gets 0, outside the grid.
    const RegionCase cases[] = {
        {begin, 50.0f, 7},
        {begin, 50.00005f, 2},
        {At(10, 30, 0), 10.00005f, 13},
        {At(10, 30, 0), 9.99995f, 18},
        {At(9, 0, 0), 60.0f, 1},
        {At(12, 0, 0), 0.0f, 25},
        {end, 30.0f, 14},
        {At(12, 0, 0), 30.0f, 15},
        {fracBegin, 30.0f, 12},
        {At(10, 30, 0), 0.0f, 23},
        {At(10, 30, 0), nan, 0},
    };
    for (const RegionCase& c : cases) {
        // The same point is passed as both ends, so the low and the high half must carry the same
        // code.
        const int packed = GetPointStat(&c.t, &c.v, &c.t, &c.v, &high, &low, &begin, &end);
        EXPECT_EQ(packed & 0xFF, c.code) << c.t.m_dt << " " << c.v;
        EXPECT_EQ(packed >> 16, c.code);
    }
}

TEST(GetPointStat, PacksBothCodes)
{
    const COleDateTime begin = At(10, 0, 0), end = At(11, 0, 0);
    const COleDateTime inside = At(10, 30, 0), before = At(9, 0, 0);
    const float high = 50.0f, low = 10.0f, v1 = 30.0f, v2 = 70.0f;
    // The first point's code sits in the low 16 bits and the second's above them: 13 for inside, 1
    // for before and above.
    EXPECT_EQ(GetPointStat(&inside, &v1, &before, &v2, &high, &low, &begin, &end), 1 * 65536 + 13);
}

TEST(GetPointStat, InvalidTimesComeBeforeTheWindow)
{
    const COleDateTime begin = At(10, 0, 0), end = At(11, 0, 0);
    COleDateTime bad = At(10, 30, 0);
    bad.SetStatus(COleDateTime::invalid);
    const float high = 50.0f, low = 10.0f, v = 30.0f;
    // With a valid status this time would give 13; the invalid one moves it to the first column,
    // 11.
    EXPECT_EQ(GetPointStat(&bad, &v, &bad, &v, &high, &low, &begin, &end) & 0xFF, 11);
}

ChartWindow Window(double beginDays, double endDays, float low, float high)
{
    ChartWindow w;
    w.xMin = beginDays;
    w.xMax = endDays;
    w.yMin = low;
    w.yMax = high;
    return w;
}

TEST(CrossEdge, TopEdge)
{
    const double t0 = At(10, 0, 0).m_dt;
    const ChartWindow w = Window(t0, t0 + 3600 * kSecond, 0.0f, 100.0f);
    double out[2];
    // Parallel to the top edge: never crosses it.
    EXPECT_EQ(CrossEdge(ChartEdge::Top, w, t0, 100.0f, t0 + 60 * kSecond, 100.0f, out), 0);
    // Inside to above: the crossing at the interpolated time.
    ASSERT_EQ(CrossEdge(ChartEdge::Top, w, t0, 50.0f, t0 + 100 * kSecond, 150.0f, out), 1);
    EXPECT_NEAR((out[0] - t0) * 86400.0, 50.0, 1e-6);
    EXPECT_NEAR(out[1], 100.0, 1e-9);
}

TEST(CrossEdge, AfterAZoomTheRightEdgeTakesOver)
{
    const double t0 = At(10, 0, 0).m_dt;
    const ChartWindow w = Window(t0, t0 + 60 * kSecond, 0.0f, 100.0f);
    double out[2];
    // From inside to above and after the window; the top line is met 5 minutes past the end.
    const double t1 = t0 + 30 * kSecond, t2 = t0 + 630 * kSecond;
    // The value reaches 100 only 330 seconds after t0 while the window ends at 60, so the top edge
    // refuses it.
    EXPECT_EQ(CrossEdge(ChartEdge::Top, w, t1, 50.0f, t2, 150.0f, out), 0);
    ASSERT_EQ(CrossEdge(ChartEdge::Right, w, t1, 50.0f, t2, 150.0f, out), 1);
    EXPECT_NEAR(out[0], w.xMax, 1e-12);
    // The right edge is met 30 seconds into a segment of 600, which gives 50 + 5 = 55.
    EXPECT_NEAR(out[1], 50.0 + 100.0 * 30.0 / 600.0, 1e-6);
}

TEST(CrossEdge, OneSecondRecordsWithASmallValueSpan)
{
    // The unscaled determinant (span 0.5 x 1 s in days) is far below the parallel tolerance.
    const double t0 = At(10, 0, 0).m_dt;
    const ChartWindow w = Window(t0, t0 + 30 * kSecond, 7.0f, 7.5f);
    double out[2];
    // The ends lie half a second on either side of the right edge, so the crossing is at the mean
    // of the two values, 7.2.
    const double t1 = t0 + 29.5 * kSecond, t2 = t0 + 30.5 * kSecond;
    ASSERT_EQ(CrossEdge(ChartEdge::Right, w, t1, 7.1f, t2, 7.3f, out), 1);
    EXPECT_NEAR(out[1], (7.1f + 7.3f) / 2.0, 1e-5);
}

TEST(CrossEdge, LeftAndBottomEdges)
{
    const double t0 = At(10, 0, 0).m_dt;
    const ChartWindow w = Window(t0, t0 + 100 * kSecond, 0.0f, 10.0f);
    double out[2];
    ASSERT_EQ(CrossEdge(ChartEdge::Left, w, t0 - 10 * kSecond, 2.0f, t0 + 10 * kSecond, 4.0f, out), 1);
    EXPECT_NEAR(out[1], 3.0, 1e-6);
    ASSERT_EQ(CrossEdge(ChartEdge::Bottom, w, t0 + 10 * kSecond, 5.0f, t0 + 20 * kSecond, -5.0f, out), 1);
    // From 5 to -5 in ten seconds, the zero line is met halfway, 15 seconds after t0.
    EXPECT_NEAR((out[0] - t0) * 86400.0, 15.0, 1e-5);
    // A crossing of the bottom line far before the window is refused.
    EXPECT_EQ(CrossEdge(ChartEdge::Bottom, w, t0 - 1.0, 5.0f, t0 - 0.5, -5.0f, out), 0);
}

TEST(SecondKeys, RoundToTheNearestSecond)
{
    COleDateTime a = At(10, 0, 0), b = At(10, 0, 0);
    a.m_dt += 0.2 * kSecond;
    b.m_dt += 0.4 * kSecond;
    EXPECT_EQ(CompareSeconds(a, b), 0);
    // b is now 0.6 seconds past the full second and rounds to the next one, while a stays at 0.2,
    // so a comes first.
    b.m_dt += 0.2 * kSecond; // .6 rounds up
    EXPECT_EQ(CompareSeconds(a, b), -1);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // An invalid time sorts before a valid one.
    EXPECT_EQ(CompareSeconds(bad, a), -1);
    // Before 1899-12-30 the fraction counts forward: -1.25 is 06:00 of 1899-12-29.
    EXPECT_EQ(SecondKeyOfDays(-1.25), SecondKeyOfDays(-1.0) + 6 * 3600);
}

} // namespace
