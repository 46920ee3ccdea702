#pragma once
// The logo window of the chart view: a bitmap from the program's resources stretched over
// the whole client area. The stretched copy is made at the first paint and dropped on resize.

#include <QImage>
#include <QPixmap>

#include "platform/CWndT.h"

class CBmpLogo : public CWnd {
public:
    CBmpLogo() = default;

    // Replaces the bitmap with resource id's (694: the logo); FALSE when there is none.
    BOOL LoadBitmap(UINT id);
    // The bitmap's width and height in pixels (0 x 0 before a load).
    QSize BitmapSize() const { return m_bitmap.size(); }
    // Whether the stretched copy of the current size exists (made by a paint).
    bool HasMemDC() const { return !m_memDC.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_bitmap;
    QPixmap m_memDC;
};
