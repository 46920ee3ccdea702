/*
 * Builds a table of nine chart entries, 0 to 7 for single channels and COMBINED for the joint
 * chart, and spreads modes, ranges and mouse actions over them. OnInitialUpdate creates the
 * charts, chooses which are visible, fills them and lays them out if the size is already known;
 * later resizes go through OnSize to LayoutPanes. A pane's nState decides whether it is hit,
 * relayed to or drawn at full size. Its rcLayout keeps the grid cell while rcCurrent follows the
 * maximised or hidden state, so a double click can undo the previous one.
 */
#include "chart/CorvaneView.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

#include "chart/CXCurvePreferManager.h"
#include "document/CorvaneDoc.h"
#include "document/DocWindowIds.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/DateTimeHelpers.h"

namespace {

RECT Rect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

// Right and bottom edges are outside, so the empty rectangle given to a hidden pane contains no
// point.
bool Contains(const RECT& r, int x, int y)
{
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// The casts to SHORT keep the sign: a low word of 0xFFFF becomes -1, not 65535, for points left of
// or above the origin.
POINT Unpack(LPARAM l)
{
    return POINT{static_cast<SHORT>(l & 0xFFFF), static_cast<SHORT>((l >> 16) & 0xFFFF)};
}

COleDateTime FromSystemTime(const SYSTEMTIME& st)
{
    return COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

} // namespace

CCorvaneView::CCorvaneView()
{
    InstallMessageHandlers();
    OnCommand(ID_CHART_OPTIONS, &CCorvaneView::OnChartOptions);
    OnCommand(ID_BAR_OPTIONS, &CCorvaneView::OnChartOptions);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CCorvaneView::OnFilePrintPreview);
    for (UINT id : {ID_BAR_PRINT, ID_FILE_PRINT})
        OnCommand(id, &CCorvaneView::OnFilePrint);
    OnCommand(ID_FILE_PRINT_DIRECT, &CCorvaneView::OnFilePrintDirect);
    OnCommand(ID_FILE_PRINT_SETUP, &CCorvaneView::OnFilePrintSetup);
    for (UINT id : {ID_CHART_OPTIONS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        OnUpdateCommand(id, &CCorvaneView::OnUpdatePrintCommand);
}

CCorvaneView::~CCorvaneView()
{
    m_pDeviceInfo = nullptr; // the document's
}

void CCorvaneView::InstallMessageHandlers()
{
    MessageWindow& m = Messages();
    OnMessage(WM_SET_ZOOM_MODE, &CCorvaneView::OnSetZoomMode);
    OnMessage(WM_SET_DRAG_MODE, &CCorvaneView::OnSetDragMode);
    // One handler serves four messages, so the lambda captures the message number by value to tell
    // them apart.
    for (UINT message : {WM_XCURVE_LBUTTONDOWN, WM_XCURVE_LBUTTONUP, WM_XCURVE_MOUSEMOVE, WM_XCURVE_RBUTTONUP})
        m.setHandler(message, [this, message](WPARAM w, LPARAM l) { return OnChartMouseRelay(message, w, l); });
    OnMessage(WM_XCURVE_ZOOM, &CCorvaneView::OnChartZoomRelay);
    OnMessage(WM_SET_TIME_RANGE, &CCorvaneView::OnSetTimeRange);
    OnMessage(WM_LBUTTONDBLCLK, &CCorvaneView::OnDoubleClickMessage);
}

void CCorvaneView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CSingletonPtr<CXCurvePreferManager> store;
    const int displayOption = store->GetDisplayOption();
    auto* document = dynamic_cast<CCorvaneDoc*>(GetDocument());
    m_pDeviceInfo = document ? document->GetDeviceInfo() : nullptr;
    // A document without a description has no recorded channel.
    const short count = m_pDeviceInfo ? static_cast<short>(m_pDeviceInfo->m_bRecordChannelCount) : 0;
    // The panes must exist first: SetDisplayMode skips entries without a chart, and LoadSeries
    // writes to the first m_nPaneCount entries and the combined one without a null check.
    CreatePanes(count);
    SetDisplayMode(displayOption & 0xFF);
    LoadSeries();
    ApplyPreferences();
    InitPrintSettings();
    if (m_nClientWidth > 0 || m_nClientHeight > 0) // sized before its first update
        LayoutPanes(m_nClientWidth, m_nClientHeight);
}

void CCorvaneView::CreatePanes(short count)
{
    // A count of 12 becomes 8 and a negative one 0, which keeps k inside the single-channel
    // entries.
    count = std::clamp<short>(count, 0, 8);
    // The logo is made once and kept, while the charts below are rebuilt on each call.
    if (!m_pLogo) {
        m_pLogo = new CBmpLogo;
        m_pLogo->setParent(this);
        SetDlgCtrlID(m_pLogo, IDC_LOGO);
        m_pLogo->setGeometry(0, 0, 0, 0);
        m_pLogo->show();
        m_pLogo->LoadBitmap(IDB_LOGO);
    }
    const RECT empty{0, 0, 0, 0};
    // Replaces the chart of an entry. It starts hidden with empty rectangles; SetDisplayMode and
    // LayoutPanes give it its state and place.
    auto make = [&](int entry, UINT id) {
        ChartPane& pane = m_Panes[entry];
        delete pane.pChart;
        pane.pChart = new CXCurve;
        pane.pChart->Create(WS_CHILD | WS_VISIBLE, empty, this, id);
        pane.nState = PANE_HIDDEN;
        pane.rcLayout = pane.rcCurrent = empty;
    };
    for (int k = 0; k < count; ++k)
        make(k, IDC_FIRST_PANE + static_cast<UINT>(k));
    make(COMBINED, IDC_COMBINED_PANE);
    // Clears entries left from an earlier, larger count, since a null pChart is what marks an
    // entry as unused.
    for (int k = count; k < 8; ++k) {
        delete m_Panes[k].pChart;
        m_Panes[k] = ChartPane{};
    }
    m_nPaneCount = count;
}

void CCorvaneView::SetDisplayMode(int displayOption)
{
    // m_nDisplayOption starts at -1, which the caller's value masked to 0..255 cannot equal, so
    // the first call gets past this test.
    if (displayOption == m_nDisplayOption)
        return;
    m_nDisplayOption = displayOption;
    ChartPane& combined = m_Panes[COMBINED];
    // With exactly one recorded channel its own pane is shown whatever the bits say, and the
    // combined one stays hidden.
    const bool singles = m_nPaneCount == 1 || (displayOption & CURVE_DISPLAY_MULTIPLE);
    for (int k = 0; k < 8; ++k) {
        ChartPane& pane = m_Panes[k];
        if (!pane.pChart)
            continue;
        pane.nState = singles ? PANE_SHOWN : PANE_HIDDEN;
        pane.pChart->setVisible(singles);
    }
    if (combined.pChart) {
        combined.nState = singles ? PANE_HIDDEN : PANE_SHOWN;
        combined.pChart->setVisible(!singles);
    }
    if (m_nPaneCount == 1 || !singles)
        HideLogo();
    else
        ShowLogo();
}

void CCorvaneView::LoadSeries()
{
    if (!m_pDeviceInfo)
        return;
    auto* document = dynamic_cast<CCorvaneDoc*>(GetDocument());
    if (!document)
        return;
    const RecordBlock& block = document->GetRecordBlock();
    COleDateTimeSpan interval;
    SecondsToSpan(m_pDeviceInfo->m_dwRecordInterval, interval);
    const int channels = std::min<int>(m_pDeviceInfo->m_bChannelCount, MAX_CHANNELS);
    // c walks the device's channel slots and k counts the recorded ones. If only slots 0 and 2
    // record, slot 2 gets k = 1: it reads pValues[1], goes to pane 1 as series 1 and to the
    // combined chart as series 2, but keeps channel number 3.
    int k = 0;
    for (int c = 0; c < channels && k < m_nPaneCount; ++c) {
        const ChannelInfo& info = m_pDeviceInfo->m_Channels[c];
        if (!info.nRecord)
            continue;
        CString name;
        m_pDeviceInfo->GetChannelTypeName(info.bChannel, name);
        auto load = [&](CXCurve* chart, int serie) {
            chart->SetSerie(block.pTimes, block.pValues[k], block.nCount, serie, static_cast<BYTE>(c + 1), name,
                            info.fRangeHigh, info.fRangeLow, info.bFormat);
            chart->SetSampleInterval(interval);
            chart->SetSegments(&document->GetSegmentTable());
            chart->SetRecordInfo(&block);
        };
        m_Panes[k].pChart->SetTitle(name);
        load(m_Panes[k].pChart, 1);
        load(m_Panes[COMBINED].pChart, k + 1);
        ++k;
    }
}

void CCorvaneView::ApplyPreferences()
{
    // Hidden panes too: a restored pane shows the preferences chosen while it was hidden.
    for (ChartPane& pane : m_Panes)
        if (pane.pChart)
            pane.pChart->ApplyPreferences(TRUE);
}

void CCorvaneView::LayoutPanes(int cx, int cy)
{
    const int W = cx, H = cy, m = MARGIN;
    // Stays empty unless an odd count of three or more leaves a cell free, so showing the logo in
    // other layouts displays nothing.
    m_rcLogo = Rect(0, 0, 0, 0);
    const RECT full = Rect(m, m, W - m, H - m);
    const int n = m_nPaneCount;
    if (n == 1) {
        m_Panes[0].rcLayout = full;
    } else if (n == 2) {
        // The 15 pixels are two margins and one gap. For H = 415, h is 200: the upper pane spans 5
        // to 205, the lower 210 to 410.
        const int h = std::max(0, (H - 15) / 2);
        m_Panes[0].rcLayout = Rect(m, m, W - m, h + m);
        m_Panes[1].rcLayout = Rect(m, h + 10, W - m, H - m);
    } else if (n >= 3) {
        // Two columns, with an odd count rounded up to a full row. Five panes in 815 by 620 give 3
        // rows, w = 400 and h = (620 - 20) / 3 = 200; the free cell(2, 1) then spans 410 to 810
        // across and 415 to 615 down.
        const int rows = (n + 1) / 2;
        const int w = std::max(0, (W - 15) / 2);
        const int h = std::max(0, (H - (5 * rows + 5)) / rows);
        auto cell = [&](int r, int c) {
            const int left = m + c * (w + m), top = m + r * (h + m);
            return Rect(left, top, left + w, top + h);
        };
        for (int k = 0; k < n; ++k)
            m_Panes[k].rcLayout = cell(k / 2, k % 2);
        if (n % 2)
            m_rcLogo = cell(rows - 1, 1);
    }
    m_Panes[COMBINED].rcLayout = full;
    for (int i = 0; i < 9; ++i) {
        ChartPane& pane = m_Panes[i];
        if (!pane.pChart)
            continue;
        // A maximised pane fills the new size, while its rcLayout already holds the new grid cell
        // for RestorePanes.
        pane.rcCurrent = pane.nState == PANE_MAXIMIZED ? full : pane.rcLayout;
        MovePane(i, pane.rcCurrent);
    }
    // This also shows the logo while a single pane is maximised; ShowLogo lowers it, so it stays
    // behind the charts.
    if (m_Panes[COMBINED].nState == PANE_HIDDEN)
        ShowLogo();
    else
        HideLogo();
}

// Moves a chart, never to a negative size, and keeps it above the logo.
void CCorvaneView::MovePane(int entry, const RECT& r)
{
    CXCurve* chart = m_Panes[entry].pChart;
    // A data tip left up would point at what the pane showed before it moved.
    chart->HideDataTip();
    chart->setGeometry(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    chart->raise();
}

short CCorvaneView::HitTestPane(int x, int y) const
{
    for (int k = 0; k < m_nPaneCount && k < 8; ++k) {
        const ChartPane& pane = m_Panes[k];
        // A hidden pane is not hit, though a resize gave it back its cell.
        if (pane.pChart && pane.nState != PANE_HIDDEN && Contains(pane.rcCurrent, x, y))
            return static_cast<short>(k + 1);
    }
    return 0;
}

// Takes a 1-based number and ignores one out of range. Only rcCurrent changes; rcLayout must keep
// the cell to return to.
void CCorvaneView::MaximizePane(short n)
{
    if (n < 1 || n > m_nPaneCount || n > 8)
        return;
    ChartPane& pane = m_Panes[n - 1];
    pane.nState = PANE_MAXIMIZED;
    pane.rcCurrent = Rect(MARGIN, MARGIN, m_nClientWidth - MARGIN, m_nClientHeight - MARGIN);
    MovePane(n - 1, pane.rcCurrent);
}

void CCorvaneView::HideOtherPanes(short n)
{
    for (int i = 0; i < m_nPaneCount && i < 8; ++i) {
        if (i == n - 1 || !m_Panes[i].pChart)
            continue;
        m_Panes[i].nState = PANE_HIDDEN;
        m_Panes[i].rcCurrent = Rect(0, 0, 0, 0);
        m_Panes[i].pChart->hide();
    }
}

// Undoes MaximizePane and HideOtherPanes from the stored cells, without computing the grid again.
// Each chart is moved before it is shown, so it does not appear at its old place, and nState is
// tested before being overwritten.
void CCorvaneView::RestorePanes()
{
    for (int i = 0; i < m_nPaneCount && i < 8; ++i) {
        ChartPane& pane = m_Panes[i];
        if (!pane.pChart)
            continue;
        pane.rcCurrent = pane.rcLayout;
        MovePane(i, pane.rcCurrent);
        if (pane.nState == PANE_HIDDEN)
            pane.pChart->show();
        pane.nState = PANE_SHOWN;
    }
}

void CCorvaneView::ShowLogo()
{
    if (!m_pLogo)
        return;
    const RECT& r = m_rcLogo;
    m_pLogo->setGeometry(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    m_pLogo->show();
    m_pLogo->lower();
}

void CCorvaneView::HideLogo()
{
    if (m_pLogo)
        m_pLogo->hide();
}

void CCorvaneView::SetTimeRange(const SYSTEMTIME* begin, const SYSTEMTIME* end)
{
    if (!begin || !end)
        return;
    const COleDateTime from = FromSystemTime(*begin);
    const COleDateTime to = FromSystemTime(*end);
    const bool singles = (m_nDisplayOption & CURVE_DISPLAY_MULTIPLE) || m_nPaneCount == 1;
    if (!singles) {
        if (m_Panes[COMBINED].pChart)
            m_Panes[COMBINED].pChart->SetVisibleRange(from, to);
        return;
    }
    // Panes hidden behind a maximised one get the range too, so they show the same period when
    // restored.
    for (int k = 0; k < m_nPaneCount && k < 8; ++k)
        if (m_Panes[k].pChart)
            m_Panes[k].pChart->SetVisibleRange(from, to);
}

void CCorvaneView::OnLButtonDblClk(UINT, POINT point)
{
    if (!(m_nDisplayOption & CURVE_DISPLAY_MULTIPLE) || m_nPaneCount <= 1)
        return;
    const short hit = HitTestPane(point.x, point.y);
    if (hit <= 0)
        return;
    // The state of the pane hit selects the direction: from the grid it is maximised and the rest
    // hidden, from maximised the grid returns. Hidden panes cannot be hit, so a maximised pane
    // receives the second double click.
    if (m_Panes[hit - 1].nState == PANE_SHOWN) {
        MaximizePane(hit);
        HideOtherPanes(hit);
        HideLogo();
    } else if (m_Panes[hit - 1].nState == PANE_MAXIMIZED) {
        RestorePanes();
        ShowLogo();
    }
}

void CCorvaneView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

// A double click on the view itself (a gap, the logo) takes the same way as a pane's.
void CCorvaneView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnLButtonDblClk(0, POINT{p.x(), p.y()});
}

// The size is stored as well as used, because MaximizePane needs it later and OnInitialUpdate lays
// out from it when the resize came before the panes existed.
void CCorvaneView::OnSize(int cx, int cy)
{
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    LayoutPanes(cx, cy);
}

// wParam wins over lParam: (1, 1) gives zoom, (0, 1) drag and (0, 0) no mode. OnSetDragMode reads
// its parameters the same way with zoom and drag exchanged.
LRESULT CCorvaneView::OnSetZoomMode(WPARAM wParam, LPARAM lParam)
{
    SetMouseModeOfPanes(wParam ? CURVE_MOUSE_ZOOM : lParam ? CURVE_MOUSE_DRAG : CURVE_MOUSE_NONE);
    return 0;
}

LRESULT CCorvaneView::OnSetDragMode(WPARAM wParam, LPARAM lParam)
{
    SetMouseModeOfPanes(wParam ? CURVE_MOUSE_DRAG : lParam ? CURVE_MOUSE_ZOOM : CURVE_MOUSE_NONE);
    return 0;
}

void CCorvaneView::SetMouseModeOfPanes(int mode)
{
    for (ChartPane& pane : m_Panes)
        if (pane.pChart)
            pane.pChart->SetMouseMode(mode);
}

// The same pixel position is replayed in every other visible single-channel pane, marked
// with key flags 0x20 so that the receiver does not relay it again.
LRESULT CCorvaneView::OnChartMouseRelay(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!(m_nDisplayOption & CURVE_DISPLAY_MULTIPLE))
        return 0;
    // WM_XCURVE_MOUSEMOVE has no case of its own and keeps this default.
    UINT plain = WM_MOUSEMOVE;
    switch (message) {
    case WM_XCURVE_LBUTTONDOWN: plain = WM_LBUTTONDOWN; break;
    case WM_XCURVE_LBUTTONUP: plain = WM_LBUTTONUP; break;
    case WM_XCURVE_RBUTTONUP: plain = WM_RBUTTONUP; break;
    default: break;
    }
    // wParam carries the window of the chart that reported the action; it is skipped below, or it
    // would handle its own action twice.
    const HWND sender = reinterpret_cast<HWND>(wParam);
    for (int k = 0; k < 8; ++k) {
        const ChartPane& pane = m_Panes[k];
        // Posted, not sent, so this handler returns without waiting for the other charts to act.
        if (pane.pChart && pane.nState != PANE_HIDDEN && pane.pChart->GetSafeHwnd() != sender)
            ::PostMessageW(pane.pChart->GetSafeHwnd(), plain, MK_XBUTTON1, lParam);
    }
    return 0;
}

LRESULT CCorvaneView::OnChartZoomRelay(WPARAM wParam, LPARAM lParam)
{
    const int both = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
    // Both bits are required; several panes without mouse synchronisation keep their own zoom.
    if ((m_nDisplayOption & both) != both)
        return 0;
    for (int k = 0; k < 8; ++k) {
        const ChartPane& pane = m_Panes[k];
        if (!pane.pChart || pane.nState == PANE_HIDDEN)
            continue;
        // wParam holds the top left corner and lParam the bottom right, x in the low word:
        // 0x00140064 is x = 100, y = 20. The points are rebuilt for each pane because SyncZoomRect
        // receives their addresses, so a change made by one chart cannot reach the next.
        POINT topLeft{static_cast<LONG>(LOWORD(wParam)), static_cast<LONG>(HIWORD(wParam))};
        POINT bottomRight{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
        pane.pChart->SyncZoomRect(&topLeft, &bottomRight);
    }
    return 0;
}

LRESULT CCorvaneView::OnSetTimeRange(WPARAM wParam, LPARAM lParam)
{
    // The parameters are pointers read during this call, so the sender's structures must still
    // exist when the message is handled.
    SetTimeRange(reinterpret_cast<const SYSTEMTIME*>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
    return 0;
}

LRESULT CCorvaneView::OnDoubleClickMessage(WPARAM wParam, LPARAM lParam)
{
    OnLButtonDblClk(static_cast<UINT>(wParam), Unpack(lParam));
    return 0;
}
