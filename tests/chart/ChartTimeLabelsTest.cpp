// The time-axis labels of a real rendering: on screen no two of them overlap at the common
// pane sizes; where they would, every other one is drawn, as on paper.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>
#include <vector>

#include "ChartFixture.h"

namespace {

struct Ink {
    int left;
    int right;
};

bool Bluish(const QColor& c)
{
    return c.blue() - c.red() > 40 && c.blue() - c.green() > 40;
}

// Runs of columns holding label ink below the ticks, runs closer than `join` merged: one run
// per label as long as the labels keep apart.
std::vector<Ink> TimeLabelRuns(const QImage& img, const ChartLayout& l, int join)
{
    const int top = l.nPlotBottom + l.nBottomMargin / 5;
    const int bottom = l.rcClient.bottom - 3;
    std::vector<Ink> runs;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y)
            ink = Bluish(img.pixelColor(x, y));
        if (!ink)
            continue;
        if (!runs.empty() && x - runs.back().right <= join)
            runs.back().right = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

struct PaneSize {
    int width;
    int height;
    size_t labels;
};

class ChartTimeLabels : public ChartTestBase, public ::testing::WithParamInterface<PaneSize> {};

TEST_P(ChartTimeLabels, NoTwoLabelsOverlap)
{
    const PaneSize size = GetParam();
    std::vector<float> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(static_cast<float>(20 + i % 7));
    ChartRecords r({values}, 60);
    CXCurve* chart = MakeChart(r, size.width, size.height);
    const QImage img = Render(chart);
    const ChartLayout& l = chart->GetLayout();
    const int fontHeight = static_cast<int>(l.nMinSide * 0.04);
    const std::vector<Ink> runs = TimeLabelRuns(img, l, fontHeight / 4);
    ASSERT_EQ(runs.size(), size.labels);
    // A run wider than one label holds more than one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(fontHeight);
    font.setWeight(QFont::Medium);
    const QFontMetrics fm(font);
    const int labelWidth = std::max(fm.horizontalAdvance(QStringLiteral("24-05-01")),
                                    fm.horizontalAdvance(QStringLiteral("10:00:00")));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_LE(runs[i].right - runs[i].left, labelWidth) << "label " << i;
        if (i > 0) {
            EXPECT_GE(runs[i].left - runs[i - 1].right, 4) << "labels " << i - 1 << " and " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PaneSizes, ChartTimeLabels,
                         ::testing::Values(PaneSize{600, 400, 6}, PaneSize{700, 480, 6}, PaneSize{800, 600, 6},
                                           PaneSize{1000, 700, 6}, PaneSize{1400, 400, 11}),
                         [](const ::testing::TestParamInfo<PaneSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
