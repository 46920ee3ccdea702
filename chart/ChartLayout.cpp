/*
 * Derives the margins and the plot rectangle of a drawing surface, with one set of fractions for
 * the screen and another for paper. Both paths end in FinishLayout, which works from the four plot
 * edges, so these must be set first.
 */
#include "chart/ChartLayout.h"

#include <algorithm>

namespace {

void FinishLayout(ChartLayout& l)
{
    l.rcPlot = {l.nPlotLeft, l.nPlotTop, l.nPlotRight, l.nPlotBottom};
    l.nPlotWidth = l.nPlotRight - l.nPlotLeft;
    l.nPlotHeight = l.nPlotBottom - l.nPlotTop;
    l.nMinSide = std::min(l.nPlotWidth, l.nPlotHeight);
}

} // namespace

ChartLayout ScreenLayout(const RECT& client)
{
    ChartLayout l;
    l.rcClient = client;
    const int h = client.bottom - client.top;
    const int w = client.right - client.left;
    // Cut to whole pixels: a height of 500 gives margins of 83 and 41.
    l.nBottomMargin = static_cast<int>(h * 0.16666666666666666);
    l.nTopMargin = static_cast<int>(h * 0.08333333333333333);
    l.nLeftMargin = static_cast<int>(w * 0.07142857142857142);
    l.nPlotLeft = client.left + l.nLeftMargin;
    l.nPlotRight = static_cast<int>(client.right - l.nLeftMargin * 1.5);
    l.nPlotTop = client.top + l.nTopMargin;
    l.nPlotBottom = client.bottom - l.nBottomMargin;
    FinishLayout(l);
    return l;
}

ChartLayout PrintLayout(int width, int height)
{
    ChartLayout l;
    l.rcClient = {0, 0, width, height};
    l.nBottomMargin = height / 6;
    l.nTopMargin = height / 10;
    l.nLeftMargin = width / 8;
    l.nPlotLeft = width / 8;
    // Divides in whole numbers: width 1000 gives 125, then 375 / 2 = 187, so the edge is at 813.
    l.nPlotRight = width - (3 * (width / 8)) / 2;
    l.nPlotTop = height / 10;
    l.nPlotBottom = height - height / 6;
    FinishLayout(l);
    return l;
}

int PrintScale(int width, int height, int screenWidth, int screenHeight)
{
    const int sum = screenWidth + screenHeight;
    if (sum == 0)
        return 2;
    // The quotient is cut: 11600 over 3000 gives 3.
    return (width + height) / sum;
}
