// What the main window says of itself, in both languages: the idle prompt of the status bar,
// the file types of the open dialog and Qt's own buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "MainFrameRig.h"
#include "device/DialogMessages.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "platform/MessageBox.h"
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
        QString allFiles;
    } cases[] = {
        {0, QString::fromUtf8("Q-VARE 文档 (*.qvd)"), QString::fromUtf8("所有文件 (*)")},
        {1033, QStringLiteral("Q-VARE Document (*.qvd)"), QStringLiteral("All Files (*)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        MainFrameRig rig(Language(c.languageId));
        ASSERT_TRUE(rig.Start());
        MainFrameRig::Pump(50); // the language broadcast of the start
        QStringList filters;
        rig.Ui().setDialogHandler([&](QDialog& dialog, ModalRequest&) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog))
                filters = files->nameFilters();
            return int(QDialog::Rejected);
        });
        rig.Frame()->RunCommand(ID_FILE_OPEN);
        EXPECT_EQ(filters, (QStringList{c.docType, c.allFiles}));
    }
}

// The texts of the OK and Cancel buttons of a real message box, which is then cancelled. The
// rig's recorder would answer before a box exists, so it steps aside meanwhile.
QStringList ButtonsOfARealBox()
{
    const MessageBoxHook recorder = SetMessageBoxHook({});
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel})
            texts << (box->button(b) ? box->button(b)->text().remove(u'&') : QString());
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(20);
    const int answer = AfxMessageBox(359, MB_OKCANCEL);
    SetMessageBoxHook(recorder);
    EXPECT_EQ(answer, IDCANCEL);
    return texts;
}

TEST(QtTextsTest, MessageBoxButtonsFollowTheLanguage)
{
    MainFrameRig rig(Language(0));
    ASSERT_TRUE(rig.Start());
    MainFrameRig::Pump(50); // the language broadcast of the start
    EXPECT_EQ(ButtonsOfARealBox(), (QStringList{QString::fromUtf8("确定"), QString::fromUtf8("取消")}));

    // A change of language brings Qt's English back.
    CSingletonPtr<CAppConfigManager> config;
    config->LanguageID = 1033;
    config->CheckLanguage();
    ASSERT_EQ(config->LanguageID, 1033);
    rig.Frame()->SendMessage(WM_LANGUAGE_CHANGED);
    EXPECT_EQ(ButtonsOfARealBox(), (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));

    config->LanguageID = 2052;
    config->CheckLanguage();
    rig.Frame()->SendMessage(WM_LANGUAGE_CHANGED);
    EXPECT_EQ(ButtonsOfARealBox(), (QStringList{QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
}

} // namespace
