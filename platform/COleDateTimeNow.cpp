#include "platform/COleDateTime.h"

// The clock interface's local time (wall clock, never converted between zones).
void GetLocalTime(SYSTEMTIME* st);

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return COleDateTime(st);
}
