/*
 * Draws the bitmap stretched into a target rectangle and keeps the scaled result, so repeated
 * paints at one size skip the costly smooth scaling.
 */
#include "chart/BmpMemDC.h"

CBmpMemDC::CBmpMemDC(CDC* paintDC, const QImage& bitmap)
    : CDC(paintDC->GetDevice(), paintDC->GetQFont(), CDC::AttributesOnly{}),
      m_bmSize{bitmap.width(), bitmap.height()},
      m_bMemDC(paintDC->IsPrinting() ? FALSE : TRUE)
{
    // Over a printing DC m_bitmap stays null, while m_bmSize still reports the size of the bitmap
    // passed in.
    if (m_bMemDC)
        m_bitmap = bitmap;
}

CBmpMemDC::~CBmpMemDC() = default;

void CBmpMemDC::StretchBlt(CDC* paintDC, const RECT& rect)
{
    const QSize size(rect.right - rect.left, rect.bottom - rect.top);
    if (!m_bMemDC || m_bitmap.isNull() || size.isEmpty())
        return;
    // The smooth stretch is made once per size; the window is painted from it.
    if (m_stretched.size() != size)
        m_stretched = m_bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    paintDC->DrawImage(QRect(QPoint(rect.left, rect.top), size), m_stretched, m_stretched.rect());
}
