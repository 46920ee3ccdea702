#pragma once
// The driver of second-generation loggers: clock, remote alarm, alarm delays,
// recording segments and value scaling by firmware version.

#include "device/Fireware.h"

constexpr int CLOCK_BLOCK_BYTES = 6;
constexpr int SEGMENT_ENTRY_BYTES = 10;

// The recording-segment reply as kept: count, then up to six 10-byte entries.
struct InconsecutiveBlock {
    BYTE bValidCount = 0;
    BYTE aEntries[MAX_RECORD_SEGMENTS][SEGMENT_ENTRY_BYTES] = {};
};

class CFireware20 : public CFireware {
public:
    CFireware20();
    ~CFireware20() override;

    BOOL ReadAll() override { return StartJob(WF_READ_PROPERTY | WF_READ_RECORD_CONFIG | WF_READ_NOTES |
                                              WF_READ_CHANNEL_CONFIG); }
    CDeviceInfo* GetDeviceInfo() override;
    CDeviceConfig* GetDeviceConfig() override { return &m_DeviceConfig2; }
    int WriteConfig(CDeviceConfig* config, int* start = nullptr) override;
    BOOL WriteAlarmSettings(CDeviceConfig* config) override;
    BOOL GetHistoryRecords(float** values, unsigned* count, CString** times) override;
    BOOL GetRecords(float** values, unsigned* count) override;

    BYTE ReadUserNotes() override;
    BYTE DownloadRecords() override;

    virtual BYTE ReadSMSConfig();
    virtual BYTE ReadClock();
    virtual BYTE ReadRecordSegments();
    virtual BYTE WriteSMSConfig();
    virtual BYTE WriteClock();
    virtual void SetRS232Mode(int flag) { m_bRS232Mode = flag; }

    int IsRS232Mode() const { return m_bRS232Mode; }
    // The history database beside the program.
    static CString HistoryDatabasePath();

protected:
    CDeviceInfo& Info() override { return m_DeviceInfo2; }
    int RecordedFormats(BYTE* formats) const override;
    DWORD PrepareJobBits(DWORD bits) override;
    void OnJobStarting() override;
    DWORD LinkCheckPause() const override;
    void WakeUpBeforeJob() override;
    void WakeUpBeforePoll() override;
    DWORD PropertyReadBits(DWORD jobBits) override;
    void OnSkippedPropertyRead() override;
    BYTE RunExtraStep(DWORD bit) override;

    void ParseAll();
    void ParseChannels();
    void ParseSegments();

private:
    BOOL AlarmsChanged(const CDeviceConfig2& config, BOOL withRecordSet) const;
    void BuildAlarmOut(const CDeviceConfig2& config);
    BOOL RemoteAlarmChanged(const CDeviceConfig2& config) const;
    BYTE ConfigRecordMask(const CDeviceConfig2& config) const;
    void TakeConfig(CDeviceConfig* config);

protected:
    int m_bRS232Mode = 0;
    CDeviceInfo2 m_DeviceInfo2;
    CDeviceConfig2 m_DeviceConfig2;
    BYTE m_ClockBlock[CLOCK_BLOCK_BYTES] = {};
    InconsecutiveBlock m_Inconsecutive;
    BYTE m_SmsBlock[SMS_BLOCK_SIZE] = {};
    BYTE m_ClockOut[CLOCK_BLOCK_BYTES] = {};
    BYTE m_SmsOut[SMS_BLOCK_SIZE] = {};
};
