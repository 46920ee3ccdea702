// Online acquisition from the main frame: the online window, the start and the stop.
#include "shell/MainFrame.h"

#include <QMdiSubWindow>

#include "device/FirewareDefs.h"
#include "document/MvDocTemplate.h"
#include "shell/CCorvaneApp.h"
#include "shell/CInstantFrame.h"
#include "shell/CInstantView.h"
#include "shell/MdiClient.h"

namespace {

const char16_t kViewClass[] = u"CInstantView";
const char16_t kFrameClass[] = u"CInstantFrame";

} // namespace

void CMainFrame::RegisterOnlineKind()
{
    m_pMvDocTemplate->AddFrameTemplate(CInstantFrame::NewFrameKind(), FALSE);
}

// Through the application's frame shower when there is an application object.
CFrameWnd* CMainFrame::ShowInstantFrame()
{
    CCorvaneApp* app = CCorvaneApp::GetApp();
    CFrameWnd* frame = app ? app->ShowFrame(kViewClass, kFrameClass) : nullptr;
    return frame ? frame : ShowFrame(CString(kViewClass), CString(kFrameClass));
}

CInstantView* CMainFrame::InstantView() const
{
    for (QMdiSubWindow* sub : m_wndMDIClient->subWindowList())
        if (auto* frame = qobject_cast<CInstantFrame*>(sub->widget()))
            return qobject_cast<CInstantView*>(frame->GetActiveView());
    return nullptr;
}

void CMainFrame::OnInstantStart()
{
    m_hInstantView = nullptr;
    if (CFrameWnd* frame = ShowInstantFrame()) {
        frame->ActivateFrame(SW_SHOWMAXIMIZED);
        if (CView* view = frame->GetActiveView()) {
            m_hInstantView = view->GetSafeHwnd();
            ::PostMessageW(m_hInstantView, WM_INSTANT_START, 1, 0);
        }
    }
    const int before = LinkState;
    const int lastEvent = m_nLastEvent;
    m_nLastEvent = static_cast<int>(WF_INSTANT);
    LinkState = LinkStateJobStarted(LinkState);
    if (!m_pFireware->StartInstant(m_pConfig->InstantSmpFrq)) {
        // No job: the state stays as it was, and the view does not run.
        LinkState = before;
        m_nLastEvent = lastEvent;
        if (m_hInstantView)
            ::PostMessageW(m_hInstantView, WM_INSTANT_STOP, 0, 0);
    }
}

void CMainFrame::OnInstantStop()
{
    m_pFireware->Cancel();
    LinkState = LinkStateCancelled(LinkState);
}

// At the main frame's close, first: the view stops before its window goes.
void CMainFrame::StopInstantView()
{
    if (m_nLastEvent != 0 && m_hInstantView && IsWindow(m_hInstantView))
        ::SendMessageW(m_hInstantView, WM_INSTANT_STOP, 0, 0);
}

// At the main frame's close, before the documents: the online window closes (an online
// window that does not exist is not made for it).
void CMainFrame::CloseInstantWindow()
{
    m_hInstantView = nullptr;
    for (QMdiSubWindow* sub : m_wndMDIClient->subWindowList())
        if (auto* frame = qobject_cast<CInstantFrame*>(sub->widget()))
            frame->SendMessage(WM_CLOSE);
}
