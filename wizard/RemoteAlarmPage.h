#pragma once
// The remote-alarm page: a call to one number, a text message to up to three, or off; the
// repeat delay; the message text on loggers that take one.

#include "wizard/RemoteAlarmForm.h"
#include "wizard/WizardPage.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class CWizardPage6_V20 : public CWizardPage {
public:
    explicit CWizardPage6_V20(const WizardPageArgs& args);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

    // Whether the settings may be saved; invalid ones are refused without a message.
    static bool CheckAlarmSettings(const RemoteAlarmForm& form);
    // Writes the form into the block; the message text only when the logger has the text feature.
    static void SaveAlarmSettings(const RemoteAlarmForm& form, bool smsText, bool smsEnabled,
                                  RemoteAlarmSettings& block);

    int bLastPage;

private:
    void LocalizeControls();
    void LoadAlarmSettings();
    void UpdateAlarmControls();
    void OnDelayChanged();
    RemoteAlarmForm Form() const;
    bool CheckAndSave();
    void SetField(QLineEdit* edit, const CString& text, bool enabled);

    QRadioButton* m_pOff;
    QRadioButton* m_pCall;
    QRadioButton* m_pSms;
    QLineEdit* m_pDelay;
    QLineEdit* m_pNumbers[3];
    QLineEdit* m_pText;
};
