#pragma once
// Tracing one series record by record with the chart's own clipping against the plot:
// region codes per segment, the clip cases, and the pieces handed to a sink.

#include <cstdint>

#include "chart/CXCurveDataSerie.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRecords.h"

// The visible window and the surface it maps to.
struct TraceGeometry {
    ChartLayout layout;
    COleDateTime begin;
    COleDateTime end;
    DWORD spanSeconds = 1;
    float yMin = 0.0f;
    float yMax = 1.0f;
    double ySpan = 1.0;
    bool print = false;

    // x of a day number: on paper the time from the window begin counts in whole seconds.
    double TimeToX(double days) const;
    double ValueToY(double value) const;
};

// Whole seconds of a span in days: trunc(s + copysign(5e-6, s)).
double WholeSeconds(double days);

struct CurvePoint {
    float fValue = 0.0f;
    COleDateTime dtTime;
    double x = 0.0;
    double y = 0.0;
    double xClip = 0.0;
    double yClip = 0.0;
    BOOL bValid = FALSE;
};

// What a step draws, in whole pixels, in drawing order: the marker, then the line.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void Marker(int x, int y) = 0;
    virtual void Line(int x0, int y0, int x1, int y1) = 0;
    // The records traced from now on are denser than a few per pixel column.
    virtual void SetDense(bool /*dense*/) {}
    // End of a run.
    virtual void Flush() {}
};

struct TraceSource {
    const COleDateTime* times = nullptr;
    const float* values = nullptr;
    const CXCurveDataSerie* serie = nullptr; // the valid range
    bool sorted = false;                     // times never go back
    bool drawLine = true;
    bool drawMarker = false;
};

// One clip step: the older point's region code chooses the case, the newer point's region
// sets where the line ends. Returns the marker and line flags; *x0, *y0 the line start.
struct ClipResult {
    bool marker = false;
    bool line = false;
    double x0 = 0.0;
    double y0 = 0.0;
};
ClipResult ClipStep(int packedCodes, const CurvePoint& older, CurvePoint& newer,
                    const TraceGeometry& g);

// Positions a point from its time and value, snapped to the border for in-plot regions.
void PlacePoint(CurvePoint& p, int code, const TraceGeometry& g);

// Every record of the run in order, comparing date-times as they are.
void TraceRunLiteral(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                     TraceSink& sink);
// The same picture from second keys, starting at the window by binary search and stopping
// after the first record past it when the times are sorted.
void TraceRunFast(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                  TraceSink& sink);
