#pragma once
// The logo's memory DC, made at a paint for the paint DC: over a printing DC it only borrows
// that DC's device and draws nothing; otherwise it holds the bitmap, with its size, ready to
// be stretched onto the window.

#include <QImage>

#include "platform/CDC.h"

class CBmpMemDC : public CDC {
public:
    CBmpMemDC(CDC* paintDC, const QImage& bitmap);
    ~CBmpMemDC() override;

    // Whether this is a real memory DC (FALSE: made for a printing DC).
    BOOL IsMemDC() const { return m_bMemDC; }
    // The bitmap's width and height in pixels.
    SIZE GetBitmapSize() const { return m_bmSize; }
    // The whole bitmap stretched onto rect of the paint DC; nothing unless a real memory DC.
    void StretchBlt(CDC* paintDC, const RECT& rect);

private:
    SIZE m_bmSize;
    QImage m_bitmap;
    BOOL m_bMemDC;
    QImage m_stretched; // the bitmap at the size of the last stretch
};
