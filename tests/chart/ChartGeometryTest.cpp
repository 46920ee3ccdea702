// Layout, marker shapes, axis texts and text anchors of the history chart.
#include <gtest/gtest.h>

#include "chart/ChartLayout.h"
#include "chart/ChartMarkers.h"
#include "chart/ChartPixels.h"
#include "chart/ChartText.h"

#include <cmath>

namespace {

TEST(ChartLayout, ScreenTable)
{
    // nMinSide is the shorter side of the plot: 360 from 575 x 360, and 9 from 10 x 9. The tiny
    // and empty panes check that the plot never gets a negative size.
    struct Case {
        RECT client;
        int left, top, right, bottom, minSide;
    } cases[] = {
        {{0, 0, 700, 480}, 50, 40, 625, 400, 360},
        {{0, 0, 10, 10}, 0, 0, 10, 9, 9},
        {{0, 0, 0, 0}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ChartLayout l = ScreenLayout(c.client);
        EXPECT_EQ(l.nPlotLeft, c.left);
        EXPECT_EQ(l.nPlotTop, c.top);
        EXPECT_EQ(l.nPlotRight, c.right);
        EXPECT_EQ(l.nPlotBottom, c.bottom);
        EXPECT_EQ(l.nMinSide, c.minSide);
        EXPECT_EQ(l.nPlotWidth, c.right - c.left);
    }
    // The margins agree with the table: the plot starts at 50 and 40, and 480 - 80 gives its
    // bottom, 400.
    const ChartLayout l = ScreenLayout({0, 0, 700, 480});
    EXPECT_EQ(l.nLeftMargin, 50);
    EXPECT_EQ(l.nTopMargin, 40);
    EXPECT_EQ(l.nBottomMargin, 80);
}

TEST(ChartLayout, Printer)
{
    // Fractions are dropped: a tenth of 7016 is 701.6 and the top is 701.
    const ChartLayout l = PrintLayout(4960, 7016);
    EXPECT_EQ(l.nPlotLeft, 620);
    EXPECT_EQ(l.nPlotTop, 701);
    EXPECT_EQ(l.nPlotRight, 4030);
    EXPECT_EQ(l.nPlotBottom, 5847);
    // The scale lies between the width ratio 4960 / 700, about 7, and the height ratio 7016 / 480,
    // about 14. An empty screen size must still give a usable scale, 2.
    EXPECT_EQ(PrintScale(4960, 7016, 700, 480), 10);
    EXPECT_EQ(PrintScale(4960, 7016, 0, 0), 2);
}

// Flattens the primitives of a marker centred on (100, 100) into one list in drawing order. Their
// kinds and boundaries are lost, so the kinds are checked separately.
std::vector<POINT> Points(int style, int r)
{
    std::vector<POINT> all;
    for (const MarkerShape& s : MarkerPrimitives(style, 100, 100, r))
        all.insert(all.end(), s.points.begin(), s.points.end());
    return all;
}

void ExpectPoints(const std::vector<POINT>& got, std::initializer_list<POINT> want)
{
    // Ends this helper on a size mismatch, before got[i] could run past the end; the calling test
    // goes on.
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (const POINT& p : want) {
        EXPECT_EQ(got[i].x, p.x) << "point " << i;
        EXPECT_EQ(got[i].y, p.y) << "point " << i;
        ++i;
    }
}

TEST(ChartMarkers, VertexTable)
{
    // With radius 3 the base runs from 100 - 3 to 100 + 3 one pixel below the centre, and the tip
    // is four above it.
    ExpectPoints(Points(6, 3), {{97, 101}, {103, 101}, {100, 96}});
    ExpectPoints(Points(8, 3), {{97, 100}, {103, 100}, {99, 102}, {101, 97}, {99, 97}, {101, 102}});
    ExpectPoints(Points(10, 4), {{102, 97}, {97, 102}, {97, 97}, {102, 102}});
    // The triangle of style 6 again, but as three separate lines, so each corner appears twice.
    ExpectPoints(Points(9, 3), {{97, 101}, {103, 101}, {103, 101}, {100, 96}, {100, 96}, {97, 101}});
    // Five points for four corners: the outline returns to its first point.
    ExpectPoints(Points(2, 2), {{98, 100}, {100, 102}, {102, 100}, {100, 98}, {98, 100}});
    ExpectPoints(Points(0, 20), {{80, 80}, {120, 120}});
    EXPECT_EQ(MarkerPrimitives(0, 0, 0, 2)[0].kind, MARKER_ARC);
    EXPECT_EQ(MarkerPrimitives(3, 0, 0, 2)[0].kind, MARKER_ELLIPSE);
    EXPECT_EQ(MarkerPrimitives(5, 0, 0, 2)[0].kind, MARKER_RECTANGLE);
    // Styles outside the known range give no primitives, so callers must not index the result
    // unchecked.
    EXPECT_TRUE(MarkerPrimitives(11, 0, 0, 2).empty());
    EXPECT_TRUE(MarkerPrimitives(-1, 0, 0, 2).empty());
}

TEST(ChartText, AxisValues)
{
    // In these cases values below one lose trailing zeros but keep the point, so 0.001 with two
    // decimals becomes "0."; 25.0 and 1.50000 keep theirs. Nine decimals are cut to five, and
    // 1e-11 counts as zero.
    struct Case {
        int decimals;
        float value;
        const char* text;
    } cases[] = {
        {1, 25.0f, "25.0"},  {1, 0.5f, "0.5"},   {1, -12.34f, "-12.3"}, {1, 1e-11f, "0"},
        {0, 12.4f, "12"},    {2, 0.10f, "0.1"},  {2, 0.001f, "0."},     {9, 1.5f, "1.50000"},
        {4, 0.125f, "0.125"}, {3, -0.5f, "-0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAxisValueText(c.decimals, c.value).toQString().toStdString(), c.text)
            << c.decimals << " " << c.value;
}

TEST(ChartText, AnchorOrigins)
{
    // h and v choose the near edge (0), centre (1) or far edge (2) of a cx by cy box. Centred on x
    // = 300, a width of 80 starts at 300 - 40 = 260. An origin may be negative: 50 - 80 = -30.
    struct Case {
        int x, y, angle, h, v, cx, cy, ox, oy;
    } cases[] = {
        {300, 30, 0, 1, 1, 80, 20, 260, 20},
        {50, 100, 0, 2, 1, 80, 20, -30, 90},
        {10, 10, 0, 0, 0, 80, 20, 10, 10},
        {100, 100, 0, 2, 2, 80, 20, 20, 80},
        {100, 100, 0, 1, 0, 80, 20, 60, 100},
    };
    for (const Case& c : cases) {
        const POINT p = AlignedTextOrigin(c.x, c.y, c.angle, c.h, c.v, c.cx, c.cy);
        EXPECT_EQ(p.x, c.ox);
        EXPECT_EQ(p.y, c.oy);
    }
    // Turned upwards, the centre of the text box stays on the anchor: the origin lies left
    // of the anchor by half the height and below it by half the width.
    const POINT p = AlignedTextOrigin(100, 200, 90, 1, 1, 80, 20);
    // 100 - 20 / 2 = 90 across and 200 + 80 / 2 = 240 down.
    EXPECT_EQ(p.x, 90);
    EXPECT_EQ(p.y, 240);
}

TEST(ChartPixels, Saturates)
{
    // Conversion truncates towards zero instead of rounding down, hence -12 and not -13.
    EXPECT_EQ(ToPixel(12.9), 12);
    EXPECT_EQ(ToPixel(-12.9), -12);
    // Casting a double that int cannot hold is undefined in C++, so huge and infinite values stop
    // at ten million either way and NaN becomes 0.
    EXPECT_EQ(ToPixel(1e300), 10000000);
    EXPECT_EQ(ToPixel(-INFINITY), -10000000);
    EXPECT_EQ(ToPixel(NAN), 0);
}

} // namespace
