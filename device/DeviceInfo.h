/*
 * Holds a logger description as plain public fields, with methods that derive texts, times, sizes
 * and tables from them. CDeviceInfo keeps its channels in m_Channels; CDeviceInfo2 adds the
 * parallel array m_Channels2 and overrides the methods that must read it. Both arrays share
 * m_bChannelCount. Methods that are not overridden keep using m_Channels, so code that fills
 * m_Channels2 calls CopyChannelsFromSecond before relying on them. LoadFromStream fills the first
 * array and LoadExtension the second, both after the same common items.
 */
#pragma once
// What was read from a logger: identity, firmware, memory, battery, state, record
// settings and channels. Also persisted in documents and used to build segment tables.

#include "device/ChannelInfo.h"
#include "device/InfoPanelSink.h"
#include "device/RemoteAlarmSettings.h"
#include "device/codec/Feature.h"
#include "document/stream/CIStream.h"
#include "document/stream/RecordBlock.h"
#include "foundation/DateTimeHelpers.h"
#include "platform/COleDateTime.h"

class CDeviceConfig;
class CDeviceConfig2;

// These sizes also fix how many bytes the stream records hold, so changing one makes stored
// documents unreadable.
constexpr int DEVICE_IDENTITY_BYTES = 30;
constexpr int DEVICE_NOTE_BYTES = 40;

class CDeviceInfo {
public:
    CDeviceInfo() = default;
    virtual ~CDeviceInfo() = default;

    virtual void GetUserName(CString& out) const;
    virtual void GetChannelTypeName(BYTE channel, CString& out) const;
    virtual void GetChannelUnitName(BYTE channel, CString& out) const;
    virtual float GetChannelHigh(BYTE channel) const;
    virtual float GetChannelLow(BYTE channel) const;
    virtual void GetChannelFormat(BYTE channel, BYTE* out) const;
    virtual void GetChannelRecordIndex(BYTE channel, BYTE* out) const;
    virtual void GetChannelByRecordIndex(BYTE recordIndex, BYTE* out) const;
    virtual void FillInfoPanel(CInfoPanelSink& panel) const;
    // Reads / writes the "Contents" record; a stored channel count above 8 fails the stream.
    virtual void LoadFromStream(CIStream& stream);
    // CDeviceInfo2 does not override this pair, so for it too the "Contents" record carries
    // m_Channels.
    virtual void SaveToStream(CIStream& stream) const;
    // times (nTimes entries) or null: the records carry their own times.
    virtual void BuildSegmentTable(RecordSegmentTable* table, const COleDateTime* times, UINT nTimes) const;
    virtual COleDateTime GetDeviceTime() const;
    virtual DWORD GetCapacityRecords(const CDeviceConfig* config) const;

    void GetUserNotes(CString& out) const;
    void GetModelName(CString& out) const;
    void GetSerialNumber(CString& out) const;
    int FindChannel(BYTE channel) const;
    BOOL HasAlarm() const { return m_Feature.HasAlarm(); }
    BOOL HasManualStart() const { return m_Feature.HasManualStart(); }
    BOOL HasDisplay() const { return m_Feature.HasDisplay(); }
    BOOL HasClock() const { return m_Feature.HasClock(); }
    BOOL HasHalfMemoryUnit() const { return m_Feature.HasHalfMemoryUnit(); }
    DWORD GetMemoryBytes() const;
    // Records the description's documents hold: the count capped at the capacity.
    DWORD GetStoredRecordCount() const;
    // Items 1 to 17 of the persisted records, shared by "Contents" and "Contents2".
    void LoadCommonItems(CIStream& stream) { LoadCommon(stream); }

    // The major number is in the high four bits and the minor in the low four: 0x23 is shown as
    // 2.3.
    BYTE m_bFirmwareVer = 0;
    BYTE m_bRuntimeFlag = 0;
    // May be full without a terminator. The model name is taken from its front and the serial
    // number from the last used bytes.
    char m_szIdentity[DEVICE_IDENTITY_BYTES] = {};
    // Counted in units of 32768 or 65536 bytes, depending on HasHalfMemoryUnit.
    BYTE m_bMemorySize = 0;
    BYTE m_bBattery = 0;
    // Can exceed MAX_CHANNELS when it does not come from a stream, so code that loops over
    // channels caps it first.
    BYTE m_bChannelCount = 0;
    BYTE m_bRecordChannelCount = 0;
    char m_szUserName[DEVICE_NOTE_BYTES] = {};
    char m_szUserNotes[DEVICE_NOTE_BYTES] = {};
    DWORD m_dwCapacity = 0;
    int m_nStatus = 0;
    // The panel takes exactly 1 as running; any other value shows the second text.
    int m_bRunning = 0;
    DWORD m_dwRuntimeValue = 0;
    // The count as read, which may be above m_dwCapacity. GetStoredRecordCount gives the capped
    // one, and that is what gets saved.
    DWORD m_dwRecordCount = 0;
    DWORD m_dwDisplayInterval = 0;
    DWORD m_dwRecordInterval = 0;
    int m_nStartMode = 0;
    // The start of the recording, which the segment table uses as the base for computed record
    // times. SaveCommon does not write it.
    DateTimeParts m_StartTime{};
    int m_nStopMode = 0;
    // Shown in the panel for stop mode 3, as m_StopTime is for stop mode 2.
    DWORD m_dwStopCount = 0;
    DateTimeParts m_StopTime{};
    ChannelInfo m_Channels[MAX_CHANNELS];
    // The device clock and the tick count of the moment it was read. The two must be set together,
    // since CDeviceInfo2::GetDeviceTime adds the ticks passed since then.
    COleDateTime m_ClockTime;
    DWORD m_dwClockTick = 0;
    CFeature m_Feature;

protected:
    virtual bool IsSecondGeneration() const { return false; }
    void LoadCommon(CIStream& stream);
    void SaveCommon(CIStream& stream) const;
    void FillIdentitySection(CInfoPanelSink& panel) const;
    void FillConfigSection(CInfoPanelSink& panel) const;
    // alarmDelay may be null, and then the delay row is left out.
    void FillChannelSection(CInfoPanelSink& panel, const ChannelInfo& ch, const DWORD* alarmDelay) const;
    virtual CString BatteryText() const;
    virtual CString RangeText(float low, float high, BYTE format) const;
    COleDateTime StartTime() const;
    static int IdentityLength(const char* identity, int bytes);
};

// One run of a manually started recording: its own start time and the number of records it holds.
struct IncosEntry {
    COleDateTime dtStart;
    DWORD dwRecords = 0;
};

// The first bValidCount entries count, in recording order, because the segment table numbers the
// records through from one run to the next.
struct IncosInfo {
    BYTE bValidCount = 0;
    IncosEntry aEntries[MAX_RECORD_SEGMENTS];
};

class CDeviceInfo2 : public CDeviceInfo {
public:
    void GetChannelTypeName(BYTE channel, CString& out) const override;
    void GetChannelUnitName(BYTE channel, CString& out) const override;
    void GetChannelFormat(BYTE channel, BYTE* out) const override;
    void GetChannelRecordIndex(BYTE channel, BYTE* out) const override;
    void GetChannelByRecordIndex(BYTE recordIndex, BYTE* out) const override;
    void FillInfoPanel(CInfoPanelSink& panel) const override;
    void BuildSegmentTable(RecordSegmentTable* table, const COleDateTime* times, UINT nTimes) const override;
    COleDateTime GetDeviceTime() const override;
    // A separate virtual, not an override, because it takes the other configuration type.
    // GetCapacityRecords stays callable on this class and reads m_Channels.
    virtual DWORD GetCapacityRecords2(const CDeviceConfig2* config) const;

    // "Contents2": the common items, then the channels of m_Channels2 with their delays.
    void LoadExtension(CIStream& stream);
    void SaveExtension(CIStream& stream) const;
    BOOL IsSMSEnabled() const { return m_Feature.IsSMSEnabled(); }
    BYTE GetPowerUnit() const;
    double GetPowerFactor() const;
    int FindChannel2(BYTE channel) const;
    // Copies m_Channels2 into m_Channels (every field but the delay).
    void CopyChannelsFromSecond();

    // Has the same slots as m_Channels plus an alarm delay for each channel. LoadExtension fills
    // this array and leaves m_Channels alone.
    ChannelInfo2 m_Channels2[MAX_CHANNELS];
    RemoteAlarmSettings m_RemoteAlarm;
    int m_bSmsText = 0;
    IncosInfo m_IncosInfo;

protected:
    bool IsSecondGeneration() const override { return true; }
    CString BatteryText() const override;
    CString RangeText(float low, float high, BYTE format) const override;
    void FillRemoteAlarmSection(CInfoPanelSink& panel) const;
};
