#pragma once
// Splitting seconds, spans to seconds, whole-second comparison, the date-time text form and
// repeated span additions. No state; any thread may call.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

struct DateTimeParts {
    int32_t Year;
    int32_t Month;
    int32_t Day;
    int32_t Hour;
    int32_t Minute;
    int32_t Second;
};

// Days, hours, minutes and seconds of a number of seconds; Year and Month stay 0.
void SplitSeconds(ULONGLONG seconds, DateTimeParts& parts);

// Only the largest unit that divides the value exactly: days, else hours, else minutes,
// else seconds. All fields 0 for 0.
void SplitSecondsByUnit(ULONGLONG seconds, DateTimeParts& parts);

// Whole seconds of a span: the nearest whole second when within 5e-6 s of it, otherwise
// truncated toward zero; a negative span gives its two's complement.
DWORD SpanToSeconds(const COleDateTimeSpan& span, DWORD& seconds);

void SpanToSecondsDouble(const COleDateTimeSpan& span, double& seconds);

void SecondsToSpan(const DWORD& seconds, COleDateTimeSpan& span);

// 1 when a is later, -1 when earlier, 0 when both fall on the same calendar second.
SHORT CompareDateTime(const COleDateTime& a, const COleDateTime& b);

// "2012-03-05 08:07:06"
CString FormatDateTime(const COleDateTime& dt);

// start + step, n times in a row (one multiplication above kMaxSpanAdditions).
COleDateTime AddSpanTimes(const COleDateTime& start, const COleDateTimeSpan& step, UINT n);

constexpr UINT kMaxSpanAdditions = 10000000;
