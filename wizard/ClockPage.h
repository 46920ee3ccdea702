#pragma once
// The clock page: the logger's clock ticking once a second, the clock dialog, and the clock
// stored into the configuration on Next.

#include "wizard/ClockChoice.h"
#include "wizard/WizardPage.h"

class QLabel;
class QPushButton;
class QTimer;

class CWizardPage2_V20 : public CWizardPage {
public:
    explicit CWizardPage2_V20(const WizardPageArgs& args, UINT templateId = 230);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    const ClockChoice& Choice() const { return m_Choice; }

protected:
    virtual void ApplyInvalidClockRule() { m_Choice.ApplyInvalidClockRule(*m_pInfo); }
    virtual void SaveClock() { m_Choice.Save(*m_pInfo, *m_pConfig); }

    ClockChoice m_Choice;

private:
    void ShowClock();
    void OnAdjustClock();
    void LocalizeControls();

    QLabel* m_pTime;
    QTimer* m_pTimer;
};

// First generation: no invalid-clock rule, and the clock is always written.
class CWizPage2 : public CWizardPage2_V20 {
public:
    explicit CWizPage2(const WizardPageArgs& args) : CWizardPage2_V20(args, 146) {}

protected:
    void ApplyInvalidClockRule() override {}
    void SaveClock() override { m_Choice.Save1(*m_pConfig); }
};
