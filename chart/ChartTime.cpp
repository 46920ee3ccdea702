/*
 * Converts date-times to whole-second integer keys and compares them; dates that are invalid or
 * outside the calendar share one key that sorts first.
 */
#include "chart/ChartTime.h"

#include <cmath>

namespace {
// The calendar's range, years 100 to 9999; outside it a date-time has no fields.
constexpr double kMinDays = -657434.0;
constexpr double kMaxDays = 2958466.99999;
}

int64_t SecondKeyOfDays(double days)
{
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(days >= kMinDays && days <= kMaxDays))
        return kInvalidSecondKey;
    return static_cast<int64_t>(std::llround(COleDateTime::ToLinear(days) * 86400.0));
}

int64_t SecondKey(const COleDateTime& t)
{
    if (t.GetStatus() != COleDateTime::valid)
        return kInvalidSecondKey;
    return SecondKeyOfDays(t.m_dt);
}

int CompareSeconds(const COleDateTime& a, const COleDateTime& b)
{
    return CompareKeys(SecondKey(a), SecondKey(b));
}
