#include "platform/View.h"

#include <QPaintEvent>

#include "platform/CDC.h"
#include "platform/FrameWnd.h"

void SetDlgCtrlID(QWidget* window, UINT id)
{
    if (window)
        window->setObjectName(QString::number(id));
}

UINT GetDlgCtrlID(const QWidget* window)
{
    return window ? window->objectName().toUInt() : 0;
}

CView::CView()
{
    OnMessage(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage);
    OnMessage(WM_COMMAND, &CView::OnCommandMessage);
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(QWidget* parent, UINT id, CCreateContext* context)
{
    setParent(parent);
    SetDlgCtrlID(this, id);
    if (context && context->m_pCurrentDoc) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddView(this);
    }
    return OnCreate(context) == -1 ? FALSE : TRUE;
}

int CView::OnCreate(CCreateContext*)
{
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = nullptr;
}

CFrameWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    update();
}

void CView::OnDraw(CDC*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnCmdMsg(UINT id)
{
    if (DispatchCommand(id))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id) : FALSE;
}

BOOL CView::OnUpdateCmdMsg(CCmdUI* ui)
{
    if (DispatchUpdate(ui))
        return TRUE;
    return m_pDocument ? m_pDocument->DispatchUpdate(ui) : FALSE;
}

void CView::paintEvent(QPaintEvent*)
{
    CDC dc(this);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

LRESULT CView::OnCommandMessage(WPARAM wParam, LPARAM)
{
    OnCmdMsg(LOWORD(wParam));
    return 0;
}
