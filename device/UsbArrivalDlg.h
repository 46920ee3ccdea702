#pragma once
// The box shown while a logger that was just plugged in is being connected: an animation
// only. Modeless; the object deletes itself with its window.

#include <QDialog>

#include "platform/CWndT.h"

class CAnimationCtrl;

class CUsbArrivalDlg : public CWndT<QDialog> {
public:
    static constexpr int IDD = 176;
    static constexpr int AVI = 224;

    explicit CUsbArrivalDlg(QWidget* parent = nullptr);

    CAnimationCtrl* Animation() const { return m_pAnimate; }

protected:
    void reject() override {}
    void OnDestroy() override;

private:
    LRESULT OnReactivate(WPARAM, LPARAM);
    LRESULT OnStopAnimation(WPARAM, LPARAM);

    CAnimationCtrl* m_pAnimate = nullptr;
};
