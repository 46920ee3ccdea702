/*
 * Hosts a document's views in a frame window, tracks the active view and passes commands along.
 * LoadFrame reaches CreateView through OnCreate and OnCreateClient; InitialUpdateFrame has to
 * follow, as it picks the active view, sets the title and starts the first update. On closing, the
 * frame either closes the whole document or destroys just itself.
 */
#include "platform/FrameWnd.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QVBoxLayout>

#include "platform/Document.h"
#include "platform/View.h"
#include "platform/WindowHandle.h"

QIcon LoadFrameIcon(UINT nIDResource)
{
    const QString path = QStringLiteral(":/frame/%1.svg").arg(nIDResource);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

CFrameWnd::CFrameWnd()
{
    OnMessage(WM_COMMAND, &CFrameWnd::OnCommandMessage);
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* context)
{
    m_nIDResource = nIDResource;
    const QIcon icon = LoadFrameIcon(nIDResource);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (context)
        m_pDocTemplate = context->m_pNewDocTemplate;
    return OnCreate(context) == -1 ? FALSE : TRUE;
}

int CFrameWnd::OnCreate(CCreateContext* context)
{
    return OnCreateClient(context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* context)
{
    // A missing context or view class is no failure: the frame is then made without a view.
    if (!context || !context->m_pNewViewClass)
        return TRUE;
    CView* view = CreateView(context, AFX_IDW_PANE_FIRST);
    if (!view)
        return FALSE;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context)
        return nullptr;
    QObject* object = CreateObject(context->m_pNewViewClass);
    // The cast gives null both for a missing object and for one that is not a CView; deleting a
    // null object does nothing.
    auto* view = qobject_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(this, id, context)) {
        // Freed here because the caller gets only NULL and could not delete it.
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pActiveView;
    if (previous == view)
        return;
    // Changed before the notices go out, so handlers that call GetActiveView already see the new
    // view.
    m_pActiveView = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view) {
        view->OnActivateView(TRUE, view, previous);
        view->setFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    // m_pActiveView is a QPointer and reads null once its view is deleted, which leads to the
    // search below.
    if (m_pActiveView)
        return m_pActiveView->GetDocument();
    // findChildren also descends into nested frames, so the parent frame check keeps out views
    // that belong to those.
    for (CView* view : findChildren<CView*>())
        if (view->GetDocument() && view->GetParentFrame() == this)
            return view->GetDocument();
    return nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow != -1)
        ShowWindow(GetSafeHwnd(), nCmdShow);
    else if (isHidden())
        show();
    raise();
    activateWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (!m_pActiveView)
        for (CView* view : findChildren<CView*>())
            if (GetDlgCtrlID(view) == AFX_IDW_PANE_FIRST) {
                // Silent here: the views are told of the activation below, after they have had
                // their initial update.
                SetActiveView(view, FALSE);
                break;
            }
    (void)document;
    OnUpdateFrameTitle(TRUE); // before activation, so the main window sees the title
    if (makeVisible) {
        // Sent before the frame is shown, so views can set themselves up before they are first
        // activated.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0);
        ActivateFrame(-1);
        // SetActiveView would return early for an unchanged view, so the notice is sent directly,
        // with the view as both new and previous one.
        if (m_pActiveView)
            m_pActiveView->OnActivateView(TRUE, m_pActiveView, m_pActiveView);
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    if (CDocument* document = GetActiveDocument())
        setWindowTitle(document->GetTitle().toQString());
}

void CFrameWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<HWND> targets;
    for (QWidget* child : findChildren<QWidget*>())
        if (HWND hwnd = HwndOf(child))
            targets.push_back(hwnd);
    for (HWND hwnd : targets)
        ::SendMessageW(hwnd, message, wParam, lParam);  // a dead handle is skipped
}

void CFrameWnd::RecalcLayout()
{
    if (QLayout* l = layout()) {
        l->invalidate();
        l->activate();
    }
}

int CFrameWnd::GetShowCmd() const
{
    // Tested first because Qt can report a window as both minimised and maximised.
    if (isMinimized())
        return SW_SHOWMINIMIZED;
    if (isMaximized())
        return SW_SHOWMAXIMIZED;
    return SW_SHOWNORMAL;
}

BOOL CFrameWnd::OnCmdMsg(UINT id)
{
    // The first target that handles the command ends the route, so a view can take a command
    // before its frame or document sees it.
    if (m_pActiveView && m_pActiveView->DispatchCommand(id))
        return TRUE;
    if (DispatchCommand(id))
        return TRUE;
    CDocument* document = GetActiveDocument();
    return document ? document->OnCmdMsg(id) : FALSE;
}

BOOL CFrameWnd::OnUpdateCmdMsg(CCmdUI* ui)
{
    CDocument* document = GetActiveDocument();
    // Entries may be null, without an active view or document; both loops skip those.
    const CCmdTarget* route[] = {m_pActiveView.data(), this, document};
    for (const CCmdTarget* target : route)
        if (target && target->DispatchUpdate(ui))
            return TRUE;
    // A second pass, so that an update handler anywhere on the route wins over a plain command
    // handler. If the view only handles the command but the document has an update handler, the
    // document decides the state.
    for (const CCmdTarget* target : route)
        if (target && target->HasCommandHandler(ui->m_nID)) {
            ui->Enable(TRUE);
            return TRUE;
        }
    return FALSE;
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && document->m_bAutoDelete) {
        // Counts frames, not views: a frame with two views of the document is listed once and
        // still counts as the last one.
        const std::vector<CFrameWnd*> frames = document->GetFrames();
        if (frames.size() == 1 && frames[0] == this) {
            // This destroys the frame too, through the document's frame list, so DestroyWindow
            // below must not run again.
            document->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The views go with their frame: each gets its destroy handling now.
    for (CView* view : findChildren<CView*>())
        if (view->GetParentFrame() == this)
            view->DestroyWindow();
    m_pActiveView = nullptr;
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    // The flag keeps a close event raised while OnClose runs from calling it again, and a frame
    // whose window handle is already gone skips it.
    if (!m_bClosing && IsWindow(GetSafeHwnd())) {
        m_bClosing = true;
        OnClose();
        // Written after OnClose, so the frame object must outlive its own DestroyWindow call.
        m_bClosing = false;
    }
    event->accept();
}

LRESULT CFrameWnd::OnCommandMessage(WPARAM wParam, LPARAM)
{
    // The command id is the low word: 0x0001E100 gives 0xE100, and the notification code above it
    // is ignored.
    OnCmdMsg(LOWORD(wParam));
    return 0;
}
