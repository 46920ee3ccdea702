#pragma once
// The tab strip of a document window: one tab per view, each with its label, tooltip and
// window. A click on another tab reports its index; the owner selects it.

#include <QTabBar>

#include <functional>
#include <map>

#include "platform/wintypes.h"

class CCustomTabCtrl : public QTabBar {
public:
    explicit CCustomTabCtrl(QWidget* parent = nullptr);

    // Appends a tab; its index, or -1.
    int InsertItem(int index, const QString& label, QWidget* window);
    int GetItemCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    void SetCurSel(int index);
    QWidget* GetItemWindow(int index) const;
    void SetItemText(int index, const QString& label) { setTabText(index, label); }
    void SetItemTooltipText(int index, const QString& text) { setTabToolTip(index, text); }
    // Tooltips of the strip's own buttons: -1 first, -2 previous, -3 next, -4 last, -5 close.
    void SetControlTooltipText(int button, const QString& text);
    QString ControlTooltipText(int button) const;

    // Called with the index of a tab the user clicked, before the strip changes its selection.
    std::function<void(int)> onSelectionNotify;

private:
    std::map<int, QString> m_buttonTips;
};
