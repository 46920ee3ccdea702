#pragma once
// The program's own folder, with a trailing "/".

#include "platform/CString.h"
#include "platform/wintypes.h"

// FALSE when out is null, size is 0 or the folder does not fit with its terminator.
BOOL GetProgramDir(LPWSTR out, UINT outChars);
void GetModuleDir(CString& dir);
