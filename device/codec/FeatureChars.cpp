/*
 * Spreads the 6-bit table index of a character over bits 0 to 3, 5 and 6 of a byte, and packs
 * those bits together again for the way back.
 */
#include "device/codec/FeatureChars.h"

const char kFeatureChars[65] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

namespace {

int IndexOfChar(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return 10 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 36 + (c - 'a');
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

} // namespace

BYTE FeatureCharToByte(char c)
{
    const int i = IndexOfChar(c);
    if (i < 0)
        return 0;
    // '_' has index 63, giving 0x0F | 0x20 | 0x40 = 0x6F.
    return static_cast<BYTE>((i & 0x0F) | ((i & 0x10) << 1) | ((i & 0x20) << 1));
}

char FeatureByteToChar(BYTE b)
{
    if (b & 0x90)
        return 0;
    const int i = (b & 0x0F) | ((b & 0x20) >> 1) | ((b & 0x40) >> 1);
    return kFeatureChars[i];
}
