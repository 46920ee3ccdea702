#pragma once
// The eleven marker shapes as drawing primitives.

#include <vector>

#include "platform/wintypes.h"

enum MarkerShapeKind {
    MARKER_LINES,         // lines between point pairs
    MARKER_POLYLINE,      // an open chain of points drawn with the pen
    MARKER_POLYGON,       // filled with the brush, outlined with the pen
    MARKER_ARC,           // full circle outline over the box
    MARKER_ELLIPSE,       // filled circle over the box (right and bottom excluded)
    MARKER_RECTANGLE      // filled square over the box (right and bottom excluded)
};

struct MarkerShape {
    MarkerShapeKind kind = MARKER_LINES;
    std::vector<POINT> points; // box shapes: left-top, right-bottom
};

// The primitives of marker `style` of radius r at (x, y); empty for an unknown style.
std::vector<MarkerShape> MarkerPrimitives(int style, int x, int y, int r);

class CDC;
// The circle outline of style 0: the full arc over (x - r, y - r, x + r, y + r), pen only.
void ArcMarker(CDC* dc, int x, int y, int r);
// The filled circle of style 3 over the same square, with the pen and the brush.
void EllipseMarker(CDC* dc, int x, int y, int r);
// Draws marker `style` of radius r at (x, y) with the device context's pen and brush.
void DrawMarkerPrimitives(CDC* dc, int style, int x, int y, int r);
