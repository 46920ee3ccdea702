// The document windows of the real main window: the multi-view template reached through
// the application's frame shower.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "MainFrameRig.h"
#include "document/MvDocTemplate.h"
#include "platform/MDIChildWnd.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

class ProbeView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE ProbeView() = default;
};

class ProbeFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE ProbeFrame() = default;
};

TEST(MultiViewKindTest, TheApplicationShowsARegisteredKindInTheMainWindow)
{
    RigOptions options;
    options.withLogger = false;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    auto* kind = new CFrameTemplate;
    kind->pFrameClass = RUNTIME_CLASS(ProbeFrame);
    kind->pViewClass = RUNTIME_CLASS(ProbeView);
    kind->nIDResource = 129;
    rig.Frame()->MultiViewTemplate()->AddFrameTemplate(kind, FALSE);
    CCorvaneApp* app = CCorvaneApp::GetApp();
    ASSERT_NE(app, nullptr);
    CFrameWnd* frame = app->ShowFrame(u"ProbeView", u"ProbeFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(rig.Frame()->MdiClient()->subWindowList().size(), 1);
    EXPECT_EQ(rig.Frame()->MdiClient()->activeSubWindow()->widget(), frame);
    EXPECT_EQ(app->ShowFrame(u"ProbeView", u"ProbeFrame"), frame);
    EXPECT_EQ(app->ShowFrame(u"ProbeView", u"probeframe"), nullptr);
    EXPECT_EQ(rig.Frame()->MdiClient()->subWindowList().size(), 1);
}

#include "DocumentWindowTest.moc"
