// The document's recording-segment table built from the description.
#include "device/DeviceInfo.h"

namespace {

// Wraps the conversion so that the interval in seconds can be used directly as a span.
COleDateTimeSpan StepOf(DWORD interval)
{
    DWORD seconds = interval;
    COleDateTimeSpan step;
    SecondsToSpan(seconds, step);
    return step;
}

// Resets the whole table first, so nothing of an earlier use remains in the other segments. Record
// numbers are 1-based, hence the three 1s.
void SetSingle(RecordSegmentTable* t, UINT count, const COleDateTime& begin, const COleDateTime& end)
{
    *t = RecordSegmentTable();
    t->nSegments = 1;
    t->nTotal = count;
    RecordSegment& s = t->aSeg[0];
    s.cDTBegin = begin;
    s.cDTEnd = end;
    s.nSegFirst = s.nSegIndex = s.nSegBase = 1;
    s.nSegCount = count;
}

} // namespace

void CDeviceInfo::BuildSegmentTable(RecordSegmentTable* table, const COleDateTime* times, UINT nTimes) const
{
    if (!table)
        return;
    DWORD n = GetStoredRecordCount();
    if (times) {
        // The array holds the records' own times: never look past it.
        UINT count = n < nTimes ? n : nTimes;
        // An empty array has no first or last time to read, so the table is left with no segments.
        if (count == 0) {
            *table = RecordSegmentTable();
            return;
        }
        SetSingle(table, count, times[0], times[count - 1]);
        return;
    }
    COleDateTime start = StartTime();
    COleDateTimeSpan step = StepOf(m_dwRecordInterval);
    SetSingle(table, n, AddSpanTimes(start, step, 1), AddSpanTimes(start, step, m_dwRecordCount));
}

// Runs matter for a manual start without stored times; the other cases are left to the base class.
void CDeviceInfo2::BuildSegmentTable(RecordSegmentTable* table, const COleDateTime* times, UINT nTimes) const
{
    if (!table)
        return;
    if (times || m_nStartMode != START_MANUAL) {
        CDeviceInfo::BuildSegmentTable(table, times, nTimes);
        return;
    }
    DWORD n = GetStoredRecordCount();
    COleDateTime start = StartTime();
    COleDateTimeSpan step = StepOf(m_dwRecordInterval);
    // The stored run count is capped because it indexes both the runs and the table's segments.
    int runs = m_IncosInfo.bValidCount < MAX_RECORD_SEGMENTS ? m_IncosInfo.bValidCount : MAX_RECORD_SEGMENTS;
    if (runs == 0) {
        SetSingle(table, n, start, AddSpanTimes(start, step, n));
        return;
    }
    *table = RecordSegmentTable();
    table->nSegments = static_cast<short>(runs);
    table->nTotal = n;
    UINT before = 0;
    for (int k = 0; k < runs; ++k) {
        const IncosEntry& run = m_IncosInfo.aEntries[k];
        RecordSegment& s = table->aSeg[k];
        // The first record of a run lies one step after its start, not on it.
        s.cDTBegin = AddSpanTimes(run.dtStart, step, 1);
        s.cDTEnd = AddSpanTimes(run.dtStart, step, run.dwRecords);
        s.nSegCount = run.dwRecords;
        // Numbering continues across runs: with runs of 10 and 5 records the first segment begins
        // at 1 and the second at 11.
        s.nSegFirst = s.nSegIndex = s.nSegBase = before + 1;
        before += run.dwRecords;
    }
}
