#pragma once
// The program's version word: major 4 in the high word, minor 2 in the low word. Language
// files must carry the same product version.

#include "platform/wintypes.h"

constexpr DWORD APP_VERSION_WORD = 0x00040002;
