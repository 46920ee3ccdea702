// Every label and button of the device dialogs is at least as large as its text needs, in
// the built-in language and in English, and stays within its dialog's width.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "MessageSink.h"
#include "device/CommDlg.h"
#include "device/Comset.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/SearchRS232.h"
#include "device/TimedMsgBox.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/ProcessReset.h"
#include "support/TempDir.h"

namespace {

// Class and object name together tell in a failure message which control is too small.
QString Name(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// Compares the size each visible control has with the size its text asks for, in the language now
// in force. It only measures, so the caller brings the dialog into the state to be checked, and
// the trace text names that state in failures.
void ExpectTextsFit(QWidget* dialog, const std::string& what)
{
    SCOPED_TRACE(what);
    // Polishing applies style and font. Before that, size hints could be computed with another
    // font than the one shown.
    dialog->ensurePolished();
    const QRect inside = dialog->rect();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // Visibility is asked relative to the dialog, so this works even if the dialog itself is
        // not shown. Controls hidden by a fold are skipped, as are child windows, which are not
        // laid out inside the dialog.
        if (!w->isVisibleTo(dialog) || w->isWindow())
            continue;
        w->ensurePolished();
        const QString name = Name(w);
        // A control's own position is relative to its direct parent, so nested controls must be
        // mapped to the dialog before the edges are compared.
        const QRect where(w->mapTo(dialog, QPoint(0, 0)), w->size());
        // Across: inside the dialog; down, a fold may hide the lower controls.
        EXPECT_TRUE(where.left() >= inside.left() && where.right() <= inside.right())
            << name.toStdString() << " reaches outside the dialog";
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            // A wrapping label can trade width for height, so its height at the present width
            // counts. A label on one line must be wide enough.
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << name.toStdString() << ": " << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << name.toStdString() << ": " << label->text().toStdString();
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << name.toStdString() << ": " << button->text().toStdString();
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            EXPECT_GE(group->width(), group->minimumSizeHint().width()) << group->title().toStdString();
        }
    }
}

// The parameter is the language id, so every test of this fixture runs once for each language
// listed at the end.
class DialogTextsFit : public testing::TestWithParam<LANGID> {
protected:
    void SetUp() override
    {
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        qputenv("QVARE_COM_PORTS_ONLY", "1");
        qputenv("QVARE_COM_PORTS", "");
        // The old program folder is kept for TearDown, since other tests may depend on the value
        // set for the whole run.
        m_oldProgramDir = qgetenv("QVARE_PROGRAM_DIR");
        qputenv("QVARE_PROGRAM_DIR", m_program.path().toUtf8());
        ProcessReset::runAll();
        // The language as the configuration chooses it at start, from a Lang folder of our own.
        QDir(m_program.path()).mkpath(QStringLiteral("Lang"));
        // The file has to be in place before the configuration checks the language, because that
        // check looks for it in the program folder.
        QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), m_program.file("Lang/en_US.lang"));
        // The pointer is created only here, after the reset, and TearDown can drop it at a moment
        // of its choosing. A plain member would be built before SetUp.
        m_config = std::make_unique<CSingletonPtr<CAppConfigManager>>();
        (*m_config)->LanguageID = GetParam();
        (*m_config)->CheckLanguage();
        // If the language were not available, another could take its place and the test would
        // measure the wrong texts. This stops it at once.
        ASSERT_EQ((*m_config)->LanguageID, GetParam());
    }
    void TearDown() override
    {
        // The configuration is released first, then the language, and the folder variable goes
        // back only after both.
        m_config.reset();
        FreeLanguageDll();
        qputenv("QVARE_PROGRAM_DIR", m_oldProgramDir);
        Pump(20);
        qunsetenv("QVARE_COM_PORTS");
        qunsetenv("QVARE_COM_PORTS_ONLY");
        ProcessReset::runAll();
    }
    TempDir m_dir;
    TempDir m_program;
    QByteArray m_oldProgramDir;
    std::unique_ptr<CSingletonPtr<CAppConfigManager>> m_config;
};

TEST_P(DialogTextsFit, CommunicationOptionsFoldedAndUnfolded)
{
    CComset dialog;
    ExpectTextsFit(&dialog, "folded");
    // The same dialog is measured again, now with the controls that were hidden and therefore
    // skipped the first time.
    dialog.findChild<QPushButton*>("3")->click();
    ExpectTextsFit(&dialog, "unfolded");
}

TEST_P(DialogTextsFit, CountDownBoxesOfTheMainFrame)
{
    QWidget parent;
    struct Use {
        int flags;
        UINT text;
        // Each row holds the box flags, the string id of the message and the seconds to count
        // down.
        int seconds;
    } uses[] = {{4, 359, 5}, {4, 361, 5}, {4, 367, 10}, {1, 364, 5}};
    for (const Use& use : uses) {
        // The box is not modal, so the call returns while it is open and its controls can be
        // measured.
        QPointer<CTimedMsgBox> box =
            ShowTimedMessage(use.flags, LoadLangString(use.text), LoadLangString(249), use.seconds, nullptr, 0, &parent);
        ASSERT_TRUE(box);
        ExpectTextsFit(box, std::to_string(use.text));
        box->DestroyWindow();
        // The destroyed box is cleared away before the next one opens and before the parent goes
        // out of scope.
        Pump(10);
    }
}

TEST_P(DialogTextsFit, PortSearchInEveryState)
{
    CSearchRS232 dialog;
    ExpectTextsFit(&dialog, "searching");
    // The order matters: 0 leaves the dialog open for another round, while 33 accepts it.
    // Measuring still works after that, because visibility is taken relative to the dialog.
    for (WPARAM found : {WPARAM(0), WPARAM(33)}) {
        dialog.show();
        PostMessageW(dialog.GetSafeHwnd(), WM_METER_SEARCH_END, found, 0);
        Pump(20);
        ExpectTextsFit(&dialog, found ? "found" : "nothing found");
    }
}

TEST_P(DialogTextsFit, DownloadBox)
{
    QWidget parent;
    // This box is made on the heap because destroying its window also deletes the object.
    QPointer<CCommDlg> dialog = new CCommDlg(nullptr, &parent);
    ExpectTextsFit(dialog, "download");
    dialog->DestroyWindow();
    Pump(10);
}

// 2052 is simplified Chinese and 1033 is US English. The id also serves as the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Languages, DialogTextsFit, testing::Values(LANGID(2052), LANGID(1033)),
                         [](const testing::TestParamInfo<LANGID>& info) { return std::to_string(info.param); });

} // namespace
