/*
 * Writes a segment table as tagged values: both totals first, then six fields per segment, for at
 * most MAX_RECORD_SEGMENTS segments.
 */
#include "document/SegmentTableIo.h"

void WriteSegmentTable(CIStream& out, const RecordSegmentTable& table)
{
    out << table.nSegments << table.nTotal;
    int count = table.nSegments < MAX_RECORD_SEGMENTS ? table.nSegments : MAX_RECORD_SEGMENTS;
    for (int k = 0; k < count; ++k) {
        const RecordSegment& s = table.aSeg[k];
        out << s.cDTBegin << s.cDTEnd << s.nSegFirst << s.nSegCount << s.nSegBase << s.nSegIndex;
    }
}
