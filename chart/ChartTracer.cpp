/*
 * Walks runs of records and sends a sink the markers and line pieces that fall in the plot. Each
 * record in turn is the newer point: it is placed in pixels, its region code and the older point's
 * select the edges to clip at, the result is emitted, and it becomes the older point. Its clipped
 * end is where the next piece may start, so records must be stepped in order. TraceRunLiteral
 * visits the whole run, while TraceRunFast uses a TraceChain and, on sorted times, starts at the
 * window and stops after it.
 */
#include "chart/ChartTracer.h"

#include <cmath>

#include "chart/CXCurve.h"
#include "chart/ChartPixels.h"
#include "chart/ChartRegions.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"

namespace {

// Column and Row undo the region code: 13 gives column 3 and row 2, the middle of the window.
int Column(int code) { return (code - 1) % 5 + 1; }
int Row(int code) { return (code - 1) / 5; } // 0 above .. 4 below

bool InPlot(int code)
{
    const int c = Column(code), r = Row(code);
    return code > 0 && c >= 2 && c <= 4 && r >= 1 && r <= 3;
}

ChartWindow WindowOf(const TraceGeometry& g)
{
    ChartWindow w;
    w.xMin = COleDateTime::ToLinear(g.begin.m_dt);
    w.xMax = COleDateTime::ToLinear(g.end.m_dt);
    w.yMin = g.yMin;
    w.yMax = g.yMax;
    return w;
}

// The crossing of older -> newer with an edge, in pixels.
bool Cross(ChartEdge edge, const CurvePoint& o, const CurvePoint& n, const TraceGeometry& g,
           double* x, double* y)
{
    double out[2];
    if (!CrossEdge(edge, WindowOf(g), COleDateTime::ToLinear(o.dtTime.m_dt), o.fValue,
                   COleDateTime::ToLinear(n.dtTime.m_dt), n.fValue, out))
        return false;
    const ChartLayout& l = g.layout;
    // The coordinate fixed by the edge comes from the layout, so a clipped end lies exactly on the
    // plot's border.
    switch (edge) {
    case ChartEdge::Top: *x = g.TimeToX(out[0]); *y = l.nPlotTop; break;
    case ChartEdge::Bottom: *x = g.TimeToX(out[0]); *y = l.nPlotBottom; break;
    case ChartEdge::Right: *x = l.nPlotRight; *y = g.ValueToY(out[1]); break;
    case ChartEdge::Left: *x = l.nPlotLeft; *y = g.ValueToY(out[1]); break;
    }
    return true;
}

bool CrossEither(ChartEdge first, ChartEdge second, const CurvePoint& o, const CurvePoint& n,
                 const TraceGeometry& g, double* x, double* y)
{
    // Cross writes x and y only when it succeeds, so a failed first edge leaves nothing behind for
    // the second.
    return Cross(first, o, n, g, x, y) || Cross(second, o, n, g, x, y);
}

// Where the line ends at the newer point; false when no line can end there.
bool NewerEnd(int code, const CurvePoint& o, CurvePoint& n, const TraceGeometry& g, bool* marker)
{
    *marker = false;
    // The end goes into the newer point's clip fields, from which the next piece starts if this
    // point lies in the plot.
    double* x = &n.xClip;
    double* y = &n.yClip;
    switch (code) {
    case 7: case 8: case 9: case 12: case 13: case 14: case 17: case 18: case 19:
        *marker = true;
        *x = n.x;
        *y = n.y;
        return true;
    case 3: case 4: return Cross(ChartEdge::Top, o, n, g, x, y);
    // Past the end and above the window, the line can leave through the top or the right edge,
    // depending on its slope.
    case 5: return CrossEither(ChartEdge::Top, ChartEdge::Right, o, n, g, x, y);
    case 10: case 15: case 20: return Cross(ChartEdge::Right, o, n, g, x, y);
    case 23: case 24: return Cross(ChartEdge::Bottom, o, n, g, x, y);
    case 25: return CrossEither(ChartEdge::Right, ChartEdge::Bottom, o, n, g, x, y);
    default: return false; // regions before or beside the window start nothing here
    }
}

bool IsBefore(const COleDateTime& t, const TraceGeometry& g) { return CompareSeconds(t, g.begin) < 0; }
bool IsAfter(const COleDateTime& t, const TraceGeometry& g) { return CompareSeconds(t, g.end) > 0; }

CurvePoint MakePoint(const TraceSource& src, UINT ti, UINT vi)
{
    CurvePoint p;
    p.dtTime = src.times[ti];
    p.fValue = src.values[vi];
    // An invalid value breaks the curve: ClipCase draws neither to such a point nor from it.
    p.bValid = IsValidValue(*src.serie, p.fValue) ? TRUE : FALSE;
    return p;
}

int PointCode(const CurvePoint& p, const TraceGeometry& g)
{
    return RegionCode(SecondKey(p.dtTime), p.fValue, g.yMax, g.yMin, SecondKey(g.begin),
                      SecondKey(g.end));
}

// The chain begins at this point: it is its own older point, at its snapped position.
void StartChain(CurvePoint& p, const TraceGeometry& g)
{
    // As its own older point, the first record gets its marker in the normal step, with a line of
    // zero length, if it lies inside the window.
    PlacePoint(p, PointCode(p, g), g);
    p.xClip = p.x;
    p.yClip = p.y;
}

void Emit(const TraceSource& src, const ClipResult& r, const CurvePoint& n, TraceSink& sink)
{
    if (r.marker && src.drawMarker)
        sink.Marker(ToPixel(n.x), ToPixel(n.y));
    if (r.line && src.drawLine)
        sink.Line(ToPixel(r.x0), ToPixel(r.y0), ToPixel(n.xClip), ToPixel(n.yClip));
}

// One record as the newer point; it then becomes the older one.
void Step(const TraceSource& src, const TraceGeometry& g, CurvePoint& older, CurvePoint& newer,
          TraceSink& sink, int packed)
{
    // Placing must come before clipping, because it clears the clip fields and sets the x and y
    // that NewerEnd copies.
    PlacePoint(newer, (packed >> 16) & 0xFF, g);
    const ClipResult r = CXCurve::ClipCase(packed, older, newer, g);
    Emit(src, r, newer, sink);
    older = newer;
}

} // namespace

double WholeSeconds(double days)
{
    const double s = days * 86400.0;
    if (!std::isfinite(s))
        return 0.0;
    // The small push away from zero keeps a second that floating point left just short, such as
    // 9.9999999, from being truncated to 9.
    return static_cast<double>(static_cast<int64_t>(std::trunc(s + std::copysign(5e-6, s))));
}

double TraceGeometry::TimeToX(double days) const
{
    // A zero span becomes 1 to avoid dividing by zero. With the plot from 100 to 700 and a span of
    // 3600 seconds, a time 900 seconds after the start lands at 250. Printing first drops
    // fractions of a second.
    const double span = spanSeconds ? static_cast<double>(spanSeconds) : 1.0;
    const double diff = days - COleDateTime::ToLinear(begin.m_dt);
    const double secs = print ? WholeSeconds(diff) : diff * 86400.0;
    return ClampPixel(secs / span * (layout.nPlotRight - layout.nPlotLeft) + layout.nPlotLeft);
}

void PlacePoint(CurvePoint& p, int code, const TraceGeometry& g)
{
    p.x = g.TimeToX(COleDateTime::ToLinear(p.dtTime.m_dt));
    p.y = g.ValueToY(p.fValue);
    p.xClip = p.yClip = 0.0;
    if (!InPlot(code))
        return;
    // Codes on the border match it only to the second or within the value tolerance, so the pixel
    // is set to the border itself; code 7 lands exactly in the top left corner.
    if (Column(code) == 2)
        p.x = g.layout.nPlotLeft;
    if (Column(code) == 4)
        p.x = g.layout.nPlotRight;
    if (Row(code) == 1)
        p.y = g.layout.nPlotTop;
    if (Row(code) == 3)
        p.y = g.layout.nPlotBottom;
}

ClipResult CXCurve::ClipCase(int packedCodes, const CurvePoint& older, CurvePoint& newer, const TraceGeometry& g)
{
    ClipResult r;
    const int oc = packedCodes & 0xFF, nc = (packedCodes >> 16) & 0xFF;
    newer.xClip = newer.yClip = 0.0;
    // The clip fields stay 0 here, which does no harm because no line starts from an invalid older
    // point.
    if (!newer.bValid)
        return r;
    bool marker = false;
    // This runs before the older code is looked at because it also stores the newer point's
    // clipped end. From code 11 to 13 nothing but that end is produced, and the next piece starts
    // from it.
    const bool end = NewerEnd(nc, older, newer, g, &marker);
    switch (oc) {
    case 7: case 8: case 12: case 13: case 17: case 18:
        r.marker = marker;
        r.x0 = older.xClip;
        r.y0 = older.yClip;
        r.line = end;
        break;
    // At the end time no line can continue inside the window. The marker is still needed when the
    // chain starts there, or when several records share that last second.
    case 14:
        r.marker = marker && nc == 14;
        break;
    case 2:
        r.marker = marker;
        // A point at the start time but above the window can enter through the top or, when its
        // line drops steeply within the same second, the left edge.
        r.line = end && CrossEither(ChartEdge::Top, ChartEdge::Left, older, newer, g, &r.x0, &r.y0);
        break;
    case 3:
        r.marker = marker;
        r.line = end && Cross(ChartEdge::Top, older, newer, g, &r.x0, &r.y0);
        break;
    case 22: case 23:
        r.marker = marker;
        r.line = end && Cross(ChartEdge::Bottom, older, newer, g, &r.x0, &r.y0);
        break;
    default:
        break; // the end column outside the inside row, after the window, or unclassified
    }
    r.line = r.line && older.bValid;
    return r;
}

void TraceRunLiteral(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                     TraceSink& sink)
{
    // MakePoint below reads the run's first record, so an empty run has to leave before it.
    if (run.count == 0)
        return;
    sink.SetDense(false);
    CurvePoint older = MakePoint(src, run.timeFirst, run.valueFirst);
    bool started = false;
    const float high = g.yMax, low = g.yMin;
    for (UINT k = 0; k < run.count; ++k) {
        CurvePoint newer = MakePoint(src, run.timeFirst + k, run.valueFirst + k);
        // Pairs wholly on one side of the window are skipped without moving the older point.
        if (IsBefore(newer.dtTime, g) && IsBefore(older.dtTime, g))
            continue;
        if (IsAfter(newer.dtTime, g) && IsAfter(older.dtTime, g))
            continue;
        if (!started) {
            // The first record that is not skipped replaces the older point, so no line is drawn
            // into the window from a record before it.
            older = newer;
            StartChain(older, g);
            started = true;
        }
        const int packed = GetPointStat(&older.dtTime, &older.fValue, &newer.dtTime,
                                        &newer.fValue, &high, &low, &g.begin, &g.end);
        Step(src, g, older, newer, sink, packed);
    }
    sink.Flush();
}

// The run must hold at least one record, since its first one is read here.
TraceChain::TraceChain(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                       TraceSink& sink)
    : m_src(src), m_run(run), m_g(g), m_sink(sink), m_begin(SecondKey(g.begin)), m_end(SecondKey(g.end))
{
    m_older = MakePoint(src, run.timeFirst, run.valueFirst);
    m_olderKey = SecondKey(m_older.dtTime);
}

bool TraceChain::StepRecord(UINT k)
{
    CurvePoint newer = MakePoint(m_src, m_run.timeFirst + k, m_run.valueFirst + k);
    const int64_t newerKey = SecondKey(newer.dtTime);
    const int64_t b = m_begin, e = m_end;
    if (newerKey < b && m_olderKey < b)
        return true;
    // Unsorted times may return to the window later, so only a sorted run may stop here.
    if (newerKey > e && m_olderKey > e)
        return !m_src.sorted;
    if (!m_started) {
        m_older = newer;
        m_olderKey = newerKey;
        StartChain(m_older, m_g);
        m_started = true;
    }
    // Builds the same packed codes as GetPointStat, but from stored keys, so the older point's and
    // the window's times are not converted again for each record.
    const int oc = RegionCode(m_olderKey, m_older.fValue, m_g.yMax, m_g.yMin, b, e);
    const int nc = RegionCode(newerKey, newer.fValue, m_g.yMax, m_g.yMin, b, e);
    Step(m_src, m_g, m_older, newer, m_sink, (oc & 0xFF) | ((nc & 0xFF) << 16));
    m_olderKey = newerKey;
    // The first sorted record past the end is stepped before stopping, because its line still runs
    // to the right edge.
    return !(m_src.sorted && newerKey > e);
}

// Restarts the chain at record k without drawing, so that the next step draws from there. Code 13
// is assumed and nothing is snapped to the border, so the caller must know that the record lies
// strictly inside the window.
void TraceChain::SkipTo(UINT k)
{
    m_older = MakePoint(m_src, m_run.timeFirst + k, m_run.valueFirst + k);
    m_olderKey = SecondKey(m_older.dtTime);
    PlacePoint(m_older, 13, m_g);
    m_older.xClip = m_older.x;
    m_older.yClip = m_older.y;
    m_started = true;
}

bool ValidInsideAxis(const CXCurveDataSerie& serie, float min, float max, const TraceGeometry& g)
{
    // The valid range and the inside row are both intervals, so when the smallest and largest
    // values of a group pass, those between them pass too.
    return IsValidValue(serie, min) && IsValidValue(serie, max) && InsideRow(min, g.yMax, g.yMin) &&
           InsideRow(max, g.yMax, g.yMin);
}

bool DenseWindow(UINT records, const ChartLayout& layout)
{
    const int width = layout.nPlotWidth > 0 ? layout.nPlotWidth : 1;
    // Dense means more than four records per pixel column: a plot 600 pixels wide becomes dense at
    // 2401 records.
    return records > 4u * static_cast<UINT>(width);
}

bool TimesAscending(const COleDateTime* times, UINT count)
{
    double last = -1e300;
    for (UINT i = 0; i < count; ++i) {
        if (times[i].GetStatus() != COleDateTime::valid || SecondKey(times[i]) == kInvalidSecondKey)
            return false;
        // Stricter than TimesSorted, which compares whole seconds: 10.4 seconds followed by 10.2
        // passes there but fails here.
        const double d = COleDateTime::ToLinear(times[i].m_dt);
        if (!(d >= last))
            return false;
        last = d;
    }
    return true;
}

void TraceRunFast(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                  TraceSink& sink)
{
    if (run.count == 0)
        return;
    UINT k0 = 0;
    if (src.sorted) {
        const int64_t b = SecondKey(g.begin), e = SecondKey(g.end);
        // StepRecord would skip the records before the window anyway, so starting at k0 leaves the
        // drawing unchanged.
        k0 = LowerBoundKey(src.times, run.timeFirst, run.count, b) - run.timeFirst;
        // Searching for e + 1 finds the first record after the end second, so k1 - k0 counts the
        // records in the window, both end seconds included.
        const UINT k1 = LowerBoundKey(src.times, run.timeFirst, run.count, e + 1) - run.timeFirst;
        sink.SetDense(DenseWindow(k1 - k0, g.layout));
    } else {
        sink.SetDense(false);
    }
    TraceChain chain(src, run, g, sink);
    for (UINT k = k0; k < run.count; ++k) {
        if (!chain.StepRecord(k))
            break;
    }
    sink.Flush();
}
