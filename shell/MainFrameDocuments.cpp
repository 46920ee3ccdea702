#include "shell/MainFrame.h"

#include "document/MvDocTemplate.h"

CFrameWnd* CMainFrame::ShowFrame(const CString& viewClass, const CString& frameClass)
{
    return m_pMvDocTemplate->ShowFrame(viewClass, frameClass);
}
