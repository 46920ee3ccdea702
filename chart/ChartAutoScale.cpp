/*
 * Turns the statistics of the chart's series into one value range. AutoScaleRange takes one of two
 * paths, by whether there is one series or more, and only the single-series path reads the
 * preferences. The result then goes through Sanitised, so the helpers may return flat or inverted
 * pairs.
 */
#include "chart/ChartAutoScale.h"

#include <cmath>

namespace {

constexpr double kTol = 0.0001;

bool Near(double a, double b) { return std::fabs(a - b) < kTol; }

YRange SeveralSeries(const std::vector<CXCurveDataSerie>& series)
{
    YRange r{series[0].fMax, series[0].fMin};
    for (const CXCurveDataSerie& s : series) {
        if (s.fMax > r.top || Near(s.fMax, r.top))
            r.top = s.fMax;
        if (s.fMin < r.bottom || Near(s.fMin, r.bottom))
            r.bottom = s.fMin;
    }
    // Flat curves have no spread to take a margin from, so the range widens to the series' fHigh
    // and fLow, without a margin.
    if (Near(r.top, r.bottom)) {
        for (const CXCurveDataSerie& s : series) {
            if (s.fHigh > r.top)
                r.top = s.fHigh;
            if (s.fLow < r.bottom)
                r.bottom = s.fLow;
        }
        return r;
    }
    const float margin = (r.top - r.bottom) * 0.03f;
    r.top += margin;
    r.bottom -= margin;
    return r;
}

YRange OneSeries(const CXCurveDataSerie& s, const _XCurvePrefer_& p)
{
    if (p.CoordinateAuto == 0)
        return {p.YAxisUp, p.YAxisLow};
    if (p.CoordinateCriterion != 0)
        return {s.fHigh, s.fLow};
    // Half of fMax either way: a flat 10 gives 15 to 5. A flat 0 gives 0 to 0, which Sanitised
    // replaces.
    if (Near(s.fMax, s.fMin))
        return {s.fMax + s.fMax * 0.5f, s.fMin - s.fMax * 0.5f};
    const float margin = (s.fMax - s.fMin) * 0.03f;
    return {s.fMax + margin, s.fMin - margin};
}

bool Usable(double top, double bottom)
{
    return std::isfinite(top) && std::isfinite(bottom) && top - bottom >= kTol;
}

// A sane range in place of a zero, inverted or non-finite one.
YRange Sanitised(const YRange& r, const std::vector<CXCurveDataSerie>& series)
{
    if (Usable(r.top, r.bottom))
        return r;
    for (const CXCurveDataSerie& s : series) {
        if (Usable(s.fHigh, s.fLow))
            return {s.fHigh, s.fLow};
    }
    const float v = std::isfinite(r.top) ? r.top : (std::isfinite(r.bottom) ? r.bottom : 0.0f);
    // The half-width grows with the value: 200 gives 201 to 199, 5000 gives 5005 to 4995.
    const float d = std::fmax(1.0f, std::fabs(v) * 0.001f);
    return {v + d, v - d};
}

} // namespace

bool AutoScaleRange(const std::vector<CXCurveDataSerie>& series, const _XCurvePrefer_& prefer,
                    YRange* out)
{
    if (series.empty())
        return false;
    const YRange r = series.size() >= 2 ? SeveralSeries(series) : OneSeries(series[0], prefer);
    *out = Sanitised(r, series);
    return true;
}
