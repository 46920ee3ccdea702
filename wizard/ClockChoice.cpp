/*
 * Remembers a chosen time together with the tick count at which it was chosen, so the current
 * value can be worked out whenever it is needed. Until Adjust has run, the logger's or the
 * computer's time is used instead.
 */
#include "wizard/ClockChoice.h"

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/DateTimeHelpers.h"
#include "platform/Clock.h"

void ClockChoice::Adjust(const COleDateTime& picked)
{
    m_AdjustTime = picked;
    m_dwAdjustTick = GetTickCount();
    bAdjusted = TRUE;
}

void ClockChoice::ApplyInvalidClockRule(const CDeviceInfo& info)
{
    if (info.HasClock() && info.GetDeviceTime().GetStatus() != COleDateTime::valid)
        Adjust(COleDateTime::GetCurrentTime());
}

COleDateTime ClockChoice::Shown(const CDeviceInfo& info) const
{
    if (!bAdjusted)
        return info.GetDeviceTime();
    COleDateTimeSpan span;
    // Unsigned subtraction stays right across one wrap of the tick counter; 2500 ms elapsed adds 2
    // seconds.
    SecondsToSpan((GetTickCount() - m_dwAdjustTick) / 1000, span);
    return m_AdjustTime + span;
}

void ClockChoice::Save(const CDeviceInfo& info, CDeviceConfig& config) const
{
    if (bAdjusted) {
        // The time is stored as picked, not advanced, because it belongs to the tick stored beside
        // it.
        config.m_ClockTime = m_AdjustTime;
        config.m_dwClockTick = m_dwAdjustTick;
        config.m_bSetClock = 1;
        return;
    }
    config.m_bSetClock = 0;
    config.m_ClockTime = info.HasClock() ? info.GetDeviceTime() : COleDateTime::GetCurrentTime();
    config.m_dwClockTick = GetTickCount();
}

void ClockChoice::Save1(CDeviceConfig& config) const
{
    if (bAdjusted) {
        config.m_ClockTime = m_AdjustTime;
        config.m_dwClockTick = m_dwAdjustTick;
    } else {
        config.m_ClockTime = COleDateTime::GetCurrentTime();
        config.m_dwClockTick = GetTickCount();
    }
    config.m_bSetClock = 1;
}
