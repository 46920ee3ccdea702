/*
 * Keeps a chart's image between paints and opens it for drawing on request; m_drawing pairs
 * BeginDraw with EndDraw, so a repeated call does nothing.
 */
#include "chart/CMemDC.h"

CMemDC::~CMemDC()
{
    EndDraw();
}

void CMemDC::Create(const QSize& size, qreal devicePixelRatio)
{
    // Drawing must end before the image under it is replaced.
    EndDraw();
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize pixels(qMax(1, qRound(size.width() * dpr)), qMax(1, qRound(size.height() * dpr)));
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    m_image.fill(Qt::white);
}

void CMemDC::Drop()
{
    EndDraw();
    m_image = QImage();
}

void CMemDC::BeginDraw(const QFont& font)
{
    if (m_drawing || m_image.isNull())
        return;
    Begin(&m_image, font);
    m_drawing = true;
}

void CMemDC::EndDraw()
{
    if (!m_drawing)
        return;
    End();
    m_drawing = false;
}
