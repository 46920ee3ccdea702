#pragma once
// The pen of a channel's curve as its preferences give it.

#include "chart/XCurvePrefer.h"
#include "platform/GdiObjects.h"

// Styles 0..4 as GDI takes them, 5 draws nothing, any other is solid; the width is kept
// within 0..20 for drawing only (the store is never rewritten).
void MakeSeriesPen(CPen& pen, const _XCurvePrefer_& p);
