#include "shell/MdiChildFrame.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/WindowHandle.h"

CMdiChildFrame::CMdiChildFrame() = default;

void CMdiChildFrame::ActivateFrame(int)
{
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

CNameView::CNameView()
{
    auto* layout = new QVBoxLayout(this);
    m_pName = new QLabel(this);
    m_pName->setObjectName(QStringLiteral("documentName"));
    m_pName->setAlignment(Qt::AlignCenter);
    m_pName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_pName);
}

void CNameView::OnInitialUpdate()
{
    if (CDocument* document = GetDocument())
        m_pName->setText(document->GetPathName().toQString());
}
