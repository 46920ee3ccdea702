#pragma once
// Whole-second keys of date-times: two date-times compare equal to the second exactly
// when their keys are equal, so a record time is compared with a few integer operations.

#include <cstdint>

#include "platform/COleDateTime.h"

// Key of an invalid or null date-time: before every valid one.
constexpr int64_t kInvalidSecondKey = INT64_MIN;

// The calendar instant of a day number rounded to the nearest whole second.
int64_t SecondKeyOfDays(double days);
int64_t SecondKey(const COleDateTime& t);
// -1, 0 or 1, comparing to the whole second.
int CompareSeconds(const COleDateTime& a, const COleDateTime& b);
inline int CompareKeys(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
