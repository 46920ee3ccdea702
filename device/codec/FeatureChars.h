#pragma once
// The 64-character table that turns a feature character of a logger's
// identity text into a feature byte, and back.

#include "platform/wintypes.h"

// "0-9A-Za-z-_": the character at index i stands for the byte
// (i & 0x0F) | ((i & 0x10) << 1) | ((i & 0x20) << 1).
extern const char kFeatureChars[65];

// The feature byte of a character; 0 for a character outside the table.
BYTE FeatureCharToByte(char c);
// The character whose feature byte is b; 0 when no character gives b
// (bits 4 and 7 are never set by the table).
char FeatureByteToChar(BYTE b);
