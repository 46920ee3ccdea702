#pragma once
// The layout of one drawing surface of the history chart, in device pixels.

#include "platform/wintypes.h"

struct ChartLayout {
    RECT rcClient = {0, 0, 0, 0};
    RECT rcPlot = {0, 0, 0, 0};
    int nMinSide = 0;
    int nLeftMargin = 0;
    int nTopMargin = 0;
    int nBottomMargin = 0;
    int nPlotLeft = 0;
    int nPlotRight = 0;
    int nPlotTop = 0;
    int nPlotBottom = 0;
    int nPlotWidth = 0;
    int nPlotHeight = 0;
};

// Screen layout from the client rectangle.
ChartLayout ScreenLayout(const RECT& client);
// Printer layout from the page's physical width and height.
ChartLayout PrintLayout(int width, int height);
// Printer pixels per screen pixel; 2 when the screen sum is 0.
int PrintScale(int width, int height, int screenWidth, int screenHeight);
