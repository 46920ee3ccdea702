#pragma once
// The back buffer of a chart: an image of the client size at the device-pixel ratio that
// lives between paints. It never copies itself to the screen; its owner does.

#include <QImage>
#include <QSize>

#include "platform/CDC.h"

class CMemDC : public CDC {
public:
    CMemDC() = default;
    ~CMemDC() override;

    // Makes the buffer for a client area of `size` logical pixels; white.
    void Create(const QSize& size, qreal devicePixelRatio);
    // Drops the buffer; the next paint creates it again.
    void Drop();
    bool IsCreated() const { return !m_image.isNull(); }

    // Drawing into the buffer happens between these two.
    void BeginDraw(const QFont& font);
    void EndDraw();

    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    bool m_drawing = false;
};
