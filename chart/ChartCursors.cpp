/*
 * Renders an SVG resource, picked by number, into a transparent image and makes a cursor of it.
 */
#include "chart/ChartCursors.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Stands at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void InitChartCursorResources()
{
    Q_INIT_RESOURCE(chart);
}

namespace {

constexpr int kCursorSize = 32;

} // namespace

QCursor LoadCursorResource(UINT id)
{
    InitChartCursorResources();
    QSvgRenderer svg(QStringLiteral(":/chart/cursors/%1.svg").arg(id));
    if (!svg.isValid())
        return QCursor();
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return QCursor(QPixmap::fromImage(image), kCursorSize / 2, kCursorSize / 2);
}
