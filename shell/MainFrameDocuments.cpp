#include "shell/MainFrame.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "document/DocumentMenu.h"
#include "document/MvDocTemplate.h"
#include "foundation/LanguageDll.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "shell/MdiClient.h"

CFrameWnd* CMainFrame::ShowFrame(const CString& viewClass, const CString& frameClass)
{
    CFrameWnd* frame = m_pMvDocTemplate->ShowFrame(viewClass, frameClass);
    UpdateFrameTitle();
    return frame;
}

CFrameWnd* CMainFrame::ActiveDocumentFrame() const
{
    QMdiSubWindow* sub = m_wndMDIClient->activeSubWindow();
    return sub ? qobject_cast<CFrameWnd*>(sub->widget()) : nullptr;
}

void CMainFrame::CreateDocumentMenu()
{
    m_docPopups = ::CreateDocumentMenu(this, [this](UINT id) { RunCommand(id); });
    m_pDocTemplate->SetSharedMenu(m_docPopups);
    m_pMvDocTemplate->SetSharedMenu(m_docPopups);
    SetPrompts();
}

// The menu bar holds the document menu while a document window is active, else the main menu.
void CMainFrame::ShowMenuFor(CFrameWnd* child)
{
    const std::vector<QMenu*>& wanted = child ? m_docPopups : m_popups;
    QList<QAction*> shown = menuBar()->actions();
    bool same = shown.size() == static_cast<int>(wanted.size());
    for (size_t i = 0; same && i < wanted.size(); ++i)
        same = shown[static_cast<int>(i)] == wanted[i]->menuAction();
    if (same)
        return;
    menuBar()->clear();
    for (QMenu* popup : wanted)
        menuBar()->addMenu(popup);
}

// As a maximised document window shows it: "Q-VARE - <document>".
void CMainFrame::UpdateFrameTitle()
{
    QString title = LoadLangString(128).toQString();
    if (CFrameWnd* child = ActiveDocumentFrame(); child && !child->windowTitle().isEmpty())
        title += QStringLiteral(" - ") + child->windowTitle();
    setWindowTitle(title);
}

BOOL CMainFrame::RouteToDocument(UINT id)
{
    CFrameWnd* child = ActiveDocumentFrame();
    return child ? child->OnCmdMsg(id) : FALSE;
}

BOOL CMainFrame::RouteUpdateToDocument(CCmdUI* ui) const
{
    CFrameWnd* child = ActiveDocumentFrame();
    return child ? child->OnUpdateCmdMsg(ui) : FALSE;
}

void CMainFrame::UpdateDocumentMenu()
{
    for (QMenu* popup : m_docPopups)
        for (QAction* action : popup->actions()) {
            if (action->isSeparator())
                continue;
            const UINT id = action->data().toUInt();
            action->setEnabled(IsCommandEnabled(id));
            if (QAction* main = Action(id); main && action->isCheckable())
                action->setChecked(main->isChecked());
        }
}
