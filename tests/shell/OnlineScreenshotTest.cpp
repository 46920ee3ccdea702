// Screenshots of the online window with the live chart running and of the language dialog.
// Runs only when QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with
// QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QPixmap>
#include <QScreen>

#include "MainFrameRig.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "shell/CLangSel.h"
#include "shell/CInstantView.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"

namespace {

// Drives the real windows and saves them as PNG files in the folder that this function reads from
// the environment. With the variable unset or empty the result is empty and each test skips itself
// before building a rig. The files carry fixed names, so a new run replaces the old pictures.
QString ShotFolder()
{
    return qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
}

TEST(OnlineScreenshotTest, OnlineWindowWithTheLiveChart)
{
    if (ShotFolder().isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    MainFrameRig rig;
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    rig.Frame()->resize(1280, 800);
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return (rig.Frame()->LinkState & LS_LINKED) != 0; }, 20000));
    MainFrameRig::Pump(500);
    CSingletonPtr<CAppConfigManager>()->InstantSmpFrq = 1;
    rig.Frame()->RunCommand(ID_INSTANT_START);
    // At one sample a second, a minute gives the chart about sixty points to draw.
    MainFrameRig::Pump(60000);
    CInstantView* view = rig.Frame()->InstantView();
    ASSERT_NE(view, nullptr);
    const QRect plot(view->Chart()->GetLayout().nPlotLeft, view->Chart()->GetLayout().nPlotTop,
                     view->Chart()->GetLayout().nPlotWidth, view->Chart()->GetLayout().nPlotHeight);
    // Puts the mouse inside the plot, at nine tenths of its width and a third of its height, so
    // the picture shows the chart as it looks under the pointer.
    view->Chart()->OnMouseMove(0, POINT{plot.left() + plot.width() * 9 / 10, plot.top() + plot.height() / 3});
    MainFrameRig::Pump(300);
    QDir().mkpath(ShotFolder());
    ASSERT_TRUE(rig.Frame()->grab().save(QDir(ShotFolder()).filePath(QStringLiteral("online-window-zh_CN.png"))));
}

TEST(OnlineScreenshotTest, LanguageDialog)
{
    if (ShotFolder().isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    RigOptions options;
    // The dialog needs no device, so no logger is simulated.
    options.withLogger = false;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    rig.Frame()->hide(); // nothing behind the dialog and its list
    CLangSel dialog(rig.Frame());
    dialog.move(40, 80);
    dialog.show();
    MainFrameRig::Pump(300);
    dialog.Combo()->showPopup(); // the languages whose library is there
    MainFrameRig::Pump(300);
    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    // The open list is a window of its own, so the picture covers the rectangle around both, with
    // 6 more pixels at the top.
    const QRect area =
        dialog.frameGeometry().united(dialog.Combo()->view()->window()->frameGeometry()).adjusted(0, -6, 0, 0);
    // Grabs from the screen, because grabbing the dialog widget would leave out the separate list
    // window.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QDir().mkpath(ShotFolder());
    ASSERT_TRUE(shot.save(QDir(ShotFolder()).filePath(QStringLiteral("language-dialog-zh_CN.png"))));
}

} // namespace
