#pragma once
// One series of the history chart: the records of one channel, pointing at the
// document's arrays, with its valid range and statistics.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

constexpr BYTE STAT_MAX = 1;
constexpr BYTE STAT_MIN = 2;
constexpr BYTE STAT_AVG = 4;

struct CXCurveDataSerie {
    BOOL bStatValid = FALSE;
    COleDateTime* pTimes = nullptr; // owned by the document
    float* pValues = nullptr;       // owned by the document
    UINT nCount = 0;
    CString strName;
    BYTE byChannel = 0;
    float fHigh = 0.0f;
    float fLow = 0.0f;
    BYTE byDecimals = 0;
    BYTE byStatFlags = 0;
    float fMax = 0.0f;
    float fMin = 0.0f;
    float fAvg = 0.0f;
    BYTE byWinFlags = 0;
    float fWinMax = 0.0f;
    float fWinMin = 0.0f;
    float fWinAvg = 0.0f;
    COleDateTime dtWinBegin = COleDateTime(1900, 1, 1, 0, 0, 0);
    COleDateTime dtWinEnd = COleDateTime(2000, 1, 1, 0, 0, 0);
};

// A value within fLow..fHigh, each bound widened by 0.0001.
bool IsValidValue(const CXCurveDataSerie& s, float v);
