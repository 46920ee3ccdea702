#pragma once
// The history rows of online acquisition: which samples are kept, and one kept sample
// stored as one row of T_RECORDS in the history database.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

class CDeviceInfo;

constexpr int INSTANT_DB_CHANNELS = 4;

// Whether a sample at tick `now` is kept after the one kept at `lastKept`: at least the
// interval apart, measured across the tick counter's wrap. An interval of 0 counts as 1 s.
bool KeepInstantSample(DWORD now, DWORD lastKept, DWORD intervalMs);

// CH1..CH4 of a sample: the values of the first four recorded channels, in channel order;
// 0 where the sample holds none.
void MapInstantChannels(const CDeviceInfo& info, int count, const float* values, double out[INSTANT_DB_CHANNELS]);

// "YYYY-MM-DD hh:mm:ss" of a sample time.
CString InstantTimeText(const COleDateTime& time);

// Opens the database, inserts one row with bound parameters, closes it. FALSE when the
// sample was not stored (no database, no table, no values): nothing is reported.
BOOL InsertInstantRow(const CString& databasePath, const COleDateTime& time, const CDeviceInfo& info, int count,
                      const float* values);
