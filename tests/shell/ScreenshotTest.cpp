// Screenshots of the main window with the panel filled, in both languages. Runs only when
// QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "MainFrameRig.h"
#include "device/MeterDlg.h"
#include "device/MeterExplorer.h"
#include "device/PropertyGrid.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

void Shoot(int languageId, const QString& file)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    RigOptions options;
    options.linkOption = 1;
    options.languageId = languageId;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    rig.Frame()->resize(1280, 800);
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [&] {
            return !rig.Frame()->MdiClient()->subWindowList().isEmpty() && (rig.Frame()->LinkState & LS_LINKED) &&
                   rig.Frame()->DeviceBar()->Panel()->Grid()->GetSectionCount() > 2;
        },
        60000));
    MainFrameRig::Pump(500);
    QDir().mkpath(folder);
    ASSERT_TRUE(rig.Frame()->grab().save(QDir(folder).filePath(file)));
}

TEST(ScreenshotTest, MainWindowChinese)
{
    Shoot(0, QStringLiteral("main-window-zh_CN.png"));
}

TEST(ScreenshotTest, MainWindowEnglish)
{
    Shoot(1033, QStringLiteral("main-window-en_US.png"));
}

} // namespace
