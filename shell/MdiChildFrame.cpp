#include "shell/MdiChildFrame.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/DocTemplate.h"
#include "platform/Document.h"

CMdiChildFrame::CMdiChildFrame(CDocTemplate* docTemplate, CDocument* document, QWidget* parent)
    : CWndT<QWidget>(parent), m_pTemplate(docTemplate), m_pDocument(document)
{
    Messages().setDeleteOnDestroy(false); // the tabbed area owns the window
    auto* layout = new QVBoxLayout(this);
    m_pName = new QLabel(this);
    m_pName->setObjectName(QStringLiteral("documentName"));
    m_pName->setAlignment(Qt::AlignCenter);
    m_pName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_pName);
    UpdateTitle();
}

CMdiChildFrame::~CMdiChildFrame()
{
    if (m_pDocument && m_pTemplate)
        m_pTemplate->CloseDocument(m_pDocument);
}

void CMdiChildFrame::UpdateTitle()
{
    if (!m_pDocument)
        return;
    const QString title = m_pDocument->GetTitle().toQString();
    setWindowTitle(title);
    m_pName->setText(m_pDocument->GetPathName().toQString());
}
