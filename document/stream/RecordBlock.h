#pragma once
// The records of a document and its recording segments.

#include "platform/COleDateTime.h"
#include "platform/wintypes.h"

constexpr int MAX_RECORD_SEGMENTS = 6;
constexpr int MAX_RECORD_CHANNELS = 8;

constexpr int DOC_SOURCE_NONE = 0;
constexpr int DOC_SOURCE_DEVICE = 1;  // downloaded; times from start time and interval
constexpr int DOC_SOURCE_HISTORY = 2; // history records with their own times

struct RecordBlock {
    UINT nCount = 0;
    COleDateTime* pTimes = nullptr;                    // nCount times, oldest first
    float* pValues[MAX_RECORD_CHANNELS] = {};          // one array per recorded channel
    int nSource = DOC_SOURCE_NONE;
};

struct RecordSegment {
    COleDateTime cDTBegin;
    COleDateTime cDTEnd;
    UINT nSegFirst = 0; // 1-based
    UINT nSegCount = 0;
    UINT nSegIndex = 0; // 1-based position in the record arrays
    UINT nSegBase = 0;  // 1-based
};

struct RecordSegmentTable {
    short nSegments = 0;
    UINT nTotal = 0;
    RecordSegment aSeg[MAX_RECORD_SEGMENTS];
};
