/*
 * Sorts points into a 5 by 5 grid of regions around the visible window and computes where a line
 * meets one of the window's edges. A point's code combines a time column with a value row, and two
 * codes can be packed into one integer. The codes tell which edges a segment may cross; CrossEdge
 * then solves for the point by intersecting the two lines in window-scaled coordinates.
 */
#include "chart/ChartRegions.h"

#include <cmath>

#include "chart/ChartTime.h"

namespace {

constexpr double kParallel = 0.00001;
constexpr double kValueTol = 0.0001;
constexpr double kEdgeTol = 0.0001;

int ColumnOf(int64_t t, int64_t begin, int64_t end)
{
    if (t < begin)
        return 1;
    if (t == begin)
        return 2;
    if (t < end)
        return 3;
    if (t == end)
        return 4;
    return 5;
}

// Row offset 0, 5, 10, 15 or 20; -1 when no row condition holds.
int RowOf(float value, float highF, float lowF)
{
    // The order of the tests decides the values near a limit. For limits 0 and 10, 10.00005 gives
    // 0, 9.99995 gives 5, 0.00005 gives 10 and -0.00005 gives 15. NaN fails every test and gives
    // -1.
    const double v = value, high = highF, low = lowF;
    if (v > high)
        return 0;
    if (high - kValueTol < v && v < high + kValueTol)
        return 5;
    if (low < v && v < high)
        return 10;
    if (low - kValueTol < v && v < low + kValueTol)
        return 15;
    if (v < low)
        return 20;
    return -1;
}

// A window span usable as a scale; 1 when the span is degenerate.
double ScaleOf(double span)
{
    return (std::isfinite(span) && span > 0.0) ? span : 1.0;
}

} // namespace

bool InsideRow(float value, float high, float low)
{
    return RowOf(value, high, low) == 10;
}

int IntersectSegments(const double a[4], const double b[4], double out[2])
{
    // Each line is written as a*x + b*y + c = 0, and the crossing follows from Cramer's rule with
    // d as the determinant.
    const double a1 = a[3] - a[1], b1 = a[0] - a[2], c1 = a[2] * a[1] - a[0] * a[3];
    const double a2 = b[3] - b[1], b2 = b[0] - b[2], c2 = b[2] * b[1] - b[0] * b[3];
    const double d = a1 * b2 - a2 * b1;
    if (std::fabs(d) < kParallel) {
        if (std::fabs((a1 + b1) * c2 - (a2 + b2) * c1) < kParallel)
            return 1;
        return 2;
    }
    out[0] = (b1 * c2 - b2 * c1) / d;
    out[1] = (a2 * c1 - a1 * c2) / d;
    return 0;
}

int RegionCode(int64_t timeKey, float value, float high, float low, int64_t beginKey,
               int64_t endKey)
{
    const int row = RowOf(value, high, low);
    if (row < 0)
        return 0;
    // A time strictly inside the window (3) with a value in the inside row (10) gives 13.
    return ColumnOf(timeKey, beginKey, endKey) + row;
}

int GetPointStat(const COleDateTime* time1, const float* value1, const COleDateTime* time2,
                 const float* value2, const float* high, const float* low,
                 const COleDateTime* begin, const COleDateTime* end)
{
    const int64_t b = SecondKey(*begin), e = SecondKey(*end);
    const int c1 = RegionCode(SecondKey(*time1), *value1, *high, *low, b, e);
    const int c2 = RegionCode(SecondKey(*time2), *value2, *high, *low, b, e);
    return (c1 & 0xFF) | ((c2 & 0xFF) << 16);
}

int CrossEdge(ChartEdge edge, const ChartWindow& w, double time1, float value1, double time2,
              float value2, double out[2])
{
    // Without scaling, short windows would look parallel to the fixed limit: a value step of 0.05
    // against the top edge of a 10-second window (0.000116 day) gives a determinant near 0.000006,
    // below 0.00001.
    const double sx = ScaleOf(w.xMax - w.xMin);
    const double sy = ScaleOf(static_cast<double>(w.yMax) - w.yMin);
    const double seg[4] = {(time1 - w.xMin) / sx, (value1 - w.yMin) / sy,
                           (time2 - w.xMin) / sx, (value2 - w.yMin) / sy};
    const double right = (w.xMax - w.xMin) / sx;
    const double top = (static_cast<double>(w.yMax) - w.yMin) / sy;
    double e[4] = {0.0, top, right, top};
    switch (edge) {
    case ChartEdge::Top: break;
    case ChartEdge::Left: e[0] = 0.0; e[1] = 0.0; e[2] = 0.0; e[3] = top; break;
    case ChartEdge::Right: e[0] = right; e[1] = 0.0; e[2] = right; e[3] = top; break;
    case ChartEdge::Bottom: e[0] = 0.0; e[1] = 0.0; e[2] = right; e[3] = 0.0; break;
    }
    double p[2];
    if (IntersectSegments(seg, e, p) != 0)
        return 0;
    out[0] = w.xMin + p[0] * sx;
    out[1] = w.yMin + p[1] * sy;
    // Only the coordinate along the edge needs a check. The lines have no ends here, so the caller
    // must choose an edge that the segment's region codes allow.
    if (edge == ChartEdge::Top || edge == ChartEdge::Bottom)
        return (w.xMin - kEdgeTol < out[0] && out[0] < w.xMax + kEdgeTol) ? 1 : 0;
    return (w.yMin - kEdgeTol < out[1] && out[1] < w.yMax + kEdgeTol) ? 1 : 0;
}
