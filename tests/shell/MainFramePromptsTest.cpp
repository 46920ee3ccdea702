// What the main window says of itself, in both languages: the idle prompt of the status bar
// and the file types of the open dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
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

TEST(OpenDialogTest, FiltersFollowTheLanguage)
{
    struct Case {
        int languageId;
        QString docType;
    } cases[] = {
        {0, QString::fromUtf8("Q-VARE 文档 (*.qvd)")},
        {1033, QStringLiteral("Q-VARE Document (*.qvd)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        MainFrameRig rig(Language(c.languageId));
        ASSERT_TRUE(rig.Start());
        QStringList filters;
        rig.Ui().setDialogHandler([&](QDialog& dialog, ModalRequest&) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog))
                filters = files->nameFilters();
            return int(QDialog::Rejected);
        });
        rig.Frame()->RunCommand(ID_FILE_OPEN);
        EXPECT_EQ(filters, (QStringList{c.docType, QFileDialog::tr("All Files (*)")}));
    }
}

} // namespace
