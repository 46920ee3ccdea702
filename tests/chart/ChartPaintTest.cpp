// What the history chart paints: probes of a real rendering at 700 x 480, the fast path
// against the record-by-record one, the exception fill and the repaint flags.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <random>

#include "ChartFixture.h"

namespace {

// Plot of a 700 x 480 chart: (50, 40) to (625, 400).
constexpr int kLeft = 50, kTop = 40, kRight = 625, kBottom = 400;

class ChartPaint : public ChartTestBase {};

TEST_F(ChartPaint, TitleGridAndCaption)
{
    ChartRecords r({{20, 30, 25, 22}}, 60);
    CXCurve* chart = MakeChart(r);
    QImage img = Render(chart);
    // The title is red (COLORREF 0x0000FF), its shadow black.
    EXPECT_GT(Count(img, QRect(kLeft, 2, kRight - kLeft, kTop - 4), kRed), 10);
    // The dotted grid: the first vertical line at 50 + 575 / 10.
    const QRect gridLine(kLeft + 57, kTop + 2, 1, kBottom - kTop - 4);
    EXPECT_GT(Count(img, gridLine, kGrid), 20);
    EXPECT_GT(Count(img, gridLine, kWhite), 20);
    // One series: the value-axis caption in the left strip, red.
    const QRect strip(2, kTop + 20, 20, kBottom - kTop - 40);
    EXPECT_GT(Count(img, strip, kRed), 5);

    ChartRecords two({{20, 30, 25}, {10, 15, 12}}, 60);
    img = Render(MakeChart(two));
    EXPECT_EQ(Count(img, strip, kRed), 0);
}

TEST_F(ChartPaint, TheWidgetPaintsItsBackBuffer)
{
    ChartRecords r({{20, 30, 25, 22}}, 60);
    CXCurve* chart = MakeChart(r);
    Parent()->show();
    const QImage shot = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.width(), 700);
    EXPECT_GT(Count(shot, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kRed), 100);
    QImage rendered;
    chart->RenderTo(&rendered, false);
    // The same picture, apart from the child check boxes that grab() draws too.
    const QRect plot(0, 0, kRight + 1, 480);
    EXPECT_TRUE(rendered.convertToFormat(QImage::Format_RGB32).copy(plot) == shot.copy(plot));
}

TEST_F(ChartPaint, LinesGapsAndClipping)
{
    // 4 records 20 minutes apart; the third is invalid (150 against a valid range to 100).
    ChartRecords r({{50, 60, 150, 55, 52}}, 1200);
    CXCurve* chart = MakeChart(r);
    const float top = chart->GetVisibleTop(), bottom = chart->GetVisibleBottom();
    QImage img = Render(chart);
    const auto xAt = [&](double s) { return kLeft + static_cast<int>(s / 4800.0 * 575); };
    const auto yAt = [&](double v) { return static_cast<int>((v - bottom) / (top - bottom) * (kTop - kBottom) + kBottom); };
    // The first piece is drawn: a red pixel in the column at its middle.
    const int xm = xAt(600);
    EXPECT_GT(Count(img, QRect(xm, yAt(60) - 2, 1, yAt(50) - yAt(60) + 4), kRed), 0);
    // The two pieces of the invalid record are not.
    EXPECT_EQ(Count(img, QRect(xAt(1800), kTop + 1, 1, kBottom - kTop - 2), kRed), 0);
    EXPECT_EQ(Count(img, QRect(xAt(3000), kTop + 1, 1, kBottom - kTop - 2), kRed), 0);
    EXPECT_GT(Count(img, QRect(xAt(4200), kTop + 1, 1, kBottom - kTop - 2), kRed), 0);
}

TEST_F(ChartPaint, ValuesAboveTheAxisStopAtTheTopEdge)
{
    _XCurvePrefer_ p = PlainPrefer();
    p.CoordinateAuto = 0; // manual axis 0 .. 100
    p.CurveStyle = CURVE_STYLE_LINE | CURVE_STYLE_MARKER;
    SetPrefer(0, p);
    ChartRecords r({{50, 150, 50}}, 1800);
    r.values[0][1] = 99.0f;
    CXCurve* chart = MakeChart(r);
    chart->SetSerie(r.times.data(), r.values[0].data(), 3, 1, 1, CString(u"CH1"), 200.0f, -40.0f, 1);
    r.values[0][1] = 150.0f; // valid for the series, above the visible maximum
    chart->SetSerie(r.times.data(), r.values[0].data(), 3, 1, 1, CString(u"CH1"), 200.0f, -40.0f, 1);
    ASSERT_FLOAT_EQ(chart->GetVisibleTop(), 100.0f);
    const QImage img = Render(chart);
    EXPECT_GT(Count(img, QRect(kLeft + 1, kTop, kRight - kLeft - 2, 1), kRed), 0);
    // Nothing of the curve above the plot.
    EXPECT_EQ(Count(img, QRect(kLeft + 250, kTop - 8, 80, 7), kRed), 0);
    // No marker at the clipped point: no green on the top edge row near the middle.
    EXPECT_EQ(Count(img, QRect(kLeft + 250, kTop - 3, 80, 8), kGreen), 0);
}

TEST_F(ChartPaint, MarkersOnlyAndLineOnly)
{
    ChartRecords r({{20, 80, 20}}, 1800);
    _XCurvePrefer_ p = PlainPrefer();
    p.CurveStyle = CURVE_STYLE_MARKER;
    SetPrefer(0, p);
    CXCurve* chart = MakeChart(r);
    QImage img = Render(chart);
    EXPECT_EQ(Count(img, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kRed), 0);
    EXPECT_GT(Count(img, QRect(kLeft + 280, kTop, 15, kBottom - kTop), kGreen), 4);
    p.CurveStyle = CURVE_STYLE_LINE;
    SetPrefer(0, p);
    img = Render(chart);
    EXPECT_EQ(Count(img, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kGreen), 0);
    EXPECT_GT(Count(img, QRect(kLeft + 140, kTop, 1, kBottom - kTop), kRed), 0);
}

TEST_F(ChartPaint, LineStylesOutsideTheKnownOnes)
{
    ChartRecords r({{20, 80, 20}}, 1800);
    CXCurve* chart = MakeChart(r);
    const QRect plot(kLeft + 1, kTop + 1, kRight - kLeft - 2, kBottom - kTop - 2);
    struct Case {
        int style, size;
        bool drawn;
    } cases[] = {{5, 1, false}, {9, 1, true}, {-2, 3, true}, {1, 1, true}, {0, -4, true}, {0, 500, true}};
    for (const Case& c : cases) {
        _XCurvePrefer_ p = PlainPrefer();
        p.LineStyle = c.style;
        p.LineSize = c.size;
        SetPrefer(0, p);
        const int red = Count(Render(chart), plot, kRed);
        EXPECT_EQ(red > 0, c.drawn) << c.style << " " << c.size;
    }
}

TEST_F(ChartPaint, TwoSegmentsLeaveAGap)
{
    ChartRecords r({{50, 55, 60, 50, 55, 60}}, 600);
    r.segments.nSegments = 2;
    r.segments.aSeg[0].nSegCount = 3;
    r.segments.aSeg[0].cDTEnd = r.times[2];
    r.segments.aSeg[1] = r.segments.aSeg[0];
    r.segments.aSeg[1].cDTBegin = r.times[3];
    r.segments.aSeg[1].cDTEnd = r.times[5];
    r.segments.aSeg[1].nSegFirst = r.segments.aSeg[1].nSegIndex = r.segments.aSeg[1].nSegBase = 4;
    CXCurve* chart = MakeChart(r);
    const QImage img = Render(chart);
    const int xGap = kLeft + static_cast<int>(1500.0 / 3000.0 * 575);
    EXPECT_EQ(Count(img, QRect(xGap, kTop + 1, 1, kBottom - kTop - 2), kRed), 0);
    EXPECT_GT(Count(img, QRect(xGap - 100, kTop + 1, 1, kBottom - kTop - 2), kRed), 0);
}

TEST_F(ChartPaint, DamagedSegmentTablesDrawWithoutReadingPastTheRecords)
{
    ChartRecords r({{50, 55, 60, 50}}, 600);
    r.segments.nSegments = 9;
    r.segments.aSeg[0].nSegCount = 4000000000u;
    r.segments.aSeg[1] = r.segments.aSeg[0];
    r.segments.aSeg[1].nSegIndex = 3;
    r.segments.aSeg[1].nSegBase = 400;
    r.segments.aSeg[2] = r.segments.aSeg[0];
    r.segments.aSeg[2].nSegCount = 0;
    CXCurve* chart = MakeChart(r);
    const QImage img = Render(chart);
    EXPECT_GT(Count(img, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kRed), 0);
}

// Random sparse fixtures: the fast path must paint exactly what tracing every record paints.
TEST_F(ChartPaint, FastPathPaintsTheRecordByRecordPicture)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> value(-60.0f, 130.0f);
    for (int round = 0; round < 6; ++round) {
        _XCurvePrefer_ p = PlainPrefer();
        p.CurveStyle = round % 2 ? CURVE_STYLE_LINE : CURVE_STYLE_LINE | CURVE_STYLE_MARKER;
        p.CoordinateAuto = round % 3 == 2 ? 0 : 1;
        p.YAxisUp = 60.0f;
        p.YAxisLow = 10.0f;
        p.MarkerStyle = round;
        SetPrefer(0, p);
        std::vector<float> v(80);
        for (float& x : v)
            x = value(rng);
        ChartRecords r({v}, 37);
        CXCurve* chart = MakeChart(r);
        if (round >= 3)
            chart->SetVisibleRange(r.At(600.4), r.At(1900.7));
        chart->SetLiteralTracing(true);
        const QImage literal = Render(chart);
        chart->SetLiteralTracing(false);
        const QImage fast = Render(chart);
        EXPECT_TRUE(literal == fast) << "round " << round;

        EXPECT_GT(Count(fast, QRect(kLeft, kTop, kRight - kLeft + 1, kBottom - kTop + 1), kRed), 100);
    }
}

TEST_F(ChartPaint, DenseRunsStayCloseToTheRecordByRecordPicture)
{
    std::vector<float> v(20000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 40.0f + 20.0f * static_cast<float>(std::sin(i * 0.001)) + static_cast<float>(i % 7);
    ChartRecords r({v}, 1);
    CXCurve* chart = MakeChart(r);
    chart->SetLiteralTracing(true);
    const QImage literal = Render(chart);
    chart->SetLiteralTracing(false);
    const QImage fast = Render(chart);
    int differ = 0;
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = kLeft; x <= kRight; ++x)
            differ += literal.pixel(x, y) != fast.pixel(x, y);
    EXPECT_LT(differ, 60);
}

TEST_F(ChartPaint, ExceptionFill)
{
    _XCurvePrefer_ p = PlainPrefer();
    p.CurveStyle = CURVE_STYLE_LINE | CURVE_STYLE_EXCEPTION;
    p.CoordinateAuto = 0;
    p.YAxisUp = 50.0f;
    p.YAxisLow = 0.0f;
    p.ExceptionH = 30.0f;
    p.ExceptionL = -100.0f;
    SetPrefer(0, p);
    ChartRecords r({{20, 40, 20}}, 1800);
    CXCurve* chart = MakeChart(r);
    QImage img = Render(chart);
    // y(30) = 184, the peak at (337, 112); the crossings with 30 at x 193 and 481.
    EXPECT_TRUE(Is(img, 337, 160, kBlue));
    EXPECT_TRUE(Is(img, 337, 190, kWhite));
    EXPECT_TRUE(Is(img, 180, 180, kWhite));
    EXPECT_TRUE(Is(img, 495, 180, kWhite));

    // A deep zoom around the peak: far records map far outside the plot.
    ASSERT_TRUE(chart->SetVisibleRange(r.At(1799), r.At(1801)));
    img = Render(chart);
    EXPECT_TRUE(Is(img, 337, 150, kBlue));
    EXPECT_TRUE(Is(img, 337, 100, kWhite));
    EXPECT_TRUE(Is(img, 60, 150, kBlue));
    EXPECT_TRUE(Is(img, 615, 150, kBlue));
    EXPECT_EQ(Count(img, QRect(kLeft + 1, 0, kRight - kLeft, kTop), kBlue), 0);
    ASSERT_TRUE(chart->SetVisibleRange(r.At(0), r.At(3600)));

    p.ExceptionH = -10.0f; // below the visible minimum: everything under the curve
    SetPrefer(0, p);
    img = Render(chart);
    EXPECT_TRUE(Is(img, 337, 390, kBlue));
    EXPECT_TRUE(Is(img, 100, 390, kBlue));
    EXPECT_TRUE(Is(img, 337, 60, kWhite));

    p.ExceptionH = 1000.0f;
    p.ExceptionL = 30.0f; // the lower limit inside: the parts below 30
    SetPrefer(0, p);
    img = Render(chart);
    EXPECT_TRUE(Is(img, 80, 210, kBlue));
    EXPECT_TRUE(Is(img, 337, 210, kWhite));

    // Two series never show it.
    SetPrefer(1, p);
    ChartRecords two({{20, 40, 20}, {20, 40, 20}}, 1800);
    img = Render(MakeChart(two));
    EXPECT_EQ(Count(img, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kBlue), 0);
}

TEST_F(ChartPaint, HistoryRecordsOutOfOrderFallBackToTheFullScan)
{
    // History records with their own times, one going back, one invalid.
    ChartRecords r({{20, 40, 30, 50, 45, 35, 25, 30}}, 300);
    r.info.nSource = DOC_SOURCE_HISTORY;
    r.times[3] = r.At(150);
    r.times[5].SetStatus(COleDateTime::invalid);
    for (bool markers : {false, true}) {
        _XCurvePrefer_ p = PlainPrefer();
        p.CurveStyle = markers ? CURVE_STYLE_LINE | CURVE_STYLE_MARKER : CURVE_STYLE_LINE;
        SetPrefer(0, p);
        CXCurve* chart = MakeChart(r);
        ASSERT_TRUE(chart->SetVisibleRange(r.At(0), r.At(1800)));
        chart->SetLiteralTracing(true);
        const QImage literal = Render(chart);
        chart->SetLiteralTracing(false);
        const QImage fast = Render(chart);
        EXPECT_TRUE(literal == fast);
        EXPECT_GT(Count(fast, QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop), kRed), 50);
        chart->OnMouseMove(0, POINT{kLeft + 100, 200}); // the cursor search scans in order
    }
}

TEST_F(ChartPaint, AnEmptyPaneDrawsItsFrame)
{
    auto chart = std::make_unique<CXCurve>();
    chart->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 700, 480}, Parent(), 101);
    const QImage img = Render(chart.get());
    EXPECT_GT(Count(img, QRect(kLeft + 57, kTop + 2, 1, kBottom - kTop - 4), kGrid), 20);
    const POINT pt{300, 200};
    EXPECT_EQ(chart->FindCursorIndex(&pt), 0);
    chart->OnMouseMove(0, POINT{300, 200});
    EXPECT_FALSE(chart->SetVisibleRange(COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 1, 2, 0, 0, 0)));
}

TEST_F(ChartPaint, ClassifyLimits)
{
    EXPECT_EQ(ClassifyLimits(50, 0, 30, 10), 1 * 256 + 1);
    EXPECT_EQ(ClassifyLimits(50, 0, 50.00005f, -5), 0);
    EXPECT_EQ(ClassifyLimits(50, 0, 0.00005f, 60), 2 * 256 + 2);
    EXPECT_EQ(ClassifyLimits(50, 0, 80, 50), 0); // the lower limit exactly at the maximum
}

TEST_F(ChartPaint, MouseMovesNeverRetraceTheCurves)
{
    ChartRecords r({{20, 30, 25, 22}}, 60);
    CXCurve* chart = MakeChart(r);
    Render(chart);
    const int traced = chart->CurveTraceCount();
    chart->OnMouseMove(0, POINT{300, 200});
    QImage img;
    chart->RenderTo(&img, true);
    EXPECT_EQ(chart->CurveTraceCount(), traced);
    // The cross-hair is drawn over the copy, never into the buffer.
    EXPECT_TRUE(img.pixelColor(300, 100) == QColor(0, 0, 0));
    chart->RenderTo(&img, false);
    EXPECT_FALSE(img.pixelColor(300, 100) == QColor(0, 0, 0));
    chart->LegendBox(0)->click();
    chart->RenderTo(&img, false);
    EXPECT_EQ(chart->CurveTraceCount(), traced + 1);
    EXPECT_FALSE(GetPrefer(0).visible);
}

} // namespace
