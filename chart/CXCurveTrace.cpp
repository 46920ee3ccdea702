// Tracing the series into the plot, and the marker shapes.
#include "chart/CXCurve.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "chart/ChartMarkers.h"
#include "chart/ChartRecords.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"
#include "chart/SeriesPen.h"

namespace {

// Whether the series line is drawn with a pattern (styles 1..4 at one pixel or less).
bool StyledLine(const _XCurvePrefer_& p)
{
    return (p.CurveStyle & CURVE_STYLE_LINE) && p.LineStyle >= PS_DASH && p.LineStyle <= PS_DASHDOTDOT &&
           p.LineSize <= 1;
}

// How a curve sink draws: record by record, today's thinning of dense runs, or that
// thinning with dense columns handed over whole and dense markers gathered into one image
// per stroke of the line.
enum class SinkMode { Literal, Reference, Columns };

} // namespace

// Draws the pieces of a trace on a device context, in the order the trace gives them.
// Without markers, touching pieces become one polyline; where a run is denser than a few
// records per pixel column, each column keeps its entry, extremes and exit.
class CurveSinkPainter : public TraceSink {
public:
    CurveSinkPainter(CXCurve* chart, CDC* dc, const _XCurvePrefer_& p, SinkMode mode, const QRect& clip)
        : m_chart(chart), m_dc(dc), m_fast(mode != SinkMode::Literal), m_columns(mode == SinkMode::Columns),
          m_markers(p.CurveStyle & CURVE_STYLE_MARKER), m_styled(StyledLine(p)), m_print(dc->IsPrinting()),
          m_clip(clip)
    {
        MakeSeriesPen(m_linePen, p);
        m_markerPen.CreatePen(PS_SOLID, 1, p.MarkerColor);
        m_markerBrush.CreateSolidBrush(p.MarkerColor);
        m_markerStyle = p.MarkerStyle;
        m_markerSize = std::clamp(p.MarkerSize, 0, 100);
    }
    ~CurveSinkPainter() override { Flush(); }

    bool TakesColumns() const override
    {
        if (!m_dense || !m_columns || m_styled)
            return false;
        return !m_markers || m_print || const_cast<CurveSinkPainter*>(this)->MaskReady();
    }

    bool LineEndsAt(int x, int y) const override { return m_open && m_last.x == x && m_last.y == y; }

    void MarkerRows(int x, const int* rows, int spans) override
    {
        if (!m_dense || m_print || !MaskReady()) {
            TraceSink::MarkerRows(x, rows, spans);
            return;
        }
        for (int k = 0; k < spans; ++k)
            MaskMarkers(x, rows[2 * k], rows[2 * k + 1]);
    }

    void SetDense(bool dense) override
    {
        Flush();
        m_dense = m_fast && dense;
    }

    void Marker(int x, int y) override
    {
        if (m_dense && m_print) {
            AddPrintMarker(POINT{x, y});
            return;
        }
        if (m_dense && MaskReady()) {
            MaskMarkers(x, y, y);
            return;
        }
        if (m_dense && SeenMarker(x, y))
            return;
        if (m_dense && DrawStamp(x, y))
            return; // dense: the lines of the run follow as one polyline
        FlushPolyline();
        DrawOneMarker(x, y);
    }

    void Line(int x0, int y0, int x1, int y1) override
    {
        if (x0 == x1 && y0 == y1)
            return; // GDI draws nothing for a line without length
        SelectLinePen();
        if (!m_fast || (m_markers && !m_dense)) {
            m_dc->MoveTo(x0, y0);
            m_dc->LineTo(x1, y1);
            return;
        }
        if (!m_open || m_last.x != x0 || m_last.y != y0) {
            FlushPolyline();
            Add({x0, y0});
        }
        Add({x1, y1});
    }

    void Flush() override
    {
        FlushColumn();
        FlushPolyline();
        FlushPrintMarkers();
        m_markerColumn = INT32_MIN;
        m_markerYs.clear();
        ForgetSeenRows();
    }

private:
    void DrawOneMarker(int x, int y)
    {
        SelectMarkerTools();
        m_chart->DrawMarker(m_dc, x, y, m_markerStyle, m_markerSize);
    }

    // Dense runs on paper: per pixel column the markers of its first, extreme and last records.
    void AddPrintMarker(POINT p)
    {
        if (!m_printMarkers.empty() && m_printMarkers.front().x != p.x)
            FlushPrintMarkers();
        m_printMarkers.push_back(p);
    }
    void FlushPrintMarkers()
    {
        if (m_printMarkers.empty())
            return;
        size_t lo = 0, hi = 0;
        for (size_t i = 1; i < m_printMarkers.size(); ++i) {
            if (m_printMarkers[i].y < m_printMarkers[lo].y)
                lo = i;
            if (m_printMarkers[i].y > m_printMarkers[hi].y)
                hi = i;
        }
        const size_t picks[4] = {0, lo, hi, m_printMarkers.size() - 1};
        int drawn[4];
        int n = 0;
        for (size_t i : picks) {
            const POINT& p = m_printMarkers[i];
            if (std::find(drawn, drawn + n, p.y) == drawn + n) {
                drawn[n++] = p.y;
                DrawOneMarker(p.x, p.y);
            }
        }
        m_printMarkers.clear();
    }

    enum Tools { None, LineTools, MarkerTools };

    void SelectLinePen()
    {
        if (m_tools == LineTools)
            return;
        m_dc->SelectObject(&m_linePen);
        m_tools = LineTools;
    }
    void SelectMarkerTools()
    {
        if (m_tools == MarkerTools)
            return;
        m_dc->SelectObject(&m_markerPen);
        m_dc->SelectObject(&m_markerBrush);
        m_tools = MarkerTools;
    }

    // Dense runs on screen: the marker drawn once into a transparent stamp, then copied.
    // Outline shapes may differ from a direct drawing by a pixel, so sparse runs draw directly.
    bool StampPossible() const
    {
        QPainter* painter = m_dc->GetPainter();
        return painter && !m_print && painter->device()->devicePixelRatioF() == 1.0;
    }

    void MakeStamp()
    {
        if (!m_stamp.isNull())
            return;
        const int half = m_markerSize + 2;
        m_stampOrigin = half;
        m_stamp = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        m_stamp.fill(Qt::transparent);
        CDC stampDc(&m_stamp, QFont());
        stampDc.SelectObject(&m_markerPen);
        stampDc.SelectObject(&m_markerBrush);
        m_chart->DrawMarker(&stampDc, half, half, m_markerStyle, m_markerSize);
    }

    bool DrawStamp(int x, int y)
    {
        if (!StampPossible())
            return false;
        MakeStamp();
        QPainter* painter = m_dc->GetPainter();
        painter->setClipRect(m_clip); // the plot clip of the device context
        painter->drawImage(QPoint(x - m_stampOrigin, y - m_stampOrigin), m_stamp);
        return true;
    }

    // The stamp as runs of rows per stamp column, when it is one opaque colour (then stamps
    // drawn over each other give the same pixels in any order, and gathering them into one
    // image, drawn where the first of them would have been, changes nothing).
    bool MaskReady()
    {
        if (m_maskState == 0) {
            m_maskState = -1;
            if (!m_columns || !StampPossible() || m_clip.isEmpty())
                return false;
            MakeStamp();
            if (!StampSpans())
                return false;
            QImage& mask = m_chart->m_markerMask;
            if (mask.size() != m_clip.size() || mask.format() != QImage::Format_ARGB32_Premultiplied) {
                mask = QImage(m_clip.size(), QImage::Format_ARGB32_Premultiplied);
                mask.fill(0);
            }
            m_maskBits = reinterpret_cast<quint32*>(mask.bits());
            m_seen.assign(static_cast<size_t>(m_clip.height()), 0);
            m_maskStride = mask.bytesPerLine() / 4;
            m_maskState = 1;
        }
        return m_maskState == 1;
    }

    bool StampSpans()
    {
        bool haveColour = false;
        for (int sx = 0; sx < m_stamp.width(); ++sx) {
            int start = -1;
            for (int sy = 0; sy <= m_stamp.height(); ++sy) {
                const QRgb px = sy < m_stamp.height() ? m_stamp.pixel(sx, sy) : 0;
                const int alpha = qAlpha(px);
                if (alpha != 0 && alpha != 255)
                    return false;
                if (alpha == 255) {
                    if (haveColour && px != m_maskColour)
                        return false;
                    m_maskColour = px;
                    haveColour = true;
                    if (start < 0)
                        start = sy;
                } else if (start >= 0) {
                    m_spans.push_back(StampSpan{sx - m_stampOrigin, start - m_stampOrigin, sy - 1 - m_stampOrigin});
                    start = -1;
                }
            }
        }
        return true;
    }

    // The markers at rows y0..y1 of column x, each row of a column once, as one by one:
    // a row already stamped stays under a stroke of the line drawn since.
    void MaskMarkers(int x, int y0, int y1)
    {
        if (x != m_seenColumn) {
            ForgetSeenRows();
            m_seenColumn = x;
        }
        const int top = m_clip.top();
        y0 = std::max(y0, top);
        y1 = std::min(y1, top + static_cast<int>(m_seen.size()) - 1);
        for (int y = y0; y <= y1;) {
            if (m_seen[static_cast<size_t>(y - top)]) {
                ++y;
                continue;
            }
            const int from = y;
            for (; y <= y1 && !m_seen[static_cast<size_t>(y - top)]; ++y) {
                m_seen[static_cast<size_t>(y - top)] = 1;
                m_seenRows.push_back(y - top);
            }
            MaskStamp(x, from, y - 1);
        }
    }

    void ForgetSeenRows()
    {
        for (int r : m_seenRows)
            m_seen[static_cast<size_t>(r)] = 0;
        m_seenRows.clear();
        m_seenColumn = INT32_MIN;
    }

    // The stamps at rows y0..y1 of column x, into the mask.
    void MaskStamp(int x, int y0, int y1)
    {
        const int w = m_clip.width(), h = m_clip.height();
        for (const StampSpan& s : m_spans) {
            const int cx = x + s.dx - m_clip.left();
            if (cx < 0 || cx >= w)
                continue;
            const int r0 = std::max(y0 + s.dy0 - m_clip.top(), 0);
            const int r1 = std::min(y1 + s.dy1 - m_clip.top(), h - 1);
            if (r0 > r1)
                continue;
            quint32* p = m_maskBits + static_cast<ptrdiff_t>(r0) * m_maskStride + cx;
            for (int r = r0; r <= r1; ++r, p += m_maskStride)
                *p = m_maskColour;
            m_maskBox = m_maskBox.united(QRect(cx, r0, 1, r1 - r0 + 1));
        }
    }

    // The markers gathered so far, drawn before the line that follows them.
    void FlushMask()
    {
        if (m_maskBox.isEmpty())
            return;
        QImage& mask = m_chart->m_markerMask;
        QPainter* painter = m_dc->GetPainter();
        painter->setClipRect(m_clip);
        painter->drawImage(m_clip.topLeft() + m_maskBox.topLeft(), mask, m_maskBox);
        for (int r = m_maskBox.top(); r <= m_maskBox.bottom(); ++r)
            std::fill_n(m_maskBits + static_cast<ptrdiff_t>(r) * m_maskStride + m_maskBox.left(),
                        m_maskBox.width(), 0u);
        m_maskBox = QRect();
    }

    bool SeenMarker(int x, int y)
    {
        if (x != m_markerColumn) {
            m_markerColumn = x;
            m_markerYs.clear();
        }
        if (std::find(m_markerYs.begin(), m_markerYs.end(), y) != m_markerYs.end())
            return true;
        m_markerYs.push_back(y);
        return false;
    }

    // A point of the polyline; dense runs keep per column the first, extreme and last points.
    void Add(POINT p)
    {
        m_open = true;
        m_last = p;
        if (!m_dense) {
            m_points.push_back(p);
            return;
        }
        if (!m_column.empty() && m_column.front().x != p.x)
            FlushColumn();
        m_column.push_back(p);
    }

    void FlushColumn()
    {
        if (m_column.empty())
            return;
        size_t lo = 0, hi = 0;
        for (size_t i = 1; i < m_column.size(); ++i) {
            if (m_column[i].y < m_column[lo].y)
                lo = i;
            if (m_column[i].y > m_column[hi].y)
                hi = i;
        }
        const size_t order[4] = {0, std::min(lo, hi), std::max(lo, hi), m_column.size() - 1};
        for (size_t i : order) {
            const POINT& p = m_column[i];
            if (m_points.empty() || m_points.back().x != p.x || m_points.back().y != p.y)
                m_points.push_back(p);
        }
        m_column.clear();
    }

    void FlushPolyline()
    {
        FlushMask();
        m_open = false;
        FlushColumn();
        if (m_points.size() >= 2) {
            SelectLinePen();
            m_dc->Polyline(m_points.data(), static_cast<int>(m_points.size()));
        }
        m_points.clear();
    }

    struct StampSpan {
        int dx;
        int dy0;
        int dy1;
    };

    CXCurve* m_chart;
    CDC* m_dc;
    bool m_fast;
    bool m_columns;
    bool m_markers;
    bool m_styled;
    bool m_print;
    bool m_dense = false;
    CPen m_linePen;
    CPen m_markerPen;
    CBrush m_markerBrush;
    int m_markerStyle = 0;
    int m_markerSize = 0;
    Tools m_tools = None;
    std::vector<POINT> m_points;
    std::vector<POINT> m_column;
    bool m_open = false; // a polyline is being collected; m_last is its newest point
    POINT m_last = {0, 0};
    int m_markerColumn = INT32_MIN;
    std::vector<int> m_markerYs;
    std::vector<POINT> m_printMarkers;
    QRect m_clip;
    QImage m_stamp;
    int m_stampOrigin = 0;
    int m_maskState = 0; // 0 not decided, 1 markers gathered in the mask, -1 drawn one by one
    std::vector<StampSpan> m_spans;
    QRgb m_maskColour = 0;
    quint32* m_maskBits = nullptr;
    int m_maskStride = 0;
    QRect m_maskBox;
    int m_seenColumn = INT32_MIN; // the rows of this column stamped so far
    std::vector<unsigned char> m_seen;
    std::vector<int> m_seenRows;
};

void CXCurve::DrawCurves(CDC* dc, const COleDateTime* begin, const COleDateTime* end)
{
    ++m_nCurveTraces;
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    TraceGeometry g = Geometry(dc);
    g.begin = *begin;
    g.end = *end;
    const int saved = dc->SaveDC();
    // The chart clips in data units; this only keeps stray pixels out of the margins.
    dc->IntersectClipRect(l.nPlotLeft, l.nPlotTop, l.nPlotRight + 1, l.nPlotBottom + 1);
    const QRect clip(l.nPlotLeft, l.nPlotTop, l.nPlotWidth + 1, l.nPlotHeight + 1);
    const SinkMode mode = m_bLiteralTrace ? SinkMode::Literal
                                          : (m_bReferenceThinning ? SinkMode::Reference : SinkMode::Columns);
    for (size_t k = 0; k < m_Series.size(); ++k) {
        const CXCurveDataSerie& s = m_Series[k];
        const _XCurvePrefer_ p = PreferOf(s);
        if (!p.visible)
            continue;
        TraceSource src;
        src.values = s.pValues;
        src.serie = &s;
        src.envelope = &m_Envelopes[k];
        src.drawLine = (p.CurveStyle & CURVE_STYLE_LINE) != 0;
        src.drawMarker = (p.CurveStyle & CURVE_STYLE_MARKER) != 0;
        std::vector<TraceRun> runs;
        if (!print && m_RecordInfo.nSource == DOC_SOURCE_HISTORY) {
            const UINT n = std::min(m_RecordInfo.nCount, s.nCount);
            src.times = m_RecordInfo.pTimes ? m_RecordInfo.pTimes : s.pTimes;
            src.sorted = m_RecordInfo.pTimes ? m_bRecordTimesSorted : m_SerieSorted[k];
            src.ascending = m_RecordInfo.pTimes ? m_bRecordTimesAscending : m_SerieAscending[k];
            if (n == 0 || CompareSeconds(*end, src.times[0]) < 0 ||
                CompareSeconds(*begin, src.times[n - 1]) > 0)
                continue;
            runs.push_back(TraceRun{0, 0, n});
        } else {
            src.times = s.pTimes;
            src.sorted = m_SerieSorted[k];
            src.ascending = m_SerieAscending[k];
            runs = SegmentRuns(m_Segments, s.nCount, *begin, *end);
        }
        CurveSinkPainter sink(this, dc, p, mode, clip);
        for (const TraceRun& run : runs) {
            if (mode == SinkMode::Literal)
                TraceRunLiteral(src, run, g, sink);
            else if (mode == SinkMode::Reference)
                TraceRunFast(src, run, g, sink);
            else
                m_nColumnsWhole += static_cast<int>(TraceRunColumns(src, run, g, sink));
        }
    }
    dc->RestoreDC(saved);
}

void CXCurve::DrawMarker(CDC* dc, int x, int y, int style, int size)
{
    DrawMarkerPrimitives(dc, style, x, y, dc->IsPrinting() ? size * m_nPrintScale : size);
}
