#pragma once
// Axis value texts, the placement of a text by its anchor under a rotation, and the fitting
// of a text into the room it has.

#include <QRect>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CDC;
class CFont;

// The label text of an axis value with decimals code 0..4 (any other: five decimals).
CString FormatAxisValueText(int decimals, float value);

// Top-left origin of a text of extent (cx, cy) whose anchor (alignH 0/1/2 left/centre/right,
// alignV 0/1/2 top/middle/bottom) lies at (x, y), turned by `angle` degrees.
POINT AlignedTextOrigin(int x, int y, int angle, int alignH, int alignV, int cx, int cy);

// The text in the device context's current font, cut at its end with an ellipsis when it is
// wider than `width` pixels; empty when not even the ellipsis fits.
CString ElideText(const CDC* dc, const CString& text, int width);

// The pixels the text's glyphs cover when drawn unturned with its cell's top-left corner at
// (0, 0), in the current font.
QRect TextInk(const CDC* dc, const CString& text);

// A text fitted into `width` pixels: drawn in the largest character height, from `lf`'s own
// (|lfHeight|) down to `minHeight` pixels, at which it fits whole; at the floor it is cut with
// an ellipsis (empty when not even that fits). The chosen font is created in `font` and left
// selected in dc.
struct FittedText {
    CString text;
    int height = 0;
};
FittedText FitTextToWidth(CDC* dc, CFont& font, LOGFONTW lf, const CString& text, int width,
                          int minHeight);
