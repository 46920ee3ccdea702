// A picture of one chart pane at 700 x 480 with two channels. Runs only when
// QVARE_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

#include "ChartFixture.h"

namespace {

// Renders one pane with two smooth curves and saves it as a PNG in the folder named by the
// environment; without that variable the test skips itself.
class ChartScreenshot : public ChartTestBase {};

TEST_F(ChartScreenshot, PaneOf700By480)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    std::vector<float> temperature, humidity;
    for (int i = 0; i < 300; ++i) {
        // Swings between 1.5 and 6.5, while humidity stays within 45 to 65, so the two curves have
        // clearly different ranges.
        temperature.push_back(static_cast<float>(4.0 + 2.5 * std::sin(i / 30.0)));
        humidity.push_back(static_cast<float>(55.0 + 10.0 * std::cos(i / 45.0)));
    }
    ChartRecords r({temperature, humidity}, 60);
    _XCurvePrefer_ second = PlainPrefer();
    second.LineColor = RGB(0, 0, 255);
    second.MarkerStyle = 0;
    SetPrefer(1, second);
    CXCurve* chart = MakeChart(r, 700, 480);
    // QImage::save does not create missing folders.
    QDir().mkpath(folder);
    ASSERT_TRUE(Render(chart).save(QDir(folder).filePath(QStringLiteral("chart-pane-700x480.png"))));
}

} // namespace
