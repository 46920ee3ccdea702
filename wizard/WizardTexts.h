#pragma once
// Texts the wizard pages build: headings, intervals, durations, battery lives.

#include "platform/CString.h"
#include "platform/COleDateTime.h"
#include "platform/wintypes.h"
#include "wizard/BatteryModel.h"

constexpr int kHeadingColumns = 25;

// The string padded with blanks to 25 columns (text left).
CString PaddedHeading(UINT id);
// The first non-zero of days, hours, minutes with its unit text, else the seconds with theirs;
// "%u%s", or "%u %s" when spaced.
CString IntervalText(DWORD seconds, bool spaced);
// Each non-zero part of days, hours, minutes, seconds as "%u %s", joined by ",".
CString DurationPartsText(ULONGLONG seconds);
// The parts of stop - start: whole days, then hours, minutes and seconds; empty unless start < stop.
CString SpanPartsText(const COleDateTime& start, const COleDateTime& stop);
// The date-time as "%d-%.2d-%.2d %.2d:%.2d:%.2d".
CString ClockText(const COleDateTime& time);
// Item index of a comma-separated string; empty when there is no such item.
CString ListItem(UINT id, int index);
// Years and days of the first generation: "%u %s,%u %s", one part alone, or nothing.
CString BatteryLife1Text(const BatteryLife1& life);
