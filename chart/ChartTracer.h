#pragma once
// Tracing one series record by record with the chart's own clipping against the plot:
// region codes per segment, the clip cases, and the pieces handed to a sink.

#include <cstdint>

#include <cmath>

#include "chart/CXCurveDataSerie.h"
#include "chart/ChartLayout.h"
#include "chart/ChartPixels.h"
#include "chart/ChartRecords.h"

class ValueEnvelope;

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
    double ValueToY(double value) const
    {
        const double span = ySpan != 0.0 && std::isfinite(ySpan) ? ySpan : 1.0;
        return ClampPixel((value - yMin) / span * (layout.nPlotTop - layout.nPlotBottom) +
                          layout.nPlotBottom);
    }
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

    // Dense columns handed over whole: a sink that thins each pixel column to its entry,
    // extremes and exit (and its markers to one per pixel row) may take the lines of a
    // column as those points alone and its markers as rows.
    virtual bool TakesColumns() const { return false; }
    // The line being collected ends at (x, y).
    virtual bool LineEndsAt(int /*x*/, int /*y*/) const { return false; }
    // Markers at every row of the inclusive spans [rows[2k], rows[2k + 1]] of column x.
    virtual void MarkerRows(int x, const int* rows, int spans)
    {
        for (int k = 0; k < spans; ++k)
            for (int y = rows[2 * k]; y <= rows[2 * k + 1]; ++y)
                Marker(x, y);
    }
};

struct TraceSource {
    const COleDateTime* times = nullptr;
    const float* values = nullptr;
    const CXCurveDataSerie* serie = nullptr; // the valid range
    bool sorted = false;                     // times never go back
    bool ascending = false;                  // nor do the exact times (not only the seconds)
    const ValueEnvelope* envelope = nullptr; // extremes of `values`, when built
    bool drawLine = true;
    bool drawMarker = false;
};

// What one clip case decides (CXCurve::ClipCase): the newer point's marker, the line, and
// where the line starts.
struct ClipResult {
    bool marker = false;
    bool line = false;
    double x0 = 0.0;
    double y0 = 0.0;
};

// Positions a point from its time and value, snapped to the border for in-plot regions.
void PlacePoint(CurvePoint& p, int code, const TraceGeometry& g);

// The chain of one run traced record by record from second keys: the older point, and
// whether the chain has started (it starts at the first record not before the window).
class TraceChain {
public:
    TraceChain(const TraceSource& src, const TraceRun& run, const TraceGeometry& g, TraceSink& sink);
    // Record k of the run as the newer point; false when a record past the window ended
    // the chain (sorted times only).
    bool StepRecord(UINT k);
    // Record k, valid and strictly inside the plot, becomes the older point as tracing it
    // would leave it.
    void SkipTo(UINT k);

private:
    const TraceSource& m_src;
    const TraceRun& m_run;
    const TraceGeometry& m_g;
    TraceSink& m_sink;
    int64_t m_begin;
    int64_t m_end;
    CurvePoint m_older;
    int64_t m_olderKey;
    bool m_started = false;
};

// Every record of the run in order, comparing date-times as they are.
void TraceRunLiteral(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                     TraceSink& sink);
// The same picture from second keys, starting at the window by binary search and stopping
// after the first record past it when the times are sorted.
void TraceRunFast(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                  TraceSink& sink);
// The picture of TraceRunFast with a thinning sink, in work that grows with the pixel
// columns: a dense column whose records are all valid and inside the value axis goes to the
// sink as its entry, extremes and exit, found with the envelope of the values; the window's
// first and last columns and every other column are traced record by record. Returns the
// number of columns handed over whole.
UINT TraceRunColumns(const TraceSource& src, const TraceRun& run, const TraceGeometry& g,
                     TraceSink& sink);

// Whether values between two extremes are all valid for the series and in the inside row
// of the window's value axis.
bool ValidInsideAxis(const CXCurveDataSerie& serie, float min, float max, const TraceGeometry& g);

// Whether the exact times of the records never go back (all valid).
bool TimesAscending(const COleDateTime* times, UINT count);
// Whether the window holds more than a few records per pixel column.
bool DenseWindow(UINT records, const ChartLayout& layout);
