/*
 * Runs a document window with a tab strip on top, a chart view and a records view in the middle,
 * and a dialog bar below. OnCreateClient builds these parts and SelectTab switches between the
 * views. The control id records which view is on screen: AFX_IDW_PANE_FIRST for the shown one and
 * the next id for a hidden one. Mode changes and bar commands are posted on to the document's
 * views, while a search by time is sent to them directly. The frame stays registered with
 * m_pBroadcast from its creation to its destruction.
 */
#include "document/ChildFrame.h"

#include <QVBoxLayout>

#include "device/DialogMessages.h"
#include "document/ChartSnapshot.h"
#include "document/CorvaneDoc.h"
#include "document/CustomTabCtrl.h"
#include "document/DateTimeSel.h"
#include "document/DocWindowIds.h"
#include "document/DockDlgBar.h"
#include "document/DocumentFormat.h"
#include "document/DocumentMenu.h"
#include "document/RecordsView.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/DocTemplate.h"
#include "platform/GdiObjects.h"

namespace {

constexpr UINT IDS_CHART_TAB = 32817;
constexpr UINT IDS_RECORDS_TAB = 410;
constexpr UINT IDC_DRAG_CURSOR = 136;
// Small enough that Tile never needs more room than the area has.
constexpr int MIN_FRAME_WIDTH = 160;
constexpr int MIN_FRAME_HEIGHT = 120;

// The strip's font: Microsoft Sans Serif, cell height 12, width 8.
LOGFONTW TabFont()
{
    LOGFONTW lf{};
    lf.lfHeight = 12;
    lf.lfWidth = -8;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    lf.lfOutPrecision = 2;
    lf.lfClipPrecision = 1;
    const char16_t face[] = u"Microsoft Sans Serif";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    return lf;
}

} // namespace

CChildFrame::CChildFrame()
{
    setMinimumSize(MIN_FRAME_WIDTH, MIN_FRAME_HEIGHT);
    // These two use lambdas so that OnModeMessage learns which message arrived; one method
    // forwards both.
    Messages().setHandler(WM_SET_ZOOM_MODE, [this](WPARAM w, LPARAM l) { return OnModeMessage(WM_SET_ZOOM_MODE, w, l); });
    Messages().setHandler(WM_SET_DRAG_MODE, [this](WPARAM w, LPARAM l) { return OnModeMessage(WM_SET_DRAG_MODE, w, l); });
    OnMessage(WM_FIND_BY_TIME, &CChildFrame::OnFindMessage);
    OnMessage(WM_DOC_TIME_SPAN, &CChildFrame::OnDocTimeSpan);
    OnMessage(WM_LANGUAGE_CHANGED, &CChildFrame::OnLanguageChanged);
    OnMessage(WM_SAVE_CHART_IMAGE, &CChildFrame::OnSaveChartImage);
    OnCommand(ID_BAR_PRINT, &CChildFrame::OnBarPrint);
    OnCommand(ID_BAR_OPTIONS, &CChildFrame::OnBarOptions);
    OnCommand(ID_BAR_CLOSE, &CChildFrame::OnBarClose);
}

CChildFrame::~CChildFrame()
{
    // Still set only if OnDestroy has not run, since that clears the handle.
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
}

// The requested show command is ignored; the frame is activated maximized.
void CChildFrame::ActivateFrame(int)
{
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

int CChildFrame::OnCreate(CCreateContext* context)
{
    if (CMDIChildWnd::OnCreate(context) == -1)
        return -1;
    RetranslateMenus();
    // Kept in a member so that the same handle is unregistered later. It exists only once the base
    // class has created the window.
    m_hRegistered = GetSafeHwnd();
    m_pBroadcast->Register(m_hRegistered);
    return 0;
}

BOOL CChildFrame::OnCreateClient(CCreateContext* context)
{
    if (!context)
        return FALSE;
    m_pDocument = dynamic_cast<CCorvaneDoc*>(context->m_pCurrentDoc);
    // Another document type makes the cast null, and the frame then asks for no time span.
    if (m_pDocument)
        m_pDocument->SetTimeSpanTarget(GetSafeHwnd()); // the load reports to this frame
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pDlgBar = new CDockDlgBar;
    m_pDlgBar->Create(this, IDD_DOCK_DLG_BAR, IDD_DOCK_DLG_BAR);

    m_pTabs = new CCustomTabCtrl(this);
    SetDlgCtrlID(m_pTabs, IDC_DOC_TABS);
    m_pTabs->setFixedHeight(std::max(20, m_pTabs->sizeHint().height()));
    (void)IDC_DRAG_CURSOR; // the strip does not drag its tabs
    const char16_t* tips[] = {u"First", u"Prev", u"Next", u"Last", u"Close"};
    // The strip's own buttons are addressed by negative indices, from -1 for First to -5 for
    // Close.
    for (int i = 0; i < 5; ++i)
        m_pTabs->SetControlTooltipText(-1 - i, QString::fromUtf16(tips[i]));
    m_pTabs->setFont(QFontFromLogFont(TabFont(), m_pTabs, m_pTabs->font()));
    m_pTabs->onSelectionNotify = [this](int index) { SelectTab(index); };
    layout->addWidget(m_pTabs);

    m_pChartView = CreateView(context, AFX_IDW_PANE_FIRST);
    if (!m_pChartView)
        return FALSE;
    layout->addWidget(m_pChartView, 1);
    // The chart has to be tab 0 and the records tab 1, because RetranslateMenus assigns labels by
    // position.
    AddTab(m_pChartView, IDS_CHART_TAB);

    // A copy, so the caller's context keeps its own view class while both views share the
    // document.
    CCreateContext records = *context;
    records.m_pNewViewClass = RUNTIME_CLASS(CRecordsView);
    m_pRecordsView = qobject_cast<CRecordsView*>(CreateView(&records, AFX_IDW_PANE_FIRST + 1));
    if (!m_pRecordsView)
        return FALSE;
    layout->addWidget(m_pRecordsView, 1);
    AddTab(m_pRecordsView, IDS_RECORDS_TAB);
    m_pRecordsView->SetPrintTarget(m_pChartView->GetSafeHwnd());
    // Created first but added to the layout last, which places the bar at the bottom.
    layout->addWidget(m_pDlgBar);
    // Neither view is shown until the first tab is selected.
    ShowView(m_pRecordsView, AFX_IDW_PANE_FIRST + 1);
    ShowView(m_pChartView, AFX_IDW_PANE_FIRST + 1);
    // Both views carry the hidden id now, so SelectTab finds none shown and does not take its
    // early exit for tab 0.
    SelectTab(0);
    return TRUE;
}

BOOL CChildFrame::AddTab(CView* view, UINT label)
{
    const int index = m_pTabs->InsertItem(m_pTabs->GetItemCount(), LangText(label), view);
    if (index < 0)
        return FALSE;
    // Moves the strip's selection without showing the view, so the two can differ until SelectTab
    // runs.
    m_pTabs->SetCurSel(index);
    m_pTabs->SetItemTooltipText(index, LangText(label));
    return TRUE;
}

// Sets id and visibility together. SelectTab looks for the view with AFX_IDW_PANE_FIRST, so no two
// views should hold that id at once.
void CChildFrame::ShowView(CView* view, UINT id)
{
    SetDlgCtrlID(view, id);
    if (id == AFX_IDW_PANE_FIRST)
        view->show();
    else
        view->hide();
}

BOOL CChildFrame::SelectTab(int index)
{
    if (index < 0 || index >= m_pTabs->GetItemCount())
        return FALSE;
    // The tab whose view is on screen, whatever the strip shows as current.
    int shown = -1;
    for (int i = 0; i < m_pTabs->GetItemCount() && shown < 0; ++i) {
        const QWidget* w = m_pTabs->GetItemWindow(i);
        if (w && GetDlgCtrlID(w) == AFX_IDW_PANE_FIRST)
            shown = i;
    }
    QWidget* before = shown >= 0 ? m_pTabs->GetItemWindow(shown) : nullptr;
    // The view is already on screen, so only the strip's selection is brought into line; focus and
    // active view stay as they are.
    if (index == shown) {
        m_pTabs->SetCurSel(index);
        return TRUE;
    }
    // The old view gives up the shown id before the new one takes it.
    if (auto* old = qobject_cast<CView*>(before))
        ShowView(old, AFX_IDW_PANE_FIRST + 1);
    m_pTabs->SetCurSel(index);
    auto* view = qobject_cast<CView*>(m_pTabs->GetItemWindow(index));
    if (!view)
        return TRUE;
    ShowView(view, AFX_IDW_PANE_FIRST);
    view->setFocus();
    SetActiveView(view, TRUE);
    RecalcLayout();
    return TRUE;
}

// Returns before the views handle the message, so the parameters must be plain values, not
// pointers to locals.
void CChildFrame::PostToViews(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CDocument* document = GetActiveDocument())
        for (CView* view : document->GetViews())
            ::PostMessageW(view->GetSafeHwnd(), message, wParam, lParam);
}

// Waits for each view, so the parameters may point to the caller's locals. The loop runs over a
// copy of the list because a handler runs at once and may change the document's views.
void CChildFrame::SendToViews(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CDocument* document = GetActiveDocument())
        for (CView* view : std::vector<CView*>(document->GetViews()))
            ::SendMessageW(view->GetSafeHwnd(), message, wParam, lParam);
}

LRESULT CChildFrame::OnModeMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostToViews(message, wParam, lParam);
    return 0;
}

void CChildFrame::OnBarPrint()
{
    PostToViews(WM_COMMAND, ID_BAR_PRINT, 0);
}

void CChildFrame::OnBarOptions()
{
    PostToViews(WM_COMMAND, ID_BAR_OPTIONS, 0);
}

void CChildFrame::OnBarClose()
{
    // Posted, so that the command handler returns before the window closes.
    PostMessage(WM_CLOSE);
}

LRESULT CChildFrame::OnFindMessage(WPARAM, LPARAM)
{
    OnFindByTime();
    return 0;
}

void CChildFrame::OnFindByTime()
{
    // The dialog receives the first and last time stored by OnDocTimeSpan. Cancelling it keeps the
    // previous search range.
    CDateTimeSel dialog(m_cFirst, m_cLast, this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_cSearchBegin = dialog.m_cBegin;
    m_cSearchEnd = dialog.m_cEnd;
    SYSTEMTIME begin{}, end{};
    m_cSearchBegin.GetAsSystemTime(begin);
    m_cSearchEnd.GetAsSystemTime(end);
    // begin and end live on this stack frame, so the message must be sent and not posted.
    SendToViews(WM_SET_TIME_RANGE, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
}

// Copies the times at once and keeps neither pointer. A null pointer leaves its bound unchanged,
// and milliseconds are dropped.
LRESULT CChildFrame::OnDocTimeSpan(WPARAM wParam, LPARAM lParam)
{
    const auto* first = reinterpret_cast<const SYSTEMTIME*>(wParam);
    const auto* last = reinterpret_cast<const SYSTEMTIME*>(lParam);
    if (first)
        m_cFirst = COleDateTime(first->wYear, first->wMonth, first->wDay, first->wHour, first->wMinute, first->wSecond);
    if (last)
        m_cLast = COleDateTime(last->wYear, last->wMonth, last->wDay, last->wHour, last->wMinute, last->wSecond);
    return 0;
}

void CChildFrame::RetranslateMenus()
{
    // The menu belongs to the template and is captioned even when the tabs do not exist yet.
    if (CDocTemplate* docTemplate = GetDocTemplate())
        CaptionDocumentMenu(docTemplate->GetSharedMenu());
    if (!m_pTabs)
        return;
    const UINT labels[] = {IDS_CHART_TAB, IDS_RECORDS_TAB};
    for (int i = 0; i < 2 && i < m_pTabs->GetItemCount(); ++i) {
        m_pTabs->SetItemText(i, LangText(labels[i]));
        m_pTabs->SetItemTooltipText(i, LangText(labels[i]));
    }
    m_pTabs->update();
}

LRESULT CChildFrame::OnLanguageChanged(WPARAM, LPARAM)
{
    RetranslateMenus();
    return 0;
}

// The chart view is grabbed whichever tab is shown: a hidden one takes the shown view's
// place for the grab, which happens before anything repaints.
LRESULT CChildFrame::OnSaveChartImage(WPARAM, LPARAM)
{
    if (!m_pChartView) {
        // The null call still deletes today's file, so no older picture remains in its place.
        WriteChartSnapshot(nullptr);
        return 0;
    }
    QWidget* shown = m_pTabs->GetItemWindow(m_pTabs->GetCurSel());
    // isHidden() is true for a view hidden explicitly, not for one that is invisible merely
    // because its frame is.
    const bool swap = m_pChartView->isHidden() && shown && shown != m_pChartView;
    if (swap) {
        shown->hide();
        m_pChartView->show();
        // Gives the chart its place and size before it is rendered. The control ids are not
        // touched during the swap, so SelectTab still knows which view is shown.
        RecalcLayout();
    }
    WriteChartSnapshot(m_pChartView);
    if (swap) {
        m_pChartView->hide();
        shown->show();
        RecalcLayout();
    }
    return 0;
}

void CChildFrame::OnClose()
{
    if (m_pRecordsView && m_pChartView) {
        ShowView(m_pRecordsView, AFX_IDW_PANE_FIRST + 1);
        ShowView(m_pChartView, AFX_IDW_PANE_FIRST);
        // The chart becomes active before the records view is destroyed, so the frame does not
        // keep a destroyed view as its active one.
        SetActiveView(m_pChartView, TRUE);
        m_pRecordsView->DestroyWindow();
        // Cleared so that a second close skips this block.
        m_pRecordsView = nullptr;
    }
    CMDIChildWnd::OnClose();
}

void CChildFrame::OnDestroy()
{
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
    // Keeps the destructor from unregistering a second time.
    m_hRegistered = nullptr;
    CMDIChildWnd::OnDestroy();
}
