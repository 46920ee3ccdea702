/*
 * Pins down the number formats used on the wire to a device: checksum, BCD, signed 16- and 24-bit
 * fields, sample formats, and the scaling of ranges and alarm limits. The tests share no state,
 * and several are tables of input and expected output. Reading goes from raw bytes to a signed
 * integer to a scaled float; writing goes back through a tolerant rounding and a saturating pack.
 */
#include "device/codec/ValueCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(ValueCodec, CheckSumOfStopRequest)
{
    // Both bounds are inclusive: bytes 4 to 5 give 0x08 + 0xAA = 0xB2. The whole request adds up
    // to 0x19C, of which the low byte is kept.
    const BYTE stop[] = {0x53, 0x4F, 0x48, 0x00, 0x08, 0xAA, 0x00};
    EXPECT_EQ(CheckSum8(stop, 0, 6), 0x9C);
    EXPECT_EQ(CheckSum8(stop, 4, 5), 0xB2);
    EXPECT_EQ(CheckSum8(stop, 3, 3), 0x00);
}

TEST(ValueCodec, Bcd)
{
    EXPECT_EQ(BcdToBin(0x59), 59);
    // A nibble above 9 is not rejected but counted at its value: 1 x 10 + 10 = 20.
    EXPECT_EQ(BcdToBin(0x1A), 20);
    EXPECT_EQ(BcdToBin(0x00), 0);
    EXPECT_EQ(BinToBcd(7), 0x07);
    EXPECT_EQ(BinToBcd(45), 0x45);
    EXPECT_EQ(BinToBcd(99), 0x99);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(BcdToBin(BinToBcd(n)), n) << n;
}

TEST(ValueCodec, SignedFields)
{
    // Each raw word is read at both widths, and a reading looks at its own low bits only: 0xFF06
    // is 65286 as 24 bits, but 65286 - 65536 = -250 as 16 bits.
    struct Case {
        DWORD raw;
        LONG s24;
        LONG s16;
    } cases[] = {
        {0xFFFFFF, -1, -1},          {0x800000, -8388608, 0},  {0x7FFFFF, 8388607, -1},
        {0x8000, 32768, -32768},     {0x7FFF, 32767, 32767},   {0x0000, 0, 0},
        {0xFF06, 65286, -250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Signed24(c.raw), c.s24) << std::hex << c.raw;
        EXPECT_EQ(Signed16(c.raw), c.s16) << std::hex << c.raw;
    }
}

TEST(ValueCodec, ToIntegerTolerant)
{
    // Truncates toward zero unless the fraction is almost a whole step: 12.99 stays 12 while
    // 12.995 becomes 13, and negative values mirror this. NaN gives 0, and a value too large stops
    // at the largest LONG.
    struct Case {
        float x;
        LONG r;
    } cases[] = {
        {12.995f, 13}, {12.99f, 12}, {12.5f, 12},      {-3.995f, -4}, {-3.5f, -3},
        {0.0f, 0},     {25.3f * 10.0f, 253},           {-25.3f * 10.0f, -253},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {1e20f, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToIntegerTolerant(c.x), c.r) << c.x;
}

TEST(ValueCodec, ToUnsignedPacksAndSaturates)
{
    // Negative values are packed as two's complement in the field's width: 0x10000 - 250 = 0xFF06.
    EXPECT_EQ(ToUnsigned24(-1.0f), 0xFFFFFFu);
    EXPECT_EQ(ToUnsigned16(-250.0f), 0xFF06);
    EXPECT_EQ(ToUnsigned24(253.0f), 253u);
    // Beyond the field: saturate, never wrap to the other sign.
    EXPECT_EQ(ToUnsigned24(9000000.0f), 0x7FFFFFu);
    EXPECT_EQ(ToUnsigned24(-9000000.0f), 0x800000u);
    EXPECT_EQ(ToUnsigned16(40000.0f), 0x7FFF);
    EXPECT_EQ(ToUnsigned16(-40000.0f), 0x8000);
}

TEST(ValueCodec, SampleWidth)
{
    // In the integer formats the bits above the lowest three hold the byte count: 0x1B >> 3 = 3
    // and 0x38 >> 3 = 7. 0x81 is a four-byte float and does not follow this.
    EXPECT_EQ(SampleWidth(0x81), 4);
    EXPECT_EQ(SampleWidth(0x20), 4);
    EXPECT_EQ(SampleWidth(0x12), 2);
    EXPECT_EQ(SampleWidth(0x1B), 3);
    EXPECT_EQ(SampleWidth(0x00), 0);
    EXPECT_EQ(SampleWidth(0x38), 7);
}

TEST(ValueCodec, DecodeSample)
{
    float one = 1.5f;
    BYTE floatBytes[4];
    DWORD bits;
    std::memcpy(&bits, &one, 4);
    PutLE32(floatBytes, bits);

    // The low three bits are the number of decimals: 0x12 reads two bytes, 0x3039 = 12345, and
    // scales by 0.01. A four-byte integer (0x20) decodes to 0. The expected values are float
    // products because the comparison is exact, and a quotient could differ in the last bit.
    struct Case {
        BYTE format;
        BYTE bytes[4];
        float expected;
    } cases[] = {
        {0x12, {0x39, 0x30}, 12345.0f * 0.01f},
        {0x12, {0xC7, 0xCF}, -12345.0f * 0.01f},
        {0x09, {0xFF}, -1.0f * 0.1f},
        {0x08, {0x80}, -128.0f},
        {0x1B, {0xFF, 0xFF, 0xFF}, -1.0f * 0.001f},
        {0x1C, {0x10, 0x27, 0x00}, 10000.0f * 0.0001f},
        {0x15, {0x39, 0x30}, 12345.0f}, // 5 decimals: left as it is
        {0x20, {0x01, 0x02, 0x03, 0x04}, 0.0f},
        {0x81, {floatBytes[0], floatBytes[1], floatBytes[2], floatBytes[3]}, 1.5f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeSample(c.format, c.bytes), c.expected) << std::hex << int(c.format);
    EXPECT_NEAR(DecodeSample(0x12, cases[0].bytes), 123.45f, 1e-4);
}

TEST(ValueCodec, LittleEndianFields)
{
    BYTE b[4] = {};
    PutLE24(b, 0x123456);
    EXPECT_EQ(b[0], 0x56);
    EXPECT_EQ(b[2], 0x12);
    // A 24-bit write must leave the fourth byte alone.
    EXPECT_EQ(b[3], 0x00);
    EXPECT_EQ(GetLE24(b), 0x123456u);
    PutLE32(b, 0xA1B2C3D4);
    EXPECT_EQ(GetLE32(b), 0xA1B2C3D4u);
    EXPECT_EQ(GetLE16(b), 0xC3D4u);
}

TEST(ValueCodec, RangeAndAlarmScaling)
{
    const BYTE oneDecimal = 0x11;
    const BYTE noDecimal = 0x10;
    const BYTE twoDecimals = 0x12;
    // The third argument selects the scale. With 0x21 the decimals of the format count, so 2530 at
    // two decimals is 25.3; with 0x18 a range is divided by ten even when the format has no
    // decimals.
    struct Case {
        const char* what;
        float value;
        float expected;
    } cases[] = {
        {"alarm gen2 0x18", ScaleAlarmRead(253, PROTOCOL_GEN2, 0x18, oneDecimal), 25.3f},
        {"alarm gen2 0x21", ScaleAlarmRead(253, PROTOCOL_GEN2, 0x21, oneDecimal), 25.3f},
        {"alarm gen2 0x15", ScaleAlarmRead(253, PROTOCOL_GEN2, 0x15, oneDecimal), 25.3f},
        {"alarm gen1", ScaleAlarmRead(253, PROTOCOL_GEN1, 0x21, oneDecimal), 25.3f},
        {"alarm gen2 0x21 d=2", ScaleAlarmRead(2530, PROTOCOL_GEN2, 0x21, twoDecimals), 25.3f},
        {"alarm gen2 0x21 d=0", ScaleAlarmRead(253, PROTOCOL_GEN2, 0x21, noDecimal), 253.0f},
        {"range gen2 0x15", ScaleRangeRead(1000, PROTOCOL_GEN2, 0x15, oneDecimal), 1000.0f},
        {"range gen2 0x18", ScaleRangeRead(1000, PROTOCOL_GEN2, 0x18, oneDecimal), 100.0f},
        {"range gen2 0x18 d=0", ScaleRangeRead(1000, PROTOCOL_GEN2, 0x18, noDecimal), 100.0f},
        {"range gen2 0x21", ScaleRangeRead(1000, PROTOCOL_GEN2, 0x21, oneDecimal), 100.0f},
        {"range gen2 0x21 d=0", ScaleRangeRead(1000, PROTOCOL_GEN2, 0x21, noDecimal), 1000.0f},
        {"range gen1", ScaleRangeRead(500, PROTOCOL_GEN1, 0x15, oneDecimal), 500.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-5) << c.what;
}

TEST(ValueCodec, AlarmWriteRoundTripsThroughPacking)
{
    // 25.3 x 10 in single precision is 252.99998; the tolerant rounding gives 253.
    EXPECT_EQ(ToUnsigned24(ScaleAlarmWrite(25.3f, PROTOCOL_GEN1, 0x10, 0x11)), 253u);
    EXPECT_EQ(ToUnsigned24(ScaleAlarmWrite(25.3f, PROTOCOL_GEN2, 0x18, 0x10)), 253u);
    EXPECT_EQ(ToUnsigned24(ScaleAlarmWrite(25.3f, PROTOCOL_GEN2, 0x21, 0x12)), 2530u);
    EXPECT_EQ(ToUnsigned16(ScaleAlarmWrite(-2.5f, PROTOCOL_GEN2, 0x21, 0x11)), 0xFFE7);
    EXPECT_EQ(ToUnsigned24(ScaleAlarmWrite(42.0f, PROTOCOL_GEN2, 0x21, 0x10)), 42u);
}

TEST(ValueCodec, StartTimeClamping)
{
    // The year takes two bytes, low pair first: 0x12, 0x20 is 2012. Each field is brought to its
    // own nearest limit, so month 0 becomes 1 and hour 25 becomes 23.
    struct Case {
        BYTE bcd[7];
        WireDateTime expected;
    } cases[] = {
        {{0x12, 0x20, 0x00, 0x15, 0x10, 0x20, 0x30}, {2012, 1, 15, 10, 20, 30}},
        {{0x12, 0x20, 0x13, 0x32, 0x25, 0x60, 0x99}, {2012, 12, 31, 23, 59, 59}},
        {{0x12, 0x20, 0x05, 0x00, 0x00, 0x00, 0x00}, {2012, 5, 1, 0, 0, 0}},
        {{0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}, {1899, 1, 1, 0, 0, 0}},
        {{0x99, 0x99, 0x01, 0x01, 0x00, 0x00, 0x00}, {9998, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WireDateTime t = DecodeStartTimeBcd(c.bcd);
        EXPECT_EQ(t.nYear, c.expected.nYear);
        EXPECT_EQ(t.nMonth, c.expected.nMonth);
        EXPECT_EQ(t.nDay, c.expected.nDay);
        EXPECT_EQ(t.nHour, c.expected.nHour);
        EXPECT_EQ(t.nMinute, c.expected.nMinute);
        EXPECT_EQ(t.nSecond, c.expected.nSecond);
    }
    BYTE out[7];
    EncodeStartTimeBcd({2026, 12, 31, 23, 59, 58}, out);
    const BYTE want[7] = {0x26, 0x20, 0x12, 0x31, 0x23, 0x59, 0x58};
    EXPECT_EQ(0, std::memcmp(out, want, 7));
}

TEST(ValueCodec, ClockIsNotClamped)
{
    // Six bytes, with a two-digit year counted from 2000. Out-of-range fields come through as
    // sent.
    const BYTE bcd[6] = {0x26, 0x13, 0x00, 0x25, 0x61, 0x1A};
    const WireDateTime t = DecodeClockBcd(bcd);
    EXPECT_EQ(t.nYear, 2026);
    EXPECT_EQ(t.nMonth, 13);
    EXPECT_EQ(t.nDay, 0);
    EXPECT_EQ(t.nHour, 25);
    EXPECT_EQ(t.nMinute, 61);
    EXPECT_EQ(t.nSecond, 20);
    BYTE out[6];
    EncodeClockBcd({2031, 2, 3, 4, 5, 6}, out);
    const BYTE want[6] = {0x31, 0x02, 0x03, 0x04, 0x05, 0x06};
    EXPECT_EQ(0, std::memcmp(out, want, 6));
}
