/*
 * Holds the arithmetic limits for intervals and record counts, free of any controls. The limits
 * keep interval times count within 32 bits, so the count has to be checked again whenever the
 * interval changes.
 */
#include "wizard/WorkRules.h"

namespace {

constexpr DWORD kFactors[UNIT_COUNT] = {1, 60, 3600, 86400};
// Each cap is 16777215 seconds in whole units, rounded down: 16777215 / 3600 gives 4660 hours.
constexpr LONGLONG kCaps[UNIT_COUNT] = {16777215, 279620, 4660, 194};

int ValidUnit(int unit)
{
    return unit >= 0 && unit < UNIT_COUNT ? unit : UNIT_SECONDS;
}

} // namespace

DWORD UnitFactor(int unit)
{
    return kFactors[ValidUnit(unit)];
}

LONGLONG UnitCap(int unit)
{
    return kCaps[ValidUnit(unit)];
}

LONGLONG ClampIntervalValue(LONGLONG value, int unit, bool zeroToOne)
{
    if (value == 0 && zeroToOne)
        return 1;
    // Negative values also go to the cap, not to the lower end.
    if (value < 0 || value > UnitCap(unit))
        return UnitCap(unit);
    return value;
}

DWORD MaxStopCount(ULONGLONG intervalSeconds)
{
    // A zero interval is treated as 1 to avoid dividing by zero.
    return static_cast<DWORD>(0xFFFFFFFFull / (intervalSeconds ? intervalSeconds : 1));
}

DWORD ClampStopCount(ULONGLONG count, ULONGLONG intervalSeconds)
{
    if (count == 0)
        count = kDefaultStopCount;
    const DWORD largest = MaxStopCount(intervalSeconds);
    return count > largest ? largest : static_cast<DWORD>(count);
}

void ApplyMinimumInterval(DWORD& recordInterval, DWORD& displayInterval, DWORD& stopCount)
{
    if (recordInterval < kMinIntervalSeconds)
        recordInterval = kMinIntervalSeconds;
    if (displayInterval < kMinIntervalSeconds)
        displayInterval = kMinIntervalSeconds;
    // The limit uses the raised interval, so this step must come last.
    const DWORD largest = MaxStopCount(recordInterval);
    if (stopCount > largest)
        stopCount = largest;
}
