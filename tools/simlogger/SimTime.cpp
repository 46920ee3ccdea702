/*
 * Converts between date parts and seconds since 1970 by integer Gregorian calendar arithmetic, so
 * no time zone enters the result. ToWallSeconds does not check its input, which is why
 * ParseWallTime calls IsValidDate first. Only LocalWallNow asks the system for the zone, and then
 * treats the local fields as zone-free.
 */
#include "tools/simlogger/SimTime.h"

#include <cstdio>
#include <ctime>

namespace simlogger {

namespace {
int64_t DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so the leap day comes last: 1 March is day 0 and 29 February
    // is day 337 + 28 = 365.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, and 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

int64_t ToWallSeconds(const DateParts& p)
{
    return DaysFromCivil(p.year, p.month, p.day) * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
}

DateParts FromWallSeconds(int64_t s)
{
    // Rounds down for negative times as well: -1 gives day -1 and 86399 seconds, which is
    // 1969-12-31 23:59:59.
    int64_t z = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    const int64_t secs = s - z * 86400;
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days; on the last day of an era, 146096, they give 145999
    // / 365 = 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateParts p;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = static_cast<int>(yoe + era * 400 + (p.month <= 2));
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

bool IsValidDate(const DateParts& p)
{
    // The month is tested before DaysInMonth uses it as an array index.
    return p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= DaysInMonth(p.year, p.month)
           && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 && p.minute <= 59 && p.second >= 0
           && p.second <= 59;
}

int64_t LocalWallNow()
{
    const time_t t = time(nullptr);
    struct tm tm;
    localtime_r(&t, &tm);
    DateParts p;
    p.year = tm.tm_year + 1900;
    p.month = tm.tm_mon + 1;
    p.day = tm.tm_mday;
    p.hour = tm.tm_hour;
    p.minute = tm.tm_min;
    p.second = tm.tm_sec;
    return ToWallSeconds(p);
}

bool ParseWallTime(const std::string& text, int64_t* out)
{
    if (text == "now") {
        *out = LocalWallNow();
        return true;
    }
    DateParts p;
    char tail = 0;
    // The final %c catches trailing text: a clean date yields 6, anything after the seconds yields
    // 7 and is refused.
    const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &p.year, &p.month, &p.day,
                              &p.hour, &p.minute, &p.second, &tail);
    if (n != 6 || !IsValidDate(p))
        return false;
    *out = ToWallSeconds(p);
    return true;
}

std::string FormatWallTime(int64_t s)
{
    const DateParts p = FromWallSeconds(s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buf;
}

}  // namespace simlogger
