#pragma once
// Per-thread last error code, as GetLastError/SetLastError.

#include "platform/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD code);
