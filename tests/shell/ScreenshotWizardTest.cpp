// Screenshots of the configuration wizard's channel and confirmation pages, in both languages.
// Runs only when QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with
// QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "MainFrameRig.h"
#include "device/TimedMsgBox.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "wizard/Wiz97.h"
#include "wizard/WizardPage.h"

namespace {

// Walks the configuration wizard in a running main window and saves a picture of its channel page
// and of its confirmation page. The dialog handler is set first, then the configure command is run
// and the timed box that appears is answered through its button. The handler then receives the
// wizard, pages through it, fills in the fields on the way and rejects it, so the walk ends
// without finishing the wizard.
void Save(QWidget* widget, const QString& folder, const QString& file)
{
    MainFrameRig::Pump(200);
    EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(file))) << file.toStdString();
}

template <class T>
T* Control(CWiz97* wizard, UINT id)
{
    // Controls carry their numeric id as object name. The search covers the current page only and
    // gives null when the id is not on it.
    return wizard->currentPage()->findChild<T*>(QString::number(id));
}

void Shoot(int languageId, const QString& suffix)
{
    const QString folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    RigOptions options;
    options.languageId = languageId;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return (rig.Frame()->LinkState & LS_LINKED) != 0; }, 30000));
    MainFrameRig::Pump(300);
    bool shown = false;
    // The handler stands in for the user and may run well after this statement. It captures locals
    // by reference, so the function must not end before the wizard was handled.
    rig.Ui().setDialogHandler([&](QDialog& dialog, ModalRequest&) {
        auto* wizard = dynamic_cast<CWiz97*>(&dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        shown = true;
        wizard->show();
        wizard->next();
        wizard->next();
        // The page's template id confirms that two steps led to the channel page. A page added or
        // removed before it fails here instead of giving a picture of the wrong page.
        EXPECT_EQ(wizard->CurrentPage()->TemplateId(), 231u);
        Save(wizard, folder, QStringLiteral("wizard-channels-") + suffix);
        wizard->next();
        // These fields are on the page after the channels, and must be set while that page is
        // current because Control looks nowhere else.
        Control<QRadioButton>(wizard, 1015)->click();
        Control<QLineEdit>(wizard, 1209)->setText(QStringLiteral("30"));
        Control<QLineEdit>(wizard, 1001)->setText(QStringLiteral("13800000001"));
        Control<QLineEdit>(wizard, 1002)->setText(QStringLiteral("13900000002"));
        wizard->next();
        wizard->next();
        EXPECT_EQ(wizard->CurrentPage()->TemplateId(), 233u);
        Save(wizard, folder, QStringLiteral("wizard-confirm-") + suffix);
        wizard->reject();
        return wizard->result();
    });
    rig.Frame()->RunCommand(ID_CONFIGURE_DEVICE);
    CTimedMsgBox* box = nullptr;
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = dynamic_cast<CTimedMsgBox*>(w); t && t->isVisible())
                    box = t;
            return box != nullptr;
        },
        3000));
    box->findChild<QPushButton*>("1")->click();
    // Waits for the handler to have met the wizard. Without this the test could pass with no
    // picture taken.
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return shown; }, 3000));
}

TEST(ScreenshotWizardTest, ChannelAndConfirmationPagesChinese)
{
    Shoot(0, QStringLiteral("zh_CN.png"));
}

TEST(ScreenshotWizardTest, ChannelAndConfirmationPagesEnglish)
{
    Shoot(1033, QStringLiteral("en_US.png"));
}

} // namespace
