/*
 * Holds the series, the visible time window and the layouts of the chart widget, and converts
 * between times and pixels. SetSerie attaches the caller's arrays, makes their full time range the
 * window, then brings the statistics and the Y scale up to date; SetVisibleRange later changes the
 * window and its statistics only. Such changes set dirty flags, and Redraw asks for the repaint.
 * Channel preferences are read from the shared CXCurvePreferManager whenever needed, so
 * ApplyPreferences only has to scale and redraw again.
 */
#include "chart/CXCurve.h"

#include <QCheckBox>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

#include "chart/CXCurvePreferManager.h"
#include "chart/ChartAutoScale.h"
#include "chart/ChartCursors.h"
#include "chart/ChartDataTip.h"
#include "chart/ChartRecords.h"
#include "chart/ChartRegions.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"

namespace {

// Series are numbered 1 to 8 in SetSerie; the legend boxes use 0 to 7.
constexpr int kMaxSeries = 8;
// Times are counted in days, so a second is 1/86400.
constexpr double kOneSecond = 1.0 / 86400.0;

LOGFONTW ChartLogFont()
{
    LOGFONTW lf{};
    lf.lfQuality = 2; // PROOF_QUALITY
    const char16_t face[] = u"Ariel";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    return lf;
}

// Half a day gives 43200. A zero or negative span gives 0, and one too long for a DWORD is held at
// its largest value, because converting a larger double would be undefined.
DWORD SpanSecondsOf(double days)
{
    const double s = WholeSeconds(days);
    if (s <= 0.0)
        return 0;
    return s >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(s);
}

// Both dates are made linear first, because an OLE date before day 0 counts its time of day away
// from zero: -1.25 is 06:00 on day -1, which lies at -0.75 on a straight scale.
double DaysBetween(const COleDateTime& a, const COleDateTime& b)
{
    return COleDateTime::ToLinear(b.m_dt) - COleDateTime::ToLinear(a.m_dt);
}

} // namespace

CXCurve::CXCurve()
    : m_hCursorOpen(LoadCursorResource(IDC_CURSOR_OPEN)),
      m_hCursorClosed(LoadCursorResource(IDC_CURSOR_CLOSED)),
      m_strPrintTitle(LoadLangString(654)),
      m_strTitle(LoadLangString(654)),
      m_strYTitle(LoadLangString(656))
{
    m_lfScreen = ChartLogFont();
    m_lfPrint = ChartLogFont();
    // Qt no longer clears the background, so painting has to cover the whole widget. Mouse
    // tracking brings move events with no button pressed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    InstallMessageHandlers();
}

CXCurve::~CXCurve()
{
    // The tip is created without a parent, so Qt does not delete it along with the widget.
    delete m_ToolTip;
}

BOOL CXCurve::Create(DWORD style, const RECT& rect, QWidget* parent, UINT id)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    m_bCreated = true;
    if (!m_ToolTip)
        m_ToolTip = new ChartDataTip;
    if (style & WS_VISIBLE) {
        m_bShown = TRUE;
        m_bDirtyAll = m_bDirtyLegend = m_bDirtyPlot = TRUE;
        m_bDirtyYAxis = m_bDirtyXAxis = m_bDirtyCursor = TRUE;
        show();
    } else {
        hide();
    }
    // Layout takes the client rectangle out of m_Layout before replacing it, so the rectangle has
    // to be set first.
    m_Layout.rcClient = {0, 0, width(), height()};
    Layout();
    OnSetCursor();
    return TRUE;
}

void CXCurve::Layout()
{
    m_Layout = ScreenLayout(m_Layout.rcClient);
}

// Has to run before anything is placed on paper: TimeToPrintX and Geometry for a printing context
// both use m_PrintLayout. The scale compares the paper with the screen's client area, so that must
// be set as well.
void CXCurve::LayoutPrint(CDC* printer)
{
    const int w = printer->GetDeviceCaps(PHYSICALWIDTH);
    const int h = printer->GetDeviceCaps(PHYSICALHEIGHT);
    m_PrintLayout = PrintLayout(w, h);
    m_nPrintScale = PrintScale(w, h, m_Layout.rcClient.right - m_Layout.rcClient.left,
                               m_Layout.rcClient.bottom - m_Layout.rcClient.top);
}

// Takes a copy of the current window and Y range; later changes do not reach it. A null context
// means the screen.
TraceGeometry CXCurve::Geometry(CDC* dc) const
{
    TraceGeometry g;
    g.print = dc && dc->IsPrinting();
    g.layout = g.print ? m_PrintLayout : m_Layout;
    g.begin = m_xMinNow;
    g.end = m_xMaxNow;
    g.spanSeconds = m_dwSpanSeconds;
    g.yMin = m_yMinNow;
    g.yMax = m_yMaxNow;
    g.ySpan = m_dYSpanNow;
    return g;
}

const ChartLayout& CXCurve::LayoutOf(CDC* dc) const
{
    return dc && dc->IsPrinting() ? m_PrintLayout : m_Layout;
}

double CXCurve::TimeToX(const COleDateTime* t) const
{
    return TimeToX(t->m_dt);
}

double CXCurve::TimeToX(DATE t) const
{
    return Geometry(nullptr).TimeToX(COleDateTime::ToLinear(t));
}

double CXCurve::TimeToPrintX(const COleDateTime* t) const
{
    return TimeToPrintX(t->m_dt);
}

double CXCurve::TimeToPrintX(DATE t) const
{
    // There is no printer context here to ask, so the screen geometry is taken and switched to the
    // print layout by hand.
    TraceGeometry g = Geometry(nullptr);
    g.print = true;
    g.layout = m_PrintLayout;
    return g.TimeToX(COleDateTime::ToLinear(t));
}

// Linear over the screen plot: with the left edge at 50 and a width of 400, x = 150 gives 0.25,
// two hours into an eight-hour window. An x outside the plot gives a time outside the window. A
// width of 0 counts as 1 to avoid dividing by zero.
COleDateTime CXCurve::XToTime(const int* x) const
{
    const double width = m_Layout.nPlotWidth ? m_Layout.nPlotWidth : 1;
    const double f = (static_cast<double>(*x) - m_Layout.nPlotLeft) / width;
    return m_xMinNow + COleDateTimeSpan(f * DaysBetween(m_xMinNow, m_xMaxNow));
}

_XCurvePrefer_ CXCurve::PreferOf(const CXCurveDataSerie& s) const
{
    _XCurvePrefer_ p;
    CSingletonPtr<CXCurvePreferManager> store;
    // The store counts channels from 0, the series from 1. The result is not checked, so a failed
    // read simply returns whatever p holds.
    store->GetCurvePrefer(s.byChannel - 1, &p);
    return p;
}

void CXCurve::AutoScaleY()
{
    if (m_Series.empty())
        return;
    // The first series' channel decides the scaling preferences for the whole chart. If
    // AutoScaleRange gives no range, the present one stays.
    const _XCurvePrefer_ p = PreferOf(m_Series[0]);
    YRange r;
    if (!AutoScaleRange(m_Series, p, &r))
        return;
    m_yMax = m_yMaxNow = r.top;
    m_yMin = m_yMinNow = r.bottom;
    // Widened to double before subtracting, since the difference of two large floats of opposite
    // sign could overflow.
    m_dYSpanNow = static_cast<double>(r.top) - r.bottom;
    m_bDirtyYAxis = TRUE;
}

// Searches the times of the first series only, within the tolerance set by SetSampleInterval.
// Without any series the result is 0.
int CXCurve::FindCursorIndex(const POINT* pt) const
{
    if (m_Series.empty())
        return 0;
    CursorSearch s;
    s.times = m_Series[0].pTimes;
    s.nTimes = m_Series[0].nCount;
    s.sorted = m_SerieSorted[0];
    s.info = &m_RecordInfo;
    s.segments = &m_Segments;
    const int x = pt->x;
    return FindRecordIndex(s, XToTime(&x), m_spanTolerance);
}

BOOL CXCurve::AnySerieVisible() const
{
    for (const CXCurveDataSerie& s : m_Series) {
        if (PreferOf(s).visible)
            return TRUE;
    }
    return FALSE;
}

void CXCurve::CalcSerieStat()
{
    const bool full = CompareSeconds(m_xMinNow, m_xMin) == 0 && CompareSeconds(m_xMaxNow, m_xMax) == 0;
    for (size_t i = 0; i < m_Series.size(); ++i) {
        CXCurveDataSerie& s = m_Series[i];
        if (s.nCount == 0)
            continue;
        CalcWholeStats(s);
        // With the full range on show, the window figures are copied from the whole ones.
        // Otherwise they are calculated only if the window differs from the one they were last
        // made for.
        if (full) {
            s.fWinMax = s.fMax;
            s.fWinMin = s.fMin;
            s.fWinAvg = s.fAvg;
            s.byWinFlags = s.byStatFlags;
            s.dtWinBegin = m_xMin;
            s.dtWinEnd = m_xMax;
        } else if (m_xMinNow != s.dtWinBegin || m_xMaxNow != s.dtWinEnd) {
            CalcWindowStats(s, m_xMinNow, m_xMaxNow, m_SerieSorted[i]);
        }
    }
}

// Series count from 1 here and in GetSerie, whereas LegendBox takes an index from 0.
size_t CXCurve::EnvelopeBytes(int serie) const
{
    if (serie < 1 || serie > static_cast<int>(m_Envelopes.size()))
        return 0;
    return m_Envelopes[static_cast<size_t>(serie - 1)].Bytes();
}

std::vector<CString> CXCurve::LegendStatisticRows(int index) const
{
    std::vector<CString> rows;
    for (const LegendRow& row : m_legendStatRows) {
        if (row.serie == index)
            rows.push_back(row.text);
    }
    return rows;
}

const CXCurveDataSerie* CXCurve::GetSerie(int serie) const
{
    if (serie < 1 || serie > static_cast<int>(m_Series.size()))
        return nullptr;
    return &m_Series[static_cast<size_t>(serie - 1)];
}

QCheckBox* CXCurve::LegendBox(int index) const
{
    return index >= 0 && index < kMaxSeries ? m_LegendBox[index] : nullptr;
}

// Replaces an existing series or appends the next one: with two present, 1 to 3 are accepted and 4
// gives null, so no gaps arise. The arrays are not copied and must outlive their use by the chart.
// The returned pointer leads into m_Series and should not be kept across a call that appends.
CXCurveDataSerie* CXCurve::SetSerie(COleDateTime* times, float* values, UINT count, int serie,
                                    BYTE channel, CString name, float high, float low,
                                    BYTE decimals)
{
    CSingletonPtr<CXCurvePreferManager> store;
    const int have = static_cast<int>(m_Series.size());
    if (!times || !values || count == 0 || serie < 1 || serie > kMaxSeries || channel < 1 ||
        channel > 8 || serie > have + 1)
        return nullptr;
    if (serie > have) {
        const int k = serie - 1;
        if (!m_LegendBox[k]) {
            m_LegendBox[k] = new QCheckBox(this);
            m_LegendBox[k]->setObjectName(QString::number(serie + IDC_LEGEND_BOX_FIRST - 1));
            m_LegendBox[k]->setGeometry(0, 0, 0, 0);
            m_LegendBox[k]->show();
            connect(m_LegendBox[k], &QCheckBox::clicked, this, [this, k] { OnLegendBox(k); });
        }
        _XCurvePrefer_ p;
        if (store->GetCurvePrefer(channel - 1, &p) && p.visible)
            m_LegendBox[k]->setChecked(true);
        // These four lists share one index and must grow together.
        m_Series.emplace_back();
        m_SerieSorted.push_back(false);
        m_SerieAscending.push_back(false);
        m_Envelopes.emplace_back();
    }
    CXCurveDataSerie& s = m_Series[static_cast<size_t>(serie - 1)];
    s.pTimes = times;
    s.pValues = values;
    s.nCount = count;
    s.strName = name;
    s.byChannel = channel;
    s.fHigh = high;
    s.fLow = low;
    s.byDecimals = decimals;
    // New records: the statistics of the old ones no longer hold.
    const CXCurveDataSerie fresh;
    s.bStatValid = FALSE;
    s.byStatFlags = 0;
    s.byWinFlags = 0;
    // Default bounds make CalcSerieStat see a changed window, so the figures are worked out anew
    // even if the new records cover the same times.
    s.dtWinBegin = fresh.dtWinBegin;
    s.dtWinEnd = fresh.dtWinEnd;
    // Exact times that never go back have seconds that never go back either.
    const bool ascending = TimesAscending(times, count);
    m_SerieAscending[static_cast<size_t>(serie - 1)] = ascending;
    m_SerieSorted[static_cast<size_t>(serie - 1)] = ascending || TimesSorted(times, count);
    m_Envelopes[static_cast<size_t>(serie - 1)].Build(values, count);

    m_bDirtyLegend = TRUE;
    m_bDirtyPlot = TRUE;
    // The latest call sets the time range of the whole chart, from the first and last record of
    // its array.
    m_xMin = times[0];
    m_xMax = times[count - 1];
    // A single record has equal ends and a span of 0; it ends up in the middle of a two-second
    // range.
    if (SpanSecondsOf(DaysBetween(m_xMin, m_xMax)) < 1) {
        // A range under a second: widened so that a window of at least a second shows it.
        m_xMin = m_xMin - COleDateTimeSpan(kOneSecond);
        m_xMax = m_xMax + COleDateTimeSpan(kOneSecond);
    }
    // The window comes first because the statistics are taken over it.
    SetWindow(m_xMin, m_xMax);
    CalcSerieStat();
    AutoScaleY();
    return &s;
}

// Bounds and spans belong together; changing the bounds anywhere else would leave Geometry with a
// stale span.
void CXCurve::SetWindow(const COleDateTime& begin, const COleDateTime& end)
{
    m_xMinNow = begin;
    m_xMaxNow = end;
    m_dSpanDays = DaysBetween(begin, end);
    m_dwSpanSeconds = SpanSecondsOf(m_dSpanDays);
}

void CXCurve::SetRecordInfo(const RecordBlock* info)
{
    if (!info)
        return;
    m_RecordInfo = *info;
    // A block without times counts as neither ascending nor sorted.
    m_bRecordTimesAscending = info->pTimes && TimesAscending(info->pTimes, info->nCount);
    m_bRecordTimesSorted = m_bRecordTimesAscending || (info->pTimes && TimesSorted(info->pTimes, info->nCount));
}

void CXCurve::SetSegments(const RecordSegmentTable* segments)
{
    if (segments)
        m_Segments = *segments;
}

void CXCurve::SetTitle(CString title)
{
    m_strYTitle = title;
}

void CXCurve::SetSampleInterval(COleDateTimeSpan interval)
{
    m_spanInterval = interval;
    const double seconds = WholeSeconds(interval.GetTotalDays());
    // Half the interval in whole seconds, rounded down: 5 seconds give a tolerance of 2, and 1
    // second gives 0.
    const long long half = static_cast<long long>(seconds) / 2;
    m_spanTolerance = COleDateTimeSpan(static_cast<double>(half) / 86400.0);
}

// TRUE only if the window really changed. It is refused without a series, when both ends match the
// present ones to the second, when all curves are hidden, or when the span is under a second,
// which also covers an end before the begin. The Y scale is left alone.
BOOL CXCurve::SetVisibleRange(COleDateTime begin, COleDateTime end)
{
    if (m_Series.empty())
        return FALSE;
    if (CompareSeconds(begin, m_xMinNow) == 0 && CompareSeconds(end, m_xMaxNow) == 0)
        return FALSE;
    if (!AnySerieVisible())
        return FALSE;
    if (SpanSecondsOf(DaysBetween(begin, end)) < 1)
        return FALSE; // a window must last at least a second
    m_bDirtyPlot = m_bDirtyLegend = m_bDirtyXAxis = TRUE;
    SetWindow(begin, end);
    CalcSerieStat();
    Redraw(FALSE);
    return TRUE;
}

// A drag in progress is dropped, so that its band and button state do not carry over into the new
// mode.
void CXCurve::SetMouseMode(int mode)
{
    m_nMouseMode = mode;
    m_bButtonDown = FALSE;
    m_bBandActive = false;
    if (m_RubberBand)
        m_RubberBand->hide();
    OnSetCursor();
}

void CXCurve::ApplyPreferences(BOOL full)
{
    {
        // The inner scope ends this use of the store before AutoScaleY opens its own through
        // PreferOf.
        CSingletonPtr<CXCurvePreferManager> store;
        m_dwDisplayOption = static_cast<DWORD>(store->GetDisplayOption());
        m_byMouseSensitivity = store->GetMouseSensitivity();
    }
    AutoScaleY();
    Redraw(full);
}

void CXCurve::Redraw(BOOL full)
{
    if (full)
        m_bDirtyAll = TRUE;
    // Only schedules a paint event, so several calls in a row lead to a single repaint.
    update();
}

// The four edge functions differ only in the edge they name; CrossEdge does the calculation
// against the current window. The time and value pointers are read unchecked and must not be null.
int CXCurve::CrossTopEdge(const double* time1, const float* value1, const double* time2,
                          const float* value2, double* out) const
{
    const ChartWindow w{m_xMinNow.m_dt, m_xMaxNow.m_dt, m_yMinNow, m_yMaxNow};
    return CrossEdge(ChartEdge::Top, w, *time1, *value1, *time2, *value2, out);
}

int CXCurve::CrossLeftEdge(const double* time1, const float* value1, const double* time2,
                           const float* value2, double* out) const
{
    const ChartWindow w{m_xMinNow.m_dt, m_xMaxNow.m_dt, m_yMinNow, m_yMaxNow};
    return CrossEdge(ChartEdge::Left, w, *time1, *value1, *time2, *value2, out);
}

int CXCurve::CrossRightEdge(const double* time1, const float* value1, const double* time2,
                            const float* value2, double* out) const
{
    const ChartWindow w{m_xMinNow.m_dt, m_xMaxNow.m_dt, m_yMinNow, m_yMaxNow};
    return CrossEdge(ChartEdge::Right, w, *time1, *value1, *time2, *value2, out);
}

int CXCurve::CrossBottomEdge(const double* time1, const float* value1, const double* time2,
                             const float* value2, double* out) const
{
    // The brace list depends on the field order of ChartWindow: both times, then both values, the
    // lower bound first each time.
    const ChartWindow w{m_xMinNow.m_dt, m_xMaxNow.m_dt, m_yMinNow, m_yMaxNow};
    return CrossEdge(ChartEdge::Bottom, w, *time1, *value1, *time2, *value2, out);
}
