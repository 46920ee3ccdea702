#pragma once
// The work-parameters page: start and stop modes with their times and count, the record
// interval with its unit, the display refresh, the user name and remark, and the live
// duration and battery-life labels.

#include "platform/COleDateTime.h"
#include "wizard/WizardPage.h"

class CDateTimePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class CWizardPage4_V20 : public CWizardPage {
public:
    explicit CWizardPage4_V20(const WizardPageArgs& args, UINT templateId = 232, bool firstGeneration = false);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    int bHasDisplay = 0;
    DWORD m_dwCapacity = 0;
    COleDateTime m_DeviceTime;
    COleDateTime m_MaxStartTime;
    COleDateTime m_MaxStopTime;

protected:
    virtual DWORD Capacity() const;
    virtual void OnStartModeChanged();
    virtual void OnStopModeChanged();
    virtual void UpdateBatteryLife();
    virtual void SaveParameters();

    int StartMode() const;
    int StopMode() const;
    int Unit() const;
    ULONGLONG IntervalSeconds64() const;
    DWORD IntervalSeconds32() const;
    void SelectStopEntry(int index);
    void ApplyVisibility();
    void UpdateDuration();
    void OnCountChanged();
    void SaveCommonParameters(DWORD displayInterval, bool minimumInterval);

    QComboBox* m_pStart;
    QComboBox* m_pStop;
    QComboBox* m_pUnit;
    QLineEdit* m_pInterval;
    QLineEdit* m_pCount;
    CDateTimePicker* m_StartPicker;
    CDateTimePicker* m_StopPicker;
    QRadioButton* m_pFast;
    QRadioButton* m_pSync;
    QLabel* m_pNote;
    QLabel* m_pDuration;
    QLabel* m_pBattery;
    QPlainTextEdit* m_pUserName;
    QPlainTextEdit* m_pRemark;
    bool m_bFirstGeneration;

private:
    void BuildControls();
    void LocalizeControls();
    void InitControls();
    void OnIntervalChanged();
    void OnUnitChanged();
    void OnStartTimeChanged();
    void OnStopTimeChanged();
    void UpdateDisplayChoice();
    void ForceSyncUnlessOneSecond(LONGLONG value);
    void SetTextQuietly(QLineEdit* edit, const QString& text);
    bool CheckParameters();
};

// First generation: no display choice, an editable remark, a key start stops when full.
class CWizPage4 : public CWizardPage4_V20 {
public:
    explicit CWizPage4(const WizardPageArgs& args) : CWizardPage4_V20(args, 148, true) {}

    BOOL OnSetActive() override;

protected:
    DWORD Capacity() const override;
    void OnStartModeChanged() override;
    void OnStopModeChanged() override;
    void UpdateBatteryLife() override;
    void SaveParameters() override;
};
