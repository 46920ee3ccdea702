#pragma once
// Statistics and time searches over the records of one series.

#include <cstdint>

#include "chart/CXCurveDataSerie.h"

// Whether the record times never go back (to the whole second); invalid times break it.
bool TimesSorted(const COleDateTime* times, UINT count);
// First index in first..first+count-1 whose time is not before `key`, else first+count
// (times sorted).
UINT LowerBoundKey(const COleDateTime* times, UINT first, UINT count, int64_t key);

// The whole-series statistics, when not yet valid; they are copied to the window fields.
void CalcWholeStats(CXCurveDataSerie& s);
// The statistics of the records inside begin..end (whole seconds): records before begin are
// skipped and the scan stops at the first record after end.
void CalcWindowStats(CXCurveDataSerie& s, const COleDateTime& begin, const COleDateTime& end,
                     bool sorted);
