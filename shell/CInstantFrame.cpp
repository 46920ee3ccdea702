#include "shell/CInstantFrame.h"

#include <QVBoxLayout>

#include "shell/CInstantView.h"

CInstantFrame::CInstantFrame(QWidget* parent) : CWnd(parent), m_pView(new CInstantView(this))
{
    setObjectName(QStringLiteral("CInstantFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);
    m_pView->OnInitialUpdate();
}

CInstantFrame::~CInstantFrame() = default;
