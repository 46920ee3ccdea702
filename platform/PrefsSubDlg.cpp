#include "platform/PrefsSubDlg.h"

#include <QKeyEvent>

CSAPrefsSubDlg::CSAPrefsSubDlg(UINT templateId, QWidget* parent) : QWidget(parent), m_templateId(templateId)
{
    hide();
}

CSAPrefsSubDlg::~CSAPrefsSubDlg() = default;

BOOL CSAPrefsSubDlg::Create(QWidget* parent)
{
    if (m_created)
        return TRUE;
    setParent(parent);
    BuildControls();
    m_created = true;
    return OnInitDialog();
}

BOOL CSAPrefsSubDlg::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

QWidget* CSAPrefsSubDlg::Item(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CSAPrefsSubDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
