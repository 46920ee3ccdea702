#pragma once
// Runs of records to trace and the search of the record under the cursor, bounded by the
// arrays the series point at (segment tables come from files and are not trusted).

#include <vector>

#include "document/stream/RecordBlock.h"
#include "platform/COleDateTime.h"

// One stretch of records: times from timeFirst, values from valueFirst (0-based), count of them.
struct TraceRun {
    UINT timeFirst = 0;
    UINT valueFirst = 0;
    UINT count = 0;
};

// The segments that overlap begin..end, each clamped to nRecords; empty runs are left out.
std::vector<TraceRun> SegmentRuns(const RecordSegmentTable& segments, UINT nRecords,
                                  const COleDateTime& begin, const COleDateTime& end);
// The number of segments to look at: nSegments taken as 0..6.
int SegmentCount(const RecordSegmentTable& segments);

struct CursorSearch {
    const COleDateTime* times = nullptr; // the first series' times
    UINT nTimes = 0;
    bool sorted = false;
    const RecordBlock* info = nullptr;
    const RecordSegmentTable* segments = nullptr;
};

// 1-based index of the first record within t +- tolerance, 0 for none.
int FindRecordIndex(const CursorSearch& search, const COleDateTime& t,
                    const COleDateTimeSpan& tolerance);
