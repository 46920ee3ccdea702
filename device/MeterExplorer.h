#pragma once
// The docking bar at the left of the main window that holds the property panel.

#include <QDockWidget>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CMeterDlg;

class CMeterExplorer : public QDockWidget {
public:
    static constexpr int IDC = 2454;

    CMeterExplorer();

    // Title, parent and id; FALSE when the panel cannot be made.
    BOOL Create(const CString& title, QWidget* parent, UINT id = IDC);
    void StyleDispl(DWORD style);
    DWORD GetStyle() const { return m_dwStyle; }
    CMeterDlg* Panel() const { return m_pDlg; }

private:
    CMeterDlg* m_pDlg = nullptr;
    QWidget* m_pContainer = nullptr;
    DWORD m_dwStyle = 0;
};
