#pragma once
// The tab strip of a document window: one tab per view, each with its label, tooltip and
// window. Whatever makes another tab current (a left click, the wheel, the arrow keys)
// reports its index; the owner shows its view.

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

    // Called with the index of the tab the user made current (the strip has already moved).
    std::function<void(int)> onSelectionNotify;

private:
    std::map<int, QString> m_buttonTips;
};
