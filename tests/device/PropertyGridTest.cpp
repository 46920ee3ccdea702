/*
 * Checks the property grid through its accessors and through the pixels it paints. The fixture
 * gives the grid a fixed size and fixed colours; the ink helpers then refill it with one row, grab
 * the viewport and scan the value rectangle for text-coloured pixels. The rows where that ink
 * starts and ends show whether a character was raised, lowered or left plain. Rectangle
 * coordinates serve directly as image pixels, so the checks rely on a device pixel ratio of 1.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "device/PropertyGrid.h"

namespace {

// Background and text colours are far apart in red and green, which is what lets IsInk tell them
// apart.
constexpr COLORREF kBack = RGB(255, 255, 224);
constexpr COLORREF kText = RGB(0, 0, 192);

class PropertyGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_grid.resize(260, 200);
        m_grid.SetBackColor(kBack);
        m_grid.SetShadeColor(RGB(0, 187, 94));
        m_grid.SetTextColor(kText);
        m_grid.SetTitleColor(RGB(255, 255, 255));
        m_grid.show();
    }
    // Columns of the value rectangle that hold text-coloured pixels, as [first, last].
    std::pair<int, int> InkRows(const CString& value)
    {
        // Discards whatever the test had put in the grid, so section indexes taken before the call
        // no longer hold.
        m_grid.ResetContents();
        const int s = m_grid.AddSection(CString(u"S"));
        m_grid.AddTextItem(s, CString(u"unit"), value);
        const QRect rect = m_grid.GetValueRect(s, 0);
        const QImage image = m_grid.viewport()->grab().toImage();
        // Rows are scanned from the top, so first becomes the topmost y with ink and last the
        // lowest; both stay -1 when nothing is found.
        int first = -1, last = -1;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (IsInk(image.pixelColor(x, y))) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        return {first, last};
    }
    // Ink of a character of its own, right of the plain text "m".
    std::pair<int, int> InkRowsRightOf(const CString& value, int fromX)
    {
        m_grid.ResetContents();
        const int s = m_grid.AddSection(CString(u"S"));
        m_grid.AddTextItem(s, CString(u"unit"), value);
        // The scan starts fromX pixels into this rectangle, so ink of the leading "m" does not
        // hide where the next character sits.
        const QRect rect = m_grid.GetValueRect(s, 0);
        const QImage image = m_grid.viewport()->grab().toImage();
        int first = -1, last = -1;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left() + fromX; x <= rect.right(); ++x)
                if (IsInk(image.pixelColor(x, y))) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        return {first, last};
    }
    // Accepts the text colour and edge pixels that are mostly text. An even blend of text and
    // background has red near 128 and is refused, as are the background (red 255) and the gutter
    // (green 187).
    static bool IsInk(const QColor& c) { return c.blue() > 120 && c.red() < 120 && c.green() < 120; }

    CPropertyGrid m_grid;
};

TEST_F(PropertyGridTest, SectionsAndRowsKeepTheirOrder)
{
    const int a = m_grid.AddSection(CString(u"first"));
    const int b = m_grid.AddSection(CString(u"second"));
    m_grid.AddTextItem(a, CString(u"n1"), CString(u"v1"));
    m_grid.AddTextItem(b, CString(u"n2"), CString(u"v2"));
    // Added after a row of the other section, yet it must become row 1 of section a.
    m_grid.AddTextItem(a, CString(u"n3"), CString(u"v3"));
    // Only two sections exist, so index 7 is refused with -1.
    EXPECT_EQ(m_grid.AddTextItem(7, CString(u"x"), CString(u"y")), -1);
    ASSERT_EQ(m_grid.GetSectionCount(), 2);
    EXPECT_EQ(m_grid.GetSectionTitle(b), CString(u"second"));
    EXPECT_EQ(m_grid.GetItemCount(a), 2);
    EXPECT_EQ(m_grid.GetItemName(a, 1), CString(u"n3"));
    EXPECT_EQ(m_grid.GetItemValue(b, 0), CString(u"v2"));
    m_grid.ResetContents();
    EXPECT_EQ(m_grid.GetSectionCount(), 0);
}

TEST_F(PropertyGridTest, CollapsedSectionHidesItsRows)
{
    const int a = m_grid.AddSection(CString(u"first"));
    m_grid.AddTextItem(a, CString(u"n1"), CString(u"v1"));
    EXPECT_FALSE(m_grid.GetValueRect(a, 0).isEmpty());
    m_grid.ExpandSection(a, false);
    EXPECT_TRUE(m_grid.GetValueRect(a, 0).isEmpty());
}

TEST_F(PropertyGridTest, BackgroundAndValueColoursArePainted)
{
    const int a = m_grid.AddSection(CString(u"first"));
    m_grid.AddTextItem(a, CString(u"n"), CString(u"WWWW"));
    const QImage image = m_grid.viewport()->grab().toImage();
    // Row 190 of a grid 200 high lies well below the single section and its one row, so only empty
    // area is sampled.
    EXPECT_EQ(image.pixelColor(200, 190), QColor(255, 255, 224));
    EXPECT_EQ(image.pixelColor(2, 190), QColor(0, 187, 94)) << "the gutter";
    const auto ink = InkRows(CString(u"WWWW"));
    EXPECT_GE(ink.first, 0) << "value text in the item colour";
}

TEST_F(PropertyGridTest, RaisedAndLoweredCharactersSitAboveAndBelowPlainOnes)
{
    // "m" alone, then the scripted "2" right of it: its ink lies higher or lower than a plain "2".
    const int plainWidth = m_grid.fontMetrics().horizontalAdvance(QStringLiteral("m"));
    const auto plain = InkRowsRightOf(CString(u"m2"), plainWidth);
    const auto raised = InkRowsRightOf(CString(u"m^2"), plainWidth);
    const auto lowered = InkRowsRightOf(CString(u"m_2"), plainWidth);
    // Without ink the helper gives -1, and a comparison such as raised.second < plain.second would
    // then pass for nothing.
    ASSERT_GE(plain.first, 0);
    ASSERT_GE(raised.first, 0);
    ASSERT_GE(lowered.first, 0);
    EXPECT_LT(raised.first, plain.first + 1);
    EXPECT_LT(raised.second, plain.second) << "raised ends above the baseline";
    EXPECT_GT(lowered.second, plain.second) << "lowered reaches below the baseline";
    EXPECT_LT(raised.second - raised.first, plain.second - plain.first) << "smaller characters";
}

TEST_F(PropertyGridTest, DoubledMarkShowsTheMarkItself)
{
    // "a^^b" paints like the plain text "a^b".
    m_grid.ResetContents();
    const int s = m_grid.AddSection(CString(u"S"));
    m_grid.AddTextItem(s, CString(u"x"), CString(u"a^^b"));
    m_grid.AddTextItem(s, CString(u"y"), CString(u"a^b"));
    const QImage image = m_grid.viewport()->grab().toImage();
    const QRect doubled = m_grid.GetValueRect(s, 0);
    const QRect single = m_grid.GetValueRect(s, 1);
    const QImage a = image.copy(doubled);
    const QImage b = image.copy(single);
    bool same = true;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same = same && (IsInk(a.pixelColor(x, y)) == IsInk(b.pixelColor(x, y)));
    EXPECT_FALSE(same) << "a single mark raises the b";
    // The picture with both rows is done with; from here the doubled mark is laid out alone and
    // compared with a reference.
    m_grid.ResetContents();
    const int t = m_grid.AddSection(CString(u"S"));
    m_grid.AddTextItem(t, CString(u"x"), CString(u"a^^b"));
    const QImage literal = m_grid.viewport()->grab().toImage().copy(m_grid.GetValueRect(t, 0));
    // Compare against the text drawn plain by a painter of the same font.
    QImage reference(literal.size(), QImage::Format_ARGB32);
    reference.fill(QColor(255, 255, 224));
    {
        // The inner scope ends the painter before the reference image is read.
        QPainter p(&reference);
        p.setFont(m_grid.font());
        p.setPen(QColor(0, 0, 192));
        p.drawText(QRect(0, 0, reference.width(), reference.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("a^b"));
    }
    int inkLiteral = 0, inkReference = 0;
    for (int y = 0; y < literal.height(); ++y)
        for (int x = 0; x < literal.width(); ++x) {
            inkLiteral += IsInk(literal.pixelColor(x, y));
            inkReference += IsInk(reference.pixelColor(x, y));
        }
    // Amounts of ink are compared, not positions, so a small shift in the layout does no harm.
    // With 40 reference pixels the difference may be up to 40 / 4 + 2 = 12.
    EXPECT_NEAR(inkLiteral, inkReference, inkReference / 4 + 2);
}

} // namespace
