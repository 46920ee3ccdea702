#pragma once
// The "Archive V2" layout of a segment table (nSegBase before nSegIndex on disk).

#include "document/stream/CIStream.h"
#include "document/stream/RecordBlock.h"

void WriteSegmentTable(CIStream& out, const RecordSegmentTable& table);
