// The mouse on the history chart: cursor read-out, rubber-band zoom, drag, restore, the
// legend boxes and the messages that let the chart view repeat an action in other panes.
#include "chart/CXCurve.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

#include "chart/CXCurvePreferManager.h"
#include "chart/ChartDataTip.h"
#include "chart/ChartTime.h"
#include "foundation/CSingletonPtr.h"
#include "platform/WindowHandle.h"

namespace {

// Packs a point the way Windows mouse messages do, y in the high 16 bits and x in the low ones:
// (300, 20) becomes 0x0014012C. The masks keep a negative x from running into the half that holds
// y; -5 travels as 0xFFFB.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
}

// The counterpart of PackPoint. The casts to SHORT bring the sign back, 0xFFFB becoming -5 again,
// so a position left of or above the pane survives the trip through a message.
POINT UnpackPoint(LPARAM l)
{
    return POINT{static_cast<SHORT>(l & 0xFFFF), static_cast<SHORT>((l >> 16) & 0xFFFF)};
}

UINT KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        f |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        f |= MK_XBUTTON2;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// Qt reports a fractional position within the widget; toPoint rounds it to the nearest whole
// pixel.
POINT PointOf(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return POINT{p.x(), p.y()};
}

} // namespace

// Messages and Qt events end in the same On... methods, so a message sent to this pane acts like
// its own mouse. The key flags in wParam also decide about relaying: with 31 or more RelayAllowed
// refuses, and the action stays in this pane instead of going back to the parent.
void CXCurve::InstallMessageHandlers()
{
    MessageWindow& m = Messages();
    m.setHandler(WM_MOUSEMOVE, [this](WPARAM w, LPARAM l) {
        OnMouseMove(static_cast<UINT>(w), UnpackPoint(l));
        return LRESULT(0);
    });
    m.setHandler(WM_LBUTTONDOWN, [this](WPARAM w, LPARAM l) {
        OnLButtonDown(static_cast<UINT>(w), UnpackPoint(l));
        return LRESULT(0);
    });
    m.setHandler(WM_LBUTTONUP, [this](WPARAM w, LPARAM l) {
        OnLButtonUp(static_cast<UINT>(w), UnpackPoint(l));
        return LRESULT(0);
    });
    m.setHandler(WM_RBUTTONUP, [this](WPARAM w, LPARAM l) {
        OnRButtonUp(static_cast<UINT>(w), UnpackPoint(l));
        return LRESULT(0);
    });
}

// The old back buffer has the wrong size, so it is dropped and EnsureBackBuffer makes another at
// the next paint. That one starts without any drawing, which is why m_bDirtyAll has to be set with
// it.
void CXCurve::resizeEvent(QResizeEvent* event)
{
    CWnd::resizeEvent(event);
    m_Layout.rcClient = {0, 0, width(), height()};
    m_MemDC.Drop();
    m_bDirtyAll = TRUE;
    Layout();
    Redraw(FALSE);
}

void CXCurve::showEvent(QShowEvent* event)
{
    CWnd::showEvent(event);
    if (!m_bShown) {
        m_bShown = TRUE;
        m_bDirtyAll = TRUE;
    }
}

// While m_bShown is off, paintEvent leaves the back buffer as it is and mouse moves no longer set
// the cursor. The next showEvent then asks for a full repaint.
void CXCurve::hideEvent(QHideEvent* event)
{
    CWnd::hideEvent(event);
    m_bShown = FALSE;
    if (m_ToolTip)
        m_ToolTip->Withdraw();
}

void CXCurve::HideDataTip()
{
    if (m_ToolTip)
        m_ToolTip->Withdraw();
}

void CXCurve::leaveEvent(QEvent* event)
{
    CWnd::leaveEvent(event);
    if (m_ToolTip)
        m_ToolTip->Withdraw();
}

void CXCurve::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(KeyFlags(e->buttons(), e->modifiers()), PointOf(e));
}

// A right press does nothing here; the restore and its relay hang on the right button's release.
void CXCurve::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(KeyFlags(e->buttons(), e->modifiers()), PointOf(e));
}

void CXCurve::mouseReleaseEvent(QMouseEvent* e)
{
    // On a release Qt's buttons() no longer holds the button just let go, so the flags name only
    // those still down.
    const UINT flags = KeyFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(flags, PointOf(e));
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(flags, PointOf(e));
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so no band or
// drag starts with it. The release after it still reaches OnLButtonUp.
void CXCurve::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(KeyFlags(e->buttons(), e->modifiers()), PointOf(e));
}

// Both options must be set, hence the comparison with the whole mask and not a test for non-zero.
// The limit on the flags also shuts out a held X button, as MK_XBUTTON1 alone is 32.
bool CXCurve::RelayAllowed(UINT flags) const
{
    const DWORD both = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
    return (m_dwDisplayOption & both) == both && flags < 31;
}

// The message is posted, not sent, so this pane finishes its own handling before the parent acts
// on it. A pane without a parent drops it.
void CXCurve::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (QWidget* parent = parentWidget())
        ::PostMessageW(HwndOf(parent), message, wParam, lParam);
}

// The right edge counts as plot, but the bottom edge only at its two corners. With a plot from
// (50, 20) to (250, 120), the points (250, 60) and (50, 120) are in, (100, 120) is out.
bool CXCurve::InPlotArea(POINT pt) const
{
    const ChartLayout& l = m_Layout;
    const bool inside = l.nPlotLeft <= pt.x && pt.x < l.nPlotRight && l.nPlotTop <= pt.y && pt.y < l.nPlotBottom;
    const bool border = (pt.x == l.nPlotLeft || pt.x == l.nPlotRight) && l.nPlotTop <= pt.y && pt.y <= l.nPlotBottom;
    return inside || border;
}

void CXCurve::OnMouseMove(UINT flags, POINT point)
{
    if (m_bBandActive) {
        // A tracked band takes every move until the release: its moving corner follows,
        // inside the plot, and neither the cursor nor the other panes see the move.
        const ChartLayout& l = m_Layout;
        const int x = std::clamp(point.x, l.nPlotLeft, l.nPlotRight);
        const int y = std::clamp(point.y, l.nPlotTop, l.nPlotBottom);
        // Dragging up or left of the origin gives a rectangle of negative size; normalized swaps
        // its corners.
        m_RubberBand->setGeometry(QRect(QPoint(m_ptBandOrigin.x, m_ptBandOrigin.y), QPoint(x, y)).normalized());
        return;
    }
    // Relayed before the tests below, so the parent also hears of moves outside the plot. wParam
    // carries this pane's handle, which lets the receiver tell where the move came from.
    if (RelayAllowed(flags))
        PostToParent(WM_XCURVE_MOUSEMOVE, reinterpret_cast<WPARAM>(GetSafeHwnd()), PackPoint(point.x, point.y));
    m_ptMouse = point;
    // Outside the plot, and while a drag is held, the cross-hair and its record stay where they
    // were; m_ptMouse alone has followed.
    if (!m_bShown || !InPlotArea(point) || (m_nMouseMode == CURVE_MOUSE_DRAG && m_bButtonDown))
        return;
    m_ptCursor = point;
    m_bDirtyCursor = TRUE;
    const int index = FindCursorIndex(&point);
    if (index != m_nCursorIndex) {
        m_nCursorIndex = index;
        m_bDirtyCursorValues = TRUE; // the legend's cursor values
    }
    // Comes last because it reads the flags set above to choose the region to repaint.
    InvalidateCursor();
}

void CXCurve::OnLButtonDown(UINT flags, POINT point)
{
    // In zoom mode the press is not relayed: the parent gets the finished rectangle from
    // OnLButtonUp instead.
    if (m_nMouseMode != CURVE_MOUSE_ZOOM && RelayAllowed(flags))
        PostToParent(WM_XCURVE_LBUTTONDOWN, reinterpret_cast<WPARAM>(GetSafeHwnd()), PackPoint(point.x, point.y));
    if (m_nMouseMode == CURVE_MOUSE_ZOOM) {
        // The band is tracked without a modal loop; the release ends it.
        m_bButtonDown = TRUE;
        m_ptBandOrigin = point;
        // Created at the first zoom and then reused; as a child of this pane it is deleted along
        // with it.
        if (!m_RubberBand)
            m_RubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        m_RubberBand->setGeometry(QRect(point.x, point.y, 0, 0));
        m_RubberBand->show();
        m_bBandActive = true;
    } else if (m_nMouseMode == CURVE_MOUSE_DRAG) {
        // In drag mode the left and top of m_rcZoom hold the point where the drag began; DragBy
        // measures from there.
        m_rcZoom.left = point.x;
        m_rcZoom.top = point.y;
        m_bButtonDown = TRUE;
        // The span is frozen at the press as the scale for DragBy. A reversed range counts as 0,
        // since a DWORD cannot hold a negative one.
        m_dwSpanSeconds = static_cast<DWORD>(std::max(0.0, WholeSeconds(m_xMaxNow.m_dt - m_xMinNow.m_dt)));
        setCursor(m_hCursorClosed);
    }
}

void CXCurve::OnLButtonUp(UINT flags, POINT point)
{
    if (m_nMouseMode != CURVE_MOUSE_ZOOM && RelayAllowed(flags))
        PostToParent(WM_XCURVE_LBUTTONUP, reinterpret_cast<WPARAM>(GetSafeHwnd()), PackPoint(point.x, point.y));
    if (m_nMouseMode == CURVE_MOUSE_ZOOM) {
        // A release without a band, such as the one that ends a double click, must not zoom again
        // with the old rectangle.
        if (!m_bBandActive) {
            m_bButtonDown = FALSE;
            return;
        }
        // The tail of the press: the band's rectangle, normalised, with its corner in the plot.
        m_bBandActive = false;
        m_RubberBand->hide();
        const ChartLayout& l = m_Layout;
        const int x = std::clamp(point.x, l.nPlotLeft, l.nPlotRight);
        const int y = std::clamp(point.y, l.nPlotTop, l.nPlotBottom);
        const RECT band{std::min<LONG>(m_ptBandOrigin.x, x), std::min<LONG>(m_ptBandOrigin.y, y),
                        std::max<LONG>(m_ptBandOrigin.x, x), std::max<LONG>(m_ptBandOrigin.y, y)};
        if (band.right - band.left < 1 || band.bottom - band.top < 1) {
            m_bButtonDown = FALSE; // an empty band changes nothing
            return;
        }
        m_rcZoom = band;
        if (m_bButtonDown && m_xMaxNow > m_xMinNow) {
            m_bButtonDown = FALSE;
            ApplyZoomRect();
        }
        m_bButtonDown = FALSE;
        // The zoom is posted whatever the display options say, and also when the empty range above
        // kept this pane from zooming. wParam holds the top left corner, lParam the bottom right.
        PostToParent(WM_XCURVE_ZOOM, static_cast<WPARAM>(PackPoint(band.left, band.top)) & 0xFFFFFFFFu,
                     PackPoint(band.right, band.bottom));
    } else if (m_nMouseMode == CURVE_MOUSE_DRAG) {
        m_bButtonDown = FALSE;
        setCursor(m_hCursorOpen);
        // The chart moves once, at the release, not along with the pointer. A release outside the
        // plot leaves the window where it was.
        if (m_bShown && InPlotArea(point) && m_xMaxNow > m_xMinNow)
            DragBy(point.x, point.y);
    }
}

// Turns the pixels of m_rcZoom into a time window and a value range by linear interpolation over
// the current ones. The two axes are judged separately, so one may zoom while the other is too
// narrow and stays.
void CXCurve::ApplyZoomRect()
{
    if (m_nMouseMode != CURVE_MOUSE_ZOOM || m_xMinNow == m_xMaxNow)
        return;
    // A copy: the stored rectangle stays as the relays compare it.
    RECT r = m_rcZoom;
    const ChartLayout& l = m_Layout;
    // A reversed rectangle shrinks to a point, which then fails both the one second test and the
    // value test below.
    if (r.right < r.left) {
        r.right = r.left;
        r.bottom = r.top;
    }
    r.left = std::max<LONG>(r.left, l.nPlotLeft);
    r.right = std::min<LONG>(r.right, l.nPlotRight);
    const double width = l.nPlotRight - l.nPlotLeft ? l.nPlotRight - l.nPlotLeft : 1;
    // With 2 days shown on a plot from x = 50 to 250, a band from 100 to 150 begins 2 * 50 / 200 =
    // 0.5 days after the left edge and ends 1 day after it.
    const COleDateTime begin = m_xMinNow + COleDateTimeSpan(m_dSpanDays * (r.left - l.nPlotLeft) / width);
    const COleDateTime end = m_xMinNow + COleDateTimeSpan(m_dSpanDays * (r.right - l.nPlotLeft) / width);
    if (end > begin && WholeSeconds(end.m_dt - begin.m_dt) >= 1.0)
        SetWindow(begin, end);
    m_dYSpanNow = static_cast<double>(m_yMaxNow) - m_yMinNow;
    // Negative on purpose, as pixels grow downwards and values upwards. For a plot from y = 20 to
    // 120 showing 0 to 50, height is -100: a band top at 40 gives 50 * -80 / -100 = 40 and a
    // bottom at 90 gives 15. The -1 avoids a division by zero in a flat plot.
    const double height = l.nPlotTop - l.nPlotBottom ? l.nPlotTop - l.nPlotBottom : -1;
    const double top = m_yMinNow + m_dYSpanNow * (r.top - l.nPlotBottom) / height;
    const double bottom = m_yMinNow + m_dYSpanNow * (r.bottom - l.nPlotBottom) / height;
    if (top - bottom > 1.0) {
        m_yMaxNow = static_cast<float>(top);
        m_yMinNow = static_cast<float>(bottom);
        // Taken again from the stored floats, so that the span agrees with the rounded limits.
        m_dYSpanNow = static_cast<double>(m_yMaxNow) - m_yMinNow;
    }
    // Index 0 means no record, so the legend's value cells stay blank until a mouse move finds
    // one.
    m_nCursorIndex = 0;
    m_bDirtyLegend = m_bDirtyPlot = m_bDirtyXAxis = m_bDirtyYAxis = TRUE;
    CalcSerieStat();
    Redraw(FALSE);
}

// Shifts the window by the way from the stored start point to (x, y), scaled by the sensitivity.
// The widths of both ranges stay the same.
void CXCurve::DragBy(int x, int y)
{
    if (x == m_rcZoom.left && y == m_rcZoom.top)
        return;
    const double factor = m_byMouseSensitivity == 0 ? 0.3 : (m_byMouseSensitivity == 1 ? 0.6 : 0.9);
    const ChartLayout& l = m_Layout;
    const double width = l.nPlotRight - l.nPlotLeft ? l.nPlotRight - l.nPlotLeft : 1;
    // Whole seconds only: 100 pixels of a 200 pixel plot showing 3600 seconds, at a factor of 0.6,
    // shift the window by 1080 seconds.
    const double seconds = std::trunc(std::abs(x - m_rcZoom.left) / width * m_dwSpanSeconds * factor);
    const COleDateTimeSpan shift(seconds / 86400.0);
    // Dragging left brings in later times. Where the shift would pass m_xMax the window is set
    // against that end with its width kept; dragging right does the same at m_xMin.
    if (x < m_rcZoom.left) {
        if (!(m_xMaxNow + shift > m_xMax)) {
            m_xMinNow += shift;
            m_xMaxNow += shift;
        } else {
            m_xMaxNow = m_xMax;
            m_xMinNow = m_xMax - COleDateTimeSpan(m_dSpanDays);
        }
    } else if (x > m_rcZoom.left) {
        if (m_xMinNow - shift < m_xMin) {
            m_xMinNow = m_xMin;
            m_xMaxNow = m_xMin + COleDateTimeSpan(m_dSpanDays);
        } else {
            m_xMinNow -= shift;
            m_xMaxNow -= shift;
        }
    }
    const double height = l.nPlotBottom - l.nPlotTop ? l.nPlotBottom - l.nPlotTop : 1;
    const double yShift = std::abs(y - m_rcZoom.top) / height * m_dYSpanNow * factor;
    // Moving up lowers the value range, which makes the curves follow the pointer. Unlike the time
    // window, this range is not held to m_yMin and m_yMax.
    if (y < m_rcZoom.top) {
        m_yMaxNow = static_cast<float>(m_yMaxNow - yShift);
        m_yMinNow = static_cast<float>(m_yMinNow - yShift);
    } else if (y > m_rcZoom.top) {
        m_yMaxNow = static_cast<float>(m_yMaxNow + yShift);
        m_yMinNow = static_cast<float>(m_yMinNow + yShift);
    }
    // The end of this drag is the start for the next one, so a second call with the same point
    // returns at the top.
    m_rcZoom.left = x;
    m_rcZoom.top = y;
    m_bDirtyLegend = m_bDirtyPlot = m_bDirtyXAxis = m_bDirtyYAxis = TRUE;
    CalcSerieStat();
    Redraw(FALSE);
}

// Brings back the full time and value ranges, in zoom mode only; in other modes the release is
// just relayed.
void CXCurve::OnRButtonUp(UINT flags, POINT point)
{
    if (RelayAllowed(flags))
        PostToParent(WM_XCURVE_RBUTTONUP, reinterpret_cast<WPARAM>(GetSafeHwnd()), PackPoint(point.x, point.y));
    if (m_nMouseMode != CURVE_MOUSE_ZOOM)
        return;
    if (m_xMinNow == m_xMin && m_xMaxNow == m_xMax)
        return;
    m_yMaxNow = m_yMax;
    m_yMinNow = m_yMin;
    m_dYSpanNow = static_cast<double>(m_yMaxNow) - m_yMinNow;
    m_bDirtyYAxis = TRUE;
    SetVisibleRange(m_xMin, m_xMax);
    Redraw(FALSE);
}

// Applies a rectangle zoomed in another pane. A rectangle equal to the stored one is ignored: the
// pane that posted it has already zoomed, and applying the same pixels to the narrower window
// would zoom in a second time.
void CXCurve::SyncZoomRect(POINT* topLeft, POINT* bottomRight)
{
    if (m_nMouseMode != CURVE_MOUSE_ZOOM)
        return;
    const RECT r{topLeft->x, topLeft->y, bottomRight->x, bottomRight->y};
    if (r.left == m_rcZoom.left && r.top == m_rcZoom.top && r.right == m_rcZoom.right &&
        r.bottom == m_rcZoom.bottom)
        return;
    m_rcZoom = r;
    ApplyZoomRect();
}

void CXCurve::OnLButtonDblClk(UINT flags, POINT point)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Window rectangles: this pane's origin within the parent.
    const QPoint offset = mapTo(parent, QPoint(0, 0));
    // The parent expects its own coordinates: a click at (20, 40) in a pane placed at (300, 0) is
    // posted as (320, 40).
    PostToParent(WM_LBUTTONDBLCLK, flags, PackPoint(point.x + offset.x(), point.y + offset.y()));
}

void CXCurve::OnLegendBox(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Series.size()) || !m_LegendBox[index])
        return;
    CSingletonPtr<CXCurvePreferManager> store;
    _XCurvePrefer_ p;
    // Channels count from 1 in the series and from 0 in the store. The whole record is read,
    // changed in one member and written back, so the channel's other settings are kept.
    const int channel = m_Series[static_cast<size_t>(index)].byChannel;
    if (!store->GetCurvePrefer(channel - 1, &p))
        return;
    p.visible = m_LegendBox[index]->isChecked() ? TRUE : FALSE;
    m_bDirtyLegend = m_bDirtyPlot = TRUE;
    store->SetCurvePrefer(channel - 1, &p);
    Redraw(FALSE);
}

BOOL CXCurve::OnSetCursor()
{
    if (m_nMouseMode != CURVE_MOUSE_DRAG) {
        unsetCursor();
        return FALSE;
    }
    setCursor(m_bButtonDown ? m_hCursorClosed : m_hCursorOpen);
    return TRUE;
}

void CXCurve::PrintChart(CDC* dc, LPCWSTR title)
{
    if (!m_bCreated || !dc)
        return;
    // Stored first because DrawTitle takes this text when the device is printing. LayoutPrint has
    // to run before the drawing calls, which measure by the layout for the device.
    m_strPrintTitle = title;
    LayoutPrint(dc);
    DrawTitle(dc);
    DrawYTitle(dc);
    DrawAxes(dc);
    DrawGrid(dc);
    DrawCurves(dc, &m_xMinNow, &m_xMaxNow);
    DrawLegend(dc);
}
