#pragma once
// Text and number helpers: column padding in OEM bytes, value formatting, byte texts, port
// numbers out of friendly names. Numbers always use "." whatever the process locale.

#include <cstddef>
#include <memory>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CDC;

// Pads with blanks to width columns, a column being one byte of the text in the OEM code page.
// Mode 0: text then blanks; 1: centred (an odd blank goes at the end); other: blanks then text.
// Unchanged when the text already has width bytes or more, or cannot be converted.
void PadString(CString& text, int width, int mode);
// Byte worker of PadString: result is null when strlen(text) >= width, else width bytes and a 0.
void PadBuffer(const char* text, int width, int mode, std::unique_ptr<char[]>& result);

// Pads with blanks until the text's extent on the DC reaches blanks x the extent of one blank.
// Mode 0: blanks after; 1: half the missing blanks before and half after; other: half before.
// Then blanks are added after once while it is still short. Widths are 16-bit.
void PadStringToWidth(CDC* dc, CString& text, int blanks, int mode);

// decimals & 7: 0 is the value truncated toward zero, 1..7 that many decimals.
void FormatValue(CString& out, UINT decimals, float value);
// The same into out, cut to outChars - 1 units and a terminator; returns the units written.
int FormatValueToBuffer(LPWSTR out, size_t outChars, UINT decimals, float value);

// The C library's text-to-double of the OEM bytes; 0.0 when the text takes 200 bytes or more.
double WideToDouble(LPCWSTR text);
// TRUE when both are non-null, n > 0 and the n bytes are equal.
BOOL BytesEqual(const char* a, const char* b, UINT n);
// A copy without a trailing "/".
CString StripTrailingBackslash(const CString& path);
// Bytes up to the first zero or n (at most 259), converted with the ANSI code page.
void CStringFromBytes(CString& out, const char* bytes, int n);
// The COM port number of a friendly name such as "USB serial (COM7)"; 0 when none or above 255.
UINT GetComPortNumber(LPCWSTR friendlyName);
