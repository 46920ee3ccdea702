// Windows show the program's own icons: a document window its document icon, not the
// toolkit's default.
#include <gtest/gtest.h>

#include <QIcon>
#include <QMdiSubWindow>

#include "MainFrameRig.h"
#include "platform/FrameWnd.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

class FrameIconTest : public MainFrameRigTest {};

// QIcon has no equality operator, so icons are compared as 16 by 16 images. The common pixel
// format keeps a difference in storage from counting as a difference in the picture.
QImage Small(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(FrameIconTest, ADocumentWindowShowsTheDocumentIcon)
{
    const QIcon document = LoadFrameIcon(129);
    // Without this check two missing icons would give two empty images, and the comparison at the
    // end would pass.
    ASSERT_FALSE(document.isNull());
    EXPECT_FALSE(LoadFrameIcon(128).isNull());
    EXPECT_TRUE(LoadFrameIcon(4711).isNull()) << "an id without an icon";

    RigOptions options;
    options.linkOption = 1;
    options.records = 20;
    Start(options);
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return !Frame()->MdiClient()->subWindowList().isEmpty(); }, 60000));
    const QMdiSubWindow* sub = Frame()->MdiClient()->subWindowList().first();
    EXPECT_EQ(Small(sub->windowIcon()), Small(document));
}

} // namespace
