/*
 * Computes the maximum, minimum and average of a series, over all its records or over a time
 * window, and offers the order check and binary search that time lookups build on. Both statistics
 * feed values within the series' limits to one accumulator, whose flags tell which results were
 * set. The whole-series pass also fills the window fields, so a window calculation has to come
 * after it to last.
 */
#include "chart/ChartSeries.h"

#include <cmath>

#include "chart/ChartTime.h"

namespace {

constexpr double kTol = 0.0001;

bool AtLeast(double v, double extreme) { return v >= extreme || std::fabs(v - extreme) < kTol; }
bool AtMost(double v, double extreme) { return v <= extreme || std::fabs(v - extreme) < kTol; }

struct StatAccumulator {
    float max = 0.0f;
    float min = 0.0f;
    double sum = 0.0; // double: a float sum drifts over long series
    UINT n = 0;
    BYTE flags = 0;

    void Add(float v)
    {
        if (AtLeast(v, max)) {
            max = v;
            flags |= STAT_MAX;
        }
        if (AtMost(v, min)) {
            min = v;
            flags |= STAT_MIN;
        }
        sum += v;
        ++n;
        flags |= STAT_AVG;
    }
    float Average() const { return n ? static_cast<float>(sum / n) : 0.0f; }
};

} // namespace

bool IsValidValue(const CXCurveDataSerie& s, float v)
{
    // The limits are widened by the tolerance; NaN fails both comparisons and counts as invalid.
    const double d = v;
    return d >= static_cast<double>(s.fLow) - kTol && d <= static_cast<double>(s.fHigh) + kTol;
}

bool TimesSorted(const COleDateTime* times, UINT count)
{
    int64_t last = INT64_MIN;
    for (UINT i = 0; i < count; ++i) {
        const int64_t k = SecondKey(times[i]);
        // The invalid key equals the starting value of last, so without its own test an invalid
        // first time would pass.
        if (k == kInvalidSecondKey || k < last)
            return false;
        last = k;
    }
    return true;
}

UINT LowerBoundKey(const COleDateTime* times, UINT first, UINT count, int64_t key)
{
    UINT lo = first, hi = first + count;
    while (lo < hi) {
        // Halving the distance avoids the overflow that lo + hi could cause.
        const UINT mid = lo + (hi - lo) / 2;
        if (SecondKey(times[mid]) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void CalcWholeStats(CXCurveDataSerie& s)
{
    // Changed values are counted again only after bStatValid has been cleared.
    if (s.bStatValid)
        return;
    StatAccumulator acc;
    // Both seeds lie outside the limits, so the first valid value replaces them: limits 0 and 100
    // give -1 and 101. A series without valid values keeps the seeds, with flags 0.
    acc.max = s.fLow - 1;
    acc.min = s.fHigh + 1;
    for (UINT i = 0; i < s.nCount; ++i) {
        if (IsValidValue(s, s.pValues[i]))
            acc.Add(s.pValues[i]);
    }
    s.fMax = acc.max;
    s.fMin = acc.min;
    s.fAvg = acc.Average();
    s.byStatFlags = acc.flags;
    s.fWinMax = s.fMax;
    s.fWinMin = s.fMin;
    s.fWinAvg = s.fAvg;
    s.byWinFlags = s.byStatFlags;
    s.bStatValid = TRUE;
}

void CalcWindowStats(CXCurveDataSerie& s, const COleDateTime& begin, const COleDateTime& end,
                     bool sorted)
{
    const int64_t b = SecondKey(begin), e = SecondKey(end);
    StatAccumulator acc;
    bool first = true;
    const UINT start = sorted ? LowerBoundKey(s.pTimes, 0, s.nCount, b) : 0;
    for (UINT i = start; i < s.nCount; ++i) {
        const int64_t k = SecondKey(s.pTimes[i]);
        if (k < b)
            continue;
        if (k > e)
            break;
        const float v = s.pValues[i];
        if (!IsValidValue(s, v))
            continue;
        // Seeding from the first valid value leaves 0 and clear flags for a window that has none.
        if (first) {
            acc.max = acc.min = v;
            first = false;
        }
        acc.Add(v);
    }
    s.fWinMax = acc.max;
    s.fWinMin = acc.min;
    s.fWinAvg = acc.Average();
    s.byWinFlags = acc.flags;
    s.dtWinBegin = begin;
    s.dtWinEnd = end;
}
