#pragma once
// The history chart control: the records of one logger document as curves over time, with
// title, axes, dotted grid, legend with check boxes, markers, exception colouring, a
// cross-hair with a data tip, zoom, drag and synchronised panes.

#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

#include "chart/CMemDC.h"
#include "chart/CXCurveDataSerie.h"
#include "chart/ChartEnvelope.h"
#include "chart/ChartLayout.h"
#include "chart/ChartTracer.h"
#include "chart/XCurvePrefer.h"
#include "document/stream/RecordBlock.h"
#include "platform/CDC.h"
#include "platform/CWndT.h"

class QCheckBox;
class QRubberBand;
class ChartDataTip;
class CRgn;
struct ExceptionPoint;
class ExceptionPolygon;

// Mouse modes, set on every pane by the chart view.
constexpr int CURVE_MOUSE_NONE = 0;
constexpr int CURVE_MOUSE_ZOOM = 1;
constexpr int CURVE_MOUSE_DRAG = 2;

// Messages to the parent.
constexpr UINT WM_XCURVE_LBUTTONDOWN = 0x3700;
constexpr UINT WM_XCURVE_LBUTTONUP = 0x3701;
constexpr UINT WM_XCURVE_MOUSEMOVE = 0x3702;
constexpr UINT WM_XCURVE_RBUTTONUP = 0x3703;
constexpr UINT WM_XCURVE_ZOOM = 0x3704;

// Mouse messages and key flags, as the view relays them.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
constexpr UINT MK_XBUTTON1 = 0x0020; // also the mark of a relayed message
constexpr UINT MK_XBUTTON2 = 0x0040;

constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;

// First legend check box; series n has n + 4143.
constexpr UINT IDC_LEGEND_BOX_FIRST = 4144;

// Class of the upper limit x 256 + class of the lower limit against the visible range.
int ClassifyLimits(float yMax, float yMin, float exceptionH, float exceptionL);

class CXCurve : public CWnd {
    Q_OBJECT
public:
    CXCurve();
    ~CXCurve() override;

    BOOL Create(DWORD style, const RECT& rect, QWidget* parent, UINT id);

    // Data input.
    CXCurveDataSerie* SetSerie(COleDateTime* times, float* values, UINT count, int serie,
                               BYTE channel, CString name, float high, float low, BYTE decimals);
    void SetRecordInfo(const RecordBlock* info);
    void SetSegments(const RecordSegmentTable* segments);
    void SetTitle(CString title);
    void SetSampleInterval(COleDateTimeSpan interval);

    // View control.
    BOOL SetVisibleRange(COleDateTime begin, COleDateTime end);
    void SetMouseMode(int mode);
    void ApplyPreferences(BOOL full);
    void SyncZoomRect(POINT* topLeft, POINT* bottomRight);
    void Redraw(BOOL full);
    void PrintChart(CDC* dc, LPCWSTR title);

    // Layout and coordinates.
    void Layout();
    void LayoutPrint(CDC* printer);
    double TimeToX(const COleDateTime* t) const;
    double TimeToX(DATE t) const;
    double TimeToPrintX(const COleDateTime* t) const;
    double TimeToPrintX(DATE t) const;
    COleDateTime XToTime(const int* x) const;
    void AutoScaleY();
    int FindCursorIndex(const POINT* pt) const;
    BOOL AnySerieVisible() const;
    void CalcSerieStat();

    // Edge crossings of a segment in day numbers and values (1 with the crossing in out).
    int CrossTopEdge(const double* time1, const float* value1, const double* time2,
                     const float* value2, double* out) const;
    int CrossLeftEdge(const double* time1, const float* value1, const double* time2,
                      const float* value2, double* out) const;
    int CrossRightEdge(const double* time1, const float* value1, const double* time2,
                       const float* value2, double* out) const;
    int CrossBottomEdge(const double* time1, const float* value1, const double* time2,
                        const float* value2, double* out) const;

    // One segment of a traced series: the older point's region code (low byte of the packed
    // codes) chooses the case, the newer point's region (bits 16-23) sets where the line ends.
    // Returns the marker and line flags and the line's start.
    static ClipResult ClipCase(int packedCodes, const CurvePoint& older, CurvePoint& newer, const TraceGeometry& g);

    // Exception colouring: one traced segment added to the polygon of the upper or the lower
    // limit, which is filled when it closes.
    static void TraceExceptionHigh(ExceptionPolygon& polygon, const ExceptionPoint& older,
                                   const ExceptionPoint& newer);
    static void TraceExceptionLow(ExceptionPolygon& polygon, const ExceptionPoint& older,
                                  const ExceptionPoint& newer);

    // Renders what the paint handler shows into an image of the client size (tests, snapshot).
    void RenderTo(QImage* image, bool withCursor);
    // Tests and the benchmark: trace every record one by one instead of the fast path.
    void SetLiteralTracing(bool literal) { m_bLiteralTrace = literal; }
    // Tests and the benchmark: thin dense runs record by record (the reference picture)
    // instead of column by column.
    void SetReferenceThinning(bool reference) { m_bReferenceThinning = reference; }
    // Bytes of the extremes structure kept for the values of series `serie` (1-based).
    size_t EnvelopeBytes(int serie) const;
    // Tests: how many dense pixel columns were traced whole from the envelope so far.
    int WholeColumnCount() const { return m_nColumnsWhole; }
    // How often the paint handler ran.
    int PaintCount() const { return m_nPaints; }
    // Tests: how many texts were drawn into the back buffer, and the area the last cursor
    // move asked to repaint.
    int TextDrawCount() const { return m_nTextDraws; }
    // Tests: the value labels of the last screen paint, each with the pixels its glyphs cover.
    struct DrawnLabel {
        CString text;
        QRect ink;
    };
    const std::vector<DrawnLabel>& DrawnValueLabels() const { return m_drawnValueLabels; }
    QRegion LastCursorUpdate() const { return m_lastCursorUpdate; }
    // Tests: how often the curves were traced into the back buffer.
    int CurveTraceCount() const { return m_nCurveTraces; }

    // Read-only views of the state, for the chart view, printing and tests.
    const ChartLayout& GetLayout() const { return m_Layout; }
    const ChartLayout& GetPrintLayout() const { return m_PrintLayout; }
    int GetPrintScale() const { return m_nPrintScale; }
    int GetSerieCount() const { return static_cast<int>(m_Series.size()); }
    const CXCurveDataSerie* GetSerie(int serie) const;
    COleDateTime GetVisibleBegin() const { return m_xMinNow; }
    COleDateTime GetVisibleEnd() const { return m_xMaxNow; }
    COleDateTime GetFullBegin() const { return m_xMin; }
    COleDateTime GetFullEnd() const { return m_xMax; }
    float GetVisibleTop() const { return m_yMaxNow; }
    float GetVisibleBottom() const { return m_yMinNow; }
    int GetCursorIndex() const { return m_nCursorIndex; }
    int GetMouseMode() const { return m_nMouseMode; }
    BOOL IsButtonDown() const { return m_bButtonDown; }
    DWORD GetSpanSeconds() const { return m_dwSpanSeconds; }
    RECT GetZoomRect() const { return m_rcZoom; }
    CString DataTipText() const;
    // The statistics rows of series `index` (0-based) as the last screen legend drew them.
    std::vector<CString> LegendStatisticRows(int index) const;
    QCheckBox* LegendBox(int index) const;
    ChartDataTip* DataTip() const { return m_ToolTip; }
    // Takes the data tip down, and one about to appear with it.
    void HideDataTip();

    // The mouse handlers, reached from Qt's events and from relayed messages.
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnRButtonUp(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnLegendBox(int index);
    // The cursor over the chart: in drag mode the closed hand while the button is down, else
    // the open hand (TRUE, handled); in the other modes the default cursor (FALSE).
    BOOL OnSetCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CurveSinkPainter;

    // Painting (back buffer parts, then the cursor on the window).
    void PaintParts(CDC* dc);
    void PaintCursor(CDC* dc);
    void FillBackground(CDC* dc);
    void EraseRect(CDC* dc, int left, int top, int right, int bottom);
    void DrawBorder(CDC* dc);
    void DrawTitle(CDC* dc);
    void DrawYTitle(CDC* dc);
    void DrawAxes(CDC* dc);
    void DrawAxisLabels(CDC* dc);
    void DrawTimeAxis(CDC* dc);
    static void FormatTimeLabel(const COleDateTime& t, CString& date, CString& time);
    static int TimeLabelWidth(CDC* dc, const COleDateTime& t);
    // The time labels' font height (left selected), every how many major ticks a label is
    // drawn, and how far each label moves to stay inside the pane.
    struct TimeLabelPlan {
        int height = 0;
        int step = 1;
        std::vector<int> shifts;
    };
    TimeLabelPlan PlanTimeLabels(CDC* dc, int labelY);
    void DrawValueAxis(CDC* dc);
    int ValueTickY(const ChartLayout& l, int i) const;
    CString ValueLabelText(int i) const;
    // Where the turned value-axis caption goes and how large, clear of the value labels.
    struct CaptionPlace {
        bool shown;
        int x;
        int height;
    };
    CaptionPlace PlaceYTitle(CDC* dc);
    std::vector<QRect> ValueLabelInk(CDC* dc);
    // How the value labels are drawn: their font height, the x of their right edge, and for
    // each major tick from the top whether it is labelled and at which y (its middle).
    struct ValueLabelPlan {
        int height = 0;
        int x = 0;
        std::vector<bool> drawn;
        std::vector<int> y;
    };
    ValueLabelPlan PlanValueLabels(CDC* dc);
    void DrawGrid(CDC* dc);
    void DrawLegend(CDC* dc);
    void DrawLegendItem(CDC* dc, COLORREF colour, int index, LPCWSTR name, int* row);
    void PlaceLegendBox(int index, int y, bool checked);
    void DrawLegendName(CDC* dc, LPCWSTR name, int y, bool sample);
    void DrawPrintLegendItem(CDC* dc, int index, LPCWSTR name);
    void DrawLegendRowText(CDC* dc, int x, int y, const CString& text);
    void DrawCrossHair(CDC* dc, int x, int y);
    void DrawCursorValues(CDC* dc, bool restore);
    void KeepLegendBase(CDC* dc);
    QRegion CrossHairRegion(POINT pt) const;
    void InvalidateCursor();
    void DrawCurves(CDC* dc, const COleDateTime* begin, const COleDateTime* end);
    void DrawExceptions(CDC* dc, const COleDateTime* begin, const COleDateTime* end);
    // Intersects the region with the rectangle; the region type of the result.
    int ClipRgnToPlot(int left, int top, int right, int bottom, CRgn* rgn);
    void DrawMarker(CDC* dc, int x, int y, int style, int size);
    void DrawRectOutline(CDC* dc, int left, int top, int right, int bottom);
    void DrawAlignedText(CDC* dc, int x, int y, int angle, LPCWSTR text);
    void FormatAxisValue(int decimals, char16_t* out, float value);
    void ShowDataTip();

    // Helpers.
    const ChartLayout& LayoutOf(CDC* dc) const;
    TraceGeometry Geometry(CDC* dc) const;
    void SelectFont(CDC* dc, CFont& font, LOGFONTW& lf, int height, LONG weight, int angle);
    int CaptionFontHeight(CDC* dc) const;
    int AxisLabelFontHeight(CDC* dc) const;
    int LegendFontHeight(CDC* dc) const;
    _XCurvePrefer_ PreferOf(const CXCurveDataSerie& s) const;
    void SetWindow(const COleDateTime& begin, const COleDateTime& end);
    bool InPlotArea(POINT pt) const;
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    bool RelayAllowed(UINT flags) const;
    void ApplyZoomRect();
    void DragBy(int x, int y);
    void EnsureBackBuffer();
    void InstallMessageHandlers();

    ChartDataTip* m_ToolTip = nullptr;
    QCursor m_hCursorOpen;   // cursor resource 167
    QCursor m_hCursorClosed; // cursor resource 168
    BYTE m_byMouseSensitivity = 0;
    DWORD m_dwDisplayOption = 0;
    int m_nMouseMode = CURVE_MOUSE_NONE;
    RECT m_rcZoom = {0, 0, 0, 0};
    POINT m_ptMouse = {0, 0};
    float m_yMax = 0.0f;
    float m_yMin = 0.0f;
    float m_yMaxNow = 1.0f;
    float m_yMinNow = 1.0f;
    COleDateTime m_xMax;
    COleDateTime m_xMin;
    COleDateTime m_xMaxNow;
    COleDateTime m_xMinNow;
    DWORD m_dwSpanSeconds = 0;
    BOOL m_bButtonDown = FALSE;
    double m_dSpanDays = 0.0;
    double m_dYSpanNow = 0.0;
    ChartLayout m_Layout;
    POINT m_ptCursor = {0, 0};
    int m_nCursorIndex = 0;
    CString m_strPrintTitle;
    ChartLayout m_PrintLayout;
    int m_nPrintScale = 8;
    COLORREF m_crBack = 0xFFFFFF;
    COLORREF m_crGrid = 0xC0C0C0;
    COLORREF m_crAxis = 0x000000;
    COLORREF m_crLabel = 0xFF0000;
    COLORREF m_crTitle = 0x0000FF;
    short m_nXTicks = 50;
    short m_nYTicks = 50;
    short m_nXGrid = 10;
    short m_nYGrid = 10;
    short m_nXDecimals = 0;
    short m_nYDecimals = 1;
    int m_nAlignH = 0;
    int m_nAlignV = 0;
    LOGFONTW m_lfScreen{};
    LOGFONTW m_lfPrint{};
    CFont m_FontScreen;
    CFont m_FontPrint;
    CString m_strTitle;
    CString m_strYTitle;
    CMemDC m_MemDC;
    std::vector<CXCurveDataSerie> m_Series;
    std::vector<bool> m_SerieSorted; // times never go back: binary search allowed
    std::vector<bool> m_SerieAscending; // exact times never go back: pixel columns by search
    std::vector<ValueEnvelope> m_Envelopes; // extremes of each series' values
    RecordBlock m_RecordInfo;
    bool m_bRecordTimesSorted = false;
    bool m_bRecordTimesAscending = false;
    RecordSegmentTable m_Segments;
    COleDateTimeSpan m_spanInterval;
    COleDateTimeSpan m_spanTolerance;
    QCheckBox* m_LegendBox[8] = {};
    BOOL m_bShown = FALSE;
    BOOL m_bDirtyAll = FALSE;
    BOOL m_bDirtyLegend = FALSE;
    BOOL m_bDirtyPlot = FALSE;
    BOOL m_bDirtyYAxis = FALSE;
    BOOL m_bDirtyXAxis = FALSE;
    BOOL m_bDirtyCursor = FALSE;
    BOOL m_bDirtyCursorValues = FALSE; // only the legend's cursor values changed

    bool m_bCreated = false;
    bool m_bLiteralTrace = false;
    bool m_bReferenceThinning = false;
    int m_nCurveTraces = 0;
    int m_nPaints = 0;
    int m_nColumnsWhole = 0;
    QImage m_markerMask; // dense markers gathered before each stroke of the line
    // The legend strip as painted without the cursor values, and where each value goes.
    struct ValueCell {
        int serie;
        QRect rect;
    };
    QImage m_legendBase;
    QRect m_legendBaseRect;
    std::vector<ValueCell> m_valueCells;
    struct LegendRow {
        int serie;
        CString text;
    };
    std::vector<LegendRow> m_legendStatRows;
    bool m_bCrossDrawn = false;
    POINT m_ptCrossDrawn = {0, 0};
    int m_nTextDraws = 0;
    std::vector<DrawnLabel> m_drawnValueLabels;
    QRegion m_lastCursorUpdate;
    QRubberBand* m_RubberBand = nullptr;
    bool m_bBandActive = false;
    POINT m_ptBandOrigin = {0, 0};
};
