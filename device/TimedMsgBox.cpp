/*
 * Shows a modeless box whose remaining seconds are counted down by a Qt timer. The constructor
 * creates the controls, fills them and starts the timer. A click, the dialog's accept or reject
 * and the end of the count all arrive through OnOK or OnCancel at Answer, which reports the result
 * and destroys the window. Since that can happen without the user, a caller must not rely on the
 * returned pointer for long.
 */
#include "device/TimedMsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>

#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "platform/TextFit.h"

namespace {

// Read when a box starts its timer, so a change affects only boxes created afterwards.
int g_tickInterval = 1000;

} // namespace

CTimedMsgBox::CTimedMsgBox(int flags, const CString& text, const CString& caption, int seconds, HWND notify,
                           int code, QWidget* parent)
    : CWndT<QDialog>(parent), m_nFlags(flags), m_strText(text), m_strCaption(caption), m_nSeconds(seconds),
      m_hNotify(notify), m_nCode(code)
{
    setObjectName(QString::number(IDD));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    OnMessage(WM_COMMAND, &CTimedMsgBox::OnCommand);
    // The controls must exist first, because OnInitDialog uses their pointers unchecked.
    BuildControls();
    OnInitDialog();
}

void CTimedMsgBox::SetTickInterval(int ms)
{
    g_tickInterval = ms > 0 ? ms : 1000;
}

void CTimedMsgBox::BuildControls()
{
    setFixedSize(330, 150);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("212"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(14, 14, 32, 32);
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("1099"));
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setGeometry(58, 14, 258, 62);
    m_pCountDown = new QLabel(this);
    m_pCountDown->setObjectName(QStringLiteral("1100"));
    m_pCountDown->setGeometry(58, 80, 258, 20);
    m_pOK = new QPushButton(this);
    // The names "1" and "2" are the values of IDOK and IDCANCEL in decimal.
    m_pOK->setObjectName(QStringLiteral("1"));
    m_pOK->setGeometry(146, 112, 80, 26);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    m_pCancel->setGeometry(236, 112, 80, 26);
    m_pCancel->setDefault(true);
    QObject::connect(m_pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    QObject::connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CTimedMsgBox::OnInitDialog()
{
    setWindowTitle(m_strCaption.toQString());
    m_pText->setText(m_strText.toQString());
    ShowCountDown();
    // Flags of 1 leave OK alone; with 4 or 5 HasCancel is true and both buttons stay.
    if (!HasCancel() && (m_nFlags & 1)) {
        // OK alone, centred under the old button row, keeping its width.
        const QRect ok = m_pOK->geometry();
        const QRect cancel = m_pCancel->geometry();
        // QRect::right() is left + width - 1, hence the + 1: (146 + 315 + 1) / 2 = 231, which puts
        // an 80 wide button at 191.
        const int centre = (ok.left() + cancel.right() + 1) / 2;
        m_pOK->setGeometry(centre - ok.width() / 2, cancel.top(), ok.width(), cancel.height());
        m_pCancel->hide();
        m_pOK->setDefault(true);
    }
    m_pOK->setText(LoadLangString(240).toQString());
    m_pCancel->setText(LoadLangString(241).toQString());
    // Runs after all texts are set, since it has to see their final wording.
    FitToTexts(this);
    m_nTimer = startTimer(g_tickInterval);
}

void CTimedMsgBox::ShowCountDown()
{
    CString line;
    // Language string 503 serves as the format and receives one integer.
    line.Format(LoadLangString(503), m_nSeconds);
    m_pCountDown->setText(line.toQString());
}

void CTimedMsgBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimer || m_bAnswered)
        return;
    // A start value of 3 shows 2, 1 and 0 on successive ticks, and the third one ends the count.
    --m_nSeconds;
    ShowCountDown();
    if (m_nSeconds > 0)
        return;
    // Stopped before the message is posted, so no further tick can post a second one while it
    // waits.
    killTimer(m_nTimer);
    m_nTimer = 0;
    // Posting lets timerEvent return before the window is destroyed. A click handled in the
    // meantime wins, as Answer then ignores this command.
    PostMessage(WM_COMMAND, HasCancel() ? IDCANCEL : IDOK, 0);
}

LRESULT CTimedMsgBox::OnCommand(WPARAM wParam, LPARAM)
{
    if (wParam == IDOK)
        OnOK();
    else if (wParam == IDCANCEL)
        OnCancel();
    return 0;
}

void CTimedMsgBox::OnOK()
{
    Answer(IDOK);
}

void CTimedMsgBox::OnCancel()
{
    Answer(IDCANCEL);
}

// The first answer wins; the window goes with it, which frees the box.
void CTimedMsgBox::Answer(int result)
{
    if (m_bAnswered)
        return;
    // Set before the window is destroyed, so a reject caused by that returns early.
    m_bAnswered = true;
    if (m_nTimer) {
        killTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_hNotify)
        ::PostMessageW(m_hNotify, WM_TIMEDMSGBOX_RESULT, static_cast<WPARAM>(m_nCode), result == IDOK ? 1 : 2);
    DestroyWindow();
}

CTimedMsgBox* ShowTimedMessage(int flags, const CString& text, const CString& caption, int seconds, HWND notify,
                               int code, QWidget* parent)
{
    auto* box = new CTimedMsgBox(flags, text, caption, seconds, notify, code, parent);
    if (parent) {
        // Centres on the top-level window, even when parent is a control inside it.
        const QRect frame = parent->window()->frameGeometry();
        box->move(frame.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    box->show();
    return box;
}
