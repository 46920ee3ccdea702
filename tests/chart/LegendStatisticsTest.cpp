// The legend's statistics rows of the history chart: the labels of strings 657 to 659 with
// the maximum, average and minimum of the visible window in the series' decimals, and " * "
// where the window holds no valid value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartFixture.h"
#include "foundation/LanguageDll.h"

namespace {

class LegendStatistics : public ChartTestBase {
protected:
    // One series over the records with the given decimals code and valid range.
    CXCurve* Chart(ChartRecords& r, BYTE decimals, float high, float low)
    {
        CXCurve* c = MakeChart(r, 700, 480, 1);
        c->SetSerie(r.times.data(), r.values[0].data(), static_cast<UINT>(r.times.size()), 1, 1,
                    CString(u"CH1"), high, low, decimals);
        return c;
    }
    // The rows in UTF-8, as drawn by a full repaint.
    static std::vector<std::string> Rows(CXCurve* c, int serie)
    {
        Render(c);
        std::vector<std::string> rows;
        for (const CString& text : c->LegendStatisticRows(serie))
            rows.push_back(text.toQString().toStdString());
        return rows;
    }
    static std::vector<std::string> Expected(const char* max, const char* avg, const char* min)
    {
        std::vector<std::string> rows;
        const UINT ids[3] = {657, 658, 659};
        const char* numbers[3] = {max, avg, min};
        for (int k = 0; k < 3; ++k)
            rows.push_back(" " + LoadLangString(ids[k]).toQString().toStdString() + ": " + numbers[k]);
        return rows;
    }
};

TEST_F(LegendStatistics, RowsShowTheWindowsMaximumAverageAndMinimum)
{
    struct Case {
        const char* name;
        std::vector<float> values;
        BYTE decimals;
        float high, low;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"whole numbers with decimals code 0", {10.0f, 20.0f, 30.0f}, 0, 100.0f, 0.0f, Expected("30", "20", "10")},
        {"one decimal", {10.0f, 20.0f, 30.0f}, 1, 100.0f, 0.0f, Expected("30.0", "20.0", "10.0")},
        {"a value out of range counts in none", {10.0f, 150.0f, 30.0f}, 0, 100.0f, -40.0f,
         Expected("30", "20", "10")},
        {"no valid value", {150.0f, 150.0f}, 0, 100.0f, -40.0f, Expected(" * ", " * ", " * ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartRecords r({c.values}, 60);
        CXCurve* chart = Chart(r, c.decimals, c.high, c.low);
        EXPECT_EQ(Rows(chart, 0), c.rows);
    }
    EXPECT_EQ(Expected("30", "20", "10").front(), " 最大: 30") << "the built-in table's label";
}

TEST_F(LegendStatistics, AZoomToAWindowWithoutRecordsShowsAStarInEachRow)
{
    ChartRecords r({{10.0f, 20.0f, 30.0f}}, 60);
    CXCurve* chart = Chart(r, 0, 100.0f, 0.0f);
    ASSERT_EQ(Rows(chart, 0), Expected("30", "20", "10"));
    // A zoom band between the first and the second record.
    chart->SetMouseMode(CURVE_MOUSE_ZOOM);
    const ChartLayout& l = chart->GetLayout();
    const int from = static_cast<int>(chart->TimeToX(r.At(15).m_dt));
    const int to = static_cast<int>(chart->TimeToX(r.At(45).m_dt));
    chart->OnLButtonDown(MK_LBUTTON, POINT{from, l.nPlotTop + 20});
    chart->OnMouseMove(MK_LBUTTON, POINT{to, l.nPlotBottom - 20});
    chart->OnLButtonUp(0, POINT{to, l.nPlotBottom - 20});
    ASSERT_GT(chart->GetVisibleBegin().m_dt, r.times[0].m_dt);
    ASSERT_LT(chart->GetVisibleEnd().m_dt, r.times[1].m_dt);
    EXPECT_EQ(Rows(chart, 0), Expected(" * ", " * ", " * "));
    // Back to the whole range: the numbers again.
    chart->OnRButtonUp(0, POINT{from, l.nPlotTop + 20});
    EXPECT_EQ(Rows(chart, 0), Expected("30", "20", "10"));
}

TEST_F(LegendStatistics, WithoutTheStatisticsPreferenceThereAreNoRows)
{
    _XCurvePrefer_ p = PlainPrefer();
    p.Statistics = FALSE;
    SetPrefer(0, p);
    ChartRecords r({{10.0f, 20.0f, 30.0f}}, 60);
    CXCurve* chart = Chart(r, 0, 100.0f, 0.0f);
    EXPECT_TRUE(Rows(chart, 0).empty());
}

} // namespace
