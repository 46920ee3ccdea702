// The colouring of the parts of a single series beyond its exception limits.
#include "chart/CXCurve.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

#include "chart/ChartColumns.h"
#include "chart/ChartEnvelope.h"
#include "chart/ChartPixels.h"
#include "chart/ChartRegions.h"
#include "chart/ChartRecords.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"
#include "chart/ChartTracer.h"

namespace {

constexpr double kTol = 0.0001;

// Upper limit: 0 beyond the visible range, 1 inside it, 2 at or below the visible minimum.
int UpperClass(double h, double yMax, double yMin)
{
    if (h >= yMax || std::fabs(h - yMax) < kTol)
        return 0;
    if (h <= yMin || std::fabs(h - yMin) < kTol)
        return 2;
    return 1;
}

// Lower limit: 1 inside the visible range, 2 above it, 0 otherwise (no tolerance).
int LowerClass(double l, double yMax, double yMin)
{
    if (yMin < l && l < yMax)
        return 1;
    if (l > yMax)
        return 2;
    return 0;
}

// Cuts a polygon to the half-plane where keep(p) >= 0 (one Sutherland-Hodgman pass).
template <class Side>
QPolygonF CutPolygon(const QPolygonF& in, Side side)
{
    QPolygonF out;
    const int n = in.size();
    for (int i = 0; i < n; ++i) {
        const QPointF a = in[i], b = in[(i + 1) % n];
        const double da = side(a), db = side(b);
        if (da >= 0)
            out << a;
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            out << a + (b - a) * t;
        }
    }
    return out;
}

// The polygon limited to a box, so every coordinate fits a pixel.
QPolygonF CutToBox(QPolygonF poly, const QRectF& box)
{
    poly = CutPolygon(poly, [&](QPointF p) { return p.x() - box.left(); });
    poly = CutPolygon(poly, [&](QPointF p) { return box.right() - p.x(); });
    poly = CutPolygon(poly, [&](QPointF p) { return p.y() - box.top(); });
    poly = CutPolygon(poly, [&](QPointF p) { return box.bottom() - p.y(); });
    return poly;
}

} // namespace

int ClassifyLimits(float yMax, float yMin, float exceptionH, float exceptionL)
{
    return UpperClass(exceptionH, yMax, yMin) * 256 + LowerClass(exceptionL, yMax, yMin);
}

// A traced point of the exception colouring.
struct ExceptionPoint {
    double days = 0.0; // linear day number
    float value = 0.0f;
    QPointF pixel;
};

// The polygon of one limit, fed one traced segment at a time: it opens on the limit line
// (where the curve crosses it, or at the foot of a first point beyond it), follows every
// point beyond the limit, and closes on the line again, when it is filled.
class ExceptionPolygon {
public:
    ExceptionPolygon(double limit, const TraceGeometry& g, std::function<void(const QPolygonF&)> fill)
        : m_limit(limit), m_g(g), m_fill(std::move(fill))
    {
        m_y = g.ValueToY(limit);
    }

    // One segment; beyond the limit means above it for the upper limit, below for the lower.
    void Step(const ExceptionPoint& o, const ExceptionPoint& n, bool upper)
    {
        const bool ob = Beyond(o.value, upper), nb = Beyond(n.value, upper);
        if (!m_open && nb) {
            m_open = true;
            Add(ob ? Foot(o) : Crossing(o, n));
        }
        if (!m_open)
            return;
        if (nb) {
            Add(n.pixel);
        } else {
            Add(Crossing(o, n));
            Close();
        }
    }

    bool IsOpen() const { return m_open; }

    // An invalid point or the end of a segment: closed with the foot of the last point.
    void Close()
    {
        if (!m_open)
            return;
        Add(QPointF(m_poly.last().x(), m_y));
        m_fill(m_poly);
        m_poly.clear();
        m_open = false;
    }

private:
    bool Beyond(float v, bool upper) const { return upper ? v > m_limit : v < m_limit; }
    QPointF Foot(const ExceptionPoint& p) const { return QPointF(p.pixel.x(), m_y); }

    // The crossing of the segment with the limit line, in coordinates scaled to the window.
    QPointF Crossing(const ExceptionPoint& o, const ExceptionPoint& n) const
    {
        const double x0 = COleDateTime::ToLinear(m_g.begin.m_dt);
        const double sx = std::max(COleDateTime::ToLinear(m_g.end.m_dt) - x0, 1e-9);
        const double sy = m_g.ySpan > 0 ? m_g.ySpan : 1.0;
        const double seg[4] = {(o.days - x0) / sx, (o.value - m_g.yMin) / sy, (n.days - x0) / sx,
                               (n.value - m_g.yMin) / sy};
        const double line[4] = {0.0, (m_limit - m_g.yMin) / sy, 1.0, (m_limit - m_g.yMin) / sy};
        double out[2];
        if (IntersectSegments(seg, line, out) == 0)
            return QPointF(m_g.TimeToX(x0 + out[0] * sx), m_y);
        // Nearly level in the plot: the crossing by interpolation of the pixels.
        const double dy = n.pixel.y() - o.pixel.y();
        const double t = dy != 0.0 ? (m_y - o.pixel.y()) / dy : 0.0;
        return QPointF(o.pixel.x() + t * (n.pixel.x() - o.pixel.x()), m_y);
    }

    void Add(const QPointF& p)
    {
        if (m_poly.isEmpty() || m_poly.last() != p)
            m_poly << p;
    }

    double m_limit;
    const TraceGeometry& m_g;
    std::function<void(const QPolygonF&)> m_fill;
    double m_y = 0.0;
    bool m_open = false;
    QPolygonF m_poly;
};

void CXCurve::TraceExceptionHigh(ExceptionPolygon& polygon, const ExceptionPoint& older, const ExceptionPoint& newer)
{
    polygon.Step(older, newer, true);
}

void CXCurve::TraceExceptionLow(ExceptionPolygon& polygon, const ExceptionPoint& older, const ExceptionPoint& newer)
{
    polygon.Step(older, newer, false);
}

int CXCurve::ClipRgnToPlot(int left, int top, int right, int bottom, CRgn* rgn)
{
    CRgn plot;
    plot.CreateRectRgn(left, top, right, bottom);
    return rgn->CombineRgn(rgn, &plot, RGN_AND);
}

namespace {

// One segment for the polygon of the upper or the lower limit.
void TraceException(ExceptionPolygon& polygon, bool upper, const ExceptionPoint& older, const ExceptionPoint& newer)
{
    if (upper)
        CXCurve::TraceExceptionHigh(polygon, older, newer);
    else
        CXCurve::TraceExceptionLow(polygon, older, newer);
}

// Feeds the records of one run to the two polygons, one step per record. In a dense window
// a pixel column whose records are all valid and inside the value axis is stepped only
// where it matters: on a column the polygon's points share one whole-pixel x, so the points
// between its first and its last run up and down that line and fill nothing, and neither
// does a polygon that opens and closes within the column.
struct ExceptionWalk {
    ExceptionWalk(const CXCurveDataSerie& serie, const TraceRun& r, const TraceGeometry& geometry,
                  ExceptionPolygon& h, ExceptionPolygon& l, bool up, bool down)
        : s(serie), run(r), g(geometry), high(h), low(l), upper(up), lower(down)
    {
    }

    const CXCurveDataSerie& s;
    const TraceRun& run;
    const TraceGeometry& g;
    ExceptionPolygon& high;
    ExceptionPolygon& low;
    bool upper;
    bool lower;
    bool haveOlder = false;
    ExceptionPoint older;

    float Value(UINT k) const { return s.pValues[run.valueFirst + k]; }

    ExceptionPoint PointAt(UINT k) const
    {
        ExceptionPoint p;
        p.value = Value(k);
        p.days = COleDateTime::ToLinear(s.pTimes[run.timeFirst + k].m_dt);
        p.pixel = QPointF(g.TimeToX(p.days), g.ValueToY(p.value));
        return p;
    }

    void Feed(UINT k)
    {
        if (!IsValidValue(s, Value(k))) {
            high.Close();
            low.Close();
            haveOlder = false;
            return;
        }
        const ExceptionPoint newer = PointAt(k);
        const ExceptionPoint& o = haveOlder ? older : newer; // the first step pairs a point with itself
        if (upper)
            CXCurve::TraceExceptionHigh(high, o, newer);
        if (lower)
            CXCurve::TraceExceptionLow(low, o, newer);
        older = newer;
        haveOlder = true;
    }

    void Records(UINT first, UINT last)
    {
        for (UINT k = first; k < last; ++k)
            Feed(k);
    }

    int Column(UINT k) const
    {
        return ToPixel(g.TimeToX(COleDateTime::ToLinear(s.pTimes[run.timeFirst + k].m_dt)));
    }

    // One limit over the column i..j-1 (all valid), the older point of record i given.
    void LimitColumn(ExceptionPolygon& t, bool above, double limit, const ValueEnvelope::Extremes& e,
                     const ExceptionPoint& o, UINT i, UINT j)
    {
        const auto beyond = [&](UINT k) {
            const double v = Value(k);
            return above ? v > limit : v < limit;
        };
        const bool all = above ? e.min > limit : e.max < limit;
        const bool none = above ? e.max <= limit : e.min >= limit;
        TraceException(t, above, o, PointAt(i));
        UINT k = i + 1;
        if (t.IsOpen()) {
            // The polygon that came in: its last point here is where it leaves the limit.
            if (!all) {
                while (k < j && beyond(k))
                    ++k;
            } else {
                k = j;
            }
            if (k == j) {
                if (j - 1 > i)
                    TraceException(t, above, PointAt(j - 2), PointAt(j - 1));
                return;
            }
            TraceException(t, above, PointAt(k - 1), PointAt(k));
            ++k;
        }
        if (none)
            return;
        // Record k - 1 is on this side of the limit; only the last opening counts.
        UINT m = j;
        while (m > k && beyond(m - 1))
            --m;
        if (m == j)
            return;
        TraceException(t, above, PointAt(m - 1), PointAt(m));
        if (j - 1 > m)
            TraceException(t, above, PointAt(j - 2), PointAt(j - 1));
    }

    void ByColumns(UINT first, UINT w0, UINT w1, UINT last, const ValueEnvelope& env, double h, double l)
    {
        Records(first, w0);
        const UINT width = static_cast<UINT>(std::max(g.layout.nPlotWidth, 1));
        const UINT stride = std::max(1u, (w1 - w0) / width / 2);
        for (UINT i = w0; i < w1;) {
            const UINT j = ColumnEnd(i, w1, stride, [this](UINT k) { return Column(k); });
            const ValueEnvelope::Extremes e = env.Query(run.valueFirst + i, run.valueFirst + j);
            const bool simple = i != w0 && j != w1 && j - i > 4 && ValidInsideAxis(s, e.min, e.max, g);
            if (simple) {
                const ExceptionPoint o = haveOlder ? older : PointAt(i);
                if (upper)
                    LimitColumn(high, true, h, e, o, i, j);
                if (lower)
                    LimitColumn(low, false, l, e, o, i, j);
                older = PointAt(j - 1);
                haveOlder = true;
            } else {
                Records(i, j);
            }
            i = j;
        }
        Records(w1, last);
    }
};

// Whether a polygon's points all lie on one whole-pixel column: it fills no pixel.
bool OnOneColumn(const QPolygonF& polygon)
{
    const int x = ToPixel(polygon.first().x());
    for (const QPointF& q : polygon) {
        if (ToPixel(q.x()) != x)
            return false;
    }
    return true;
}

} // namespace

void CXCurve::DrawExceptions(CDC* dc, const COleDateTime* begin, const COleDateTime* end)
{
    if (dc->IsPrinting() || m_Series.size() != 1)
        return;
    const CXCurveDataSerie& s = m_Series[0];
    const _XCurvePrefer_ p = PreferOf(s);
    if (!p.visible || !(p.CurveStyle & CURVE_STYLE_EXCEPTION))
        return;
    const int classes = ClassifyLimits(m_yMaxNow, m_yMinNow, p.ExceptionH, p.ExceptionL);
    const int upper = classes >> 8, lower = classes & 0xFF;
    if (upper == 0 && lower == 0)
        return;
    TraceGeometry g = Geometry(dc);
    g.begin = *begin;
    g.end = *end;
    const ChartLayout& l = m_Layout;
    // Beyond this box everything lies outside the plot; cutting there keeps the area and
    // keeps every coordinate a small whole number.
    const QRectF box(l.nPlotLeft - 2, l.nPlotTop - 2, l.nPlotWidth + 4, l.nPlotHeight + 4);
    CBrush brush(p.ExceptionColor);
    const bool thin = !m_bReferenceThinning && !m_bLiteralTrace;
    const auto fill = [&](const QPolygonF& polygon) {
        if (thin && OnOneColumn(polygon))
            return;
        const QPolygonF cut = CutToBox(polygon, box);
        if (cut.size() < 3)
            return;
        std::vector<POINT> pts;
        for (const QPointF& q : cut)
            pts.push_back(POINT{ToPixel(q.x()), ToPixel(q.y())});
        CRgn shape;
        if (!shape.CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING))
            return; // a region that cannot be made is skipped
        if (ClipRgnToPlot(l.nPlotLeft, l.nPlotTop, l.nPlotRight, l.nPlotBottom, &shape) != RGN_ERROR)
            dc->FillRgn(&shape, &brush);
    };
    ExceptionPolygon high(p.ExceptionH, g, fill);
    ExceptionPolygon low(p.ExceptionL, g, fill);

    const bool sorted = m_SerieSorted[0];
    const bool columns = !m_bReferenceThinning && !m_bLiteralTrace && sorted && m_SerieAscending[0];
    for (const TraceRun& run : SegmentRuns(m_Segments, s.nCount, *begin, *end)) {
        // From the last record before the window to the first after it: the same inside the plot.
        UINT first = 0, last = run.count, w0 = 0, w1 = run.count;
        if (sorted) {
            const UINT lb = LowerBoundKey(s.pTimes, run.timeFirst, run.count, SecondKey(*begin));
            const UINT ub = LowerBoundKey(s.pTimes, run.timeFirst, run.count, SecondKey(*end) + 1);
            w0 = lb - run.timeFirst;
            w1 = ub - run.timeFirst;
            first = w0 > 0 ? w0 - 1 : 0;
            last = std::min(run.count, w1 + 1);
        }
        ExceptionWalk walk(s, run, g, high, low, upper != 0, lower != 0);
        if (columns && DenseWindow(w1 - w0, l))
            walk.ByColumns(first, w0, w1, last, m_Envelopes[0], p.ExceptionH, p.ExceptionL);
        else
            walk.Records(first, last);
        high.Close();
        low.Close();
    }
}
