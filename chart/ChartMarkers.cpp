/*
 * Builds a marker as a list of points with a drawing kind, then replays that list on a device
 * context. MarkerPrimitives does the geometry and needs no device context; DrawMarkerPrimitives
 * turns its result into drawing calls. The two circle kinds go through ArcMarker and
 * EllipseMarker, which work from the centre and radius instead of the stored points.
 */
#include "chart/ChartMarkers.h"

#include <cmath>

#include "platform/CDC.h"

namespace {

MarkerShape Shape(MarkerShapeKind kind, std::vector<POINT> pts)
{
    MarkerShape s;
    s.kind = kind;
    s.points = std::move(pts);
    return s;
}

POINT P(int x, int y) { return POINT{x, y}; }

// An equilateral triangle of side 2r with its centroid at (x, y). At (100, 100) with r = 10 the
// base is at y = 105 and the tip at y = 88, both cut from fractions.
std::vector<POINT> TriangleCorners(int x, int y, int r)
{
    const double s3 = std::sqrt(3.0);
    const int b = static_cast<int>(y + r * s3 / 3);
    const int a = static_cast<int>(y - 2 * r * s3 / 3);
    return {P(x - r, b), P(x + r, b), P(x, a)};
}

} // namespace

std::vector<MarkerShape> MarkerPrimitives(int style, int x, int y, int r)
{
    switch (style) {
    case 0:
        return {Shape(MARKER_ARC, {P(x - r, y - r), P(x + r, y + r)})};
    case 1:
        return {Shape(MARKER_LINES, {P(x - r, y), P(x + r, y), P(x, y - r), P(x, y + r)})};
    case 2:
        // The first corner is repeated at the end because Polyline does not close its chain;
        // Polygon in style 4 does.
        return {Shape(MARKER_POLYLINE,
                      {P(x - r, y), P(x, y + r), P(x + r, y), P(x, y - r), P(x - r, y)})};
    case 3:
        return {Shape(MARKER_ELLIPSE, {P(x - r, y - r), P(x + r, y + r)})};
    case 4:
        return {Shape(MARKER_POLYGON, {P(x - r, y), P(x, y + r), P(x + r, y), P(x, y - r)})};
    case 5:
        return {Shape(MARKER_RECTANGLE, {P(x - r, y - r), P(x + r, y + r)})};
    case 6:
        return {Shape(MARKER_POLYGON, TriangleCorners(x, y, r))};
    case 7:
        return {Shape(MARKER_POLYLINE, {P(x - r, y - r), P(x - r, y + r), P(x + r, y + r),
                                        P(x + r, y - r), P(x - r, y - r)})};
    // Three diameters 60 degrees apart: for r = 10 the sloped ends lie 5 pixels sideways and about
    // 8.66 up or down.
    case 8: {
        const double h = r * std::sqrt(3.0) / 2;
        const int r2 = r / 2;
        const int lo = static_cast<int>(y + h), hi = static_cast<int>(y - h);
        return {Shape(MARKER_LINES, {P(x - r, y), P(x + r, y), P(x - r2, lo), P(x + r2, hi),
                                     P(x - r2, hi), P(x + r2, lo)})};
    }
    // The corners of style 6 as three separate edges, so nothing is filled.
    case 9: {
        std::vector<POINT> c = TriangleCorners(x, y, r);
        return {Shape(MARKER_LINES, {c[0], c[1], c[1], c[2], c[2], c[0]})};
    }
    // The factor makes each arm about r long, as in the upright cross of style 1: r = 10 reaches
    // about 7 pixels along both axes.
    case 10: {
        const double d = r * std::sqrt(2.0) / 2;
        const int xp = static_cast<int>(x + d), xm = static_cast<int>(x - d);
        const int yp = static_cast<int>(y + d), ym = static_cast<int>(y - d);
        return {Shape(MARKER_LINES, {P(xp, ym), P(xm, yp), P(xm, ym), P(xp, yp)})};
    }
    default:
        return {};
    }
}

void ArcMarker(CDC* dc, int x, int y, int r)
{
    // The arc from (x, y + r) round to the same point: the ellipse's outline without a fill.
    CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse(x - r, y - r, x + r, y + r);
    // Without this the caller's later shapes would be drawn unfilled.
    if (old)
        dc->SelectObject(old);
}

void EllipseMarker(CDC* dc, int x, int y, int r)
{
    dc->Ellipse(x - r, y - r, x + r, y + r);
}

void DrawMarkerPrimitives(CDC* dc, int style, int x, int y, int r)
{
    for (const MarkerShape& s : MarkerPrimitives(style, x, y, r)) {
        const std::vector<POINT>& p = s.points;
        switch (s.kind) {
        case MARKER_LINES:
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                dc->MoveTo(p[i]);
                dc->LineTo(p[i + 1]);
            }
            break;
        case MARKER_POLYLINE:
            dc->Polyline(p.data(), static_cast<int>(p.size()));
            break;
        case MARKER_POLYGON:
            dc->Polygon(p.data(), static_cast<int>(p.size()));
            break;
        case MARKER_ARC:
            ArcMarker(dc, x, y, r);
            break;
        case MARKER_ELLIPSE:
            EllipseMarker(dc, x, y, r);
            break;
        case MARKER_RECTANGLE:
            dc->Rectangle(p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        }
    }
}
