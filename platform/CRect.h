/*
 * Adds constructors, comparison, arithmetic and rectangle operations to the plain Win32 records.
 * The classes derive from the records and add no fields, so they can be passed where a record is
 * expected. Points and sizes work together: a point plus or minus a size is a point, and the
 * difference of two points is a size. The rectangle operations change the object itself, and
 * intersection and union rest on its test for emptiness.
 */
#pragma once
// CPoint, CSize and CRect over the Win32 records, with the class library's members.
// A rectangle covers left..right-1 and top..bottom-1.

#include <algorithm>

#include "platform/wintypes.h"

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {} // NOLINT: implicit, as the class library's
    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const { return !(*this == o); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT p) : POINT(p) {} // NOLINT: implicit, as the class library's
    // Packed as y << 16 | x, each a signed 16-bit value.
    explicit CPoint(LPARAM packed)
        : POINT{static_cast<SHORT>(packed & 0xFFFF), static_cast<SHORT>((packed >> 16) & 0xFFFF)} {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {} // NOLINT: implicit, as the class library's
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Crossed edges count as empty too, so a rectangle given from right to left needs
    // NormalizeRect first.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Reads through the pointer without a test, so it must not be null.
    void CopyRect(LPCRECT r) { *this = *r; }
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // FALSE and an empty rectangle when the two do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b)
    {
        // Edges that do not overlap come out crossed: 0..10 and 20..30 give left 20 and right 10.
        // SetRect gets its values before it writes, so a or b may be this rectangle.
        SetRect(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom));
        if (IsRectEmpty()) {
            // Replaces the crossed edges with zeros.
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    BOOL UnionRect(LPCRECT a, LPCRECT b)
    {
        // The copies give plain records the CRect members and stay unchanged while this rectangle
        // is written.
        const CRect ra(*a), rb(*b);
        // An empty side is left out, or its corner would stretch the result: 0,0,0,0 with 5,5,9,9
        // gives 5,5,9,9 and not 0,0,9,9.
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                    std::max(ra.bottom, rb.bottom));
        return IsRectEmpty() ? FALSE : TRUE;
    }

    // Gives write access to this object's own edges, not to a copy.
    operator LPRECT() { return this; }             // NOLINT: implicit, as the class library's
    operator LPCRECT() const { return this; }      // NOLINT
    bool operator==(const RECT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
};
