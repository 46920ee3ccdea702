#pragma once
// A tagged value as one serialised VARIANT holds it: a type code, 8 value bytes, a text.

#include <cstring>

#include "platform/CString.h"
#include "platform/wintypes.h"

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        BYTE bVal;
        SHORT iVal;
        LONG lVal;
        ULONG ulVal;
        float fltVal;
        double dblVal;
        DATE date;
        HRESULT scode;
        LONGLONG llVal;
        BYTE raw[8];
    };
    CString text;          // for VT_BSTR
    bool nullText = false; // a text stored with length 0

    VARIANT() : llVal(0) {}
};

inline void VariantInit(VARIANT* v)
{
    *v = VARIANT();
}

inline void VariantClear(VARIANT* v)
{
    *v = VARIANT();
}

// Bytes of the value for a fixed-width type code; 0 for codes stored as text.
inline int VariantValueBytes(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1:
        return 1;
    case VT_I2: case VT_BOOL: case VT_UI2:
        return 2;
    case VT_I4: case VT_R4: case VT_ERROR: case VT_UI4: case VT_INT: case VT_UINT:
        return 4;
    case VT_R8: case VT_CY: case VT_DATE:
        return 8;
    default:
        return 0;
    }
}
