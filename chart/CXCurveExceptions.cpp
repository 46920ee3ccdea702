// The colouring of the parts of a single series beyond its exception limits.
#include "chart/CXCurve.h"

#include <QPolygonF>

#include <cmath>

#include "chart/ChartPixels.h"
#include "chart/ChartRecords.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"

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
    const TraceGeometry g = Geometry(dc);
    const ChartLayout& l = m_Layout;
    // Coordinates beyond this box lie outside the plot; cutting there keeps the area exact.
    const QRectF box(l.nPlotLeft - 2, l.nPlotTop - 2, l.nPlotWidth + 4, l.nPlotHeight + 4);
    CBrush brush(p.ExceptionColor);
    CRgn plot;
    plot.CreateRectRgn(l.nPlotLeft, l.nPlotTop, l.nPlotRight, l.nPlotBottom);

    // One filled polygon per valid stretch: [foot on the limit, the curve, foot on the limit],
    // kept only on the far side of the limit line.
    // side: 0 no half-plane, 1 keep what lies above the limit line, 2 what lies below it.
    const auto fill = [&](const QPolygonF& curve, double limit, int sideMode) {
        const double yl = std::isfinite(g.ValueToY(limit)) ? g.ValueToY(limit) : 0.0;
        QPolygonF poly;
        poly << QPointF(curve.first().x(), yl) << curve << QPointF(curve.last().x(), yl);
        poly = CutToBox(poly, box);
        if (poly.size() < 3)
            return;
        std::vector<POINT> pts;
        for (const QPointF& q : poly)
            pts.push_back(POINT{ToPixel(std::floor(q.x())), ToPixel(std::floor(q.y()))});
        CRgn shape, side, clipped, result;
        if (!shape.CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING))
            return;
        clipped.CreateRectRgn(0, 0, 0, 0);
        if (clipped.CombineRgn(&shape, &plot, RGN_AND) == RGN_ERROR)
            return;
        if (sideMode == 0) {
            dc->FillRgn(&clipped, &brush);
            return;
        }
        const int ylPix = ToPixel(std::floor(std::fmin(std::fmax(yl, box.top()), box.bottom())));
        if (sideMode == 1)
            side.CreateRectRgn(l.nPlotLeft, l.nPlotTop - 2, l.nPlotRight, ylPix);
        else
            side.CreateRectRgn(l.nPlotLeft, ylPix + 1, l.nPlotRight, l.nPlotBottom + 2);
        result.CreateRectRgn(0, 0, 0, 0);
        result.CombineRgn(&clipped, &side, RGN_AND);
        dc->FillRgn(&result, &brush);
    };

    const bool sorted = m_SerieSorted[0];
    for (const TraceRun& run : SegmentRuns(m_Segments, s.nCount, *begin, *end)) {
        // From the last record before the window to the first after it.
        UINT first = 0, last = run.count;
        if (sorted) {
            const UINT lb = LowerBoundKey(s.pTimes, run.timeFirst, run.count, SecondKey(*begin));
            const UINT ub = LowerBoundKey(s.pTimes, run.timeFirst, run.count, SecondKey(*end) + 1);
            first = lb > run.timeFirst ? lb - run.timeFirst - 1 : 0;
            last = std::min(run.count, ub - run.timeFirst + 1);
        }
        QPolygonF stretch;
        const auto close = [&]() {
            if (!stretch.isEmpty()) {
                if (upper)
                    fill(stretch, p.ExceptionH, upper == 1 ? 1 : 0);
                if (lower)
                    fill(stretch, p.ExceptionL, lower == 1 ? 2 : 0);
            }
            stretch.clear();
        };
        for (UINT k = first; k < last; ++k) {
            const float v = s.pValues[run.valueFirst + k];
            if (!IsValidValue(s, v)) {
                close();
                continue;
            }
            const QPointF q(g.TimeToX(COleDateTime::ToLinear(s.pTimes[run.timeFirst + k].m_dt)),
                            g.ValueToY(v));
            if (stretch.isEmpty() || stretch.last() != q)
                stretch << q;
        }
        close();
    }
}
