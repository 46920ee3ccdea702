#pragma once
// What is about to be written to a logger: notes, intervals, modes, channels, clock.

#include "device/ChannelInfo.h"
#include "device/RemoteAlarmSettings.h"
#include "platform/COleDateTime.h"

class CDeviceConfig {
public:
    CDeviceConfig() = default;
    CDeviceConfig(const CDeviceConfig& other) { *this = other; }
    virtual ~CDeviceConfig() = default;
    CDeviceConfig& operator=(const CDeviceConfig& other);

    // The chosen clock plus the whole seconds elapsed since it was chosen.
    COleDateTime GetDeviceTime() const;
    // Seconds from `from` (or the device time) to the start / stop time, truncated, 32-bit.
    LONG GetSecondsToStart(const COleDateTime& from, BOOL useDeviceTime) const;
    LONG GetSecondsToStop(const COleDateTime& from, BOOL useDeviceTime) const;
    // Seconds a STOP_BY_COUNT run lasts (32-bit product).
    DWORD GetCountDuration() const { return m_dwStopCount * m_dwRecordInterval; }

    char m_szUserName[40] = {};
    char m_szUserNotes[40] = {};
    DWORD m_dwDisplayInterval = 0;
    DWORD m_dwRecordInterval = 0;
    int m_nStartMode = 0;
    int m_nStopMode = 0;
    DWORD m_dwStopCount = 0;
    ChannelConfig m_Channels[MAX_CHANNELS];
    COleDateTime m_StartTime;
    COleDateTime m_StopTime;
    COleDateTime m_ClockTime;
    DWORD m_dwClockTick = 0;
    int m_bSetClock = 0;

private:
    LONG SecondsTo(const COleDateTime& target, const COleDateTime& from, BOOL useDeviceTime) const;
};

class CDeviceConfig2 : public CDeviceConfig {
public:
    CDeviceConfig2() = default;
    CDeviceConfig2(const CDeviceConfig2& other) : CDeviceConfig(other) { *this = other; }
    CDeviceConfig2& operator=(const CDeviceConfig2& other);

    ChannelConfig2 m_Channels2[MAX_CHANNELS];
    RemoteAlarmSettings m_RemoteAlarm;
};
