/*
 * Pins the bit layout of the colour and word macros with fixed values.
 */
#include "platform/wintypes.h"

#include <gtest/gtest.h>

TEST(WinTypes, ColourAndWordPacking)
{
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
    // Sublanguage 2 shifted left by ten bits, plus primary language 4: 2048 + 4 = 2052.
    EXPECT_EQ(MAKELANGID(0x04, 0x02), 2052);
}
