/*
 * Converts between calendar fields and a day number counted from 1899-12-30, and does span
 * arithmetic on it. Setting a date runs from the fields through CivilToDays to a linear number,
 * which FromLinear folds into the stored form. Reading runs back through ToLinear, whole seconds
 * and DaysToCivil in GetFields, on which the getters, GetAsSystemTime and Format depend. Sums and
 * differences use the linear number, because stored negative dates do not run in order of time.
 * When two statuses meet, invalid outranks null and null outranks valid.
 */
#include "platform/COleDateTime.h"

#include <cmath>

namespace {

constexpr double kMinDate = -657434.0;       // 100-01-01
constexpr double kMaxDate = 2958465.99999;   // 9999-12-31 23:59:59

// Days since 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
long long CivilToDays(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March; 1 April gives (153 * 1 + 2) / 5 = 31, the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days; 719468 moves day zero from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void DaysToCivil(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days. Day 1460, the 29 February that ends the first four
    // years, would give 1460 / 365 = 4; less 1460 / 1460 = 1 it stays in year 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long long kEpochOffset = CivilToDays(1899, 12, 30); // 1899-12-30 as days since 1970

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

// ---- COleDateTimeSpan ----

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    m_span = days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0;
    m_status = valid;
}

// The four parts come from this one rounded total, so they agree with each other. Division
// truncates towards zero: -1.5 days is -129600 seconds, which gives -1 day and -12 hours.
long long COleDateTimeSpan::RoundedSeconds() const
{
    return std::llround(m_span * 86400.0);
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(RoundedSeconds() / 86400);
}

LONG COleDateTimeSpan::GetHours() const
{
    return static_cast<LONG>(RoundedSeconds() % 86400 / 3600);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(RoundedSeconds() % 3600 / 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(RoundedSeconds() % 60);
}

static COleDateTimeSpan::DateTimeSpanStatus Combine(COleDateTimeSpan::DateTimeSpanStatus a,
                                                    COleDateTimeSpan::DateTimeSpanStatus b)
{
    if (a == COleDateTimeSpan::invalid || b == COleDateTimeSpan::invalid)
        return COleDateTimeSpan::invalid;
    if (a == COleDateTimeSpan::null || b == COleDateTimeSpan::null)
        return COleDateTimeSpan::null;
    return COleDateTimeSpan::valid;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span + o.m_span);
    // The double constructor leaves the status valid, so the combined one has to be set
    // afterwards.
    r.m_status = Combine(m_status, o.m_status);
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span - o.m_span);
    r.m_status = Combine(m_status, o.m_status);
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator*(double factor) const
{
    COleDateTimeSpan r(m_span * factor);
    r.m_status = m_status;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator/(double divisor) const
{
    // A zero divisor gives a zero span marked invalid, whatever the status was before.
    COleDateTimeSpan r(divisor != 0.0 ? m_span / divisor : 0.0);
    r.m_status = divisor != 0.0 ? m_status : invalid;
    return r;
}

// ---- COleDateTime ----

double COleDateTime::ToLinear(DATE value)
{
    if (value >= 0.0)
        return value;
    // For -1.25, which is 06:00 on 1899-12-29, day is -1 and the result -1 + 0.25 = -0.75.
    double day = std::ceil(value); // integer part towards zero
    return day + (day - value);
}

DATE COleDateTime::FromLinear(double linear)
{
    if (linear >= 0.0)
        return linear;
    // The reverse fold: -0.75 has floor -1 and time 0.25, and is stored as -1.25.
    double day = std::floor(linear);
    double time = linear - day;
    return time == 0.0 ? day : day - time;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    // The weekday and the milliseconds of the record are not used.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before the day because DaysInMonth indexes its table with month - 1, and
    // && stops at the first failure.
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
              day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
              second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    long long days = CivilToDays(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset;
    double linear = static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
    m_dt = FromLinear(linear);
    m_status = valid;
    return 0;
}

bool COleDateTime::GetFields(Fields& f) const
{
    // The range test is negated so that a NaN, for which both comparisons are false, is refused
    // too.
    if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate + 1.0))
        return false;
    // Rounding comes before the split into fields, so a time stored slightly below a full minute
    // does not show as 59 seconds.
    long long total = std::llround(ToLinear(m_dt) * 86400.0);
    // Rounds down for negative totals, which keeps secs in 0..86399: -64800 gives day -1 and 21600
    // seconds, or 06:00.
    long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long secs = total - days * 86400;
    DaysToCivil(days + kEpochOffset, f.year, f.month, f.day);
    f.hour = static_cast<int>(secs / 3600);
    f.minute = static_cast<int>(secs % 3600 / 60);
    f.second = static_cast<int>(secs % 60);
    // Sunday is 0 here. The remainder can be negative for days before 1970: 1899-12-30 gives -1,
    // lifted to 6, a Saturday.
    long long dow = (days + kEpochOffset + 4) % 7; // 1970-01-01 was a Thursday
    if (dow < 0)
        dow += 7;
    f.dayOfWeek = static_cast<int>(dow) + 1;
    f.dayOfYear = static_cast<int>(CivilToDays(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day)) -
                                   CivilToDays(f.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const { Fields f; return GetFields(f) ? f.year : -1; }
int COleDateTime::GetMonth() const { Fields f; return GetFields(f) ? f.month : -1; }
int COleDateTime::GetDay() const { Fields f; return GetFields(f) ? f.day : -1; }
int COleDateTime::GetHour() const { Fields f; return GetFields(f) ? f.hour : -1; }
int COleDateTime::GetMinute() const { Fields f; return GetFields(f) ? f.minute : -1; }
int COleDateTime::GetSecond() const { Fields f; return GetFields(f) ? f.second : -1; }
int COleDateTime::GetDayOfWeek() const { Fields f; return GetFields(f) ? f.dayOfWeek : -1; }
int COleDateTime::GetDayOfYear() const { Fields f; return GetFields(f) ? f.dayOfYear : -1; }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    Fields f;
    if (!GetFields(f))
        return false;
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    // SYSTEMTIME counts weekdays from Sunday as 0, the fields from 1.
    st.wDayOfWeek = static_cast<WORD>(f.dayOfWeek - 1);
    st.wDay = static_cast<WORD>(f.day);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    st.wMilliseconds = 0;
    return true;
}

CString COleDateTime::Format(LPCWSTR format) const
{
    Fields f;
    if (!GetFields(f))
        return CString();
    CString out;
    // A null format ends the loop at once and gives an empty string.
    for (LPCWSTR p = format; p && *p; ++p) {
        // A % at the very end has no letter after it and is copied as it stands.
        if (*p != u'%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case u'Y': out.AppendFormat(u"%d", f.year); break;
        case u'y': out.AppendFormat(u"%.2d", f.year % 100); break;
        case u'm': out.AppendFormat(u"%.2d", f.month); break;
        case u'd': out.AppendFormat(u"%.2d", f.day); break;
        case u'H': out.AppendFormat(u"%.2d", f.hour); break;
        case u'M': out.AppendFormat(u"%.2d", f.minute); break;
        case u'S': out.AppendFormat(u"%.2d", f.second); break;
        case u'j': out.AppendFormat(u"%.3d", f.dayOfYear); break;
        case u'w': out.AppendFormat(u"%d", f.dayOfWeek - 1); break;
        // An unknown letter is copied without its %, which also turns %% into a single %.
        default: out += *p; break;
        }
    }
    return out;
}

static COleDateTime::DateTimeStatus SumStatus(COleDateTime::DateTimeStatus a, COleDateTimeSpan::DateTimeSpanStatus b)
{
    if (a == COleDateTime::invalid || b == COleDateTimeSpan::invalid)
        return COleDateTime::invalid;
    if (a == COleDateTime::null || b == COleDateTimeSpan::null)
        return COleDateTime::null;
    return COleDateTime::valid;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    // Adding on the line lets a sum cross day zero: -1.75 plus 6 hours is -0.25 + 0.25 = 0,
    // midnight of 1899-12-30, where the stored numbers would add up to -1.5.
    COleDateTime r(FromLinear(ToLinear(m_dt) + span.m_span));
    r.m_status = SumStatus(m_status, span.m_status);
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    COleDateTime r(FromLinear(ToLinear(m_dt) - span.m_span));
    r.m_status = SumStatus(m_status, span.m_status);
    return r;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan r(ToLinear(m_dt) - ToLinear(other.m_dt));
    if (m_status == invalid || other.m_status == invalid)
        r.m_status = COleDateTimeSpan::invalid;
    else if (m_status == null || other.m_status == null)
        r.m_status = COleDateTimeSpan::null;
    return r;
}

bool COleDateTime::operator==(const COleDateTime& o) const
{
    // An exact comparison of the stored numbers, without the rounding to seconds that the fields
    // get.
    return m_status == o.m_status && m_dt == o.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& o) const
{
    // Needs the linear values: -1.75 is 18:00 and -1.25 is 06:00 of the same day, though -1.75 is
    // the smaller number. The status plays no part.
    return ToLinear(m_dt) < ToLinear(o.m_dt);
}
