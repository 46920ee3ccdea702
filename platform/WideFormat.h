#pragma once
// Windows-style wide printf over UTF-16 format texts.

#include <QString>
#include <cstdarg>

#include "platform/wintypes.h"

// Appends the formatted text to out. %s/%ls/%ws: UTF-16 text; %S/%hs: narrow bytes;
// %c/%lc: a UTF-16 unit; %C/%hc: a narrow char; l is 32 bits, ll/I64 64 bits,
// I/z/t/j pointer-sized; %n is not supported and consumes its argument.
void AppendWideFormat(QString& out, LPCWSTR format, va_list args);
