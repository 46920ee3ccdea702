#pragma once
// The download progress box: an animation and Cancel. Modeless; its Cancel posts the main
// frame's Cancel command to the owner. The object deletes itself with its window.

#include <QDialog>

#include "platform/CWndT.h"

class CAnimationCtrl;
class QPushButton;

class CCommDlg : public CWndT<QDialog> {
public:
    static constexpr int IDD = 177;
    static constexpr int AVI = 226;

    explicit CCommDlg(QWidget* parent);
    CCommDlg(HWND owner, QWidget* parent);

    CAnimationCtrl* Animation() const { return m_pAnimate; }

protected:
    void reject() override { OnCancel(); }
    void OnDestroy() override;

private:
    void Build();
    void SetCaptions();
    void OnCancel();
    LRESULT OnReactivate(WPARAM, LPARAM);
    LRESULT OnStopAnimation(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    CAnimationCtrl* m_pAnimate = nullptr;
    QPushButton* m_pCancel = nullptr;
    HWND m_hOwner = nullptr;
};
