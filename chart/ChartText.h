#pragma once
// Axis value texts and the placement of a text by its anchor under a rotation.

#include "platform/CString.h"
#include "platform/wintypes.h"

// The label text of an axis value with decimals code 0..4 (any other: five decimals).
CString FormatAxisValueText(int decimals, float value);

// Top-left origin of a text of extent (cx, cy) whose anchor (alignH 0/1/2 left/centre/right,
// alignV 0/1/2 top/middle/bottom) lies at (x, y), turned by `angle` degrees.
POINT AlignedTextOrigin(int x, int y, int angle, int alignH, int alignV, int cx, int cy);
