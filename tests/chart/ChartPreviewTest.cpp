// The print preview of a chart view: every page drawn whole, and the status line.
#include <gtest/gtest.h>

#include <QPrintPreviewWidget>

#include "PrintedDocument.h"
#include "chart/ChartViewPrinting.h"
#include "platform/PreviewView.h"

namespace {

class ThreeChannelPreview : public PrintedDocument {
protected:
    void SetUp() override { SetUpChannels(3); }

    // Page p of the preview, shown alone at a fixed size.
    static QImage GrabPage(CPreviewView* preview, int p)
    {
        QPrintPreviewWidget* w = preview->PreviewWidget();
        w->setViewMode(QPrintPreviewWidget::SinglePageView);
        w->setFixedSize(900, 1250);
        w->setCurrentPage(p);
        w->fitInView();
        QCoreApplication::processEvents();
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The sheet inside the grab, without the grey round it and the sheet's shadow.
    static QImage Sheet(const QImage& grab)
    {
        const auto white = [&grab](int x, int y) { return grab.pixel(x, y) == qRgb(255, 255, 255); };
        int left = 0, right = grab.width() - 1, top = 0, bottom = grab.height() - 1;
        const int mx = grab.width() / 2, my = grab.height() / 2;
        while (left < mx && !white(left, my))
            ++left;
        while (right > mx && !white(right, my))
            --right;
        while (top < my && !white(mx, top))
            ++top;
        while (bottom > my && !white(mx, bottom))
            --bottom;
        return grab.copy(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(3, 3, -3, -3));
    }
};

// The longest run of dark grey pixels along any row (or column) of the image.
int LongestDarkRun(const QImage& image, bool rows)
{
    const int lines = rows ? image.height() : image.width();
    const int length = rows ? image.width() : image.height();
    int longest = 0;
    for (int i = 0; i < lines; ++i) {
        int run = 0;
        for (int j = 0; j < length; ++j) {
            const QColor c = image.pixelColor(rows ? j : i, rows ? i : j);
            const bool dark = c.value() < 110 && c.saturation() < 60;
            run = dark ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Pixels of the blue axis labels.
int BluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.blue() > 160 && c.red() < 120 && c.green() < 120;
        }
    return n;
}

TEST_F(ThreeChannelPreview, EveryChartPageShowsItsFrameAxesAndLabels)
{
    CChartViewPrinting commands(Parent(), this, nullptr);
    commands.OnFilePrintPreview();
    CPreviewView* preview = commands.Preview();
    ASSERT_NE(preview, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.Job().Layout().nChartPages, 3);
    ASSERT_EQ(preview->PageCount(), commands.Job().Layout().nTotalPages);
    const QByteArray docs = qgetenv("QVARE_SCREENSHOT_DIR");
    for (int p = 1; p <= 3; ++p) {
        const QImage grab = GrabPage(preview, p);
        if (p == 3 && !docs.isEmpty())
            grab.save(QString::fromUtf8(docs) + QStringLiteral("/print-preview-page3.png"));
        const QImage page = Sheet(grab);
        ASSERT_GT(page.width(), 700);
        // The plot frame is some 540 x 820 pixels at this size; the axes carry 11 value
        // labels and 6 time labels.
        EXPECT_GT(LongestDarkRun(page, true), 400) << "page " << p;
        EXPECT_GT(LongestDarkRun(page, false), 600) << "page " << p;
        EXPECT_GT(BluePixels(page), 1500) << "page " << p;
    }
}

}  // namespace
