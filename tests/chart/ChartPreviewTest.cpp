// The print preview of a chart view: every page drawn whole, and the status line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPrintPreviewWidget>

#include "LangFixture.h"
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
        const QImage page = Sheet(GrabPage(preview, p));
        ASSERT_GT(page.width(), 700);
        // The plot frame is some 540 x 820 pixels at this size; the axes carry 11 value
        // labels and 6 time labels.
        EXPECT_GT(LongestDarkRun(page, true), 400) << "page " << p;
        EXPECT_GT(LongestDarkRun(page, false), 600) << "page " << p;
        EXPECT_GT(BluePixels(page), 1500) << "page " << p;
    }
    if (!docs.isEmpty()) {
        // The whole window on page 3, with its toolbar and status line.
        preview->PreviewWidget()->setFixedSize(760, 1000);
        preview->PreviewWidget()->setCurrentPage(1);
        preview->OnNextPage();
        preview->OnNextPage();
        preview->PreviewWidget()->fitInView();
        preview->adjustSize();
        preview->show();
        QCoreApplication::processEvents();
        preview->grab().save(QString::fromUtf8(docs) + QStringLiteral("/print-preview-page3.png"));
    }
}

TEST_F(ThreeChannelPreview, TheStatusLineDescribesThePagesInView)
{
    struct Case {
        bool english;
        const char16_t* one;
        const char16_t* two;
    } cases[] = {{false, u"第 %1页", u"共 %1-%2 页"}, {true, u"Page %1", u"Pages %1-%2"}};
    for (const Case& c : cases) {
        LanguageSwitch lang;
        if (c.english) {
            ASSERT_TRUE(lang.English());
        }
        const QString one = QString::fromUtf16(c.one), two = QString::fromUtf16(c.two);
        CChartViewPrinting commands(Parent(), this, nullptr);
        commands.OnFilePrintPreview();
        CPreviewView* preview = commands.Preview();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();
        auto* status = preview->findChild<QLabel*>(QStringLiteral("PreviewStatus"));
        ASSERT_NE(status, nullptr);
        const int pages = preview->PageCount();
        ASSERT_GE(pages, 5);
        EXPECT_EQ(status->text(), one.arg(1));
        preview->OnNextPage();
        EXPECT_EQ(status->text(), one.arg(2));
        preview->OnNumPageChange();  // two pages: 1 alone, then 2-3, 4-5, ...
        EXPECT_EQ(status->text(), two.arg(2).arg(3));
        while (preview->CurrentPage() < pages)
            preview->OnNextPage();
        EXPECT_EQ(status->text(), pages % 2 ? two.arg(pages - 1).arg(pages) : one.arg(pages))
            << "the last page stands alone after an odd count";
        preview->OnPrevPage();
        const int p = pages - 1;
        EXPECT_EQ(status->text(), p % 2 ? two.arg(p - 1).arg(p) : two.arg(p).arg(p + 1));
        preview->OnPreviewClose();
        QCoreApplication::processEvents();
    }
}

}  // namespace
