#pragma once
// The last page of a configuration wizard: the settings Finish will send, rebuilt every second.

#include "foundation/DateTimeHelpers.h"
#include "platform/CString.h"
#include "wizard/WizardPage.h"

class QLabel;
class QTimer;

class CWizardPage5_V20 : public CWizardPage {
public:
    explicit CWizardPage5_V20(const WizardPageArgs& args, UINT templateId = 233);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override { return TRUE; }

    QString SummaryText() const;
    // The battery life the configuration leaves: all fields 0 but Day, the estimated days
    // (0 when the battery is too low or an interval is 0).
    virtual DateTimeParts EstimateBatteryLife() const;

protected:
    virtual CString BuildSummary() const;

private:
    void ShowSummary();

    QLabel* m_pSummary;
    QTimer* m_pTimer;
};

class CWizPage5 : public CWizardPage5_V20 {
public:
    explicit CWizPage5(const WizardPageArgs& args) : CWizardPage5_V20(args, 228) {}

    // Years and the days beyond them, all else 0; all 0 when the battery is too low.
    DateTimeParts EstimateBatteryLife() const override;

protected:
    CString BuildSummary() const override;
};
