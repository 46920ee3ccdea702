/*
 * A small box with an animation and a Cancel button, steered by window messages: one opens and
 * plays the animation, one stops it and one reloads the captions. The constructor does not start
 * the animation, so it stays blank until WM_DIALOG_REACTIVATE arrives. The button and reject()
 * both end in OnCancel, which notifies the owner and then destroys the window.
 */
#include "device/CommDlg.h"

#include <QPushButton>

#include "device/AnimationCtrl.h"
#include "device/DialogMessages.h"
#include "foundation/CModelessDialogHelper.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/TextFit.h"

CCommDlg::CCommDlg(QWidget* parent) : CCommDlg(nullptr, parent) {}

CCommDlg::CCommDlg(HWND owner, QWidget* parent) : CWndT<QDialog>(parent), m_hOwner(owner)
{
    setObjectName(QString::number(IDD));
    setModal(false);
    OnMessage(WM_DIALOG_REACTIVATE, &CCommDlg::OnReactivate);
    OnMessage(WM_DIALOG_STOP_ANIMATION, &CCommDlg::OnStopAnimation);
    OnMessage(WM_LANGUAGE_CHANGED, &CCommDlg::OnLanguageChanged);
    Build();
    SetCaptions();
}

void CCommDlg::Build()
{
    setFixedSize(300, 130);
    m_pAnimate = new CAnimationCtrl(this);
    m_pAnimate->setGeometry(10, 10, 280, 70);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    m_pCancel->setGeometry(110, 92, 80, 26);
    QObject::connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CCommDlg::SetCaptions()
{
    setWindowTitle(LoadLangString(597).toQString());
    m_pCancel->setText(LoadLangString(241).toQString());
    FitToTexts(this);
}

void CCommDlg::OnCancel()
{
    // Posted, not sent, so the owner handles the command later from its queue and not in the
    // middle of this teardown.
    if (m_hOwner)
        ::PostMessageW(m_hOwner, WM_COMMAND, ID_CANCEL_OPERATION, 0);
    m_pAnimate->Stop();
    // Must come before DestroyWindow, because the object deletes itself with its window.
    CSingletonPtr<CModelessDialogHelper>()->ForgetDialog(CString(u"CCommDlg"));
    DestroyWindow();
}

void CCommDlg::OnDestroy()
{
    // Covers a window destroyed without OnCancel; after OnCancel the timer id is already 0 and
    // there is no timer left to kill.
    m_pAnimate->Stop();
    CSingletonPtr<CMsgBroadcast>()->Unregister(GetSafeHwnd());
}

LRESULT CCommDlg::OnReactivate(WPARAM, LPARAM)
{
    m_pAnimate->Open(AVI);
    m_pAnimate->Play();
    return 0;
}

LRESULT CCommDlg::OnStopAnimation(WPARAM, LPARAM)
{
    m_pAnimate->Stop();
    return 0;
}

LRESULT CCommDlg::OnLanguageChanged(WPARAM, LPARAM)
{
    SetCaptions();
    return 0;
}
