#pragma once
// Pixel columns of a run of records whose column never goes back.

#include "platform/wintypes.h"

// The first record after i, up to end, in a later column than record i, by galloping from
// `stride` records on and then halving; `column(k)` gives record k's column.
template <class ColumnOf>
UINT ColumnEnd(UINT i, UINT end, UINT stride, ColumnOf column)
{
    const int c = column(i);
    UINT lo = i + 1, hi = lo;
    for (UINT step = stride > 0 ? stride : 1;; step *= 2) {
        hi = end - lo > step ? lo + step : end;
        if (hi >= end || column(hi) > c)
            break;
        lo = hi + 1;
    }
    while (lo < hi) {
        const UINT mid = lo + (hi - lo) / 2;
        if (column(mid) > c)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
