#pragma once
// Wall-clock date-times of the simulated logger, as seconds counted from
// 1970-01-01 00:00:00 without any time zone.
#include <cstdint>
#include <string>

namespace simlogger {

struct DateParts {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

int64_t ToWallSeconds(const DateParts& p);
DateParts FromWallSeconds(int64_t s);
bool IsValidDate(const DateParts& p);
// The computer's local time now.
int64_t LocalWallNow();
// "YYYY-MM-DD HH:MM:SS" or "now"; false when the text is not a date.
bool ParseWallTime(const std::string& text, int64_t* out);
std::string FormatWallTime(int64_t s);

}  // namespace simlogger
