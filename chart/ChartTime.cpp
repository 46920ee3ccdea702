#include "chart/ChartTime.h"

#include <cmath>

namespace {
// Far beyond the calendar's years 100..9999, so the product stays in range.
constexpr double kDayLimit = 1.0e8;
}

int64_t SecondKeyOfDays(double days)
{
    if (!std::isfinite(days))
        return days > 0 ? INT64_MAX : kInvalidSecondKey;
    if (days > kDayLimit)
        days = kDayLimit;
    if (days < -kDayLimit)
        days = -kDayLimit;
    // Before 1899-12-30 the fraction counts forward from the (negative) whole day.
    double whole = std::trunc(days);
    double linear = days < 0 ? whole + (whole - days) : days;
    return static_cast<int64_t>(std::floor(linear * 86400.0 + 0.5));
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
