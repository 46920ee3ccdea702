// Tracing dense runs column by column: the records of a pixel column that are all valid and
// inside the value axis reach the sink as the few points a thinning sink keeps of them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/ChartColumns.h"
#include "chart/ChartEnvelope.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"
#include "chart/ChartTracer.h"

namespace {

// A column summarised by fewer records is traced record by record.
constexpr UINT kMinSummary = 4;

class ColumnTracer {
public:
    ColumnTracer(const TraceSource& src, const TraceRun& run, const TraceGeometry& g, TraceSink& sink)
        : m_src(src), m_run(run), m_g(g), m_sink(sink), m_env(*src.envelope),
          m_begin(SecondKey(g.begin)), m_end(SecondKey(g.end))
    {
    }

    // The pixel column the trace gives record k of the window: records in the window's
    // first and last second lie on the plot's edges.
    int X(UINT k) const
    {
        const COleDateTime& t = m_src.times[m_run.timeFirst + k];
        const int64_t key = SecondKey(t);
        if (key == m_begin)
            return m_g.layout.nPlotLeft;
        if (key == m_end)
            return m_g.layout.nPlotRight;
        return ToPixel(m_g.TimeToX(COleDateTime::ToLinear(t.m_dt)));
    }

    int Y(float v) const { return ToPixel(m_g.ValueToY(v)); }
    float Value(UINT k) const { return m_src.values[m_run.valueFirst + k]; }

    // Columns are searched on x held at the plot's right edge: a record just before the
    // window's last second may map past the edge (the span counts in whole seconds) and
    // the records of the last second lie on it, so the last column takes them all.
    UINT ColumnEndOf(UINT i, UINT end, UINT stride) const
    {
        const int right = m_g.layout.nPlotRight;
        return ColumnEnd(i, end, stride, [this, right](UINT k) { return std::min(X(k), right); });
    }

    // Every record of i..j-1 valid and in the inside row of the value axis.
    bool Simple(UINT i, UINT j) const
    {
        const ValueEnvelope::Extremes e = m_env.Query(m_run.valueFirst + i, m_run.valueFirst + j);
        return ValidInsideAxis(*m_src.serie, e.min, e.max, m_g);
    }

    // Records a..j-1 of column x, all simple, after record a - 1 was traced: their line
    // points and markers as a thinning sink keeps them. False (nothing handed over) when
    // the line does not end at record a - 1, so it would start again within the column.
    bool Summarise(UINT a, UINT j, int x)
    {
        if (m_src.drawLine && !m_sink.LineEndsAt(x, Y(Value(a - 1))))
            return false;
        const UINT vf = m_run.valueFirst;
        const ValueEnvelope::Extremes e = m_env.Query(vf + a, vf + j);
        const int top = Y(e.max), bottom = Y(e.min);
        UINT lo = a, hi = a; // the first records on the top and on the bottom row
        if (top != bottom) {
            lo = m_env.FirstWhere(vf + a, vf + j, true, [&](float v) { return Y(v) <= top; }) - vf;
            hi = m_env.FirstWhere(vf + a, vf + j, false, [&](float v) { return Y(v) >= bottom; }) - vf;
        }
        POINT pts[4];
        pts[0] = POINT{x, Y(Value(a))};
        pts[1] = POINT{x, lo < hi ? top : bottom};
        pts[2] = POINT{x, lo < hi ? bottom : top};
        pts[3] = POINT{x, Y(Value(j - 1))};
        if (m_src.drawMarker)
            Markers(a, j, x, top, bottom, pts);
        if (m_src.drawLine) {
            POINT prev{x, Y(Value(a - 1))};
            for (const POINT& p : pts) {
                m_sink.Line(prev.x, prev.y, p.x, p.y);
                prev = p;
            }
        }
        return true;
    }

private:
    // On paper the column's markers follow its entry, extremes and exit; on screen every
    // row a record reaches gets one.
    void Markers(UINT a, UINT j, int x, int top, int bottom, const POINT* pts)
    {
        if (m_g.print) {
            for (int k = 0; k < 4; ++k)
                m_sink.Marker(pts[k].x, pts[k].y);
            return;
        }
        if (bottom - top <= 1) {
            const int span[2] = {top, bottom};
            m_sink.MarkerRows(x, span, 1);
            return;
        }
        m_rows.assign(static_cast<size_t>(bottom - top + 1), 0);
        // ValueToY without its guards: the values here are valid and inside the axis, so
        // their rows lie between top and bottom and truncating gives what ToPixel gives.
        const double yMin = m_g.yMin, span = std::isfinite(m_g.ySpan) && m_g.ySpan != 0.0 ? m_g.ySpan : 1.0;
        const double scale = m_g.layout.nPlotTop - m_g.layout.nPlotBottom, base = m_g.layout.nPlotBottom;
        const float* v = m_src.values + m_run.valueFirst;
        unsigned char* rows = m_rows.data();
        for (UINT k = a; k < j; ++k)
            rows[static_cast<int>((static_cast<double>(v[k]) - yMin) / span * scale + base) - top] = 1;
        m_spans.clear();
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (!m_rows[r])
                continue;
            const int y = top + static_cast<int>(r);
            if (!m_spans.empty() && m_spans.back() == y - 1)
                m_spans.back() = y;
            else {
                m_spans.push_back(y);
                m_spans.push_back(y);
            }
        }
        m_sink.MarkerRows(x, m_spans.data(), static_cast<int>(m_spans.size() / 2));
    }

    const TraceSource& m_src;
    const TraceRun& m_run;
    const TraceGeometry& m_g;
    TraceSink& m_sink;
    const ValueEnvelope& m_env;
    int64_t m_begin;
    int64_t m_end;
    std::vector<unsigned char> m_rows;
    std::vector<int> m_spans;
};

} // namespace

UINT TraceRunColumns(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                     TraceSink& sink)
{
    if (run.count == 0)
        return 0;
    if (!src.sorted || !src.ascending || !src.envelope ||
        src.envelope->Count() < run.valueFirst + run.count) {
        TraceRunFast(src, run, g, sink);
        return 0;
    }
    const int64_t b = SecondKey(g.begin), e = SecondKey(g.end);
    const UINT k0 = LowerBoundKey(src.times, run.timeFirst, run.count, b) - run.timeFirst;
    const UINT k1 = LowerBoundKey(src.times, run.timeFirst, run.count, e + 1) - run.timeFirst;
    sink.SetDense(DenseWindow(k1 - k0, g.layout));
    if (!DenseWindow(k1 - k0, g.layout) || !sink.TakesColumns()) {
        TraceRunFast(src, run, g, sink);
        return 0;
    }
    UINT summarised = 0;
    TraceChain chain(src, run, g, sink);
    ColumnTracer columns(src, run, g, sink);
    const UINT width = static_cast<UINT>(std::max(g.layout.nPlotWidth, 1));
    const UINT stride = std::max(1u, (k1 - k0) / width / 2);
    for (UINT i = k0; i < k1;) {
        const UINT j = columns.ColumnEndOf(i, k1, stride);
        const bool summarise = i != k0 && j != k1 && j - i > kMinSummary && columns.Simple(i, j);
        chain.StepRecord(i);
        if (summarise && columns.Summarise(i + 1, j, columns.X(i))) {
            chain.SkipTo(j - 1);
            ++summarised;
        } else {
            for (UINT k = i + 1; k < j; ++k)
                chain.StepRecord(k);
        }
        i = j;
    }
    if (k1 < run.count)
        chain.StepRecord(k1);
    sink.Flush();
    return summarised;
}
