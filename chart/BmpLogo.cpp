/*
 * Rasterizes the logo from an embedded SVG and paints it over the whole window. Loading an image
 * or resizing drops the memory DC, and the next paint builds a new one from the current image and
 * size.
 */
#include "chart/BmpLogo.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>

// Q_INIT_RESOURCE has to be used outside any namespace, so this stays out of the anonymous one
// below.
static void InitChartResources()
{
    Q_INIT_RESOURCE(chart);
}

namespace {

constexpr UINT IDB_LOGO = 694;

QImage LoadResourceBitmap(UINT id)
{
    InitChartResources();
    QSvgRenderer svg(QStringLiteral(":/chart/bitmaps/%1.svg").arg(id));
    if (!svg.isValid())
        return {};
    // Rendered at twice its design size, so the stretch keeps its lines smooth.
    QImage image(svg.defaultSize() * 2, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; without the fill, transparent parts of the SVG would
    // show garbage.
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

} // namespace

CBmpLogo::CBmpLogo() = default;

CBmpLogo::~CBmpLogo() = default;

BOOL CBmpLogo::LoadBitmap(UINT id)
{
    m_bitmap = id == IDB_LOGO ? LoadResourceBitmap(id) : QImage();
    m_pMemDC.reset();
    update();
    return m_bitmap.isNull() ? FALSE : TRUE;
}

void CBmpLogo::Paint(CDC* dc)
{
    if (!m_pMemDC)
        m_pMemDC = std::make_unique<CBmpMemDC>(dc, m_bitmap);
    if (m_pMemDC->IsMemDC())
        m_pMemDC->StretchBlt(dc, RECT{0, 0, width(), height()});
}

void CBmpLogo::paintEvent(QPaintEvent*)
{
    if (m_bitmap.isNull() || width() <= 0 || height() <= 0)
        return;
    CDC dc(this);
    Paint(&dc);
}

void CBmpLogo::resizeEvent(QResizeEvent* event)
{
    CWnd::resizeEvent(event);
    m_pMemDC.reset();
}
