// Screenshots of the main window with the panel filled, in both languages. Runs only when
// QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "MainFrameRig.h"
#include "device/MeterDlg.h"
#include "device/MeterExplorer.h"
#include "device/PropertyGrid.h"
#include "foundation/MessageText.h"
#include "platform/MessageBox.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// Saves pictures of the real main window and of a real message box as PNG files, and skips when no
// target folder is named. For the window, a rig with a simulated logger is started in the given
// language, and the picture waits until a document window is open, the link is up and the property
// grid has more than two sections. The message box test runs without a logger and works from a
// timer, because the box blocks its caller.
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

// A real message box of the Chinese interface over the main window, Qt's buttons included.
TEST(ScreenshotTest, MessageBoxChinese)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    RigOptions options;
    options.withLogger = false;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    MainFrameRig::Pump(300);
    // An empty hook takes the recorder's place so that a real box appears. Both setters return the
    // previous value, which is put back after the box closes.
    const MessageBoxHook recorder = SetMessageBoxHook({});
    const MessageTextResolver resolver = SetMessageTextResolver(ResolveMessageText);
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stop the timer before pumping: Pump runs events, and another tick would enter this
        // handler again for the same box.
        poll.stop();
        MainFrameRig::Pump(300);
        QDir().mkpath(folder);
        saved = box->grab().save(QDir(folder).filePath(QStringLiteral("message-box-zh_CN.png")));
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(50);
    // This call returns only when the box is closed, so the timer must already be running. Its
    // handler takes the picture and clicks Cancel.
    AfxMessageBox(359, MB_OKCANCEL | MB_ICONQUESTION);
    SetMessageTextResolver(resolver);
    SetMessageBoxHook(recorder);
    EXPECT_TRUE(saved);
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
