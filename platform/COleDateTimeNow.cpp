#include "platform/COleDateTime.h"
#include "platform/Clock.h"

// The clock's local time is a wall-clock value, never converted between zones.
COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return COleDateTime(st);
}
