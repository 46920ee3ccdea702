/*
 * Runs a port search from a fixed-size dialog. The constructor connects the buttons and the end
 * message, registers the window for broadcasts and starts the first search. OnSearch disables the
 * buttons and starts the comm thread; OnSearchEnd enables them again and closes the dialog on
 * success. Closing and destruction both go through Unregister, which clears its handle so that
 * repeated calls do nothing.
 */
#include "device/SearchRS232.h"

#include <QLabel>
#include <QPushButton>

#include "device/AnimationCtrl.h"
#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "platform/TextFit.h"

CSearchRS232::CSearchRS232(QWidget* parent) : CWndT<QDialog>(parent)
{
    setObjectName(QString::number(IDD));
    setFixedSize(320, 170);
    m_pAnimate = new CAnimationCtrl(this);
    m_pAnimate->setGeometry(10, 10, 300, 70);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("1208"));
    m_pStatus->setGeometry(10, 88, 300, 22);
    m_pSearch = new QPushButton(this);
    m_pSearch->setObjectName(QStringLiteral("1210"));
    m_pSearch->setGeometry(130, 128, 86, 26);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QString::number(IDOK));
    m_pClose->setGeometry(224, 128, 86, 26);
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { done(IDOK); });
    OnMessage(WM_METER_SEARCH_END, &CSearchRS232::OnSearchEnd);

    m_hRegistered = GetSafeHwnd();
    // Must precede OnSearch, or the end message of a quick search could find no registered window.
    CSingletonPtr<CMsgBroadcast>()->Register(m_hRegistered);
    setWindowTitle(LoadLangString(701).toQString());
    m_pStatus->setText(LoadLangString(704).toQString());
    m_pSearch->setText(LoadLangString(702).toQString());
    m_pClose->setText(LoadLangString(703).toQString());
    FitToTexts(this);
    m_pAnimate->Open(AVI);
    OnSearch();
}

CSearchRS232::~CSearchRS232()
{
    Unregister();
}

void CSearchRS232::Unregister()
{
    if (!m_hRegistered)
        return;
    CSingletonPtr<CMsgBroadcast>()->Unregister(m_hRegistered);
    m_hRegistered = nullptr;
}

void CSearchRS232::OnSearch()
{
    m_pSearch->setEnabled(false);
    m_pClose->setEnabled(false);
    const BOOL connect = CSingletonPtr<CAppConfigManager>()->LinkOption != LINK_MANUAL;
    CSingletonPtr<CFirewareManager>()->StartCommThread(connect);
    m_pAnimate->Play();
    m_pStatus->setText(LoadLangString(704).toQString());
}

LRESULT CSearchRS232::OnSearchEnd(WPARAM wParam, LPARAM)
{
    // A value of 3 shows text 705 and closes the dialog; 0 shows text 706 and leaves it open for
    // another try.
    m_nResult = static_cast<int>(wParam);
    m_pStatus->setText(LoadLangString(m_nResult ? 705 : 706).toQString());
    FitToTexts(this);
    m_pSearch->setEnabled(true);
    m_pClose->setEnabled(true);
    m_pAnimate->Stop();
    // The Close button ends with IDOK too, so callers must read m_nResult to learn whether a
    // logger was found.
    if (m_nResult)
        done(IDOK);
    return 0;
}

void CSearchRS232::done(int result)
{
    Unregister();
    QDialog::done(result);
}
