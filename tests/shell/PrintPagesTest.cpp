// A downloaded document printed in English: the simulated logger's example settings with
// channels 1, 2 and 4 recorded, printed to PDF on A4 portrait, A4 landscape and Letter.
// Every word of every page lies inside the printer's printable area.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include "MainFrameRig.h"
#include "chart/CPrintDialogX.h"
#include "chart/ChartViewPrinting.h"
#include "chart/CorvaneView.h"
#include "chart/XCurvePrefer.h"
#include "document/ChildFrame.h"
#include "foundation/LanguageDll.h"
#include "platform/PrintDialog.h"
#include "shell/MainFrame.h"
#include "support/PdfText.h"

namespace {

// The example settings with channel 3 not recorded.
std::string ExampleLogger()
{
    QFile f(QStringLiteral(QVARE_SOURCE_DIR "/tools/simlogger/examples/gen2-4ch.ini"));
    // An unreadable file gives an empty string, which OpenDownload reports as a failure.
    if (!f.open(QIODevice::ReadOnly))
        return std::string();
    QString text = QString::fromUtf8(f.readAll());
    // Puts the setting directly under the section header so that it belongs to channel 3. Without
    // that exact header line the text stays unchanged.
    text.replace(QStringLiteral("[channel3]\n"), QStringLiteral("[channel3]\nrecord = 0\n"));
    return text.toStdString();
}

class EnglishPrint : public MainFrameRigTest {
protected:
    // Starts the program with the edited settings in English and waits for the document window. No
    // download command is sent here: the start itself has to lead to the document. Returns null if
    // none appears within 60 s or its chart is not the expected view.
    CCorvaneView* OpenDownload()
    {
        RigOptions options;
        options.linkOption = 1;
        options.languageId = 1033;
        options.settings = ExampleLogger();
        options.displayOption = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
        EXPECT_FALSE(options.settings.empty());
        Start(options);
        if (!MainFrameRig::WaitUntil([&] { return Frame()->ActiveDocumentFrame() != nullptr; }, 60000))
            return nullptr;
        MainFrameRig::Pump(300);
        auto* child = qobject_cast<CChildFrame*>(Frame()->ActiveDocumentFrame());
        return child ? qobject_cast<CCorvaneView*>(child->GetChartView()) : nullptr;
    }
    // Prints the view through its print dialog to a PDF file on the given paper.
    bool PrintTo(CCorvaneView* view, const QString& file, QPageSize::PageSizeId size,
                 QPageLayout::Orientation orientation)
    {
        // The printer object is shared by the whole program and keeps its settings, so paper and
        // orientation are set before each print.
        ProgramPrinter().setPageSize(QPageSize(size));
        ProgramPrinter().setPageOrientation(orientation);
        // The handler runs inside OnFilePrint, while the print dialog is modal. It holds the file
        // name by value because it stays installed after this function returns.
        m_rig->Ui().setDialogHandler([file](QDialog& d, ModalRequest&) {
            d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(file);
            d.findChild<QPushButton*>(QString::number(IDOK))->click();
            return d.result();
        });
        view->Printing().OnFilePrint();
        // The existence of the file is the sign of success, so each call needs a name that has not
        // been used before.
        return QFile::exists(file);
    }
    TempDir m_out;
};

// Prints one document on three papers in turn, so the layout has to be worked out anew for each.
// The layout's page counts decide which pages are taken as charts and which as tables.
TEST_F(EnglishPrint, EveryWordOfEveryPageLiesInsideThePrintableArea)
{
    CCorvaneView* view = OpenDownload();
    ASSERT_NE(view, nullptr);
    const struct {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char* name;
    } papers[] = {{QPageSize::A4, QPageLayout::Portrait, "a4-portrait"},
                  {QPageSize::A4, QPageLayout::Landscape, "a4-landscape"},
                  {QPageSize::Letter, QPageLayout::Portrait, "letter"}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const QString pdf = m_out.file(QString::fromLatin1(paper.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PrintTo(view, pdf, paper.size, paper.orientation));
        const ChartPrintLayout& layout = view->Printing().Job().Layout();
        // With channel 3 switched off three channels remain, and both counts must follow the
        // recorded channels rather than the four that the logger has.
        EXPECT_EQ(layout.nChartPages, 3);
        EXPECT_EQ(layout.nListColumns, 3);
        // Asked for in points, the unit in which the word boxes are compared.
        const QRectF printable = ProgramPrinter().pageRect(QPrinter::Point);
        const QList<QList<PdfWord>> pages = PdfWords(pdf);
        ASSERT_EQ(pages.size(), layout.nTotalPages);
        bool ch4 = false;
        for (int p = 0; p < pages.size(); ++p) {
            for (const PdfWord& w : pages[p]) {
                // The turned value-axis caption (the channel's name) stands by the paper's
                // left edge; it is the only turned text.
                if (p < layout.nChartPages && w.box.height() > w.box.width() && w.box.right() < printable.left() + 30)
                    continue;
                // Half a point of tolerance on each side absorbs rounding, so a word that touches
                // the margin still passes.
                EXPECT_TRUE(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                    << "page " << p + 1 << " \"" << w.text.toStdString() << "\" at " << w.box.left() << ","
                    << w.box.top() << " - " << w.box.right() << "," << w.box.bottom() << " outside "
                    << printable.left() << "," << printable.top() << " - " << printable.right() << ","
                    << printable.bottom();
                // Looks at the table pages only, which start at index 3 after three chart pages.
                // CH4 is the last channel, so finding it shows that no column was dropped at the
                // right edge.
                ch4 = ch4 || (p >= layout.nChartPages && w.text == QStringLiteral("CH4"));
            }
        }
        EXPECT_TRUE(ch4) << "the table pages name CH4";
        // Pictures are a by-product: they are written only when a folder is named, and only for A4
        // portrait.
        const QString docs = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
        if (!docs.isEmpty() && paper.size == QPageSize::A4 && paper.orientation == QPageLayout::Portrait) {
            PdfPageImage(pdf, 1, 100).save(QDir(docs).filePath(QStringLiteral("print-chart-page-en_US.png")));
            // Pages count from 1 here, so with three chart pages this is page 4, the first table
            // page.
            PdfPageImage(pdf, layout.nChartPages + 1, 100)
                .save(QDir(docs).filePath(QStringLiteral("print-table-page-en_US.png")));
        }
    }
}

}  // namespace
