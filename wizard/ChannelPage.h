#pragma once
// The channel pages: for each channel the logger has, whether it is recorded, whether it
// raises an alarm, its limits and (second generation) its alarm delay.

#include "platform/CString.h"
#include "wizard/WizardPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// A channel as the logger reported it, whichever the generation.
struct LoggerChannel {
    BYTE bMask = 0;
    BYTE bFormat = 0;
    float fRangeLow = 0;
    float fRangeHigh = 0;
    float fAlarmLow = 0;
    float fAlarmHigh = 0;
    DWORD dwAlarmDelay = 0;
    int nRecord = 0;
    int nAlarm = 0;
};

class CChannelPage : public CWizardPage {
public:
    static constexpr int kChannelsPerPage = 4;

    CChannelPage(UINT templateId, int firstChannel, bool withDelay, const WizardPageArgs& args);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    int bHasAlarm = 0;
    int bAlarmOnly = 0;

protected:
    struct Controls {
        QGroupBox* group;
        QCheckBox* record;
        QCheckBox* alarm;
        QLabel* upperLabel;
        QLineEdit* upper;
        QLabel* lowerLabel;
        QLineEdit* lower;
        QLabel* delayLabel;
        QComboBox* delay;
    };

    int FirstChannel() const { return m_nFirst; }
    int ChannelCount() const;
    bool Present(int channel) const { return channel <= ChannelCount(); }
    Controls& Of(int channel) { return m_controls[channel - m_nFirst]; }

    virtual LoggerChannel Logger(int channel) const;
    virtual void LoadRecordBox(int channel, const LoggerChannel& logger);
    virtual CString LimitText(const LoggerChannel& logger, float value) const;
    virtual bool CheckChannels();
    virtual void SaveChannels();
    // Configuration access by channel number.
    virtual void ClearConfigChannels();
    virtual void StoreChannel(int channel, int record, int alarm, float high, float low, DWORD delay);
    virtual BYTE ConfigRecordedMask(int first, int last) const;

    // The record and limit rules of the page's present channels; recordedRule false skips it.
    bool CheckRecordedAndLimits(bool recordedRule);
    bool CheckLimits(int channel);
    void SaveChannel(int channel);

private:
    void BuildChannel(int channel, QWidget* parent);
    void LoadChannels();
    void LoadChannel(int channel);
    void LocalizeControls();
    void OnRecordClicked(int channel);
    void OnAlarmClicked(int channel);

    int m_nFirst;
    bool m_bWithDelay;
    Controls m_controls[kChannelsPerPage];
};

// Channels 1 to 4 of a second-generation logger.
class CWizardPage3_V20 : public CChannelPage {
public:
    explicit CWizardPage3_V20(const WizardPageArgs& args) : CChannelPage(231, 1, true, args) {}
};

// Channels 5 to 8: the recorded-channel rule over all eight channels.
class CWizardPage3_2_V20 : public CChannelPage {
public:
    explicit CWizardPage3_2_V20(const WizardPageArgs& args) : CChannelPage(238, 5, true, args) {}

protected:
    bool CheckChannels() override;
    void SaveChannels() override;
};

// First generation: every present channel is recorded, limits with one decimal, no delay.
class CWizPage3 : public CChannelPage {
public:
    explicit CWizPage3(const WizardPageArgs& args) : CChannelPage(147, 1, false, args) {}

protected:
    LoggerChannel Logger(int channel) const override;
    void LoadRecordBox(int channel, const LoggerChannel& logger) override;
    CString LimitText(const LoggerChannel& logger, float value) const override;
    bool CheckChannels() override;
    void SaveChannels() override;
    void ClearConfigChannels() override;
    void StoreChannel(int channel, int record, int alarm, float high, float low, DWORD delay) override;
};
