// The value-axis labels of a real rendering in small panes: every drawn label is the whole
// number, inside the pane left of the axis, clear of its neighbours, and nothing else of
// them is drawn there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AxisLabelChecks.h"
#include "ChartFixture.h"

namespace {

struct PaneSize {
    int width;
    int height;
};

class ChartValueLabels : public ChartTestBase, public ::testing::WithParamInterface<PaneSize> {
protected:
    void SetUp() override
    {
        ChartTestBase::SetUp();
        // The axis over the channel's measuring range: labels from "100.0" down to "-40.0".
        _XCurvePrefer_ p = PlainPrefer();
        p.CoordinateCriterion = 1;
        SetPrefer(0, p);
    }
};

TEST_P(ChartValueLabels, EveryDrawnLabelIsWholeAndInsideThePane)
{
    const PaneSize size = GetParam();
    std::vector<float> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(static_cast<float>(20 + i % 7));
    ChartRecords r({values}, 60);
    CXCurve* chart = MakeChart(r, size.width, size.height);
    const QImage img = Render(chart);
    for (const std::string& f : axischecks::ValueLabelFaults(chart, img))
        ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(PaneSizes, ChartValueLabels,
                         ::testing::Values(PaneSize{300, 200}, PaneSize{480, 270}, PaneSize{235, 117},
                                           PaneSize{700, 480}),
                         [](const ::testing::TestParamInfo<PaneSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
