#pragma once
// A modeless message box that counts down and answers by itself: at zero it presses Cancel
// (question style) or OK (report style). The answer is posted to a window as
// WM_TIMEDMSGBOX_RESULT (code, 1 for OK or 2 for Cancel); the box then destroys itself.

#include <QDialog>

#include "platform/CString.h"
#include "platform/CWndT.h"
#include "platform/wintypes.h"

class QLabel;
class QPushButton;

constexpr UINT WM_TIMEDMSGBOX_RESULT = 0x3705;

constexpr int TMB_OK_ONLY = 1;
constexpr int TMB_QUESTION = 4;

class CTimedMsgBox : public CWndT<QDialog> {
public:
    static constexpr int IDD = 210;

    CTimedMsgBox(int flags, const CString& text, const CString& caption, int seconds, HWND notify, int code,
                 QWidget* parent);

    // Milliseconds of one count-down step (tests shorten it); 1000 by default.
    static void SetTickInterval(int ms);

    int SecondsLeft() const { return m_nSeconds; }

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void timerEvent(QTimerEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void ShowCountDown();
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnOK();
    void OnCancel();
    void Answer(int result);
    bool HasCancel() const { return (m_nFlags & (2 | 4)) != 0; }

    int m_nFlags;
    CString m_strText;
    CString m_strCaption;
    int m_nSeconds;
    HWND m_hNotify;
    int m_nCode;
    int m_nTimer = 0;
    bool m_bAnswered = false;
    QLabel* m_pText = nullptr;
    QLabel* m_pCountDown = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;
};

// Creates the box modeless over parent, centred, topmost, and returns at once.
CTimedMsgBox* ShowTimedMessage(int flags, const CString& text, const CString& caption, int seconds, HWND notify,
                               int code, QWidget* parent);
