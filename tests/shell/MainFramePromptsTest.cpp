// What the main window says of itself: the idle prompt of the status bar in both languages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "MainFrameRig.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"

namespace {

RigOptions Language(int languageId)
{
    RigOptions options;
    options.withLogger = false;
    options.languageId = languageId;
    return options;
}

void SendTip(CMainFrame* frame, const QString& tip)
{
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(frame, &event);
}

TEST(IdlePromptTest, ShownAtStartAndAfterEveryPrompt)
{
    for (const auto& [languageId, ready] : {std::pair{0, QString::fromUtf8("就绪")}, std::pair{1033, QStringLiteral("Ready")}}) {
        SCOPED_TRACE(languageId);
        MainFrameRig rig(Language(languageId));
        ASSERT_TRUE(rig.Start());
        CMainFrame* frame = rig.Frame();
        QStatusBar* bar = frame->statusBar();
        EXPECT_EQ(bar->currentMessage(), ready);
        // A menu item's prompt while it is hovered, then the empty tip when it is left.
        QAction* open = frame->Action(ID_FILE_OPEN);
        ASSERT_NE(open, nullptr);
        ASSERT_FALSE(open->statusTip().isEmpty());
        open->showStatusText(frame);
        EXPECT_EQ(bar->currentMessage(), open->statusTip());
        SendTip(frame, QString());
        EXPECT_EQ(bar->currentMessage(), ready);
        SendTip(frame, QStringLiteral("x"));
        SendTip(frame, QString());
        EXPECT_EQ(bar->currentMessage(), ready);
    }
}

} // namespace
