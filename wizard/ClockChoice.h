#pragma once
// The clock a clock page chooses for the logger, and how it is stored into the configuration.

#include "platform/COleDateTime.h"
#include "platform/wintypes.h"

class CDeviceConfig;
class CDeviceInfo;

struct ClockChoice {
    BOOL bAdjusted = FALSE;
    DWORD m_dwAdjustTick = 0;
    COleDateTime m_AdjustTime;

    // Takes a picked time now.
    void Adjust(const COleDateTime& picked);
    // A logger with a clock that reads as invalid gets the computer's time at once.
    void ApplyInvalidClockRule(const CDeviceInfo& info);
    // The time the page shows: the chosen time plus the seconds since, else the logger's.
    COleDateTime Shown(const CDeviceInfo& info) const;
    // Second generation: the clock is written only when one was chosen.
    void Save(const CDeviceInfo& info, CDeviceConfig& config) const;
    // First generation: the clock is always written, the computer's time unless one was chosen.
    void Save1(CDeviceConfig& config) const;
};
