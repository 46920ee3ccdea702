/*
 * Converts between numbers and the logger's packed bytes. One format byte steers the sample
 * functions: bit 7 selects a 4-byte float, otherwise bits 3-5 give the width and bits 0-2 the
 * decimals. EncodeSample scales, rounds and clamps before PutLE; DecodeSampleValue reverses this
 * through GetLE and SignExtend.
 */
#include "tools/simlogger/SimCodec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace simlogger {


uint8_t Sum8(const uint8_t* p, size_t n)
{
    unsigned s = 0;
    for (size_t i = 0; i < n; ++i)
        s += p[i];
    return static_cast<uint8_t>(s & 0xFF);
}

uint8_t ToBcd(int n)
{
    return static_cast<uint8_t>(((n / 10) % 10) * 16 + n % 10);
}

int FromBcd(uint8_t b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

void PutLE(uint8_t* p, uint32_t v, int width)
{
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetLE(const uint8_t* p, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Fills the bits above the field with its sign bit: 0xFFFFFE with 24 bits becomes -2. The mask has
// its own case for 32 bits because shifting by 32 is undefined.
int32_t SignExtend(uint32_t v, int bits)
{
    const uint32_t sign = 1u << (bits - 1);
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    v &= mask;
    return (v & sign) ? static_cast<int32_t>(v | ~mask) : static_cast<int32_t>(v);
}

int SampleBytes(uint8_t format)
{
    if (format & 0x80)
        return 4;
    return (format >> 3) & 0x07;
}

namespace {
double DecimalScale(uint8_t format)
{
    const int d = format & 0x07;
    static const double scales[] = {1, 10, 100, 1000, 10000};
    return d >= 1 && d <= 4 ? scales[d] : 1.0;
}
}  // namespace

void EncodeSample(uint8_t format, double value, uint8_t* out)
{
    const int width = SampleBytes(format);
    if (format & 0x80) {
        const float f = static_cast<float>(value);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        PutLE(out, bits, 4);
        return;
    }
    if (width < 1 || width > 3) {
        std::memset(out, 0, width);
        return;
    }
    // Format 0x12 means two bytes and two decimals, so 25.37 becomes 2537 and is stored as E9 09.
    // Values beyond -32768..32767 stick at the nearest end instead of wrapping to the other sign.
    const double limit = std::ldexp(1.0, 8 * width - 1);
    double raw = std::round(value * DecimalScale(format));
    if (raw > limit - 1)
        raw = limit - 1;
    if (raw < -limit)
        raw = -limit;
    PutLE(out, static_cast<uint32_t>(static_cast<int32_t>(raw)), width);
}

double DecodeSampleValue(uint8_t format, const uint8_t* p)
{
    if (format & 0x80) {
        const uint32_t bits = GetLE(p, 4);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    const int width = SampleBytes(format);
    // Integer widths other than 1 to 3 decode as 0, matching the zeros EncodeSample writes for
    // them.
    if (width < 1 || width > 3)
        return 0;
    return SignExtend(GetLE(p, width), 8 * width) / DecimalScale(format);
}

std::string ToHex(const uint8_t* p, size_t n)
{
    std::string s;
    s.reserve(n * 3);
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", p[i]);
        s += buf;
    }
    return s;
}

}  // namespace simlogger
