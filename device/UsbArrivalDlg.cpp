/*
 * Plays an animation in a small fixed-size modeless window that is driven by messages: one opens
 * and plays the clip, another stops it, and destroying the window stops it as well.
 */
#include "device/UsbArrivalDlg.h"

#include "device/AnimationCtrl.h"
#include "device/DialogMessages.h"
#include "foundation/CModelessDialogHelper.h"
#include "foundation/LanguageDll.h"

CUsbArrivalDlg::CUsbArrivalDlg(QWidget* parent) : CWndT<QDialog>(parent)
{
    setObjectName(QString::number(IDD));
    setModal(false);
    // Together with the empty reject(), this leaves closing to the program, not the user.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(LoadLangString(128).toQString());
    setFixedSize(300, 90);
    m_pAnimate = new CAnimationCtrl(this);
    m_pAnimate->setGeometry(10, 10, 280, 70);
    OnMessage(WM_DIALOG_REACTIVATE, &CUsbArrivalDlg::OnReactivate);
    OnMessage(WM_DIALOG_STOP_ANIMATION, &CUsbArrivalDlg::OnStopAnimation);
}

void CUsbArrivalDlg::OnDestroy()
{
    m_pAnimate->Stop();
}

LRESULT CUsbArrivalDlg::OnReactivate(WPARAM, LPARAM)
{
    m_pAnimate->Open(AVI);
    m_pAnimate->Play();
    return 0;
}

LRESULT CUsbArrivalDlg::OnStopAnimation(WPARAM, LPARAM)
{
    m_pAnimate->Stop();
    return 0;
}
