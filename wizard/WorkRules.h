#pragma once
// The clamps of the work-parameter pages: interval by unit, stop count, the 15-second minimum.

#include "platform/wintypes.h"

constexpr int UNIT_SECONDS = 0;
constexpr int UNIT_MINUTES = 1;
constexpr int UNIT_HOURS = 2;
constexpr int UNIT_DAYS = 3;
constexpr int UNIT_COUNT = 4;

constexpr DWORD kMaxIntervalSeconds = 0xFFFFFF;
constexpr DWORD kMinIntervalSeconds = 15;
constexpr DWORD kDefaultStopCount = 100;

// Seconds of one unit (index 0..3; anything else counts as seconds).
DWORD UnitFactor(int unit);
// The largest value the interval edit keeps for the unit.
LONGLONG UnitCap(int unit);
// The interval edit's value after its change rule: 0 becomes 1 (when zeroToOne), a negative
// value or one above the cap becomes the cap.
LONGLONG ClampIntervalValue(LONGLONG value, int unit, bool zeroToOne);
// The largest stop count whose product with the interval fits 32 bits.
DWORD MaxStopCount(ULONGLONG intervalSeconds);
// The count edit's value after its change rule: 0 becomes 100, then at most MaxStopCount.
DWORD ClampStopCount(ULONGLONG count, ULONGLONG intervalSeconds);
// Intervals below 15 s are raised to 15 on loggers with a minimum interval; the stop count
// is then clamped again so that count x interval still fits 32 bits.
void ApplyMinimumInterval(DWORD& recordInterval, DWORD& displayInterval, DWORD& stopCount);
