#pragma once
// The main frame's link state word and its transitions.

#include "platform/wintypes.h"

constexpr int LS_BUSY = 0x1;
constexpr int LS_LINKED = 0x2;
constexpr int LS_LOST = 0x4;
constexpr int LS_DEVICE_RUNNING = 0x8;
constexpr int LS_HAS_RECORDS = 0x10;

// A job started by a command: the link bits go, BUSY comes.
constexpr int LinkStateJobStarted(int s)
{
    return (s & ~(LS_LINKED | LS_LOST)) | LS_BUSY;
}

// Cancel, or the online job stopped.
constexpr int LinkStateCancelled(int s)
{
    return (s & ~LS_BUSY) | LS_LOST;
}

// The end of a write step, a configuration or a download: failure, last step, or more to come.
constexpr int LinkStateStepEnd(int s, WPARAM result, LPARAM stepsLeft)
{
    if (result != 0)
        return (s & ~LS_BUSY) | LS_LOST;
    if (stepsLeft == 0)
        return (s & ~LS_BUSY) | LS_LINKED;
    return s;
}

// The end of a job that read the logger's identity (RUNNING and HAS_RECORDS come after).
constexpr int LinkStateLinkEnd(int s, WPARAM result)
{
    return result == 0 ? (s & ~(LS_BUSY | LS_LOST)) | LS_LINKED : (s & ~(LS_BUSY | LS_LINKED)) | LS_LOST;
}
