#pragma once
// Region codes of points around the visible window and the crossings of a segment with
// the window's edges, in data units (time as a day number, values as floats).

#include <cstdint>

#include "platform/COleDateTime.h"

// Crossing of two lines given by two points each {x1, y1, x2, y2}: 0 = written to out,
// 1 = the lines coincide, 2 = parallel and distinct.
int IntersectSegments(const double a[4], const double b[4], double out[2]);

// Region code 1..25 (column + 5 x row), 0 when the value compares false with everything.
int RegionCode(int64_t timeKey, float value, float high, float low, int64_t beginKey,
               int64_t endKey);

// Whether a value lies in the inside row (code row 10): low < v and below high by more
// than the tolerance. The row is an interval, so two values in it hold all between.
bool InsideRow(float value, float high, float low);

// Both points' codes: the first in bits 0..7, the second in bits 16..23.
int GetPointStat(const COleDateTime* time1, const float* value1, const COleDateTime* time2,
                 const float* value2, const float* high, const float* low,
                 const COleDateTime* begin, const COleDateTime* end);

// The visible window the edge crossings work against.
struct ChartWindow {
    double xMin = 0.0; // day numbers
    double xMax = 0.0;
    float yMin = 0.0f;
    float yMax = 0.0f;
};

enum class ChartEdge { Top, Left, Right, Bottom };

// Where the segment (time1, value1)-(time2, value2) crosses an edge of the window: 1 with the
// crossing (day number, value) in out, else 0. The lines are intersected in coordinates
// scaled to the window; the crossing is accepted within the edge widened by 0.0001.
int CrossEdge(ChartEdge edge, const ChartWindow& window, double time1, float value1,
              double time2, float value2, double out[2]);
