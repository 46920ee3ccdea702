#pragma once
// A waitable object behind a HANDLE (event or mutex).

#include "platform/wintypes.h"

class WaitObject {
public:
    virtual ~WaitObject() = default;
    // WAIT_OBJECT_0 when acquired or signalled within ms (INFINITE: no limit), else WAIT_TIMEOUT.
    virtual DWORD wait(DWORD ms) = 0;
};
