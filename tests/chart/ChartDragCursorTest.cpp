// The chart's cursors: the open hand (resource 167) in drag mode, the closed hand (168) while
// the button is held, and the default cursor in the other modes.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "ChartFixture.h"

namespace {

// The resource drawn here on its own, as the cursor should show it.
QImage ResourceImage(int id)
{
    QSvgRenderer svg(QStringLiteral(":/chart/cursors/%1.svg").arg(id));
    EXPECT_TRUE(svg.isValid()) << id;
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage CursorImage(const QWidget* w)
{
    return w->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels are opaque: a hand is neither empty nor a filled square.
int Opaque(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return n;
}

class ChartDragCursor : public ChartTestBase {};

TEST_F(ChartDragCursor, TheHandsAreTheProgramsOwnPictures)
{
    ChartRecords r({{10, 20, 30}}, 60);
    MakeChart(r); // registers the chart's resources
    const QImage open = ResourceImage(167), closed = ResourceImage(168);
    EXPECT_GT(Opaque(open), 150);
    EXPECT_LT(Opaque(open), 32 * 32 * 2 / 3);
    EXPECT_GT(Opaque(closed), 150);
    EXPECT_LT(Opaque(closed), Opaque(open)) << "the fist is smaller than the open hand";
    EXPECT_NE(open, closed);
}

TEST_F(ChartDragCursor, DragShowsTheOpenHandAndTheClosedHandWhileTheButtonIsDown)
{
    ChartRecords r({{10, 20, 30, 40, 50}}, 60);
    CXCurve* c = MakeChart(r, 485, 480);
    const QImage open = ResourceImage(167), closed = ResourceImage(168);
    EXPECT_FALSE(c->testAttribute(Qt::WA_SetCursor)) << "no mode: the default cursor";
    EXPECT_FALSE(c->OnSetCursor());

    c->SetMouseMode(CURVE_MOUSE_DRAG);
    EXPECT_TRUE(c->OnSetCursor());
    ASSERT_EQ(c->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(c->cursor().hotSpot(), QPoint(16, 16));
    EXPECT_EQ(CursorImage(c), open);

    const QPoint press(234, 140);
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_TRUE(c->IsButtonDown());
    EXPECT_EQ(CursorImage(c), closed);
    QTest::mouseMove(c, press + QPoint(-60, 0));
    EXPECT_TRUE(c->OnSetCursor());
    EXPECT_EQ(CursorImage(c), closed) << "held through the move";
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, press + QPoint(-60, 0));
    EXPECT_FALSE(c->IsButtonDown());
    EXPECT_EQ(CursorImage(c), open);

    c->SetMouseMode(CURVE_MOUSE_ZOOM);
    EXPECT_FALSE(c->OnSetCursor());
    EXPECT_FALSE(c->testAttribute(Qt::WA_SetCursor)) << "zoom mode: the default cursor again";
}

} // namespace
