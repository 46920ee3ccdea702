/*
 * Turns a channel's preferences into a GDI pen, deleting the old object first so one CPen can be
 * refilled.
 */
#include "chart/SeriesPen.h"

void MakeSeriesPen(CPen& pen, const _XCurvePrefer_& p)
{
    int style = p.LineStyle;
    if (style < PS_SOLID || style > PS_NULL)
        style = PS_SOLID;
    const int width = p.LineSize < 0 ? 0 : (p.LineSize > 20 ? 20 : p.LineSize);
    pen.DeleteObject();
    pen.CreatePen(style, width, p.LineColor);
}
