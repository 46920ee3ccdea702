#pragma once
// Customizing the main window's toolbar: buttons of its table are added, removed and put in
// order, separators included. Modal; the frame applies the layout after IDOK.

#include <QDialog>

#include <vector>

#include "platform/CWndT.h"
#include "platform/wintypes.h"

class CEditToolBar;
class QListWidget;
class QListWidgetItem;

class CCustomizeToolbarDlg : public CWndT<QDialog> {
public:
    explicit CCustomizeToolbarDlg(CEditToolBar* toolBar, QWidget* parent = nullptr);

    // The layout as the dialog holds it: command ids, 0 for a separator.
    std::vector<int> Layout() const;
    QListWidget* Available() const { return m_pAvailable; }
    QListWidget* Current() const { return m_pCurrent; }

    void OnAdd();
    void OnRemove();
    void OnMove(int step);
    void OnReset();

private:
    void Build();
    void Fill(const std::vector<int>& layout);
    QListWidgetItem* MakeItem(int command) const;
    void UpdateButtons();

    CEditToolBar* m_pToolBar;
    std::vector<int> m_initial;
    QListWidget* m_pAvailable = nullptr;
    QListWidget* m_pCurrent = nullptr;
};
