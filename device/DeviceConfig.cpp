/*
 * Copies logger configurations member by member and works out the seconds to a start or stop time.
 * The clock is stored as a chosen time plus the tick count of that moment, and the device time is
 * found by adding the ticks elapsed since. The copy constructors also go through these
 * assignments, so a new member must be added here or copies will lack it.
 */
#include "device/DeviceConfig.h"

#include <cstring>

#include "foundation/DateTimeHelpers.h"
#include "platform/Clock.h"

CDeviceConfig& CDeviceConfig::operator=(const CDeviceConfig& other)
{
    if (this == &other)
        return *this;
    std::memcpy(m_szUserName, other.m_szUserName, sizeof m_szUserName);
    std::memcpy(m_szUserNotes, other.m_szUserNotes, sizeof m_szUserNotes);
    m_dwDisplayInterval = other.m_dwDisplayInterval;
    m_dwRecordInterval = other.m_dwRecordInterval;
    m_nStartMode = other.m_nStartMode;
    m_nStopMode = other.m_nStopMode;
    m_dwStopCount = other.m_dwStopCount;
    for (int i = 0; i < MAX_CHANNELS; ++i)
        m_Channels[i] = other.m_Channels[i];
    m_StartTime = other.m_StartTime;
    m_StopTime = other.m_StopTime;
    m_ClockTime = other.m_ClockTime;
    m_dwClockTick = other.m_dwClockTick;
    m_bSetClock = other.m_bSetClock;
    return *this;
}

CDeviceConfig2& CDeviceConfig2::operator=(const CDeviceConfig2& other)
{
    if (this == &other)
        return *this;
    CDeviceConfig::operator=(other);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        m_Channels2[i] = other.m_Channels2[i];
    // A raw byte copy, which requires RemoteAlarmSettings to stay trivially copyable, without
    // strings or owning members.
    std::memcpy(&m_RemoteAlarm, &other.m_RemoteAlarm, sizeof m_RemoteAlarm);
    return *this;
}

COleDateTime CDeviceConfig::GetDeviceTime() const
{
    // Unsigned subtraction survives one wrap of the tick counter: 500 - 4294966796 gives 1000 ms,
    // so 1 second.
    DWORD elapsed = (GetTickCount() - m_dwClockTick) / 1000;
    COleDateTimeSpan span;
    SecondsToSpan(elapsed, span);
    return m_ClockTime + span;
}

LONG CDeviceConfig::SecondsTo(const COleDateTime& target, const COleDateTime& from, BOOL useDeviceTime) const
{
    // With useDeviceTime set, the caller's from is ignored.
    COleDateTime origin = useDeviceTime ? GetDeviceTime() : from;
    DWORD seconds = 0;
    SpanToSeconds(target - origin, seconds);
    return static_cast<LONG>(seconds);
}

LONG CDeviceConfig::GetSecondsToStart(const COleDateTime& from, BOOL useDeviceTime) const
{
    return SecondsTo(m_StartTime, from, useDeviceTime);
}

LONG CDeviceConfig::GetSecondsToStop(const COleDateTime& from, BOOL useDeviceTime) const
{
    return SecondsTo(m_StopTime, from, useDeviceTime);
}
