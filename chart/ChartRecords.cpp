/*
 * Turns a table of record segments into index runs that stay inside the record arrays, and finds
 * the first record close enough in time to a cursor position. Both tasks pass segment indexes
 * through one clamp, which also turns the table's 1-based indexes into 0-based ones, and compare
 * times as whole-second keys. The search treats a history document as one stretch and walks the
 * segments for other sources.
 */
#include "chart/ChartRecords.h"

#include <algorithm>

#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"

namespace {

// The 1-based first index and count of a segment, clamped to the records present.
bool ClampRun(UINT index1, UINT count, UINT nRecords, UINT* first, UINT* clamped)
{
    // Index 0 and indexes past the end are refused first, so the subtraction below cannot wrap.
    // With 10 records, index 8 and count 5 give first 7 and a count cut to 3.
    if (index1 == 0 || index1 > nRecords || count == 0)
        return false;
    *first = index1 - 1;
    *clamped = std::min(count, nRecords - *first);
    return *clamped > 0;
}

// 0-based index of the first record of first..first+count-1 inside lo..hi, or -1.
long FirstInRange(const CursorSearch& s, UINT first, UINT count, int64_t lo, int64_t hi)
{
    UINT i = s.sorted ? LowerBoundKey(s.times, first, count, lo) : first;
    for (; i < first + count; ++i) {
        const int64_t k = SecondKey(s.times[i]);
        if (k >= lo && k <= hi)
            return static_cast<long>(i);
        // With sorted times the lower bound is the first key not before lo, so if it lies past hi,
        // later ones do too.
        if (s.sorted)
            break;
    }
    return -1;
}

} // namespace

int SegmentCount(const RecordSegmentTable& segments)
{
    return std::clamp<int>(segments.nSegments, 0, MAX_RECORD_SEGMENTS);
}

std::vector<TraceRun> SegmentRuns(const RecordSegmentTable& segments, UINT nRecords,
                                  const COleDateTime& begin, const COleDateTime& end)
{
    std::vector<TraceRun> runs;
    const int64_t b = SecondKey(begin), e = SecondKey(end);
    for (int k = 0; k < SegmentCount(segments); ++k) {
        const RecordSegment& seg = segments.aSeg[k];
        if (SecondKey(seg.cDTBegin) > e || SecondKey(seg.cDTEnd) < b)
            continue;
        TraceRun run;
        UINT tCount = 0, vCount = 0;
        // Times and values start at separate indexes, so each is clamped on its own and the
        // shorter count keeps both in bounds.
        if (!ClampRun(seg.nSegIndex, seg.nSegCount, nRecords, &run.timeFirst, &tCount) ||
            !ClampRun(seg.nSegBase, seg.nSegCount, nRecords, &run.valueFirst, &vCount))
            continue;
        run.count = std::min(tCount, vCount);
        runs.push_back(run);
    }
    return runs;
}

int FindRecordIndex(const CursorSearch& s, const COleDateTime& t, const COleDateTimeSpan& tolerance)
{
    if (!s.times || s.nTimes == 0 || !s.info || !s.segments)
        return 0;
    const int64_t key = SecondKey(t);
    const int64_t lo = SecondKey(t - tolerance), hi = SecondKey(t + tolerance);
    if (s.info->nSource == DOC_SOURCE_HISTORY) {
        const UINT n = std::min(s.info->nCount, s.nTimes);
        if (!s.info->pTimes || n == 0)
            return 0;
        if (key < SecondKey(s.info->pTimes[0]) || key > SecondKey(s.info->pTimes[s.info->nCount - 1]))
            return 0;
        const long i = FirstInRange(s, 0, n, lo, hi);
        return i < 0 ? 0 : static_cast<int>(i + 1);
    }
    for (int k = 0; k < SegmentCount(*s.segments); ++k) {
        const RecordSegment& seg = s.segments->aSeg[k];
        // The time itself must lie in the segment; the tolerance does not reach past its ends.
        if (key < SecondKey(seg.cDTBegin) || key > SecondKey(seg.cDTEnd))
            continue;
        UINT first = 0, count = 0;
        if (!ClampRun(seg.nSegIndex, seg.nSegCount, s.nTimes, &first, &count))
            continue;
        const long i = FirstInRange(s, first, count, lo, hi);
        if (i >= 0)
            return static_cast<int>(i + 1);
    }
    return 0;
}
