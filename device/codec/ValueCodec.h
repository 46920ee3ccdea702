#pragma once
// Number formats of the logger protocol: checksum, BCD, signed fields,
// sample formats and the scaling of range and alarm values.

#include "platform/wintypes.h"

// Protocol generation, for the scaling that differs between the two.
constexpr int PROTOCOL_GEN1 = 1;
constexpr int PROTOCOL_GEN2 = 2;

// SampleFormat bits.
constexpr BYTE SAMPLE_FLOAT = 0x80;
constexpr BYTE SAMPLE_WIDTH_MASK = 0x38;
constexpr BYTE SAMPLE_DECIMALS_MASK = 0x07;

// The 8-bit sum of bytes[first] .. bytes[last], inclusive.
BYTE CheckSum8(const BYTE* bytes, int first, int last);

// low nibble + 10 x high nibble, nibbles not validated.
int BcdToBin(BYTE b);
// (n mod 10) + (n / 10) x 16, low 8 bits.
BYTE BinToBcd(int n);

LONG Signed24(DWORD v);
LONG Signed16(DWORD v);

// Truncates toward zero, except that a fraction above 0.99 rounds away.
LONG ToIntegerTolerant(float x);
// Two's complement of ToIntegerTolerant in 24 / 16 bits; values beyond the
// field saturate instead of wrapping.
DWORD ToUnsigned24(float x);
WORD ToUnsigned16(float x);

int SampleWidth(BYTE format);
int SampleDecimals(BYTE format);
float DecodeSample(BYTE format, const BYTE* p);

// Little-endian fields.
DWORD GetLE16(const BYTE* p);
DWORD GetLE24(const BYTE* p);
DWORD GetLE32(const BYTE* p);
void PutLE16(BYTE* p, DWORD v);
void PutLE24(BYTE* p, DWORD v);
void PutLE32(BYTE* p, DWORD v);

// Range limits as read from a channel configuration: upper from Signed24,
// lower from Signed16 of the raw fields.
float ScaleRangeRead(LONG raw, int generation, BYTE firmware, BYTE format);
// Alarm limits as read from an alarm record.
float ScaleAlarmRead(LONG raw, int generation, BYTE firmware, BYTE format);
// Alarm limit before packing with ToUnsigned24 / ToUnsigned16.
float ScaleAlarmWrite(float value, int generation, BYTE firmware, BYTE format);

// A date and time as six numbers, as carried on the wire in BCD.
struct WireDateTime {
    int nYear;
    int nMonth;
    int nDay;
    int nHour;
    int nMinute;
    int nSecond;
};

// Record-settings start time (7 BCD bytes: year in century, century, month,
// day, hour, minute, second), clamped to a valid calendar range.
WireDateTime DecodeStartTimeBcd(const BYTE* p);
void EncodeStartTimeBcd(const WireDateTime& t, BYTE* p);
// Clock and segment starts (6 BCD bytes, year - 2000), not clamped.
WireDateTime DecodeClockBcd(const BYTE* p);
void EncodeClockBcd(const WireDateTime& t, BYTE* p);
