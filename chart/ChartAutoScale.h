#pragma once
// The automatic value range of the history chart.

#include <vector>

#include "chart/CXCurveDataSerie.h"
#include "chart/XCurvePrefer.h"

struct YRange {
    float top = 0.0f;
    float bottom = 0.0f;
};

// The range for the series (statistics computed); `prefer` is the record of the only
// series' channel, read when there is exactly one. A zero, inverted or non-finite result
// falls back to the measuring range, else to the value +- 1. false without any series.
bool AutoScaleRange(const std::vector<CXCurveDataSerie>& series, const _XCurvePrefer_& prefer,
                    YRange* out);
