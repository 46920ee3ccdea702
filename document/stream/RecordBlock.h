#pragma once
// The records of a logger document and its table of recording segments.

#include "platform/COleDateTime.h"
#include "platform/wintypes.h"

constexpr int MAX_RECORD_SEGMENTS = 6;

constexpr int DOC_SOURCE_DEVICE = 1;  // downloaded; times from start time and interval
constexpr int DOC_SOURCE_HISTORY = 2; // history records with their own times

struct RecordBlock {
    UINT nCount = 0;
    COleDateTime* pTimes = nullptr;   // nCount times, oldest first
    float* pValues[8] = {};           // one array per recorded channel, NULL beyond them
    int nSource = 0;
};

struct RecordSegment {
    COleDateTime cDTBegin;
    COleDateTime cDTEnd;
    UINT nSegFirst = 0;  // 1-based position among all records
    UINT nSegCount = 0;
    UINT nSegIndex = 0;  // 1-based position in the time array
    UINT nSegBase = 0;   // 1-based position in the value arrays
};

struct RecordSegmentTable {
    short nSegments = 0;
    UINT nTotal = 0;
    RecordSegment aSeg[MAX_RECORD_SEGMENTS];
};
