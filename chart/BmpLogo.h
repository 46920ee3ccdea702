#pragma once
// The logo window of the chart view: a bitmap from the program's resources stretched over
// the whole client area. Its memory DC is made at the first paint and dropped on resize.

#include <QImage>

#include <memory>

#include "chart/BmpMemDC.h"
#include "platform/CWndT.h"

class CBmpLogo : public CWnd {
public:
    CBmpLogo();
    ~CBmpLogo() override;

    // Replaces the bitmap with resource id's (694: the logo); FALSE when there is none.
    BOOL LoadBitmap(UINT id);
    // The bitmap's width and height in pixels (0 x 0 before a load).
    QSize BitmapSize() const { return m_bitmap.size(); }
    // The memory DC of the current size, made by a paint; null before it and after a resize.
    const CBmpMemDC* GetMemDC() const { return m_pMemDC.get(); }
    bool HasMemDC() const { return m_pMemDC != nullptr; }
    // The paint on a DC: the memory DC is made for it when there is none, and only a real
    // memory DC draws (nothing is drawn on a printing DC).
    void Paint(CDC* dc);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_bitmap;
    std::unique_ptr<CBmpMemDC> m_pMemDC;
};
