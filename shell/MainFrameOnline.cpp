// Online acquisition from the main frame: the online window, the start and the stop.
#include "shell/MainFrame.h"

#include <QMdiSubWindow>

#include "device/FirewareDefs.h"
#include "shell/CInstantFrame.h"
#include "shell/CInstantView.h"
#include "shell/MdiClient.h"

// The online window, made when there is none; its view, or null.
CInstantView* CMainFrame::ShowInstantFrame()
{
    for (QMdiSubWindow* sub : m_wndMDIClient->subWindowList()) {
        if (auto* frame = dynamic_cast<CInstantFrame*>(sub->widget())) {
            sub->showMaximized();
            m_wndMDIClient->setActiveSubWindow(sub);
            return frame->GetActiveView();
        }
    }
    auto* frame = new CInstantFrame;
    QMdiSubWindow* sub = m_wndMDIClient->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(frame->windowTitle());
    sub->showMaximized();
    m_wndMDIClient->setActiveSubWindow(sub);
    return frame->GetActiveView();
}

CInstantView* CMainFrame::InstantView() const
{
    for (QMdiSubWindow* sub : m_wndMDIClient->subWindowList())
        if (auto* frame = dynamic_cast<CInstantFrame*>(sub->widget()))
            return frame->GetActiveView();
    return nullptr;
}

void CMainFrame::OnInstantStart()
{
    CInstantView* view = ShowInstantFrame();
    m_hInstantView = view ? view->GetSafeHwnd() : nullptr;
    if (m_hInstantView)
        ::PostMessageW(m_hInstantView, WM_INSTANT_START, 1, 0);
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

// At the main frame's close: the view stops before its window goes.
void CMainFrame::CloseInstantWindow()
{
    if (m_hInstantView && IsWindow(m_hInstantView))
        ::SendMessageW(m_hInstantView, WM_INSTANT_STOP, 0, 0);
    m_hInstantView = nullptr;
}
