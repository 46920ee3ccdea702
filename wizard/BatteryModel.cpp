/*
 * Derives how long a battery will last from its reported level and the logger's intervals. For the
 * second generation a feature set yields a kind, whose threshold, capacity curve and current go
 * into one division; low batteries leave before the division. The first generation has its own
 * formula and splits the result into years and days.
 */
#include "wizard/BatteryModel.h"

#include "device/codec/Feature.h"

namespace {

constexpr double kOneDayInHours = 1.0 / 24.0;

double CapacityA(int level)
{
    // Below 36 the capacity falls linearly and meets the cap there: 31 gives about 686, 35 about
    // 2057, 36 the full 2400.
    return level < 36 ? (level - 29) * 3428.57 * 0.1 : 2400.0;
}

} // namespace

BatteryKind BatteryKindOf(const CFeature& feature)
{
    if (feature.IsBatteryTypeA())
        return BatteryKind::TypeA;
    if (feature.HasRechargeableBattery())
        return BatteryKind::Rechargeable;
    return BatteryKind::Standard;
}

bool IsBatteryLow(BatteryKind kind, BYTE level)
{
    switch (kind) {
    case BatteryKind::TypeA: return level <= 30;
    case BatteryKind::Rechargeable: return level <= 33;
    // Integer halving makes 61 low (30) and 62 the first level accepted (31).
    case BatteryKind::Standard: return level / 2 <= 30;
    }
    return true;
}

DWORD EstimateBatteryDays(BatteryKind kind, BYTE level, DWORD recordInterval, DWORD displayInterval)
{
    if (recordInterval == 0 || displayInterval == 0 || IsBatteryLow(kind, level))
        return 0;
    const double r = recordInterval;
    const double d = displayInterval;
    double capacity = 0;
    double current = 0;
    switch (kind) {
    case BatteryKind::TypeA:
        capacity = CapacityA(level);
        current = 0.0337 / r + 0.019 / d + 0.16;
        break;
    case BatteryKind::Rechargeable:
        capacity = level < 42 ? (level - 30) * 666.67 * 0.1 : 800.0;
        current = 0.0337 / r + 0.019 / d + 0.16;
        break;
    case BatteryKind::Standard:
        capacity = CapacityA(level / 2);
        current = 0.015 / d + 0.0337 / r + 0.14;
        break;
    }
    // With TypeA at level 36 and both intervals 60, 2400 / 0.16088 is about 14918 hours, cut to
    // 621 days.
    return static_cast<DWORD>(capacity / current * kOneDayInHours);
}

BatteryLife1 EstimateBatteryLife1(BYTE level, DWORD interval)
{
    BatteryLife1 life;
    if (level < 50 || interval == 0)
        return life;
    // Level 50 passes the test above yet has zero capacity, so it reports not low with 0 years and
    // 0 days. Level 60 at interval 10 gives 720000 / 0.0216 seconds, or 385 days: 1 year and 20
    // days.
    const double capacity = level <= 60 ? (level - 50) * 72000.0 : 720000.0;
    const auto seconds = static_cast<DWORD>(capacity / (0.076 / interval + 0.014));
    const DWORD days = seconds / 86400;
    life.low = false;
    life.years = days / 365;
    life.days = days % 365;
    return life;
}
