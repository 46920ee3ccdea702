/*
 * Converts between second counts, spans held as fractional days, and calendar fields. Comparison
 * and formatting both take their fields from FieldsOf, so they see the same whole second for a
 * given time.
 */
#include "foundation/DateTimeHelpers.h"

#include <cmath>

namespace {

struct CalendarFields {
    int v[6];
};

CalendarFields FieldsOf(const COleDateTime& dt)
{
    SYSTEMTIME st{};
    // A time that cannot be converted gets six -1 fields, so it compares earlier than a valid one
    // and equal to another invalid one.
    if (!dt.GetAsSystemTime(st))
        return {{-1, -1, -1, -1, -1, -1}};
    return {{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}};
}

} // namespace

void SplitSeconds(ULONGLONG seconds, DateTimeParts& parts)
{
    parts = DateTimeParts{};
    if (seconds == 0)
        return;
    // 90061 gives 1 day, 1 hour (3661 / 3600), 1 minute (61 / 60) and 1 second.
    parts.Day = static_cast<int32_t>(seconds / 86400);
    parts.Hour = static_cast<int32_t>(seconds % 86400 / 3600);
    parts.Minute = static_cast<int32_t>(seconds % 3600 / 60);
    parts.Second = static_cast<int32_t>(seconds % 60);
}

void SplitSecondsByUnit(ULONGLONG seconds, DateTimeParts& parts)
{
    parts = DateTimeParts{};
    if (seconds == 0)
        return;
    // 7200 gives Hour 2; 5400 is not a whole number of hours and gives Minute 90.
    if (seconds % 86400 == 0)
        parts.Day = static_cast<int32_t>(seconds / 86400);
    else if (seconds % 3600 == 0)
        parts.Hour = static_cast<int32_t>(seconds / 3600);
    else if (seconds % 60 == 0)
        parts.Minute = static_cast<int32_t>(seconds / 60);
    else
        parts.Second = static_cast<int32_t>(seconds);
}

DWORD SpanToSeconds(const COleDateTimeSpan& span, DWORD& seconds)
{
    // Differences of binary day numbers land a hair off the whole second.
    const double x = span.m_span * 86400.0;
    // The nudge follows the sign of x, so 59.999999 becomes 60 and 59.9 stays 59.
    const double t = std::trunc(x + std::copysign(5e-6, x));
    int64_t whole = 0;
    // NaN and infinity give 0, and the clamp keeps the cast within int64_t, outside which it is
    // undefined.
    if (std::isfinite(t))
        whole = t >= 9.2e18 ? INT64_MAX : t <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(t);
    // Keeps the low 32 bits, so a span of -1 second gives 4294967295.
    seconds = static_cast<DWORD>(static_cast<uint64_t>(whole));
    return seconds;
}

void SpanToSecondsDouble(const COleDateTimeSpan& span, double& seconds)
{
    seconds = span.m_span * 86400.0;
}

void SecondsToSpan(const DWORD& seconds, COleDateTimeSpan& span)
{
    DateTimeParts p;
    SplitSeconds(seconds, p);
    span.SetDateTimeSpan(p.Day, p.Hour, p.Minute, p.Second);
}

SHORT CompareDateTime(const COleDateTime& a, const COleDateTime& b)
{
    const CalendarFields fa = FieldsOf(a);
    const CalendarFields fb = FieldsOf(b);
    // Fields run from year down to second, so the first difference decides.
    for (int i = 0; i < 6; ++i) {
        if (fa.v[i] != fb.v[i])
            return fa.v[i] > fb.v[i] ? 1 : -1;
    }
    return 0;
}

CString FormatDateTime(const COleDateTime& dt)
{
    const CalendarFields f = FieldsOf(dt);
    CString text;
    text.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", f.v[0], f.v[1], f.v[2], f.v[3], f.v[4], f.v[5]);
    return text;
}

COleDateTime AddSpanTimes(const COleDateTime& start, const COleDateTimeSpan& step, UINT n)
{
    // Bounds the loop below. Repeated additions can round differently from one multiplication, so
    // the two ways need not agree to the last bit.
    if (n > kMaxSpanAdditions)
        return start + step * static_cast<double>(n);
    COleDateTime t = start;
    for (UINT i = 0; i < n; ++i)
        t += step;
    return t;
}
