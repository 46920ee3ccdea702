// Fitting a text into its room: the font shrinks down to its floor before the text is cut,
// and a cut text never leaves its room.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "chart/ChartText.h"
#include "platform/CDC.h"
#include "platform/GdiObjects.h"

namespace {

// Tests how FitTextToWidth squeezes a text into a given width: it lowers the font height step by
// step no further than a floor, and only then shortens the text. The parameterised cases express
// the room as a percentage of the width measured at 14 pixels, so they do not depend on the
// installed font. Two edge tests cover a room of zero and a floor above the starting height.
LOGFONTW Face(int height)
{
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -height;
    const char16_t face[] = u"Arial";
    std::memcpy(lf.lfFaceName, face, sizeof face);
    return lf;
}

struct FitCase {
    const char* name;
    int room;     // percent of the text's width at 14 pixels
    bool shrinks; // the height drops below 14
    bool cut;     // the text comes out with an ellipsis
};

class ChartTextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ChartTextFit, ShrinksBeforeCutting)
{
    QImage image(400, 100, QImage::Format_RGB32);
    CDC dc(&image);
    const CString text(u"Temperature");
    CFont probe;
    const LOGFONTW at14 = Face(14);
    probe.CreateFontIndirect(&at14);
    dc.SelectObject(&probe);
    const int full = dc.GetTextExtent(text).cx;
    ASSERT_GT(full, 0);
    const FitCase& c = GetParam();
    // At 80 percent a height of about 11 is enough, above the floor of 8, so the text stays whole.
    // At 30 percent it would take about 4, so the height stops at the floor and the text is cut.
    const int room = full * c.room / 100;
    CFont font;
    const FittedText fit = FitTextToWidth(&dc, font, Face(14), text, room, 8);
    EXPECT_EQ(fit.height < 14, c.shrinks);
    EXPECT_EQ(fit.text != text, c.cut);
    EXPECT_GE(fit.height, 8);
    // Measured with whatever font is selected in dc, so this depends on the fitted font still
    // being selected, as checked below.
    EXPECT_LE(dc.GetTextExtent(fit.text).cx, room);
    LOGFONTW selected;
    ASSERT_GT(dc.GetCurrentFont()->GetLogFont(&selected), 0);
    EXPECT_EQ(selected.lfHeight, -fit.height) << "the fitted font stays selected";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ChartTextFit,
                         ::testing::Values(FitCase{"Roomy", 120, false, false},
                                           FitCase{"Exact", 100, false, false},
                                           FitCase{"Tighter", 80, true, false},
                                           FitCase{"BelowTheFloor", 30, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartTextFitEdges, NoRoomGivesNothingAtTheFloor)
{
    QImage image(100, 50, QImage::Format_RGB32);
    CDC dc(&image);
    CFont font;
    const FittedText fit = FitTextToWidth(&dc, font, Face(14), CString(u"Humidity"), 0, 8);
    // With no room at all not even an ellipsis is left.
    EXPECT_TRUE(fit.text.IsEmpty());
    EXPECT_EQ(fit.height, 8);
}

TEST(ChartTextFitEdges, AFloorAboveTheFontIsTheFontItself)
{
    QImage image(100, 50, QImage::Format_RGB32);
    CDC dc(&image);
    CFont font;
    const FittedText fit = FitTextToWidth(&dc, font, Face(6), CString(u"CH1"), 1000, 8);
    // The floor of 8 limits shrinking only and does not enlarge a font that starts at 6.
    EXPECT_EQ(fit.height, 6);
    EXPECT_EQ(fit.text, CString(u"CH1"));
}

} // namespace
