#pragma once
// The first page of a configuration wizard: who the logger is and how it is set now.

#include "platform/CString.h"
#include "wizard/WizardPage.h"

class QLabel;

class CWizardPage1_V20 : public CWizardPage {
public:
    explicit CWizardPage1_V20(const WizardPageArgs& args, UINT templateId = 229);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    virtual CString DisplayRefreshValue() const;

private:
    void ShowDeviceIdentity();
    void ShowDeviceSettings();
    void LocalizeControls();
    void SetValue(UINT id, const CString& text);
};

// First generation: the display refresh shows the display interval.
class CWizPage1 : public CWizardPage1_V20 {
public:
    explicit CWizPage1(const WizardPageArgs& args) : CWizardPage1_V20(args, 143) {}

protected:
    CString DisplayRefreshValue() const override;
};
