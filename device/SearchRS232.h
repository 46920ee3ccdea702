#pragma once
// The port search of the RS232 link: starts the comm thread's search at once and on its
// button, and learns the end from WM_METER_SEARCH_END. Modal.

#include <QDialog>

#include "platform/CWndT.h"

class CAnimationCtrl;
class QLabel;
class QPushButton;

class CSearchRS232 : public CWndT<QDialog> {
public:
    static constexpr int IDD = 699;
    static constexpr int AVI = 700;

    explicit CSearchRS232(QWidget* parent = nullptr);
    ~CSearchRS232() override;

    // The COM number on which a logger was found, 0 for none.
    int m_nResult = 0;

    CAnimationCtrl* Animation() const { return m_pAnimate; }

protected:
    void done(int result) override;
    void OnDestroy() override { Unregister(); }

private:
    void OnSearch();
    void Unregister();
    LRESULT OnSearchEnd(WPARAM wParam, LPARAM lParam);

    CAnimationCtrl* m_pAnimate = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pSearch = nullptr;
    QPushButton* m_pClose = nullptr;
    HWND m_hRegistered = nullptr;
};
