// Screenshots of the document window, chart tab and records tab, in both languages: a
// download of a simulated logger recording three channels. Runs only when
// QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiSubWindow>
#include <QPixmap>

#include "MainFrameRig.h"
#include "chart/XCurvePrefer.h"
#include "document/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

void ShootDocument(int languageId, const QString& suffix)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    RigOptions options;
    options.linkOption = 1;
    options.languageId = languageId;
    options.channels = 3;
    options.records = 300;
    options.displayOption = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    rig.Frame()->resize(1920, 1200);
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return rig.Frame()->ActiveDocumentFrame() != nullptr; }, 60000));
    MainFrameRig::Pump(800);
    auto* child = qobject_cast<CChildFrame*>(rig.Frame()->ActiveDocumentFrame());
    ASSERT_NE(child, nullptr);
    QDir().mkpath(folder);
    ASSERT_TRUE(rig.Frame()->grab().save(QDir(folder).filePath(QStringLiteral("document-chart-%1.png").arg(suffix))));
    child->SelectTab(1);
    MainFrameRig::Pump(300);
    ASSERT_TRUE(rig.Frame()->grab().save(QDir(folder).filePath(QStringLiteral("document-records-%1.png").arg(suffix))));
}

TEST(DocumentScreenshotTest, Chinese)
{
    ShootDocument(0, QStringLiteral("zh_CN"));
}

TEST(DocumentScreenshotTest, English)
{
    ShootDocument(1033, QStringLiteral("en_US"));
}

} // namespace
