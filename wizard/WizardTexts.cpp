/*
 * Turns numbers, times and list strings into the localized texts of the wizard pages. Unit names
 * are loaded from the language strings at each call, so nothing is cached here. Several functions
 * leave out zero parts and may therefore return empty text, which callers can append to a heading
 * as it is.
 */
#include "wizard/WizardTexts.h"

#include <cmath>

#include "foundation/DateTimeHelpers.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"

namespace {

constexpr UINT IDS_YEARS = 242;
constexpr UINT IDS_DAYS = 244;
constexpr UINT IDS_HOURS = 245;
constexpr UINT IDS_MINUTES = 246;
constexpr UINT IDS_SECONDS = 247;

void AppendPart(CString& text, ULONGLONG value, UINT unit)
{
    if (value == 0)
        return;
    // The comma goes in only when a part is already there, so skipped zero parts leave no stray
    // separators.
    if (!text.IsEmpty())
        text += u",";
    text.AppendFormat(u"%llu %s", static_cast<unsigned long long>(value), static_cast<LPCWSTR>(LoadLangString(unit)));
}

} // namespace

CString PaddedHeading(UINT id)
{
    CString heading = LoadLangString(id);
    PadString(heading, kHeadingColumns, 0);
    return heading;
}

CString IntervalText(DWORD seconds, bool spaced)
{
    DateTimeParts parts{};
    SplitSecondsByUnit(seconds, parts);
    // Seconds are the fallback, so an interval of 0 still gets a number and a unit. A larger unit
    // replaces them and the smaller parts are dropped.
    UINT value = static_cast<UINT>(parts.Second);
    UINT unit = IDS_SECONDS;
    if (parts.Day) {
        value = static_cast<UINT>(parts.Day);
        unit = IDS_DAYS;
    } else if (parts.Hour) {
        value = static_cast<UINT>(parts.Hour);
        unit = IDS_HOURS;
    } else if (parts.Minute) {
        value = static_cast<UINT>(parts.Minute);
        unit = IDS_MINUTES;
    }
    CString text;
    text.Format(spaced ? u"%u %s" : u"%u%s", value, static_cast<LPCWSTR>(LoadLangString(unit)));
    return text;
}

CString DurationPartsText(ULONGLONG seconds)
{
    // Each remainder strips the larger units first: 93784 gives 1 day, 2 hours, 3 minutes and 4
    // seconds. Zero seconds give empty text.
    CString text;
    AppendPart(text, seconds / 86400, IDS_DAYS);
    AppendPart(text, seconds % 86400 / 3600, IDS_HOURS);
    AppendPart(text, seconds % 3600 / 60, IDS_MINUTES);
    AppendPart(text, seconds % 60, IDS_SECONDS);
    return text;
}

CString SpanPartsText(const COleDateTime& start, const COleDateTime& stop)
{
    if (!(CompareDateTime(start, stop) < 0))
        return CString();
    double seconds = 0;
    SpanToSecondsDouble(stop - start, seconds);
    // COleDateTime counts in fractional days, so a whole second can come back slightly short;
    // rounding keeps 59.9999999 from being cut to 59.
    return DurationPartsText(static_cast<ULONGLONG>(std::llround(seconds)));
}

CString ClockText(const COleDateTime& time)
{
    CString text;
    text.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                time.GetMinute(), time.GetSecond());
    return text;
}

CString ListItem(UINT id, int index)
{
    const CString list = LoadLangString(id);
    int start = 0;
    // For "a,b,c" and index 1, the first pass moves start to 2 and the second returns the text up
    // to the next comma. A negative index matches no pass and ends as empty text.
    for (int i = 0;; ++i) {
        const int comma = list.Find(u',', start);
        if (i == index)
            return comma < 0 ? list.Mid(start) : list.Mid(start, comma - start);
        if (comma < 0)
            return CString();
        start = comma + 1;
    }
}

CString BatteryLife1Text(const BatteryLife1& life)
{
    CString text;
    if (life.years)
        text.Format(u"%u %s", life.years, static_cast<LPCWSTR>(LoadLangString(IDS_YEARS)));
    if (life.days) {
        if (!text.IsEmpty())
            text += u",";
        text.AppendFormat(u"%u %s", life.days, static_cast<LPCWSTR>(LoadLangString(IDS_DAYS)));
    }
    return text;
}
