#include "document/CustomTabCtrl.h"

#include <QToolButton>

CCustomTabCtrl::CCustomTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setMovable(false); // tabs keep their places
    // Every change of the current tab, by a left click, the wheel or the arrow keys, reaches
    // the owner; other buttons change nothing. SetCurSel changes it quietly.
    QObject::connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && onSelectionNotify)
            onSelectionNotify(index);
    });
}

int CCustomTabCtrl::InsertItem(int index, const QString& label, QWidget* window)
{
    const int at = insertTab(index, label);
    if (at < 0)
        return -1;
    setTabData(at, QVariant::fromValue(static_cast<QObject*>(window)));
    return at;
}

void CCustomTabCtrl::SetCurSel(int index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

QWidget* CCustomTabCtrl::GetItemWindow(int index) const
{
    return qobject_cast<QWidget*>(tabData(index).value<QObject*>());
}

void CCustomTabCtrl::SetControlTooltipText(int button, const QString& text)
{
    m_buttonTips[button] = text;
    // The strip's scroll buttons are the previous and next buttons.
    const QList<QToolButton*> scrolls = findChildren<QToolButton*>();
    if (scrolls.size() >= 2 && (button == -2 || button == -3))
        scrolls[button == -2 ? 0 : 1]->setToolTip(text);
}

QString CCustomTabCtrl::ControlTooltipText(int button) const
{
    const auto it = m_buttonTips.find(button);
    return it == m_buttonTips.end() ? QString() : it->second;
}
