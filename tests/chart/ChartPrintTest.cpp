// Printing a chart onto a real printer device (PDF), and the data tip's timing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include "ChartFixture.h"
#include "chart/CMemDC.h"
#include "chart/ChartDataTip.h"

namespace {

// Prints chart panes through a CDC laid over a QPrinter and checks that the print layout and scale
// follow from the device size, that printing leaves the on-screen cursor state usable, and that a
// chart without a window prints nothing. Two further groups need no printer: one times how long
// the mouse must rest before the data tip appears, the other checks the pixel buffer behind
// CMemDC.
class ChartPrint : public ChartTestBase {};

TEST_F(ChartPrint, PrintsWithThePrinterLayout)
{
    ChartRecords r({{20, 30, 25, 22}}, 60);
    CXCurve* chart = MakeChart(r);
    const QString file = m_dir.file("chart.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(false);
        // The device context comes after all printer settings, because a QPrinter's output
        // settings cannot be changed once painting has begun.
        CDC dc(&printer);
        ASSERT_TRUE(dc.IsPrinting());
        const int w = dc.GetDeviceCaps(PHYSICALWIDTH), h = dc.GetDeviceCaps(PHYSICALHEIGHT);
        chart->PrintChart(&dc, u"Printed");
        EXPECT_EQ(chart->GetPrintLayout().nPlotLeft, w / 8);
        EXPECT_EQ(chart->GetPrintLayout().nPlotBottom, h - h / 6);
        // Whole-number division: a device of 2480 x 3508 gives 5988 / 1180 = 5.
        EXPECT_EQ(chart->GetPrintScale(), (w + h) / (700 + 480));
    }
    // Read after the scope has destroyed the context and the printer, when the PDF is complete.
    EXPECT_GT(QFileInfo(file).size(), 1000);
}

TEST_F(ChartPrint, TheLegendsCursorValuesLiveOnAfterAPrint)
{
    std::vector<float> a, b;
    for (int i = 0; i < 120; ++i) {
        // The cycles of 17 and 11 records give the two curves changing values, so different cursor
        // positions can show different legend numbers.
        a.push_back(static_cast<float>(20 + i % 17));
        b.push_back(static_cast<float>(60 - i % 11));
    }
    ChartRecords r({a, b}, 60);
    CXCurve* chart = MakeChart(r);
    Render(chart);
    QImage img;
    chart->OnMouseMove(0, POINT{200, 200});
    chart->RenderTo(&img, true);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.file("between.pdf"));
        printer.setResolution(300);
        CDC dc(&printer);
        chart->PrintChart(&dc, u"Printed");
    }
    chart->OnMouseMove(0, POINT{420, 260});
    QImage moved;
    chart->RenderTo(&moved, false);
    // The picture rendered with false after the print must equal, pixel for pixel, one rendered
    // with true; anything the print had spoiled would show as a difference.
    EXPECT_TRUE(moved.convertToFormat(QImage::Format_RGB32) == Render(chart, true));
}

TEST_F(ChartPrint, NothingIsPrintedWithoutAWindow)
{
    CXCurve chart;
    QImage image(10, 10, QImage::Format_RGB32);
    CDC dc(&image);
    chart.PrintChart(&dc, u"x");
    // The size of this image would give 20 / 1180 = 0, so 8 shows that no scale was computed.
    EXPECT_EQ(chart.GetPrintScale(), 8);
}

TEST(ChartDataTipTiming, AppearsAfterThreeSecondsOfRest)
{
    ChartDataTip tip;
    tip.SetTipText(QStringLiteral("编号: 5\nCH1: 21.3\n时间: 2024-05-01 10:04:00 and a long tail of words"));
    tip.MouseAt(QPoint(100, 100));
    QTest::qWait(2500);
    EXPECT_FALSE(tip.isVisible());
    // Without the restart the tip would appear 500 ms into the next wait. With it, the two waits
    // of 2500 and 800 ms add up to 3300 and pass the three seconds.
    tip.MouseAt(QPoint(110, 100)); // a move restarts the rest
    QTest::qWait(2500);
    EXPECT_FALSE(tip.isVisible());
    QTest::qWait(800);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_LE(tip.width(), ChartDataTip::kMaxWidth);
    tip.Withdraw();
    EXPECT_FALSE(tip.isVisible());
}

} // namespace

namespace {

TEST(CMemDCTest, BufferAtTheDevicePixelRatio)
{
    CMemDC mem;
    EXPECT_FALSE(mem.IsCreated());
    mem.Create(QSize(100, 50), 2.0);
    ASSERT_TRUE(mem.IsCreated());
    EXPECT_EQ(mem.Image().width(), 200);
    EXPECT_EQ(mem.Image().height(), 100);
    EXPECT_EQ(mem.Image().devicePixelRatio(), 2.0);
    // Drawing takes logical pixels: a rectangle of 10 x 10 covers 20 x 20 device pixels.
    mem.BeginDraw(QFont());
    CBrush brush(RGB(255, 0, 0));
    // The right and bottom edges are exclusive: logical 10 to 20 at ratio 2 fills device pixels 20
    // to 39, so 39 is red and 40 still white.
    const RECT r{10, 10, 20, 20};
    mem.FillRect(&r, &brush);
    mem.EndDraw();
    EXPECT_EQ(mem.Image().pixelColor(21, 21), QColor(255, 0, 0));
    EXPECT_EQ(mem.Image().pixelColor(39, 39), QColor(255, 0, 0));
    EXPECT_EQ(mem.Image().pixelColor(40, 40), QColor(255, 255, 255));
    mem.Drop();
    EXPECT_FALSE(mem.IsCreated());
}

} // namespace
