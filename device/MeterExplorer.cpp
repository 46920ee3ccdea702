/*
 * Builds a dock widget in two steps: the constructor leaves it empty, and Create nests a
 * container, a zero-margin layout and the panel inside it, so Panel() is null until Create has
 * run.
 */
#include "device/MeterExplorer.h"

#include <QVBoxLayout>

#include "device/MeterDlg.h"

CMeterExplorer::CMeterExplorer() = default;

BOOL CMeterExplorer::Create(const CString& title, QWidget* parent, UINT id)
{
    setParent(parent);
    setWindowTitle(title.toQString());
    setObjectName(QString::number(id));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    // Without DockWidgetFloatable the bar cannot be torn off into a window of its own.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pContainer = new QWidget(this);
    m_pContainer->setObjectName(QStringLiteral("124"));
    auto* layout = new QVBoxLayout(m_pContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pDlg = new CMeterDlg(m_pContainer);
    layout->addWidget(m_pDlg);
    setWidget(m_pContainer);
    setMinimumWidth(220);
    return m_pDlg ? TRUE : FALSE;
}

void CMeterExplorer::StyleDispl(DWORD style)
{
    m_dwStyle = style;
    update();
}
