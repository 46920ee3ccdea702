#pragma once
// Code page conversions by Windows page number, over iconv.
//
// Page n is iconv's "CP<n>", 65001 is UTF-8, 54936 GB18030; a page iconv does not know is
// taken as 936. CP_ACP and CP_OEMCP are the pages kept in the machine root key
// "SYSTEM\CurrentControlSet\Control\Nls\CodePage" ("ACP", "OEMCP"), 936 when missing.

#include <string>

#include "platform/wintypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_GB18030 = 54936;
constexpr UINT CP_DEFAULT_PAGE = 936;

// The ANSI and OEM code pages, read from the store on first use and cached.
UINT GetACP();
UINT GetOEMCP();
// Forgets the cached pages so the next call reads the store again (tests).
void ResetCodePageCache();

// The iconv name used for a page number (CP_ACP and CP_OEMCP resolved first).
std::string CodePageIconvName(UINT codePage);

// Windows semantics: srcLength -1 converts up to and including the terminator; an output
// size of 0 asks for the needed size. A character the page cannot hold becomes the default
// character ("?" when none is given), counted in the size. Returns the bytes written (or
// needed); 0 when the output is too small (nothing is written) or the arguments are bad.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dst,
                        int dstBytes, LPCSTR defaultChar, BOOL* usedDefaultChar);

// An invalid byte sequence becomes U+FFFD, one per byte skipped. Sizes in UTF-16 units.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst,
                        int dstChars);
