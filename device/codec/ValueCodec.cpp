/*
 * Converts between protocol bytes and numbers without keeping state. The little-endian helpers
 * assemble fields, Signed16 and Signed24 extend their sign, and DecodeSample combines both as its
 * format byte demands. The scaling functions pick their factor by protocol generation and
 * firmware. Apart from the range given to CheckSum8, no buffer length is passed, so the caller
 * must provide enough bytes.
 */
#include "device/codec/ValueCodec.h"

#include <cmath>
#include <cstring>

namespace {

constexpr LONG kMax24 = 0x7FFFFF;
constexpr LONG kMin24 = -0x800000;
constexpr LONG kMax16 = 0x7FFF;
constexpr LONG kMin16 = -0x8000;

LONG Clamp(LONG v, LONG lo, LONG hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

double ApplyDecimalsTimes(double v, double factor, int decimals)
{
    for (int i = 0; i < decimals; ++i)
        v *= factor;
    return v;
}

} // namespace

BYTE CheckSum8(const BYTE* bytes, int first, int last)
{
    unsigned sum = 0;
    if (bytes == nullptr)
        return 0;
    // A range with last below first yields 0.
    for (int i = first; i <= last; ++i)
        sum += bytes[i];
    return static_cast<BYTE>(sum & 0xFF);
}

int BcdToBin(BYTE b)
{
    // 0x59 gives 9 + 50 = 59; an invalid 0xFF gives 15 + 150 = 165.
    return (b & 0x0F) + (b >> 4) * 10;
}

BYTE BinToBcd(int n)
{
    // Widened so that the multiplication by 16 cannot overflow for large n.
    const long long v = n;
    return static_cast<BYTE>(((v % 10) + (v / 10) * 16) & 0xFF);
}

LONG Signed24(DWORD v)
{
    v &= 0xFFFFFF;
    // 0xFFFFFE becomes 16777214 - 16777216 = -2.
    return (v & 0x800000) ? static_cast<LONG>(v) - 0x1000000 : static_cast<LONG>(v);
}

LONG Signed16(DWORD v)
{
    v &= 0xFFFF;
    return (v & 0x8000) ? static_cast<LONG>(v) - 0x10000 : static_cast<LONG>(v);
}

LONG ToIntegerTolerant(float x)
{
    if (std::isnan(x))
        return 0;
    const double xd = x;
    // Both limits are tested before the cast, because converting an out-of-range value to an
    // integer is undefined.
    if (xd >= 2147483647.0)
        return 0x7FFFFFFF;
    if (xd <= -2147483648.0)
        return static_cast<LONG>(-2147483647 - 1);
    const double t = std::trunc(xd);
    LONG r = static_cast<LONG>(t);
    // 2.995 becomes 3 while 2.98 stays 2, so a value just short of a whole number is not cut down
    // by one.
    if (std::fabs(xd - t) > 0.99)
        r = xd > 0 ? r + 1 : r - 1;
    return r;
}

DWORD ToUnsigned24(float x)
{
    const LONG r = Clamp(ToIntegerTolerant(x), kMin24, kMax24);
    // -2 is stored as 0xFFFFFE.
    return static_cast<DWORD>(r < 0 ? r + 0x1000000 : r) & 0xFFFFFF;
}

WORD ToUnsigned16(float x)
{
    const LONG r = Clamp(ToIntegerTolerant(x), kMin16, kMax16);
    return static_cast<WORD>(r < 0 ? r + 0x10000 : r);
}

int SampleWidth(BYTE format)
{
    // The float bit overrides whatever the width bits say.
    if (format & SAMPLE_FLOAT)
        return 4;
    return (format & SAMPLE_WIDTH_MASK) >> 3;
}

int SampleDecimals(BYTE format)
{
    return format & SAMPLE_DECIMALS_MASK;
}

// Format 0x11 means two bytes with one decimal: FE FF is read as -2 and returned as -0.2. A null
// pointer or an unsupported width gives 0.
float DecodeSample(BYTE format, const BYTE* p)
{
    if (p == nullptr)
        return 0.0f;
    if (format & SAMPLE_FLOAT) {
        const DWORD bits = GetLE32(p);
        float f;
        // Copying the bits reinterprets them as a float without breaking the aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    LONG raw = 0;
    switch (SampleWidth(format)) {
    case 1:
        raw = static_cast<int8_t>(p[0]);
        break;
    case 2:
        raw = Signed16(GetLE16(p));
        break;
    case 3:
        raw = Signed24(GetLE24(p));
        break;
    default:
        return 0.0f;
    }
    static const float kDecimals[] = {1.0f, 0.1f, 0.01f, 0.001f, 0.0001f};
    const int d = SampleDecimals(format);
    // Decimal counts from 5 to 7 leave the value unscaled.
    if (d >= 1 && d <= 4)
        return static_cast<float>(raw) * kDecimals[d];
    return static_cast<float>(raw);
}

DWORD GetLE16(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8);
}

DWORD GetLE24(const BYTE* p)
{
    return GetLE16(p) | (static_cast<DWORD>(p[2]) << 16);
}

DWORD GetLE32(const BYTE* p)
{
    return GetLE24(p) | (static_cast<DWORD>(p[3]) << 24);
}

void PutLE16(BYTE* p, DWORD v)
{
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

void PutLE24(BYTE* p, DWORD v)
{
    PutLE16(p, v);
    p[2] = static_cast<BYTE>((v >> 16) & 0xFF);
}

void PutLE32(BYTE* p, DWORD v)
{
    PutLE24(p, v);
    p[3] = static_cast<BYTE>((v >> 24) & 0xFF);
}

// Generation 2 firmware above 0x18 follows the decimals of the format, so 250 with two decimals is
// 2.5. Exactly 0x18 means tenths, and everything else stays raw.
float ScaleRangeRead(LONG raw, int generation, BYTE firmware, BYTE format)
{
    if (generation != PROTOCOL_GEN2 || firmware < 0x18)
        return static_cast<float>(raw);
    if (firmware == 0x18)
        return static_cast<float>(raw) * 0.1f;
    return static_cast<float>(ApplyDecimalsTimes(raw, 0.1, SampleDecimals(format)));
}

// Unlike range limits, alarm limits are in tenths for generation 1 and old firmware too: 250 is
// 25.0.
float ScaleAlarmRead(LONG raw, int generation, BYTE firmware, BYTE format)
{
    if (generation != PROTOCOL_GEN2 || firmware <= 0x18)
        return static_cast<float>(raw) * 0.1f;
    return static_cast<float>(ApplyDecimalsTimes(raw, 0.1, SampleDecimals(format)));
}

float ScaleAlarmWrite(float value, int generation, BYTE firmware, BYTE format)
{
    // This condition must match the one in ScaleAlarmRead, or a limit would not survive being
    // written and read back.
    if (generation != PROTOCOL_GEN2 || firmware <= 0x18)
        return value * 10.0f;
    return static_cast<float>(ApplyDecimalsTimes(value, 10.0, SampleDecimals(format)));
}

WireDateTime DecodeStartTimeBcd(const BYTE* p)
{
    WireDateTime t;
    // 0x24 and 0x20 give 24 + 2000 = 2024. Fields are clamped one by one, so day 31 passes in any
    // month.
    t.nYear = ClampInt(BcdToBin(p[0]) + 100 * BcdToBin(p[1]), 1899, 9998);
    t.nMonth = ClampInt(BcdToBin(p[2]), 1, 12);
    t.nDay = ClampInt(BcdToBin(p[3]), 1, 31);
    t.nHour = ClampInt(BcdToBin(p[4]), 0, 23);
    t.nMinute = ClampInt(BcdToBin(p[5]), 0, 59);
    t.nSecond = ClampInt(BcdToBin(p[6]), 0, 59);
    return t;
}

void EncodeStartTimeBcd(const WireDateTime& t, BYTE* p)
{
    p[0] = BinToBcd(t.nYear % 100);
    p[1] = BinToBcd(t.nYear / 100);
    p[2] = BinToBcd(t.nMonth);
    p[3] = BinToBcd(t.nDay);
    p[4] = BinToBcd(t.nHour);
    p[5] = BinToBcd(t.nMinute);
    p[6] = BinToBcd(t.nSecond);
}

WireDateTime DecodeClockBcd(const BYTE* p)
{
    WireDateTime t;
    t.nYear = 2000 + BcdToBin(p[0]);
    t.nMonth = BcdToBin(p[1]);
    t.nDay = BcdToBin(p[2]);
    t.nHour = BcdToBin(p[3]);
    t.nMinute = BcdToBin(p[4]);
    t.nSecond = BcdToBin(p[5]);
    return t;
}

void EncodeClockBcd(const WireDateTime& t, BYTE* p)
{
    // The century is dropped and DecodeClockBcd adds 2000, so only the years 2000 to 2099 survive
    // a round trip.
    p[0] = BinToBcd(t.nYear % 100);
    p[1] = BinToBcd(t.nMonth);
    p[2] = BinToBcd(t.nDay);
    p[3] = BinToBcd(t.nHour);
    p[4] = BinToBcd(t.nMinute);
    p[5] = BinToBcd(t.nSecond);
}
