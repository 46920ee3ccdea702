// The file dialogs: Qt's own, run through the modal hook, the detail columns as wide as their
// headers and their texts once the folder has loaded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

#include "platform/FileDialog.h"
#include "platform/ModalDialog.h"
#include "platform/QtTranslation.h"
#include "support/TempDir.h"

namespace {

class FileDialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The hook captures locals of the test by reference, so it must not stay installed after
        // the test has ended.
        SetModalHook({});
        LoadQtTranslation(1033);
    }
};

TEST_F(FileDialogTest, ColumnsFitTheirTextsOnceTheFolderHasLoaded)
{
    TempDir dir;
    // The long name makes the texts of its column wider than the header, so a column sized by its
    // header alone would fail.
    QFile file(dir.file(QStringLiteral("a-rather-long-file-name-of-a-download-2026_12_31_10_46_23.qvd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    for (LANGID language : {LANGID(2052), LANGID(1033)}) {
        SCOPED_TRACE(language);
        // Loaded before the dialog is built, so that its texts are made in this language.
        LoadQtTranslation(language);
        QFileDialog dialog(nullptr, QString(), dir.path());
        dialog.setNameFilters({QStringLiteral("Q-VARE (*.qvd)"), QFileDialog::tr("All Files (*)")});
        bool ran = false;
        // Runs in place of the modal loop; the value it returns is what RunFileDialog gives back.
        SetModalHook([&](QDialog& shown, ModalRequest&) {
            ran = true;
            EXPECT_TRUE(static_cast<QFileDialog&>(shown).testOption(QFileDialog::DontUseNativeDialog));
            shown.show();
            auto* model = shown.findChild<QFileSystemModel*>();
            auto* view = shown.findChild<QTreeView*>();
            EXPECT_TRUE(model && view);
            if (!model || !view)
                return int(QDialog::Rejected);
            QElapsedTimer clock;
            clock.start();
            // QFileSystemModel reads the folder in another thread and delivers the rows through
            // the event loop, so events must run until a row appears. After five seconds the wait
            // gives up and the row check below fails.
            while (model->rowCount(view->rootIndex()) == 0 && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::processEvents();
            EXPECT_GT(model->rowCount(view->rootIndex()), 0);
            QHeaderView* header = view->header();
            // The last column is left out: with four columns, 0 to 2 are checked. The cast inside
            // the loop is needed because QTreeView makes sizeHintForColumn protected, while its
            // base has it public.
            for (int column = 0; column + 1 < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                // As wide as its header or its widest text, no wider: the columns after it
                // stay in view.
                const int texts = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
                EXPECT_EQ(header->sectionSize(column), std::max(header->sectionSizeHint(column), texts)) << column;
            }
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(RunFileDialog(dialog), int(QDialog::Rejected));
        // Without this the test would pass even if the hook, and every check in it, had never run.
        EXPECT_TRUE(ran);
    }
}

} // namespace
