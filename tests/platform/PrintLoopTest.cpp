// The print loop on a PDF printer, the print dialog's printer choice, and the integer
// check of dialog data exchange.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "platform/CDC.h"
#include "platform/DataExchange.h"
#include "platform/PrintDialog.h"
#include "platform/PrintInfo.h"
#include "platform/PrintTarget.h"
#include "platform/ProcessReset.h"
#include "platform/UiRecorder.h"
#include "support/TempDir.h"

namespace {

// Records the calls of the loop; `pages` ends the loop through OnPrepareDC (0: the base).
struct Recorder : CPrintTarget {
    // With pages = 3 the flag is still true for page 3 and drops when page 4 is prepared, so page
    // 4 is not printed.
    int pages = 0;
    UINT maxPage = 0xFFFF;
    std::vector<QString> calls;
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        calls.push_back("prepare");
        info->SetMaxPage(maxPage);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override
    {
        calls.push_back(dc->IsPrinting() ? "begin on printer" : "begin");
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        // The base runs first because it sets the continue flag too; called afterwards, it could
        // overwrite the answer given here. With pages 0 the base's answer stands.
        CPrintTarget::OnPrepareDC(dc, info);
        if (pages)
            info->m_bContinuePrinting = static_cast<int>(info->m_nCurPage) <= pages;
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        calls.push_back(QString("page %1").arg(info->m_nCurPage));
        dc->TextOut(10, 10, CString::fromQString(QString::number(info->m_nCurPage)));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
};

// Counts page objects in the raw bytes of the PDF. The class after "Page" keeps the "/Type /Pages"
// tree node out of the count. Latin-1 maps each byte to one character, so binary streams do no
// harm to the search. A file that cannot be opened gives -1, which no expected count equals.
int PdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// The program printer outlives a test, so process state is reset on both sides: before, to drop
// what earlier tests chose, and after, so that a PDF path in the temporary folder is not left
// behind.
class PrintLoop : public ::testing::Test {
protected:
    void SetUp() override { ProcessReset::runAll(); }
    void TearDown() override { ProcessReset::runAll(); }
    // Answers the print dialog with a PDF file.
    void ToFile(const QString& file)
    {
        // The file name is captured by value because the handler runs later, inside FilePrint,
        // when ToFile has already returned.
        m_ui.setDialogHandler([file](QDialog& d, ModalRequest&) {
            d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(file);
            d.findChild<QPushButton*>(QString::number(IDOK))->click();
            return d.result();
        });
    }
    UiRecorder m_ui;
    TempDir m_dir;
};

TEST_F(PrintLoop, RunsBeginPagesEndUntilTheContinueFlagDrops)
{
    // Either limit can end the loop, and the smaller one wins: 5 pages with a maximum of 2 print
    // 2. With pages 0 the base class decides: it stops after one page when the maximum is still
    // 0xFFFF, and goes on to page 2 when the maximum is 2.
    struct Case {
        int pages;
        UINT maxPage;
        int printed;
    } cases[] = {{3, 0xFFFF, 3}, {0, 0xFFFF, 1}, {0, 2, 2}, {5, 2, 2}};
    for (const Case& c : cases) {
        const QString file = m_dir.file(QString("loop%1-%2.pdf").arg(c.pages).arg(c.maxPage));
        ToFile(file);
        Recorder target;
        target.pages = c.pages;
        target.maxPage = c.maxPage;
        ASSERT_TRUE(FilePrint(target, FALSE));
        std::vector<QString> want{"prepare", "begin on printer"};
        for (int p = 1; p <= c.printed; ++p)
            want.push_back(QString("page %1").arg(p));
        want.push_back("end");
        EXPECT_EQ(target.calls, want) << c.pages << " " << c.maxPage;
        // The calls show what the target was asked for; the page count shows that each call became
        // one page in the file, with no blank page at the end.
        EXPECT_EQ(PdfPageCount(file), c.printed);
    }
}

TEST_F(PrintLoop, TheDialogChoosesThePrinterAndCancelPrintsNothing)
{
    const QString file = m_dir.file("chosen.pdf");
    ToFile(file);
    Recorder target;
    target.pages = 1;
    ASSERT_TRUE(FilePrint(target, FALSE));
    // The job is over here, so this shows that the choice went into the program printer and not
    // just into the job.
    EXPECT_EQ(ProgramPrinter().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(ProgramPrinter().outputFileName(), file);
    // The next dialog starts from that choice.
    m_ui.setDialogHandler([&](QDialog& d, ModalRequest&) {
        EXPECT_TRUE(d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->text(), file);
        d.findChild<QPushButton*>(QString::number(IDCANCEL))->click();
        return d.result();
    });
    Recorder cancelled;
    EXPECT_FALSE(FilePrint(cancelled, FALSE));
    // Preparing is what shows the dialog, so it is recorded before the cancel. Neither begin nor
    // end follows, so a target must not count on OnEndPrinting to undo work done while preparing.
    EXPECT_EQ(cancelled.calls, std::vector<QString>{"prepare"});
}

TEST_F(PrintLoop, AFileChoiceWithoutANameAsksForOne)
{
    // One handler serves two dialogs. Clicking OK with an empty name opens the file chooser, which
    // enters this handler again with id 0 while the outer call is still inside click().
    m_ui.setDialogHandler([&](QDialog& d, ModalRequest& r) {
        if (r.id == 0)  // the file chooser: refused
            return static_cast<int>(QDialog::Rejected);
        d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
        d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->clear();
        d.findChild<QPushButton*>(QString::number(IDOK))->click();
        EXPECT_EQ(d.result(), 0);  // stays open
        // Needed to end the modal run: the refused chooser left the print dialog open.
        d.findChild<QPushButton*>(QString::number(IDCANCEL))->click();
        return d.result();
    });
    Recorder target;
    EXPECT_FALSE(FilePrint(target, FALSE));
}

TEST_F(PrintLoop, PrintSetupChangesTheProgramPrinter)
{
    m_ui.setDialogHandler([](QDialog& d, ModalRequest&) {
        // A null cast means some other dialog was shown; rejecting it ends the test with a failure
        // instead of a null access.
        auto* setup = qobject_cast<QPageSetupDialog*>(&d);
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return static_cast<int>(QDialog::Rejected);
        setup->printer()->setPageOrientation(QPageLayout::Landscape);
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(FilePrintSetup(nullptr));
    EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    // A job on it prints landscape pages.
    ToFile(m_dir.file("wide.pdf"));
    // The page size is read in OnBeginPrinting, where the device context already belongs to the
    // chosen printer. The print dialog then picks PDF output, so the test also shows that the
    // landscape setting survives that choice.
    struct Wide : Recorder {
        int width = 0, height = 0;
        void OnBeginPrinting(CDC* dc, CPrintInfo*) override
        {
            width = dc->GetDeviceCaps(PHYSICALWIDTH);
            height = dc->GetDeviceCaps(PHYSICALHEIGHT);
        }
    } target;
    ASSERT_TRUE(FilePrint(target, FALSE));
    EXPECT_GT(target.width, target.height);
}

TEST_F(PrintLoop, TheCopiesFieldSetsTheCopyCountWhereThePrinterMakesCopies)
{
    // The printer's own answer decides; a dialog whose printer makes copies shows both ways.
    struct Copier : CPrintDialog {
        Copier(int copies) : CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES, nullptr), makes(copies) {}
        // A negative value passes the question on to the real printer, so the last case also
        // covers the base implementation.
        BOOL CanMakeCopies() const override { return makes < 0 ? CPrintDialog::CanMakeCopies() : makes; }
        int makes;
    };
    const struct {
        int makes;  // -1: ask the printer
        // With copies off, the typed 5 is ignored and the count becomes 1, not the 7 the printer
        // held. A count of -1 means that the expected number depends on the printer found on this
        // machine and is worked out in the loop.
        int typed;
        int count;
    } cases[] = {{1, 3, 3}, {1, 9999, 9999}, {0, 5, 1}, {-1, 4, -1}};
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setCopyCount(7);  // a dialog starts at 1 whatever the printer holds
        Copier dialog(c.makes);
        dialog.SetPrinter(&printer);
        dialog.OnInitDialog();
        auto* copies = dialog.findChild<QSpinBox*>(QString::number(IDC_PRINT_COPIES));
        ASSERT_NE(copies, nullptr);
        EXPECT_EQ(copies->minimum(), 1);
        EXPECT_EQ(copies->maximum(), 9999);
        EXPECT_EQ(copies->value(), 1);
        dialog.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
        dialog.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(m_dir.file("copies.pdf"));
        // Built like the printer the dialog has chosen, PDF when it names none, so that the
        // expected answer comes from Qt and not from the dialog under test.
        QPrinter probe(QPrinter::HighResolution);
        if (dialog.ChosenPrinter().isEmpty())
            probe.setOutputFormat(QPrinter::PdfFormat);
        else
            probe.setPrinterName(dialog.ChosenPrinter());
        const bool makes = c.makes < 0 ? probe.supportsMultipleCopies() : c.makes != 0;
        EXPECT_EQ(copies->isEnabled(), makes) << c.makes;
        EXPECT_EQ(dialog.Control(IDC_PRINT_COPIES_LABEL)->isEnabled(), makes);
        copies->setValue(c.typed);
        // Called directly, without a modal run; it is the step that copies the field into the
        // printer, so the count is read only after it.
        dialog.OnOK();
        EXPECT_EQ(printer.copyCount(), c.count < 0 ? (makes ? c.typed : 1) : c.count) << c.makes << " " << c.typed;
    }
}

// Blanks around the number are accepted, blanks inside it are not, and the whole text has to be a
// decimal integer. Numbers out of range are no failure: 99999999999 becomes 2147483647, the
// largest int, and the negative one becomes the smallest.
TEST(DataExchange, IntegerTexts)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},  {" -7 ", true, -7}, {"+3", true, 3},        {"12a", false, 0}, {"", false, 0},
        {"  ", false, 0},  {"1 2", false, 0},  {"0x10", false, 0},     {"-", false, 0},
        {"99999999999", true, 2147483647},     {"-99999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        int v = -123;
        EXPECT_EQ(ParseDdxInt(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(DataExchange, AnIntEditWithoutAnIntegerFailsWithItsMessage)
{
    UiRecorder ui;
    QLineEdit edit;
    QCheckBox box;
    QRadioButton a, b;
    int value = 4;
    BOOL checked = TRUE;
    int radio = 1;
    // FALSE moves values into the controls and TRUE moves them back, so the same DDX calls serve
    // both directions.
    CDataExchange load(FALSE);
    DDX_Text(&load, &edit, value);
    DDX_Check(&load, &box, checked);
    DDX_Radio(&load, {&a, &b}, radio);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(b.isChecked() && !a.isChecked());
    // An index of -1 stands for no choice and has to clear the button set before.
    radio = -1;
    DDX_Radio(&load, {&a, &b}, radio);
    EXPECT_FALSE(a.isChecked() || b.isChecked());
    edit.setText(QStringLiteral("4x"));
    CDataExchange save(TRUE);
    DDX_Text(&save, &edit, value);
    DDX_Radio(&save, {&a, &b}, radio);
    EXPECT_TRUE(save.Failed());
    // The refused text "4x" leaves the variable at its old value, and the radio exchange that
    // follows does not clear the failure. Comparing the whole list of ids shows that exactly one
    // message came up.
    EXPECT_EQ(value, 4);
    EXPECT_EQ(ui.messageIds(), std::vector<UINT>{AFX_IDP_PARSE_INT});
}

} // namespace
