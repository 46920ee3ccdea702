// The time-axis labels of a real rendering: on screen no two of them overlap at the common
// pane sizes, small ones included, and every drawn label lies inside the pane; where they
// would come too close, every k-th one is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AxisLabelChecks.h"
#include "ChartFixture.h"

namespace {

struct PaneSize {
    int width;
    int height;
    size_t labels; // 0: as many as fit, at least two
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
    size_t count = 0;
    const std::vector<std::string> faults = axischecks::TimeLabelFaults(img, chart->GetLayout(), &count);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
    if (size.labels)
        EXPECT_EQ(count, size.labels);
    else
        EXPECT_GE(count, 2u);
}

INSTANTIATE_TEST_SUITE_P(PaneSizes, ChartTimeLabels,
                         ::testing::Values(PaneSize{600, 400, 6}, PaneSize{700, 480, 6}, PaneSize{800, 600, 6},
                                           PaneSize{1000, 700, 6}, PaneSize{1400, 400, 11},
                                           PaneSize{300, 200, 0}, PaneSize{480, 270, 0}, PaneSize{240, 120, 0}),
                         [](const ::testing::TestParamInfo<PaneSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
