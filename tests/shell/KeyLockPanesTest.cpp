// The key-lock panes of the status bar. On the X11 platform (the test entry
// "KeyLockPanesUnderXvfb" runs this under Xvfb) a Caps Lock locked through the keyboard
// extension shows "CAP" at the next idle update and unlocking empties the pane again; on
// the offscreen platform the panes stay empty.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include "MainFrameRig.h"
#include "foundation/LanguageDll.h"
#include "shell/CommandIds.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/XKBlib.h>

namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QString PaneText(CMainFrame* frame, UINT id)
{
    auto* pane = frame->statusBar()->findChild<QLabel*>(QString::number(id));
    return pane ? pane->text() : QStringLiteral("(no pane)");
}

void LockCaps(Display* display, bool on)
{
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XSync(display, False);
}

TEST(KeyLockPanesTest, CapsLockShowsItsPaneOnX11AndNothingElsewhere)
{
    RigOptions options;
    options.withLogger = false;
    options.linkOption = 2; // manual: no search for a logger
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    CMainFrame* frame = rig.Frame();
    Display* display = X11Display();
    if (!display) {
        ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        MainFrameRig::Pump(600);
        for (UINT id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
            EXPECT_EQ(PaneText(frame, id), QString()) << id;
        return;
    }
    LockCaps(display, false);
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return PaneText(frame, ID_INDICATOR_CAPS).isEmpty(); }, 3000));
    LockCaps(display, true);
    const QString cap = LoadLangString(ID_INDICATOR_CAPS).toQString();
    EXPECT_EQ(cap, QStringLiteral("CAP"));
    EXPECT_TRUE(MainFrameRig::WaitUntil([&] { return PaneText(frame, ID_INDICATOR_CAPS) == cap; }, 3000))
        << PaneText(frame, ID_INDICATOR_CAPS).toStdString();
    EXPECT_EQ(PaneText(frame, ID_INDICATOR_SCRL), QString());
    LockCaps(display, false);
    EXPECT_TRUE(MainFrameRig::WaitUntil([&] { return PaneText(frame, ID_INDICATOR_CAPS).isEmpty(); }, 3000));
}

} // namespace
