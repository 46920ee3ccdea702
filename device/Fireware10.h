#pragma once
// The driver of first-generation loggers: fewer commands than the second
// generation, fixed timing, unscaled ranges.

#include "device/Fireware.h"

class CFireware10 : public CFireware {
public:
    CFireware10();
    ~CFireware10() override;

    BOOL ReadAll() override
    {
        return StartJob(WF_READ_PROPERTY | WF_READ_RECORD_CONFIG | WF_READ_NOTES | WF_READ_CHANNEL_CONFIG |
                        WF_READ_ALARM);
    }
    CDeviceInfo* GetDeviceInfo() override;
    CDeviceConfig* GetDeviceConfig() override { return &m_DeviceConfig; }
    int WriteConfig(CDeviceConfig* config, int* start = nullptr) override;
    // Alarm limits of this generation go with the configuration.
    BOOL WriteAlarmSettings(CDeviceConfig*) override { return FALSE; }
    // The same as GetRecords; the times are not touched.
    BOOL GetHistoryRecords(float** values, unsigned* count, CString** times) override;
    BOOL GetRecords(float** values, unsigned* count) override;
    BYTE DownloadRecords() override;

protected:
    CDeviceInfo& Info() override { return m_DeviceInfo; }
    int RecordedFormats(BYTE* formats) const override;
    DWORD LinkCheckPause() const override;
    void WakeUpBeforeJob() override;
    void WakeUpBeforePoll() override;
    DWORD PropertyReadBits(DWORD jobBits) override;

private:
    void ParseChannels();
    BOOL AlarmsChanged(const CDeviceConfig& config) const;
    void BuildAlarmOut(const CDeviceConfig& config);

    CDeviceInfo m_DeviceInfo;
    CDeviceConfig m_DeviceConfig;
};
