#pragma once
// The tick count and the local time come through one replaceable clock.

#include "platform/wintypes.h"

class IClock {
public:
    virtual ~IClock() = default;
    virtual DWORD TickCount() = 0;  // milliseconds of a monotonic clock, wrapping at 32 bits
    virtual void LocalTime(SYSTEMTIME* time) = 0;
};

// Installs a clock (NULL: the system clock again); returns the one it replaces.
IClock* SetClock(IClock* clock);

DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* time);
