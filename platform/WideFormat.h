#pragma once
// Windows-style wide printf over UTF-16 format texts.

#include <QString>
#include <cstdarg>
#include <vector>

#include "platform/wintypes.h"

// Appends the formatted text to out. %s/%ls/%ws: UTF-16 text; %S/%hs: narrow bytes;
// %c/%lc: a UTF-16 unit; %C/%hc: a narrow char; l is 32 bits, ll/I64 64 bits,
// I/z/t/j pointer-sized; %n is not supported and consumes its argument.
void AppendWideFormat(QString& out, LPCWSTR format, va_list args);

// What one conversion takes from the argument list.
enum class WideFormatArg { Int32, Int64, Double, WideText, NarrowText, Pointer, Count };

// The arguments the formatter reads for a format text, in order: a "*" width or precision
// is an Int32 of its own; conversions that take nothing ("%%", unknown ones) are left out.
std::vector<WideFormatArg> WideFormatArgs(LPCWSTR format);
