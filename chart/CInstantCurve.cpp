// The live chart's data: start, samples, statistics, layout and the mouse.
#include "chart/CInstantCurve.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/CXCurve.h"
#include "device/DeviceInfo.h"
#include "device/FirewareManager.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"

namespace {

// Slack for range comparisons, so that float rounding does not push a reading on a limit out of
// range.
constexpr double kTolerance = 0.0001;

// Keeps a channel count reported by the device within the fixed arrays of 8 channels.
int Bounded(int n)
{
    return std::clamp(n, 0, INSTANT_CHANNELS);
}

} // namespace

CInstantCurve::CInstantCurve()
{
    std::memcpy(m_lf.lfFaceName, u"Ariel", sizeof(u"Ariel"));
    m_lf.lfQuality = 2;
    m_strTitle = LoadLangString(647);
}

CInstantCurve::~CInstantCurve() = default;

BOOL CInstantCurve::Create(DWORD style, QWidget* parent, const RECT& rect, UINT id)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect.left, rect.top, std::max(0, static_cast<int>(rect.right - rect.left)),
                std::max(0, static_cast<int>(rect.bottom - rect.top)));
    // Without tracking, Qt reports moves only while a button is held, and the cross-hair follows
    // the bare mouse.
    setMouseTracking(true);
    if (style & WS_VISIBLE) {
        m_bShown = TRUE;
        m_bDirtyAll = m_bDirtyLegend = m_bDirtyPlot = m_bDirtyYAxis = m_bDirtyXAxis = TRUE;
        show();
    }
    // Called directly because OnSize ignores small windows and would leave them without a layout.
    ComputeLayout(RECT{0, 0, width(), height()});
    return TRUE;
}

void CInstantCurve::Start()
{
    CSingletonPtr<CFirewareManager> manager;
    Start(manager->GetDeviceInfo());
}

// Packs the recorded channels into the front of m_Channels, refills the rings and recomputes the
// value range. With null info the previous run stays as it was.
void CInstantCurve::Start(const CDeviceInfo* info)
{
    if (!info)
        return;
    m_bRunning = TRUE;
    m_nChannelCount = Bounded(info->m_bRecordChannelCount);
    const CString channelWord = LoadLangString(653);
    int k = 0;
    // c walks the device's channels and k the packed records: if only the first and third are
    // recorded, they become records 0 and 1. AddSample's values follow the packed order.
    for (int c = 0; c < Bounded(info->m_bChannelCount) && k < INSTANT_CHANNELS; ++c) {
        const ChannelInfo& ch = info->m_Channels[c];
        if (!ch.nRecord)
            continue;
        InstantChannel& rec = m_Channels[k];
        rec.byChannel = ch.bChannel;
        info->GetChannelFormat(ch.bChannel, &rec.byFormat);
        rec.fLow = ch.fRangeLow;
        rec.fHigh = ch.fRangeHigh;
        CString name;
        name.Format(u"%s%d", static_cast<LPCWSTR>(channelWord), ch.bChannel);
        // szName holds 11 characters: at most 10 of the name and the terminator.
        const int n = std::min(name.GetLength(), 10);
        std::copy_n(static_cast<LPCWSTR>(name), n, rec.szName);
        rec.szName[n] = 0;
        // A box from an earlier run is reused with its check state; bShown is not reset here
        // either, so the two still agree.
        EnsureLegendBox(k);
        ++k;
    }
    m_TimeRing.Empty();
    // 6 min 40 s is 400 s, one second per ring entry, so the time ring starts full and its last
    // placeholder lies one second before now.
    COleDateTime t = COleDateTime::GetCurrentTime() - COleDateTimeSpan(0, 0, 6, 40);
    const COleDateTimeSpan second(0, 0, 0, 1);
    for (int i = 0; i < INSTANT_RING; ++i) {
        m_TimeRing.Push(t);
        t += second;
    }
    for (int i = 0; i < INSTANT_CHANNELS; ++i) {
        InstantChannel& rec = m_Channels[i];
        rec.ring.Empty();
        rec.dAvg = 0;
        rec.fMin = rec.fMax = 0;
        rec.bHasValid = FALSE;
        // Invalid points fill the channel rings to the same length as the time ring, yet are left
        // out of the statistics.
        if (i < m_nChannelCount)
            for (int j = 0; j < INSTANT_RING; ++j)
                rec.ring.Push(InstantPoint{0.0f, FALSE});
    }
    ComputeRange(*info);
    m_bDirtyLegend = m_bDirtyPlot = m_bDirtyYAxis = m_bDirtyXAxis = TRUE;
    update();
}

// The value range over every channel present; a range of no finite width becomes min..min + 1.
void CInstantCurve::ComputeRange(const CDeviceInfo& info)
{
    // Both ends start at the first channel's low limit and widen from there. Ranges -40..85 and
    // 0..100 take top from -40 to 85 to 100 while bottom stays -40, a span of 140.
    double top = info.m_Channels[0].fRangeLow;
    double bottom = top;
    for (int c = 0; c < Bounded(info.m_bChannelCount); ++c) {
        const ChannelInfo& ch = info.m_Channels[c];
        if (ch.fRangeHigh > top + kTolerance)
            top = ch.fRangeHigh;
        if (ch.fRangeLow < bottom - kTolerance)
            bottom = ch.fRangeLow;
    }
    const double span = top - bottom;
    // Equal limits of 5 and 5 give the axis 5..6. If the first low limit is NaN, no comparison
    // replaces it and the axis becomes 0..1.
    if (!std::isfinite(bottom) || !std::isfinite(span) || span <= 0) {
        bottom = std::isfinite(bottom) ? bottom : 0.0;
        top = bottom + 1;
    }
    m_dYMin = bottom;
    m_dYMax = top;
    m_dYSpan = top - bottom;
}

// Clears only the flag; the samples, range and statistics of the run are kept.
BOOL CInstantCurve::Stop()
{
    m_bRunning = FALSE;
    return TRUE;
}

// Every call adds one entry to the time ring and to each recorded channel's ring, which keeps them
// aligned. A channel with no value supplied gets an invalid point, and surplus values are ignored.
BOOL CInstantCurve::AddSample(BYTE count, const float* values)
{
    m_TimeRing.PushNewest(COleDateTime::GetCurrentTime());
    const int given = values ? std::min<int>(count, m_nChannelCount) : 0;
    for (int i = 0; i < m_nChannelCount; ++i) {
        InstantPoint p{0.0f, FALSE};
        // IsInRange counts positions from 1, hence i + 1.
        if (i < given)
            p = InstantPoint{values[i], IsInRange(i + 1, values[i])};
        m_Channels[i].ring.PushNewest(p);
    }
    ComputeStatistics();
    m_bDirtyLegend = m_bDirtyPlot = m_bDirtyXAxis = m_bDirtyCross = TRUE;
    update();
    return TRUE;
}

// Rescans the whole ring, so an extreme disappears once its sample has scrolled out. With no valid
// point the average is 0 and fMin and fMax hold their FLT_MAX start values; check bHasValid before
// using them.
void CInstantCurve::ComputeStatistics()
{
    for (int i = 0; i < m_nChannelCount; ++i) {
        InstantChannel& rec = m_Channels[i];
        double sum = 0;
        int valid = 0;
        float top = -FLT_MAX;
        float bottom = FLT_MAX;
        for (int k = 1; k <= INSTANT_RING; ++k) {
            const InstantPoint* p = rec.ring.Element(k);
            if (!p || !p->valid)
                continue;
            sum += p->value;
            ++valid;
            top = std::max(top, p->value);
            bottom = std::min(bottom, p->value);
        }
        rec.dAvg = valid ? sum / valid : 0.0;
        rec.fMax = top;
        rec.fMin = bottom;
        rec.bHasValid = valid > 0;
    }
}

// For a range of 0..100, 100.00005 passes and 100.001 does not. NaN fails because both comparisons
// are false.
BOOL CInstantCurve::IsInRange(int channel, float value) const
{
    if (channel < 1 || channel > INSTANT_CHANNELS)
        return FALSE;
    const InstantChannel& rec = m_Channels[channel - 1];
    const double v = value;
    return (v - rec.fHigh < kTolerance) && (rec.fLow - v < kTolerance);
}

// Also serves as the repaint request: callers set their own dirty flags first and pass FALSE, so
// that only those parts are marked.
void CInstantCurve::ReloadTitle(BOOL full)
{
    m_strTitle = LoadLangString(647);
    if (full)
        m_bDirtyAll = TRUE;
    update();
}

// Zero decimals rounds to a whole number, 1 to 4 give that many places, and any other count gives
// 5. Trailing zeros go only for magnitudes up to 0.99999: with 3 decimals 0.5 becomes "0.5", but 2
// stays "2.000".
CString CInstantCurve::FormatAxisValue(int decimals, double value)
{
    char buf[64];
    if (decimals == 0) {
        std::snprintf(buf, sizeof buf, "%.f", value);
        return CString::fromQString(QString::fromLatin1(buf));
    }
    const int places = (decimals >= 1 && decimals <= 4) ? decimals : 5;
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    const double m = std::fabs(value);
    // Has to precede the stripping, which would cut "0.0" down to "0.".
    if (m < 1e-10)
        return CString(u"0");
    if (m <= 0.99999) {
        size_t len = std::strlen(buf);
        while (len > 0 && buf[len - 1] == '0')
            buf[--len] = '\0';
    }
    return CString::fromQString(QString::fromLatin1(buf));
}

// Margins are fractions of the client area. A client of 700 x 360 gets margins of 50 left, 75
// right, 30 top and 60 bottom, so the plot spans 50..625 by 30..300, which is 575 x 270.
void CInstantCurve::ComputeLayout(const RECT& client)
{
    ChartLayout& l = m_Layout;
    l.rcClient = client;
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    l.nLeftMargin = w / 14;
    const int rightMargin = (3 * l.nLeftMargin) / 2;
    l.nTopMargin = h / 12;
    l.nBottomMargin = h / 6;
    l.nPlotLeft = client.left + l.nLeftMargin;
    l.nPlotRight = client.right - rightMargin;
    l.nPlotTop = client.top + l.nTopMargin;
    l.nPlotBottom = client.bottom - l.nBottomMargin;
    l.nPlotWidth = std::max(0, l.nPlotRight - l.nPlotLeft);
    l.nPlotHeight = std::max(0, l.nPlotBottom - l.nPlotTop);
    l.rcPlot = RECT{l.nPlotLeft, l.nPlotTop, l.nPlotRight, l.nPlotBottom};
    l.nMinSide = std::min(l.nPlotWidth, l.nPlotHeight);
}

void CInstantCurve::OnSize(int cx, int cy)
{
    if (cx <= 200 || cy <= 100)
        return;
    // The buffer was made for the old size.
    m_MemDC.Drop();
    m_bDirtyAll = TRUE;
    ComputeLayout(RECT{0, 0, cx, cy});
    const ChartLayout& l = m_Layout;
    // Reverses the mapping in OnMouseMove, so the same sample stays selected after a resize. With
    // plot left 50, width 575 and index 200, x is 50 + 199 * 575 / 399 = 336.
    m_ptCross.x = l.nPlotLeft + (m_nCursorIndex - 1) * l.nPlotWidth / (INSTANT_RING - 1);
    m_ptCross.y = (l.nPlotTop + l.nPlotBottom) / 2;
    ReloadTitle(FALSE);
}

void CInstantCurve::resizeEvent(QResizeEvent* event)
{
    OnSize(event->size().width(), event->size().height());
}

void CInstantCurve::showEvent(QShowEvent*)
{
    m_bShown = TRUE;
}

void CInstantCurve::hideEvent(QHideEvent*)
{
    m_bShown = FALSE;
}

// A plot of no width or height holds no point.
bool CInstantCurve::InPlot(POINT pt) const
{
    // The right edge counts as inside, so the mouse can reach the last index, 400. The bottom row
    // counts only at the two side edges.
    const ChartLayout& l = m_Layout;
    if (l.nPlotWidth <= 0 || l.nPlotHeight <= 0)
        return false;
    const bool inside = pt.x >= l.nPlotLeft && pt.x < l.nPlotRight && pt.y >= l.nPlotTop && pt.y < l.nPlotBottom;
    const bool onSide =
        (pt.x == l.nPlotLeft || pt.x == l.nPlotRight) && pt.y >= l.nPlotTop && pt.y <= l.nPlotBottom;
    return inside || onSide;
}

void CInstantCurve::OnMouseMove(UINT, POINT point)
{
    if (!m_bShown || !InPlot(point))
        return;
    const ChartLayout& l = m_Layout;
    m_ptCross = point;
    m_bDirtyCross = TRUE;
    // InPlot has ruled out a zero width. The ratio 0..1 maps to index 1..400: with plot left 50
    // and width 575, x = 337 gives 200.15, cut to 200.
    const double ratio = static_cast<double>(point.x - l.nPlotLeft) / l.nPlotWidth;
    const int index = static_cast<int>(ratio * (INSTANT_RING - 1) + 1);
    if (index != m_nCursorIndex) {
        m_nCursorIndex = index;
        m_bDirtyLegend = TRUE;
    }
    ReloadTitle(FALSE);
}

void CInstantCurve::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(0, POINT{p.x(), p.y()});
    QWidget::mouseMoveEvent(event);
}

// Passes the double click on to the parent window, converted to the parent's coordinates.
void CInstantCurve::OnLButtonDblClk(UINT flags, POINT point)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QPoint at = mapTo(parent, QPoint(point.x, point.y));
    // y goes in the high word and x in the low one. The masks keep the sign bits of a negative x
    // from overwriting y.
    const LPARAM lParam = static_cast<LPARAM>(((at.y() & 0xFFFF) << 16) | (at.x() & 0xFFFF));
    ::PostMessageW(HwndOf(parent), WM_LBUTTONDBLCLK, flags, lParam);
}

void CInstantCurve::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(flags, POINT{p.x(), p.y()});
    QWidget::mouseDoubleClickEvent(event);
}

// Creates the box on first use; the chart owns it as Qt parent, and m_LegendBox only points to it.
// The box has no size until it is placed.
QCheckBox* CInstantCurve::EnsureLegendBox(int k)
{
    if (!m_LegendBox[k]) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::number(IDC_INSTANT_BOX_FIRST + k));
        box->setGeometry(0, 0, 0, 0);
        box->setChecked(true);
        box->show();
        // clicked fires on user action and not on setChecked, so the initial check does not reach
        // OnLegendBox.
        QObject::connect(box, &QCheckBox::clicked, this, [this, k] { OnLegendBox(k); });
        m_LegendBox[k] = box;
    }
    return m_LegendBox[k];
}

void CInstantCurve::OnLegendBox(int k)
{
    if (k < 0 || k >= INSTANT_CHANNELS || !m_LegendBox[k])
        return;
    // Affects display only: AddSample goes on recording a hidden channel, so checking it again
    // brings back the full curve.
    m_Channels[k].bShown = m_LegendBox[k]->isChecked() ? TRUE : FALSE;
    m_bDirtyLegend = m_bDirtyPlot = m_bDirtyCross = TRUE;
    ReloadTitle(FALSE);
}
