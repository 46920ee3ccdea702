// What a cursor move repaints: the cross-hair and the legend's cursor values, nothing more,
// and the picture it leaves is the one a full repaint at the same cursor gives.
#include <gtest/gtest.h>

#include "ChartFixture.h"

namespace {

// Plot of a 700 x 480 chart: (50, 40) to (625, 400).
constexpr int kLeft = 50, kTop = 40, kRight = 625, kBottom = 400;

class ChartCursor : public ChartTestBase {
protected:
    CXCurve* TwoSeries(ChartRecords& r)
    {
        CXCurve* chart = MakeChart(r);
        Render(chart);
        return chart;
    }
    static QRegion CrossHair(POINT p)
    {
        return QRegion(QRect(kLeft, p.y, kRight - kLeft + 1, 1)).united(QRect(p.x, kTop, 1, kBottom - kTop + 1));
    }
    static int Area(const QRegion& r)
    {
        int a = 0;
        for (const QRect& rect : r)
            a += rect.width() * rect.height();
        return a;
    }
};

TEST_F(ChartCursor, AMoveDrawsOnlyTheCrossHairAndTheValueCells)
{
    std::vector<float> a, b;
    for (int i = 0; i < 600; ++i) {
        a.push_back(static_cast<float>(20 + (i % 37)));
        b.push_back(static_cast<float>(60 - (i % 23)));
    }
    ChartRecords r({a, b}, 60);
    CXCurve* chart = TwoSeries(r);
    const int traced = chart->CurveTraceCount();
    QImage img;
    POINT last{0, 0};
    for (int step = 0; step < 12; ++step) {
        const POINT p{kLeft + 20 + step * 41, kTop + 30 + step * 23};
        const int index = chart->GetCursorIndex();
        const int texts = chart->TextDrawCount();
        chart->OnMouseMove(0, p);
        ASSERT_NE(chart->GetCursorIndex(), index);
        chart->RenderTo(&img, true);
        // One text per series: its value under the cursor.
        EXPECT_EQ(chart->TextDrawCount() - texts, 2);
        // The window repaints the two cross-hairs and cells in the legend strip.
        QRegion rest = chart->LastCursorUpdate().subtracted(CrossHair(p));
        if (step > 0)
            rest = rest.subtracted(CrossHair(last));
        EXPECT_GT(rest.boundingRect().left(), kRight);
        EXPECT_LT(Area(rest), 2 * 30 * (700 - kRight));
        last = p;
    }
    // A move within the same record redraws no text at all.
    const int texts = chart->TextDrawCount();
    chart->OnMouseMove(0, POINT{last.x, last.y + 3});
    chart->RenderTo(&img, true);
    EXPECT_EQ(chart->TextDrawCount(), texts);
    EXPECT_TRUE(chart->LastCursorUpdate().subtracted(CrossHair(last)).subtracted(CrossHair({last.x, last.y + 3})).isEmpty());
    EXPECT_EQ(chart->CurveTraceCount(), traced);

    // The back buffer after the moves is the picture of a full repaint at the last cursor.
    QImage moved;
    chart->RenderTo(&moved, false);
    EXPECT_TRUE(moved == Render(chart, true));
}

TEST_F(ChartCursor, ValuesOfHiddenSeriesAndBeyondTheRecords)
{
    std::vector<float> a(300, 25.0f), b(120, 150.0f); // the second: invalid values, fewer records
    ChartRecords r({a, a}, 60);
    _XCurvePrefer_ p = PlainPrefer();
    SetPrefer(1, p);
    CXCurve* chart = MakeChart(r);
    chart->SetSerie(r.times.data(), b.data(), 120, 2, 2, CString(u"CH2"), 100.0f, -40.0f, 1);
    Render(chart);
    for (int x : {kLeft + 10, kRight - 10, kLeft + 60}) {
        chart->OnMouseMove(0, POINT{x, 200});
        QImage moved;
        chart->RenderTo(&moved, false);
        EXPECT_TRUE(moved == Render(chart, true)) << x;
    }
}

} // namespace
