#pragma once
// The chart preferences of one logger channel and the bits of the display settings.

#include "platform/wintypes.h"

// DisplayOption bits.
constexpr int CURVE_DISPLAY_MULTIPLE = 1;
constexpr int CURVE_DISPLAY_SYNC_MOUSE = 2;
constexpr int CURVE_DISPLAY_DATA_TIPS = 4;

// CurveStyle bits.
constexpr BYTE CURVE_STYLE_LINE = 1;
constexpr BYTE CURVE_STYLE_MARKER = 2;
constexpr BYTE CURVE_STYLE_EXCEPTION = 4;

// Copied whole between the store and its users.
struct _XCurvePrefer_ {
    BYTE CurveStyle = 0;
    BOOL visible = FALSE;
    int CoordinateCriterion = 0;
    int CoordinateAuto = 0;
    float YAxisUp = 0.0f;
    float YAxisLow = 0.0f;
    BOOL Statistics = FALSE;
    int LineStyle = 0;
    int LineSize = 0;
    COLORREF LineColor = 0;
    int MarkerStyle = 0;
    int MarkerSize = 0;
    COLORREF MarkerColor = 0;
    COLORREF ExceptionColor = 0;
    float ExceptionH = 0.0f;
    float ExceptionL = 0.0f;
};
