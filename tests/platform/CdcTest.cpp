/*
 * Checks the GDI-style drawing class CDC by painting on images, a widget and PDF printers, then
 * reading back pixels, metrics and DC state. Most tests use the CdcImage fixture: they draw
 * through m_dc, and the first pixel probe destroys that DC so that its painter ends and the image
 * is complete. Drawing therefore comes before probing, and a test that wants to draw again must
 * make a new DC. Text positions are worked out from GetTextExtent and font heights from the
 * device's DPI, so those tests do not depend on one screen resolution.
 */
#include "platform/CDC.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A white image with a DC on it, and pixel probes in COLORREF.
class CdcImage : public ::testing::Test {
protected:
    CdcImage() : m_image(200, 120, QImage::Format_RGB32)
    {
        m_dc.reset();
        // QImage leaves new pixels uninitialised, so the fill has to come before the drawing. It
        // also comes before the DC, while no painter is active on the image.
        m_image.fill(Qt::white);
        m_dc = std::make_unique<CDC>(&m_image, QFont(QStringLiteral("DejaVu Sans"), 9));
    }

    // After the first probe m_dc is null, so a test must not draw through it until it has made a
    // new DC. Further probes find it null already and just read the image.
    COLORREF At(int x, int y)
    {
        Flush();
        return RefFromQColor(m_image.pixelColor(x, y));
    }
    bool Ink(int x, int y) { return At(x, y) != kWhite; }
    // Ends the painter so the image holds everything drawn.
    void Flush() { m_dc.reset(); }
    // Counts in a half-open range: x1 itself is left out, so a full line from 20 to 120 gives 100.
    int InkInRow(int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += Ink(x, y) ? 1 : 0;
        return n;
    }

    // Gives a LOGFONTW whose other fields, such as the escapement, are zero. A negative height
    // asks for a character height, a positive one for a cell height, and width 0 leaves the
    // natural width.
    LOGFONTW Font(LONG height, LONG width = 0)
    {
        LOGFONTW lf{};
        lf.lfHeight = height;
        lf.lfWidth = width;
        lf.lfWeight = FW_NORMAL;
        const char16_t face[] = u"DejaVu Sans";
        // std::end of the array lies behind the terminating zero, so the zero is copied with the
        // name.
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        return lf;
    }

    // Declared before m_dc so that it is destroyed after it; the DC's painter works on this image.
    QImage m_image;
    std::unique_ptr<CDC> m_dc;
};

} // namespace

TEST_F(CdcImage, FirstFontIsTheDevicesFontWithNegativeHeight)
{
    LOGFONTW lf{};
    ASSERT_EQ(m_dc->GetCurrentFont()->GetLogFont(&lf), static_cast<int>(sizeof(LOGFONTW)));
    const int dpi = m_image.logicalDpiY();
    // A point is 1/72 inch, so 9 points at 96 DPI are 9 * 96 / 72 = 12 pixels and the height is
    // -12.
    EXPECT_EQ(lf.lfHeight, -static_cast<LONG>(std::lround(9.0 * dpi / 72)));
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(QString::fromUtf16(lf.lfFaceName), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(m_dc->GetQFont().pixelSize(), -lf.lfHeight);
}

TEST(CdcWidget, FirstFontIsTheWidgetsAtItsLogicalDpi)
{
    // A widget may be painted on only inside its paintEvent, so the DC lives there and the results
    // are kept in members for the checks after render().
    struct Probe : QWidget {
        LOGFONTW lf{};
        int dpi = 0;
        void paintEvent(QPaintEvent*) override
        {
            CDC dc(this);
            dc.GetCurrentFont()->GetLogFont(&lf);
            dpi = dc.GetDeviceCaps(LOGPIXELSY);
        }
    } widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    widget.resize(50, 20);
    QImage target(50, 20, QImage::Format_RGB32);
    // render() calls paintEvent directly, so the widget need not be shown.
    widget.render(&target);
    // dpi is still 0 if paintEvent did not run, which would make the checks below meaningless.
    ASSERT_GT(widget.dpi, 0);
    EXPECT_EQ(widget.dpi, widget.logicalDpiY());
    EXPECT_EQ(widget.lf.lfHeight, -static_cast<LONG>(std::lround(12.0 * widget.dpi / 72)));
    EXPECT_EQ(widget.lf.lfWidth, 0);
}

TEST_F(CdcImage, FontHeightFollowsGdiRules)
{
    for (LONG height : {-9, -12, -20, -33, 9, 12, 20, 33}) {
        SCOPED_TRACE(height);
        CFont font;
        const LOGFONTW lf = Font(height);
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CFont* old = m_dc->SelectObject(&font);
        TEXTMETRICW tm{};
        ASSERT_TRUE(m_dc->GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        if (height < 0) {
            // Character height: the cell without its internal leading.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
            EXPECT_GT(tm.tmInternalLeading, 0);
        } else {
            // Cell height: the largest font whose cell is not above it.
            EXPECT_LE(tm.tmHeight, height);
            // Font sizes move in steps, so the best cell may be one pixel short of the request.
            EXPECT_GE(tm.tmHeight, height - 1);
        }
        // The extent's height is the whole cell, internal leading included, whatever the letter.
        EXPECT_EQ(m_dc->GetTextExtent(u"x", 1).cy, tm.tmHeight);
        // The old font goes back before this round's CFont is destroyed.
        m_dc->SelectObject(old);
    }
}

TEST_F(CdcImage, ZeroHeightTakesTheFirstFontsHeight)
{
    // Read before any selection, while the DC still has the font it was made with.
    TEXTMETRICW first{};
    m_dc->GetTextMetrics(&first);
    CFont font;
    const LOGFONTW lf = Font(0);
    font.CreateFontIndirect(&lf);
    m_dc->SelectObject(&font);
    TEXTMETRICW tm{};
    m_dc->GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, first.tmHeight);
}

TEST_F(CdcImage, WidthStretchesToTheAverageCharacterWidth)
{
    CFont natural;
    const LOGFONTW lf = Font(-20);
    natural.CreateFontIndirect(&lf);
    m_dc->SelectObject(&natural);
    TEXTMETRICW tm{};
    m_dc->GetTextMetrics(&tm);
    // A length of -1 measures up to the terminating zero.
    const int wide = m_dc->GetTextExtent(u"abcdefghij", -1).cx;
    // One width above the natural average and one below it, so both stretching and squeezing are
    // covered. With an average of 12 these are 18 and 6.
    for (LONG width : {tm.tmAveCharWidth * 3 / 2, tm.tmAveCharWidth / 2}) {
        SCOPED_TRACE(width);
        CFont stretched;
        const LOGFONTW slf = Font(-20, width);
        stretched.CreateFontIndirect(&slf);
        m_dc->SelectObject(&stretched);
        TEXTMETRICW stm{};
        m_dc->GetTextMetrics(&stm);
        EXPECT_NEAR(stm.tmAveCharWidth, width, 1);
        // The extent should grow in proportion: if ten letters take 110 pixels at an average of
        // 10, a width of 15 should give about 165. The averages are whole numbers, so the ratio is
        // not exact and 8 percent is allowed.
        const double expected = wide * double(width) / tm.tmAveCharWidth;
        EXPECT_NEAR(m_dc->GetTextExtent(u"abcdefghij", -1).cx, expected, expected * 0.08);
        // The height does not change with the width.
        EXPECT_EQ(stm.tmHeight, tm.tmHeight);
    }
    // A negative width counts as its size, as GDI does.
    CFont negative;
    const LOGFONTW nlf = Font(-20, -tm.tmAveCharWidth / 2);
    negative.CreateFontIndirect(&nlf);
    m_dc->SelectObject(&negative);
    // Half the average width should give about half the extent; the limit of two thirds leaves
    // room for rounding.
    EXPECT_LT(m_dc->GetTextExtent(u"abcdefghij", -1).cx, wide * 2 / 3);
}

TEST_F(CdcImage, PointFontUsesTheDevicesDpi)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, u"DejaVu Sans", m_dc.get()));
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    // CreatePointFont takes tenths of a point, hence 720 instead of 72: 90 at 96 DPI gives 90 * 96
    // / 720 = 12.
    EXPECT_EQ(lf.lfHeight, -static_cast<LONG>(std::lround(90.0 * m_image.logicalDpiY() / 720)));
}

TEST(CdcPrinter, DeviceCapsAndPointFontOnAPrinter)
{
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("out.pdf")));
    // Declared after the printer, so the DC is destroyed first and is done with the printer before
    // that goes away.
    CDC dc(&printer);
    ASSERT_TRUE(dc.IsPrinting());
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    EXPECT_EQ(dpi, printer.resolution());
    // The physical size is the whole sheet, while HORZRES and VERTRES cover the printable area
    // inside the margins.
    EXPECT_GT(dc.GetDeviceCaps(PHYSICALWIDTH), dc.GetDeviceCaps(HORZRES));
    EXPECT_GT(dc.GetDeviceCaps(PHYSICALHEIGHT), dc.GetDeviceCaps(VERTRES));
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), printer.width());
    CFont font;
    font.CreatePointFont(90, u"DejaVu Sans", &dc);
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    // The same rule at the printer's resolution: at 1200 DPI, 90 tenths of a point are 90 * 1200 /
    // 720 = 150 pixels.
    EXPECT_EQ(lf.lfHeight, -static_cast<LONG>(std::lround(90.0 * dpi / 720)));
    dc.SelectObject(&font);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -lf.lfHeight);
}

TEST_F(CdcImage, OpaqueTextCellMatchesTheExtentForEachAlignment)
{
    const CSize ext = m_dc->GetTextExtent(u"Tag", 3);
    ASSERT_GT(ext.cx, 0);
    struct Case {
        UINT align;
        int left, top; // where the cell starts, relative to the reference point
    } cases[] = {
        {TA_LEFT | TA_TOP, 0, 0},
        {TA_RIGHT | TA_TOP, -ext.cx, 0},
        {TA_CENTER | TA_BOTTOM, -(ext.cx / 2), -ext.cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        // The probes of the previous case ended its DC, so each case starts with a white image and
        // a new one.
        m_dc.reset();
        m_image.fill(Qt::white);
        m_dc = std::make_unique<CDC>(&m_image, QFont(QStringLiteral("DejaVu Sans"), 9));
        // The background mode is OPAQUE by default, so the whole text cell is filled with grey and
        // its edges can be probed even where no letter has ink.
        m_dc->SetBkColor(kGrey);
        m_dc->SetTextAlign(c.align);
        m_dc->TextOut(100, 60, u"Tag", 3);
        // The centred case rounds half the width down: with an extent of 21 by 14 the cell starts
        // at 100 - 10 = 90 and 60 - 14 = 46.
        const int l = 100 + c.left, t = 60 + c.top;
        // The first and last pixels of the cell must be painted and their neighbours outside must
        // not, which pins both its place and its size.
        EXPECT_NE(At(l, t), kWhite);
        EXPECT_NE(At(l + ext.cx - 1, t + ext.cy - 1), kWhite);
        EXPECT_EQ(At(l - 1, t), kWhite);
        EXPECT_EQ(At(l + ext.cx, t + ext.cy - 1), kWhite);
        EXPECT_EQ(At(l, t + ext.cy), kWhite);
        EXPECT_EQ(At(l, t - 1), kWhite);
    }
}

TEST_F(CdcImage, TransparentTextKeepsTheBackgroundAndUsesTheTextColour)
{
    // The setters return the previous value, so these two lines also check the defaults.
    EXPECT_EQ(m_dc->SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(m_dc->SetTextColor(kRed), kBlack);
    // Set so that a background drawn in spite of TRANSPARENT would show up as grey pixels below.
    m_dc->SetBkColor(kGrey);
    CFont font;
    // Large letters have strokes thick enough for fully covered pixels, not just blended edges.
    const LOGFONTW lf = Font(-40);
    font.CreateFontIndirect(&lf);
    m_dc->SelectObject(&font);
    m_dc->TextOut(10, 10, u"HH", 2);
    Flush();
    int red = 0, grey = 0;
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x) {
            const QColor c = m_image.pixelColor(x, y);
            // Red blended with white keeps red at 255 and raises green and blue, so the limit of
            // 40 counts just the pixels that are nearly pure text colour.
            red += (c.red() == 255 && c.green() < 40 && c.blue() < 40) ? 1 : 0;
            grey += RefFromQColor(c) == kGrey ? 1 : 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(grey, 0);
}

TEST_F(CdcImage, ClippingIntersectsExcludesAndResets)
{
    // The return value tells the shape of the resulting clip: one rectangle is SIMPLEREGION, and
    // the hole cut on the next line makes it COMPLEXREGION.
    EXPECT_EQ(m_dc->IntersectClipRect(10, 10, 50, 50), SIMPLEREGION);
    EXPECT_EQ(m_dc->ExcludeClipRect(20, 20, 30, 30), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(m_dc->GetClipBox(&box), COMPLEXREGION);
    // The box is the bounding rectangle, so the hole does not change it.
    EXPECT_EQ(box, CRect(10, 10, 50, 50));
    // Asks for the whole image, so what turns red is the clip itself: 10 to 49 both ways without
    // the hole from 20 to 29.
    m_dc->FillSolidRect(0, 0, 200, 120, kRed);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(49, 49), kRed);
    EXPECT_EQ(At(50, 49), kWhite);
    EXPECT_EQ(At(9, 10), kWhite);
    EXPECT_EQ(At(20, 20), kWhite);
    EXPECT_EQ(At(29, 29), kWhite);
    EXPECT_EQ(At(30, 29), kRed);
}

TEST_F(CdcImage, ClipRegionSelectionAndRemoval)
{
    CRgn rgn;
    rgn.CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(m_dc->SelectClipRgn(&rgn), SIMPLEREGION);
    // The DC keeps a copy: changing the region afterwards does not move the clip.
    CRgn other;
    other.CreateRectRgn(100, 100, 110, 110);
    rgn.CombineRgn(&rgn, &other, RGN_OR);
    // If the DC shared the region, this fill would also reach (105, 105).
    m_dc->FillSolidRect(0, 0, 200, 120, kRed);
    m_dc->SelectClipRgn(nullptr);
    CRect box;
    EXPECT_EQ(m_dc->GetClipBox(&box), SIMPLEREGION);
    // Without a clip region the clip box is the whole image.
    EXPECT_EQ(box, CRect(0, 0, 200, 120));
    // Lies outside the old clip, so blue here shows that the clip is really gone.
    m_dc->FillSolidRect(150, 0, 10, 10, kBlue);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(15, 15), kWhite);
    EXPECT_EQ(At(105, 105), kWhite);
    EXPECT_EQ(At(155, 5), kBlue);
}

TEST_F(CdcImage, TextClippedToItsRectangleOnly)
{
    m_dc->SetBkColor(kGrey);
    // Four pixels wide, columns 20 to 23, so the first W is already cut and column 24 must stay
    // white.
    const RECT clip{20, 20, 24, 60};
    m_dc->ExtTextOut(20, 20, ETO_CLIPPED, &clip, u"WWWW", 4, nullptr);
    // The text's rectangle clips that text only.
    m_dc->FillSolidRect(100, 100, 10, 10, kRed);
    // Saving and restoring makes the DC put its clip back. The result must hold neither the text's
    // rectangle nor the one from 150 to 160, or the fill at 170 would be lost.
    m_dc->SaveDC();
    m_dc->IntersectClipRect(150, 0, 160, 10);
    m_dc->RestoreDC(-1);
    m_dc->FillSolidRect(170, 0, 10, 10, kRed);
    EXPECT_NE(At(20, 20), kWhite);
    EXPECT_EQ(At(24, 20), kWhite);
    EXPECT_EQ(At(105, 105), kRed);
    EXPECT_EQ(At(175, 5), kRed);
}

TEST_F(CdcImage, SaveAndRestoreBringBackObjectsColoursAndClip)
{
    CPen pen(PS_DASH, 1, kRed);
    CBrush brush(kBlue);
    CPen* firstPen = m_dc->GetCurrentPen();
    // SaveDC returns the new level, counted from 1. Level 1 holds the untouched state, level 2 the
    // red text with the new pen and brush, and level 3 the blue text.
    const int level = m_dc->SaveDC();
    EXPECT_EQ(level, 1);
    m_dc->SelectObject(&pen);
    m_dc->SelectObject(&brush);
    m_dc->SetTextColor(kRed);
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->SetTextAlign(TA_RIGHT);
    m_dc->IntersectClipRect(0, 0, 10, 10);
    EXPECT_EQ(m_dc->SaveDC(), 2);
    m_dc->SetTextColor(kBlue);
    EXPECT_EQ(m_dc->SaveDC(), 3);

    // -1 brings back the most recent level and drops it, so two such calls undo levels 3 and 2.
    // The call with level then brings back the first state.
    EXPECT_TRUE(m_dc->RestoreDC(-1));
    EXPECT_EQ(m_dc->GetTextColor(), kBlue);
    EXPECT_TRUE(m_dc->RestoreDC(-1));
    EXPECT_EQ(m_dc->GetTextColor(), kRed);
    EXPECT_EQ(m_dc->GetCurrentPen(), &pen);
    EXPECT_TRUE(m_dc->RestoreDC(level));
    // The very same pen object comes back, not just one with equal attributes.
    EXPECT_EQ(m_dc->GetCurrentPen(), firstPen);
    EXPECT_EQ(m_dc->GetTextColor(), kBlack);
    EXPECT_EQ(m_dc->GetBkMode(), OPAQUE);
    EXPECT_EQ(m_dc->GetTextAlign(), TA_LEFT | TA_TOP);
    CRect box;
    m_dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 200, 120));
    // Nothing left to restore, and level 0 is never valid.
    EXPECT_FALSE(m_dc->RestoreDC(-1));
    EXPECT_FALSE(m_dc->RestoreDC(0));
    m_dc->SaveDC();
    // One save is open, so level 2 does not exist and the failed call must leave level 1 usable.
    EXPECT_FALSE(m_dc->RestoreDC(2));
    EXPECT_TRUE(m_dc->RestoreDC(1));
}

TEST_F(CdcImage, SelectObjectReturnsThePreviousObject)
{
    CPen a(PS_SOLID, 1, kRed), b(PS_SOLID, 1, kBlue);
    // The first selection hands back the DC's own default pen, a solid black one, which can be
    // selected again later like any other.
    CPen* stock = m_dc->SelectObject(&a);
    ASSERT_NE(stock, nullptr);
    LOGPEN lp{};
    stock->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(lp.lopnColor, kBlack);
    EXPECT_EQ(m_dc->SelectObject(&b), &a);
    EXPECT_EQ(m_dc->SelectObject(stock), &b);
    // An empty object is not selected.
    CPen empty;
    // A refused selection returns null and leaves the current pen in place.
    EXPECT_EQ(m_dc->SelectObject(&empty), nullptr);
    EXPECT_EQ(m_dc->GetCurrentPen(), stock);
    // An unknown style fails, so the old pen stays.
    CPen bad;
    EXPECT_FALSE(bad.CreatePen(9, 1, kRed));
    EXPECT_EQ(m_dc->SelectObject(&bad), nullptr);
    // The stock brush is white and solid.
    CBrush* brush = m_dc->GetCurrentBrush();
    LOGBRUSH lb{};
    brush->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, kWhite);
}

TEST_F(CdcImage, APenDestroyedWhileSelectedStillDrawsAndComesBack)
{
    CPen other(PS_SOLID, 1, kBlack);
    {
        // The inner scope destroys the pen while the DC still has it selected.
        CPen red(PS_SOLID, 1, kRed);
        m_dc->SelectObject(&red);
    }
    m_dc->MoveTo(10, 10);
    m_dc->LineTo(50, 10);
    // The caller's pen is gone, so the DC hands back an object of its own with the same red colour
    // instead of a dangling pointer.
    CPen* standIn = m_dc->SelectObject(&other);
    ASSERT_NE(standIn, nullptr);
    LOGPEN lp{};
    standIn->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, kRed);
    // The returned object can be selected again, and the second line must come out red as well.
    EXPECT_EQ(m_dc->SelectObject(standIn), &other);
    m_dc->MoveTo(10, 20);
    m_dc->LineTo(50, 20);
    EXPECT_EQ(At(20, 10), kRed);
    EXPECT_EQ(At(20, 20), kRed);
}

TEST_F(CdcImage, LinesLeaveOutTheirEndPoint)
{
    m_dc->MoveTo(10, 50);
    EXPECT_TRUE(m_dc->LineTo(110, 50));
    // The position moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(m_dc->GetCurrentPosition(), CPoint(110, 50));
    m_dc->MoveTo(150, 10);
    m_dc->LineTo(150, 10); // zero length: nothing
    // Just the last point of the whole polyline is left out. The corner (60, 80) ends one piece
    // but starts the next, so it is inked.
    const POINT path[] = {{10, 80}, {60, 80}, {60, 100}};
    m_dc->Polyline(path, 3);
    // Columns 10 to 109 make exactly 100 pixels.
    EXPECT_EQ(InkInRow(50, 0, 200), 100);
    EXPECT_TRUE(Ink(10, 50));
    EXPECT_TRUE(Ink(109, 50));
    EXPECT_FALSE(Ink(110, 50));
    EXPECT_FALSE(Ink(150, 10));
    EXPECT_TRUE(Ink(60, 80));
    EXPECT_TRUE(Ink(60, 99));
    EXPECT_FALSE(Ink(60, 100));
}

// A polyline with a solid pen covers exactly the pixels of its pieces drawn one by one,
// zigzags and pieces without length included (wide pens draw it as one stroke).
TEST(CdcPolyline, OneStrokeCoversThePixelsOfItsPieces)
{
    // The fixed seed repeats the same paths on each run with a given standard library, so a
    // failing width and round can be reproduced.
    std::mt19937 rng(5);
    // Keeps the points at least two pixels from the border of the 160 pixel image, so the widest
    // pen is not cut off there.
    std::uniform_int_distribution<int> coord(2, 157);
    std::uniform_int_distribution<int> step(-3, 3);
    for (int width : {0, 1, 2, 3}) {
        // In even rounds x moves by at most 3 and y jumps anywhere. In odd rounds that happens at
        // every fifth point, and the others keep x and move y by a multiple of 7, up to 21. A step
        // of 0 repeats the point and gives a piece without length.
        for (int round = 0; round < 30; ++round) {
            std::vector<POINT> path;
            POINT p{coord(rng), coord(rng)};
            for (int i = 0; i < 60; ++i) {
                // Mostly short vertical zigzags within a column, as the chart thins them.
                if (round % 2 && i % 5)
                    p.y = std::clamp(p.y + step(rng) * 7, 2, 157);
                else
                    p = POINT{std::clamp<LONG>(p.x + step(rng), 2, 157), coord(rng)};
                path.push_back(p);
            }
            QImage one(160, 160, QImage::Format_RGB32), pieces(160, 160, QImage::Format_RGB32);
            one.fill(Qt::white);
            pieces.fill(Qt::white);
            CPen pen(PS_SOLID, width, RGB(255, 0, 0));
            {
                // Each DC has its own scope, so its painter has ended before the images are
                // compared.
                CDC dc(&one);
                dc.SelectObject(&pen);
                dc.Polyline(path.data(), static_cast<int>(path.size()));
            }
            {
                CDC dc(&pieces);
                dc.SelectObject(&pen);
                // Each piece leaves out its end point, but the next one starts there, so together
                // they should leave no holes.
                for (size_t i = 1; i < path.size(); ++i) {
                    dc.MoveTo(path[i - 1]);
                    dc.LineTo(path[i]);
                }
            }
            EXPECT_TRUE(one == pieces) << "width " << width << " round " << round;
        }
    }
}

TEST_F(CdcImage, PenStylesAndWidthsFollowGdi)
{
    struct Case {
        int style;
        int width;
        bool gaps;      // white pixels along the line
        int thickness;  // inked rows at the middle of the line
        bool capBeyond; // ink on the end point and before the start (round caps)
    } cases[] = {
        {PS_SOLID, 0, false, 1, false},     {PS_SOLID, 1, false, 1, false},
        {PS_DASH, 1, true, 1, false},       {PS_DOT, 0, true, 1, false},
        {PS_DASHDOT, 1, true, 1, false},    {PS_DASHDOTDOT, 1, true, 1, false},
        {PS_DASH, 3, false, 3, true},       {PS_DOT, 5, false, 5, true},
        {PS_SOLID, 5, false, 5, true},      {PS_INSIDEFRAME, 1, false, 1, false},
    };
    // Broken styles keep their gaps up to width 1. The wider PS_DASH and PS_DOT pens in the table
    // come out solid, with round caps that reach past both ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        m_dc.reset();
        m_image.fill(Qt::white);
        m_dc = std::make_unique<CDC>(&m_image);
        // In OPAQUE mode the gaps would be painted with the background colour; here they are left
        // alone.
        m_dc->SetBkMode(TRANSPARENT);
        CPen pen(c.style, c.width, kBlack);
        m_dc->SelectObject(&pen);
        m_dc->MoveTo(20, 60);
        m_dc->LineTo(120, 60);
        const int inked = InkInRow(60, 20, 120);
        EXPECT_EQ(inked < 100, c.gaps) << inked;
        // Rules out a line that has gaps because it is almost missing.
        EXPECT_GT(inked, 20);
        // Looks for the first inked column, so that the thickness is not measured in a gap.
        int column = 20;
        while (column < 120 && !Ink(column, 60))
            ++column;
        int rows = 0;
        // 21 rows around the line leave room to notice a pen that is thicker than its width.
        for (int y = 50; y <= 70; ++y)
            rows += Ink(column, y) ? 1 : 0;
        EXPECT_EQ(rows, c.thickness);
        EXPECT_EQ(Ink(120, 60), c.capBeyond);
        EXPECT_EQ(Ink(19, 60), c.capBeyond);
    }
}

TEST_F(CdcImage, NullPenDrawsNothingAndOpaqueModeFillsDashGaps)
{
    CPen none(PS_NULL, 1, kBlack);
    m_dc->SelectObject(&none);
    m_dc->MoveTo(10, 10);
    m_dc->LineTo(100, 10);
    CPen dash(PS_DASH, 1, kBlack);
    m_dc->SelectObject(&dash);
    // The mode is still OPAQUE, so the gaps between the dashes must take this colour.
    m_dc->SetBkColor(kBlue);
    m_dc->MoveTo(10, 30);
    m_dc->LineTo(100, 30);
    EXPECT_EQ(InkInRow(10, 0, 200), 0);
    int blue = 0, black = 0;
    for (int x = 10; x < 100; ++x) {
        blue += At(x, 30) == kBlue ? 1 : 0;
        black += At(x, 30) == kBlack ? 1 : 0;
    }
    EXPECT_GT(blue, 10);
    EXPECT_GT(black, 10);
    // Columns 10 to 99 are 90 pixels, and each must be either dash or gap colour, with no blend in
    // between.
    EXPECT_EQ(blue + black, 90);
}

TEST_F(CdcImage, RectangleEdgesExcludeRightAndBottom)
{
    CBrush red(kRed);
    m_dc->SelectObject(&red);
    // The default pen draws a one pixel border on 10 and 19, and the brush fills 11 to 18. Right
    // and bottom, 20, are outside.
    m_dc->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(19, 19), kBlack);
    EXPECT_EQ(At(19, 15), kBlack);
    EXPECT_EQ(At(15, 19), kBlack);
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_EQ(At(11, 11), kRed);
    EXPECT_EQ(At(18, 18), kRed);
    EXPECT_EQ(At(20, 15), kWhite);
    EXPECT_EQ(At(15, 20), kWhite);
}

TEST_F(CdcImage, RectangleWithoutPenFillsOnePixelLess)
{
    CBrush red(kRed);
    m_dc->SelectObject(&red);
    m_dc->SelectStockObject(NULL_PEN);
    // Without a pen the fill ends at 18, so the same call covers 9 by 9 pixels instead of 10 by
    // 10.
    m_dc->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(18, 18), kRed);
    EXPECT_EQ(At(19, 18), kWhite);
    EXPECT_EQ(At(18, 19), kWhite);
}

TEST_F(CdcImage, FillsCoverLeftToRightMinusOne)
{
    CBrush blue(kBlue);
    const RECT r{10, 10, 20, 20};
    m_dc->FillRect(&r, &blue);
    // Left is greater than right here. Such a rectangle is empty and must not be turned round and
    // filled.
    const RECT inverted{60, 60, 50, 70};
    m_dc->FillRect(&inverted, &blue);
    // Takes a width and a height, not a right and bottom edge, so the last column is 30 + 5 - 1 =
    // 34. It also leaves its colour behind as the background colour.
    m_dc->FillSolidRect(30, 10, 5, 5, kRed);
    EXPECT_EQ(m_dc->GetBkColor(), kRed);
    const RECT frame{40, 40, 50, 50};
    // Draws a one pixel border with the brush and leaves the inside untouched.
    m_dc->FrameRect(&frame, &blue);
    EXPECT_EQ(At(19, 19), kBlue);
    EXPECT_EQ(At(20, 19), kWhite);
    EXPECT_EQ(At(19, 20), kWhite);
    EXPECT_EQ(At(55, 65), kWhite);
    EXPECT_EQ(At(34, 14), kRed);
    EXPECT_EQ(At(35, 14), kWhite);
    EXPECT_EQ(At(49, 49), kBlue);
    EXPECT_EQ(At(45, 45), kWhite);
}

TEST_F(CdcImage, EllipseStaysInsideItsBox)
{
    CBrush red(kRed);
    m_dc->SelectObject(&red);
    // The box covers pixels 10 to 30, so the centre is (20, 20) and 31 is already outside.
    m_dc->Ellipse(10, 10, 31, 31);
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_TRUE(Ink(10, 20));
    EXPECT_TRUE(Ink(20, 10));
    // The curve may round to either of the last two columns, so both are accepted.
    EXPECT_TRUE(Ink(29, 20) || Ink(30, 20));
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(Ink(31, i));
        EXPECT_FALSE(Ink(i, 31));
        EXPECT_FALSE(Ink(9, i));
    }
}

TEST_F(CdcImage, PolygonUsesTheFillMode)
{
    // A pentagram: the centre is outside with ALTERNATE and inside with WINDING.
    const POINT star[] = {{50, 10}, {74, 84}, {11, 38}, {89, 38}, {26, 84}};
    CBrush red(kRed);
    m_dc->SelectObject(&red);
    m_dc->SelectStockObject(NULL_PEN);
    m_dc->Polygon(star, 5);
    EXPECT_EQ(m_dc->SetPolyFillMode(WINDING), ALTERNATE);
    for (POINT& p : const_cast<POINT(&)[5]>(star))
        p.x += 100;
    m_dc->Polygon(star, 5);
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(At(150, 50), kRed);
}

TEST_F(CdcImage, DrawTextCentresOneLineAndMeasures)
{
    const CSize ext = m_dc->GetTextExtent(u"Mid", 3);
    // An empty rectangle at (10, 10): DT_CALCRECT keeps its left and top and moves right and
    // bottom to fit the text.
    RECT calc{10, 10, 10, 10};
    EXPECT_EQ(m_dc->DrawText(u"Mid", 3, &calc, DT_SINGLELINE | DT_CALCRECT), ext.cy);
    EXPECT_EQ(calc.right, 10 + ext.cx);
    EXPECT_EQ(calc.bottom, 10 + ext.cy);
    EXPECT_EQ(At(12, 12), kWhite); // measuring draws nothing

    // The probe above ended the DC, so drawing needs a new one. The image is still white and is
    // not filled again.
    m_dc = std::make_unique<CDC>(&m_image, QFont(QStringLiteral("DejaVu Sans"), 9));
    m_dc->SetBkColor(kGrey);
    RECT r{20, 20, 120, 60};
    const int result = m_dc->DrawText(u"Mid", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // For an extent of 21 by 14 the cell starts at (140 - 21) / 2 = 59 and (80 - 14) / 2 = 33.
    const int x = (20 + 120 - ext.cx) / 2, y = (20 + 60 - ext.cy) / 2;
    // With DT_VCENTER the result is the distance from the rectangle's top to the text's bottom, in
    // that example 33 + 14 - 20 = 27, not just the text height.
    EXPECT_EQ(result, y + ext.cy - 20);
    EXPECT_NE(At(x, y), kWhite);
    EXPECT_NE(At(x + ext.cx - 1, y + ext.cy - 1), kWhite);
    EXPECT_EQ(At(x - 1, y), kWhite);
    EXPECT_EQ(At(x, y - 1), kWhite);
    EXPECT_EQ(At(x + ext.cx, y), kWhite);
}

TEST_F(CdcImage, DrawTextRightAlignsClipsAndElides)
{
    m_dc->SetBkColor(kGrey);
    const CSize ext = m_dc->GetTextExtent(u"End", 3);
    RECT right{0, 0, 100, 20};
    m_dc->DrawText(u"End", 3, &right, DT_RIGHT | DT_SINGLELINE);
    RECT narrow{0, 40, 30, 60};
    // The text is wider than the 30 pixels, so it must fill column 29 and be cut before column 30.
    m_dc->DrawText(u"A rather long text", -1, &narrow, DT_SINGLELINE);
    RECT elided{0, 80, 60, 100};
    // With an ellipsis the shortened text, dots included, must stay within the 60 pixels.
    m_dc->DrawText(u"A rather long text", -1, &elided, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_NE(At(100 - ext.cx, 0), kWhite);
    EXPECT_EQ(At(100 - ext.cx - 1, 0), kWhite);
    EXPECT_EQ(At(100, 0), kWhite);
    EXPECT_NE(At(29, 40), kWhite);
    EXPECT_EQ(At(30, 40), kWhite);
    EXPECT_EQ(At(60, 80), kWhite);
}

TEST_F(CdcImage, DrawTextBreaksLinesAndWords)
{
    const int lineHeight = m_dc->GetTextExtent(u"x", 1).cy;
    RECT lines{0, 0, 0, 0};
    // A carriage return with a line feed counts as one break, like a line feed alone, so there are
    // three lines. The right edge follows the widest one.
    EXPECT_EQ(m_dc->DrawText(u"one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * lineHeight);
    EXPECT_EQ(lines.right, m_dc->GetTextExtent(u"three", 5).cx);
    const int wordWidth = m_dc->GetTextExtent(u"word word", 9).cx;
    // Just wide enough for two words, so four words must wrap into two lines.
    RECT words{0, 0, wordWidth, 0};
    EXPECT_EQ(m_dc->DrawText(u"word word word word", -1, &words, DT_WORDBREAK | DT_CALCRECT), 2 * lineHeight);
    EXPECT_EQ(words.right, wordWidth);
    RECT prefix{0, 0, 0, 0};
    // The ampersand marks a shortcut letter and takes no room itself; with DT_NOPREFIX it is
    // measured like any other character.
    m_dc->DrawText(u"&File", -1, &prefix, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefix.right, m_dc->GetTextExtent(u"File", 4).cx);
    RECT literal{0, 0, 0, 0};
    m_dc->DrawText(u"&File", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.right, m_dc->GetTextExtent(u"&File", 5).cx);
}

TEST_F(CdcImage, ColourRefIsBlueGreenRed)
{
    // Raw numbers instead of RGB(), so the byte order itself is checked: red is the lowest byte
    // and blue the third.
    m_dc->FillSolidRect(0, 0, 10, 10, 0x0000FF);
    m_dc->FillSolidRect(10, 0, 10, 10, 0xFF0000);
    // The comma makes Flush run before the pixel is read; the next read needs no further flush.
    const QColor red = (Flush(), m_image.pixelColor(5, 5));
    const QColor blue = m_image.pixelColor(15, 5);
    EXPECT_EQ(red, QColor(255, 0, 0));
    EXPECT_EQ(blue, QColor(0, 0, 255));
}

TEST_F(CdcImage, EscapementTurnsTheText)
{
    CFont font;
    LOGFONTW lf = Font(-20);
    // In tenths of a degree, counter-clockwise, so 900 is a quarter turn.
    lf.lfEscapement = 900;
    font.CreateFontIndirect(&lf);
    m_dc->SelectObject(&font);
    const CSize ext = m_dc->GetTextExtent(u"Upward", 6);
    m_dc->SetBkColor(kGrey);
    // Reading upwards: the cell runs up from the reference point and to its right.
    m_dc->TextOut(50, 110, u"Upward", 6);
    // The extent is measured along the text, so its cx becomes the height on the image. With cx =
    // 70 the cell ends near y = 40: the probe at 41 is inside and the one at 38 outside.
    EXPECT_NE(At(51, 110 - ext.cx + 1), kWhite);
    EXPECT_EQ(At(51, 110 - ext.cx - 2), kWhite);
    EXPECT_EQ(At(49 + ext.cy + 2, 100), kWhite);
}

TEST(CdcNoDevice, MeasuresButDoesNotDraw)
{
    // The cast chooses the image constructor; CDC also takes pointers to widgets and printers, so
    // a bare nullptr would not say which.
    CDC dc(static_cast<QImage*>(nullptr), QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(dc.GetPainter(), nullptr);
    const CSize ext = dc.GetTextExtent(u"abc", 3);
    EXPECT_GT(ext.cx, 0);
    EXPECT_GT(ext.cy, 0);
    EXPECT_FALSE(dc.TextOut(0, 0, u"abc", 3));
    EXPECT_FALSE(dc.LineTo(10, 10));
    EXPECT_FALSE(dc.Rectangle(0, 0, 5, 5));
    RECT r{0, 0, 0, 0};
    EXPECT_EQ(dc.DrawText(u"abc", 3, &r, DT_CALCRECT | DT_SINGLELINE), ext.cy);
    EXPECT_EQ(r.right, ext.cx);
    // The same call without DT_CALCRECT would have to draw, so it reports 0.
    EXPECT_EQ(dc.DrawText(u"abc", 3, &r, DT_SINGLELINE), 0);
}

TEST(CdcPrinter, AttributesBeforeThePainterThenPaintingWithTheSameState)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("late.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // Declared before the DC, so it is destroyed after the DC it gets attached to.
    QPainter painter;
    // AttributesOnly lets the DC answer for sizes and fonts while the printer has no painter yet;
    // drawing fails until one is attached.
    CDC dc(&printer, QFont(), CDC::AttributesOnly{});
    ASSERT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), printer.resolution());
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), printer.pageRect(QPrinter::DevicePixel).toRect().width());
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), printer.paperRect(QPrinter::DevicePixel).toRect().height());
    CFont font;
    font.CreatePointFont(90, u"DejaVu Sans", &dc);
    dc.SelectObject(&font);
    const CSize before = dc.GetTextExtent(u"2009-01-01", 10);
    TEXTMETRICW tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_GT(before.cx, 0);
    EXPECT_FALSE(dc.TextOut(0, 0, u"x", 1));
    EXPECT_FALSE(QFile::exists(file));  // nothing is sent before the painter begins

    QImage elsewhere(10, 10, QImage::Format_RGB32);
    // An active painter, but on another device, so the DC must refuse it and stay ready for the
    // right one.
    QPainter other(&elsewhere);
    EXPECT_FALSE(dc.AttachPainter(&other));
    other.end();
    ASSERT_TRUE(painter.begin(&printer));
    ASSERT_TRUE(dc.AttachPainter(&painter));
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    // Sizes measured before the painter began must still hold, since a layout worked out then is
    // drawn now.
    EXPECT_EQ(dc.GetTextExtent(u"2009-01-01", 10), before);
    EXPECT_TRUE(dc.TextOut(0, 0, u"x", 1));
}

TEST_F(CdcImage, ANewPageForgetsTheClipThePainterCameWith)
{
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 10, 10);
    m_dc->SelectClipRgn(&rgn);
    m_dc->FillSolidRect(0, 0, 5, 5, kRed);
    m_dc->SelectClipRgn(nullptr);
    m_dc->FillSolidRect(150, 0, 5, 5, kRed);  // the painter's clip is off now
    // A device that starts its next page with an old clip behind the DC's back.
    m_dc->GetPainter()->setClipRect(QRect(0, 0, 10, 10));
    m_dc->GetPainter()->setClipping(false);
    m_dc->GetPainter()->setClipRect(QRect(0, 0, 10, 10));
    // StartPage has to apply the DC's clip anew; otherwise the old rectangle from 0 to 9 would
    // swallow the fill at 100.
    m_dc->StartPage();
    m_dc->FillSolidRect(100, 100, 5, 5, kBlue);
    EXPECT_EQ(At(102, 102), kBlue);
    EXPECT_EQ(At(2, 2), kRed);
}
