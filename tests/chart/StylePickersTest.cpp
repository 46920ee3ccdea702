// The pen and marker pickers and the colour button, as real widgets.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "LangFixture.h"
#include "chart/CMarkCombo.h"
#include "chart/CPenCombo.h"
#include "chart/CXColourPicker.h"
#include "platform/CDC.h"

namespace {

const QColor kBlack(0, 0, 0);

// Runs one item-drawing function on a white image of the given size. The painter's scope closes
// before the image is returned, so the pixels are final when a test reads them.
QImage RenderRow(const std::function<void(CDC*, const RECT&)>& draw, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        CDC dc(&p, QFont());
        dc.SetBkColor(RGB(255, 255, 255));
        draw(&dc, RECT{0, 0, width, height});
    }
    return image;
}

// Counts over from <= x < to, and only pure black; a blended grey pixel does not count.
int BlackInRow(const QImage& img, int y, int from, int to)
{
    int n = 0;
    for (int x = from; x < to; ++x)
        n += img.pixelColor(x, y) == kBlack;
    return n;
}

TEST(PenCombo, HoldsTheFiveStylesInOrder)
{
    CPenCombo combo;
    combo.Init();
    ASSERT_EQ(combo.count(), 5);
    const char* names[] = {"PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(combo.itemText(i), QString::fromLatin1(names[i]));
        // The item data is the pen style itself and equals the index, since PS_SOLID to
        // PS_DASHDOTDOT are 0 to 4.
        EXPECT_EQ(combo.itemData(i).toInt(), i);
    }
    EXPECT_EQ(combo.currentIndex(), 0);
    combo.SelectStyle(2);
    EXPECT_EQ(combo.GetStyle(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("PS_DOT"));
    // A style outside 0..4 leaves the earlier choice, PS_DOT, in place.
    for (int bad : {5, -1, 99}) {
        combo.SelectStyle(bad);
        EXPECT_EQ(combo.GetStyle(), 2) << bad;
    }
    // With no current item there is no style to report, so the result is CB_ERR and not style 0.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.GetStyle(), CB_ERR);
}

TEST(PenCombo, ItemsAreTwentyPixelsHighAndShowTheirStyle)
{
    CPenCombo combo;
    combo.Init();
    QStyleOptionViewItem option;
    EXPECT_EQ(combo.itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(), 20);
    // A solid line runs from left + 3 to right - 3 at the middle; a dotted one has gaps.
    const QImage solid = RenderRow([](CDC* dc, const RECT& r) { CPenCombo::DrawItem(dc, r, 0, PS_SOLID, false); }, 100, 20);
    // All 94 pixels from 3 to 96 are black. The checks after it show that the line does not start
    // earlier and does not spill into the row above.
    EXPECT_EQ(BlackInRow(solid, 10, 3, 97), 94);
    EXPECT_NE(solid.pixelColor(2, 10), kBlack);
    EXPECT_EQ(BlackInRow(solid, 9, 0, 100), 0);
    const QImage dot = RenderRow([](CDC* dc, const RECT& r) { CPenCombo::DrawItem(dc, r, 2, PS_DOT, false); }, 100, 20);
    const int dots = BlackInRow(dot, 10, 3, 97);
    // Wide bounds on purpose: the line must have both dots and gaps, whatever the exact pattern of
    // the pen.
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80);
    // Index -1 stands for no item, so nothing is drawn even though the style passed along is
    // valid.
    const QImage none = RenderRow([](CDC* dc, const RECT& r) { CPenCombo::DrawItem(dc, r, -1, PS_SOLID, false); }, 100, 20);
    EXPECT_EQ(BlackInRow(none, 10, 0, 100), 0);
}

TEST(MarkCombo, HoldsTheElevenShapesAndSelectsNothingOutsideThem)
{
    CMarkCombo combo;
    combo.Init();
    ASSERT_EQ(combo.count(), 11);
    EXPECT_EQ(combo.itemText(6), QStringLiteral("FTRIANGLE"));
    EXPECT_EQ(combo.itemData(10).toInt(), 10);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SetCurSel(8);
    EXPECT_EQ(combo.currentText(), QStringLiteral("STAR"));
    // Unlike the pen combo, which keeps its choice, an index past the last shape clears the
    // selection.
    combo.SetCurSel(11);
    EXPECT_EQ(combo.GetCurSel(), -1);
    QStyleOptionViewItem option;
    EXPECT_EQ(combo.itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(), 27);
}

TEST(MarkCombo, ShapesAreDrawnAroundTheirCentre)
{
    // The centre is 10 pixels from the left edge, whatever the width, and at half the height: 27 /
    // 2 = 13.
    EXPECT_EQ(CMarkCombo::ItemCentre(RECT{0, 0, 120, 27}).x, 10);
    EXPECT_EQ(CMarkCombo::ItemCentre(RECT{0, 0, 120, 27}).y, 13);
    // The filled triangle covers its centre; the outline does not.
    const QImage filled = RenderRow([](CDC* dc, const RECT& r) { CMarkCombo::DrawItem(dc, r, 6, 6, false, false); }, 120, 27);
    EXPECT_EQ(filled.pixelColor(10, 13), kBlack);
    const QImage outline = RenderRow([](CDC* dc, const RECT& r) { CMarkCombo::DrawItem(dc, r, 9, 9, false, false); }, 120, 27);
    EXPECT_NE(outline.pixelColor(10, 13), kBlack);
    // The cross spans cx - 8 .. cx + 8 on the centre row and nothing beyond.
    const QImage cross = RenderRow([](CDC* dc, const RECT& r) { CMarkCombo::DrawItem(dc, r, 1, 1, false, false); }, 120, 27);
    // With the centre at x = 10 the arms reach from 2 to 18, so columns 2 and 17 are black and
    // everything from 19 on is free.
    EXPECT_EQ(cross.pixelColor(2, 13), kBlack);
    EXPECT_EQ(cross.pixelColor(17, 13), kBlack);
    EXPECT_EQ(BlackInRow(cross, 13, 19, 120), 0);
    // An unknown shape draws nothing.
    const QImage unknown = RenderRow([](CDC* dc, const RECT& r) { CMarkCombo::DrawItem(dc, r, 3, 11, false, false); }, 120, 27);
    EXPECT_EQ(BlackInRow(unknown, 13, 0, 120), 0);
}

TEST(ColourPicker, CustomEntryFollowsTheLanguage)
{
    LanguageSwitch lang;
    CXColourPicker picker;
    // Creates the popup anew on each call, so the text is read under the language set at that
    // moment. A missing button gives an empty string, which fails the comparison instead of
    // dereferencing null.
    auto customText = [&picker] {
        QFrame* popup = picker.CreatePopup();
        auto* custom = popup->findChild<QPushButton*>(QStringLiteral("CustomColour"));
        return custom ? custom->text() : QString();
    };
    EXPECT_EQ(customText(), QStringLiteral("自定义"));
    ASSERT_TRUE(lang.English());
    EXPECT_EQ(customText(), QStringLiteral("Custom..."));
}

TEST(ColourPicker, ACellOfThePopupChoosesItsColour)
{
    CXColourPicker picker;
    picker.SetColour(RGB(1, 2, 3));
    EXPECT_EQ(picker.GetColour(), RGB(1, 2, 3));
    COLORREF reported = 0;
    QObject::connect(&picker, &CXColourPicker::colourChanged, [&reported](COLORREF c) { reported = c; });
    QFrame* popup = picker.CreatePopup();
    int n = 0;
    const COLORREF* colours = CXColourPicker::PopupColours(&n);
    // Guards the use of index 9 below: the table must have at least ten colours.
    ASSERT_GT(n, 9);
    // The number in the button's object name is the 0-based index into PopupColours(). The click
    // must both store the colour and report it through the signal.
    popup->findChild<QToolButton*>(QStringLiteral("Colour9"))->click();
    EXPECT_EQ(picker.GetColour(), colours[9]);
    EXPECT_EQ(reported, colours[9]);
}

} // namespace
