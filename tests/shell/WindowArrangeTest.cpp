// Window > Tile, Cascade and Arrange Icons with four documents: the main window keeps its
// size, cascaded windows are tall enough to read, and Arrange Icons lines up the minimised
// windows along the bottom. The screenshots run only when QVARE_SCREENSHOT_DIR names a
// folder (under Xvfb: xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QFile>
#include <QMdiSubWindow>

#include "MainFrameRig.h"
#include "document/ChildFrame.h"
#include "document/DockDlgBar.h"
#include "platform/FrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

class WindowArrangeTest : public MainFrameRigTest {
protected:
    // A download opens the first document; three copies of it the others.
    void OpenFour(QSize size = QSize(1280, 800), int languageId = 0)
    {
        RigOptions options;
        options.languageId = languageId;
        options.linkOption = 1;
        options.records = 60;
        options.channels = 3;
        Start(options);
        Frame()->resize(size);
        ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return !Frame()->MdiClient()->subWindowList().isEmpty(); }, 60000));
        MainFrameRig::Pump(200);
        const QDir download(m_rig->DownloadDir());
        const QString first = download.filePath(download.entryList({QStringLiteral("*.qvd")}).value(0));
        for (int i = 1; i < 4; ++i) {
            const QString copy = download.filePath(QStringLiteral("copy%1.qvd").arg(i));
            ASSERT_TRUE(QFile::copy(first, copy));
            ASSERT_NE(Frame()->OpenRecordsFile(CString(copy)), nullptr);
        }
        MainFrameRig::Pump(200);
        ASSERT_EQ(Frame()->MdiClient()->subWindowList().size(), 4);
        m_size = Frame()->size();
        ASSERT_EQ(m_size, size);
    }
    QSize m_size;
};

QRect AreaRect(CMainFrame* frame)
{
    return frame->MdiClient()->viewport()->rect();
}

// Every button of the window's dialog bar lies inside the bar; the style the bar uses.
Qt::ToolButtonStyle CheckBarButtons(QMdiSubWindow* sub)
{
    auto* child = qobject_cast<CChildFrame*>(sub->widget());
    EXPECT_NE(child, nullptr);
    if (!child)
        return Qt::ToolButtonFollowStyle;
    CDockDlgBar* bar = child->GetDialogBar();
    for (UINT id : {1000u, 1001u, 1002u, 1003u, 1074u, 1075u, 1005u}) {
        const QToolButton* button = bar->Button(id);
        EXPECT_LE(button->geometry().right(), bar->width() - 1) << id;
        EXPECT_EQ(button->toolButtonStyle(), bar->Button(1000)->toolButtonStyle()) << id;
    }
    return bar->Button(1000)->toolButtonStyle();
}

TEST_F(WindowArrangeTest, TileCascadeAndArrangeKeepTheMainWindowsSize)
{
    OpenFour();
    const QRect area = AreaRect(Frame());
    for (UINT command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_CASCADE, ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ,
                         ID_WINDOW_CASCADE}) {
        SCOPED_TRACE(command);
        Frame()->RunCommand(command);
        MainFrameRig::Pump(200);
        EXPECT_EQ(Frame()->size(), m_size);
        EXPECT_EQ(AreaRect(Frame()), area);
        for (QMdiSubWindow* sub : Frame()->MdiClient()->subWindowList()) {
            EXPECT_TRUE(area.contains(sub->geometry())) << command;
            if (command == ID_WINDOW_CASCADE) {
                EXPECT_GE(sub->height(), area.height() / 2);
            }
            if (command == ID_WINDOW_TILE_HORZ) {
                EXPECT_EQ(CheckBarButtons(sub), Qt::ToolButtonIconOnly) << "narrow: icons only";
            }
        }
    }
    // Maximised, the bar has room for its texts again.
    QMdiSubWindow* sub = Frame()->MdiClient()->subWindowList().front();
    sub->showMaximized();
    MainFrameRig::Pump(100);
    EXPECT_EQ(CheckBarButtons(sub), Qt::ToolButtonTextBesideIcon);
}

// Restore after the first maximised show gives the normal size Cascade gives.
TEST_F(WindowArrangeTest, RestoreGivesTwoThirdsOfTheArea)
{
    OpenFour();
    QMdiSubWindow* sub = Frame()->MdiClient()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());
    sub->showNormal();
    MainFrameRig::Pump(50);
    const QSize area = AreaRect(Frame()).size();
    EXPECT_NEAR(sub->widget()->width(), area.width() * 2 / 3, 2);
    EXPECT_NEAR(sub->widget()->height(), area.height() * 2 / 3, 2);
}

// The online window, first shown maximised, cascades and restores to the same share.
TEST_F(WindowArrangeTest, TheOnlineWindowGetsTwoThirdsOfTheAreaToo)
{
    RigOptions options;
    options.withLogger = false;
    Start(options);
    Frame()->resize(1280, 800);
    MainFrameRig::Pump(50);
    CFrameWnd* online = Frame()->ShowFrame(CString(u"CInstantView"), CString(u"CInstantFrame"));
    ASSERT_NE(online, nullptr);
    online->ActivateFrame(SW_SHOWMAXIMIZED);
    MainFrameRig::Pump(100);
    QMdiSubWindow* sub = Frame()->MdiClient()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());
    const QSize area = AreaRect(Frame()).size();
    sub->showNormal();
    MainFrameRig::Pump(50);
    // Two thirds of the area as it was at the first show, before the tab strip came.
    EXPECT_NEAR(online->width(), area.width() * 2 / 3, 2);
    EXPECT_GE(online->height(), area.height() * 2 / 3);
    EXPECT_LE(online->height(), area.height());
    Frame()->RunCommand(ID_WINDOW_CASCADE);
    MainFrameRig::Pump(100);
    EXPECT_GE(sub->height(), area.height() / 2);
    EXPECT_EQ(Frame()->size(), QSize(1280, 800));
}

// Minimised windows go to the bottom, side by side; the others keep their place.
TEST_F(WindowArrangeTest, ArrangeIconsLinesUpTheMinimisedWindowsAlongTheBottom)
{
    OpenFour();
    const QList<QMdiSubWindow*> subs = Frame()->MdiClient()->subWindowList();
    Frame()->RunCommand(ID_WINDOW_CASCADE);
    MainFrameRig::Pump(100);
    subs[1]->showMinimized();
    subs[3]->showMinimized();
    subs[1]->move(200, 30);
    subs[3]->move(10, 60);
    MainFrameRig::Pump(100);
    const QRect normal0 = subs[0]->geometry();
    const QRect normal2 = subs[2]->geometry();
    Frame()->RunCommand(ID_WINDOW_ARRANGE);
    MainFrameRig::Pump(100);
    const QRect area = AreaRect(Frame());
    EXPECT_EQ(subs[0]->geometry(), normal0);
    EXPECT_EQ(subs[2]->geometry(), normal2);
    EXPECT_TRUE(subs[1]->isMinimized());
    EXPECT_EQ(subs[1]->geometry().bottomLeft(), area.bottomLeft());
    EXPECT_EQ(subs[3]->geometry().left(), subs[1]->geometry().right() + 1);
    EXPECT_EQ(subs[3]->geometry().bottom(), area.bottom());
    EXPECT_EQ(Frame()->size(), m_size);
}

TEST_F(WindowArrangeTest, ScreenshotsOfTileAndCascadeInEnglish)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    OpenFour(QSize(1280, 800), 1033);
    QDir().mkpath(folder);
    for (const auto& [command, name] : {std::pair{ID_WINDOW_TILE_HORZ, "window-tile-en_US.png"},
                                        std::pair{ID_WINDOW_CASCADE, "window-cascade-en_US.png"}}) {
        Frame()->RunCommand(command);
        MainFrameRig::Pump(800);
        ASSERT_EQ(Frame()->size(), m_size);
        ASSERT_TRUE(Frame()->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    }
}

} // namespace
