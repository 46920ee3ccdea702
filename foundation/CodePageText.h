#pragma once
// Wide text to and from byte text: bytes that the program writes use the OEM code page,
// bytes it reads back (from loggers and documents) the ANSI code page.

#include "platform/wintypes.h"

// The needed size, terminator included, is asked first: FALSE with nothing written when the
// output is smaller (or text is null), else TRUE.
BOOL ToWide(const char* text, LPWSTR out, UINT outChars);
BOOL ToNarrow(LPCWSTR text, char* out, UINT outBytes);
