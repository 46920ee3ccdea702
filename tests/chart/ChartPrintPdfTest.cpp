// A chart view's print job on a PDF printer: the print dialog, chart pages first, then the
// table pages, read back with pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QMap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include "PrintedDocument.h"
#include "LangFixture.h"
#include "chart/CPrintDialogX.h"
#include "chart/CheckTree.h"
#include "document/DateTimeSel.h"
#include "chart/ChartPrintJob.h"
#include "chart/ChartViewPrinting.h"
#include "device/DeviceInfo.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/PrintInfo.h"
#include "platform/ProcessReset.h"
#include "platform/UiRecorder.h"
#include "support/PdfText.h"

namespace {

// Each job here runs FilePrint with the dialog answered by a handler that was installed
// beforehand, because the dialog opens inside that call. The job writes a PDF, and the tests read
// its text, word boxes and rasterised pages back and compare them with job.Layout(), which is
// meaningful only after FilePrint has run. Chart pages come before table pages, so the layout's
// chart page count is the index of the first table page. The last tests drive CPrintDialogX
// directly, without a job, and look at the settings it writes.
TEST_F(PrintedDocument, ChartPagesFirstThenTablePages)
{
    const QString pdf = m_dir.file(QStringLiteral("print.pdf"));
    AnswerPrintDialog(pdf, 5);
    CChartPrintJob job(this);
    ASSERT_TRUE(FilePrint(job, FALSE));
    const ChartPrintLayout& layout = job.Layout();
    ASSERT_EQ(layout.nChartPages, 2);
    ASSERT_GE(layout.nTablePages, 1);
    // Records lie one minute apart from 10:00, so a list that starts at 10:05 starts at record
    // index 5. nFirstInRange is 6 because it counts from one.
    EXPECT_EQ(layout.nRecordsInRange, 295);
    EXPECT_EQ(layout.nFirstInRange, 6);

    const QStringList pages = PdfPages(pdf);
    // This must be an ASSERT: pages[0] to pages[2] are indexed below, and only two chart pages
    // plus at least one table page make those indices valid.
    ASSERT_EQ(pages.size(), 2 + layout.nTablePages);
    // Pages 1 and 2: the charts of channels 1 and 2, with the print title.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Cold room 3"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("温度")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("湿度")));
    // The page footer belongs to the table pages alone; page 3 is checked for it below.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page:")));
    // Page 3: title, device line, the first record in range, the footer.
    const QString& table = pages[2];
    EXPECT_TRUE(table.contains(QStringLiteral("Cold room 3")));
    EXPECT_TRUE(table.contains(QStringLiteral("设备: RB-TRACER"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("TR-4C")));
    EXPECT_TRUE(table.contains(QStringLiteral("1234567890")));
    EXPECT_TRUE(table.contains(QStringLiteral("2024-05-01 10:05:00")));
    // 10:04 is the record just before the range, so its absence shows that the lower bound is
    // exact.
    EXPECT_FALSE(table.contains(QStringLiteral("2024-05-01 10:04:00")));
    EXPECT_TRUE(table.contains(QStringLiteral("Page: 1 / %1").arg(layout.nTablePages))) << table.toStdString();

    // Page images: the header rule from x0 to HORZRES - x0, curve ink inside the plot.
    const QPrinter& printer = ProgramPrinter();
    // Turns printer device units into pixels of a 100 dpi page image: at 600 dpi, 300 device units
    // become 50 pixels.
    const double scale = 100.0 / printer.resolution();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // The layout measures from the corner of the printable area but the page image starts at the
    // edge of the paper, so each position needs this offset before it is scaled.
    const int offX = page.left() - paper.left(), offY = page.top() - paper.top();
    const int L = layout.nLineHeight, x0 = layout.nLeftMargin;
    const QImage tableImage = PageImage(pdf, 3, 100, QStringLiteral("print-table-page.png"));
    ASSERT_FALSE(tableImage.isNull());
    // The header rule lies six and a half text lines below the top of the printable area.
    const int y = static_cast<int>((offY + L / 2 + 6 * L) * scale);
    const int left = static_cast<int>((offX + x0) * scale), right = static_cast<int>((offX + page.width() - x0) * scale);
    // Looks one pixel above and below the expected row as well, since truncating y and rasterising
    // the page can move a thin rule by a pixel.
    auto darkAt = [&tableImage](int px, int py) {
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(tableImage.pixel(px, py + dy)) < 160)
                return true;
        return false;
    };
    int dark = 0;
    // Two pixels are left out at either end, hence the 4 in the check below. With left 50 and
    // right 750 there are 696 samples, of which 661 must be dark.
    for (int px = left + 2; px < right - 2; ++px)
        dark += darkAt(px, y);
    EXPECT_GE(dark, (right - left - 4) * 95 / 100) << "rule at y " << y;
    // Four pixels beyond either end the paper must be blank, so a rule that runs on into the
    // margins fails.
    EXPECT_FALSE(darkAt(left - 4, y));
    EXPECT_FALSE(darkAt(right + 4, y));

    const QImage chartImage = PageImage(pdf, 1, 100, QStringLiteral("print-chart-page.png"));
    ASSERT_FALSE(chartImage.isNull());
    // The pane keeps the layout of its last print, in device units, so this has to be read after
    // the job has run.
    const ChartLayout& plot = m_panes[0]->GetPrintLayout();
    int ink = 0;
    // The two pixels of inset on every side keep the plot frame itself out of the count.
    for (int py = static_cast<int>((offY + plot.nPlotTop) * scale) + 2; py < (offY + plot.nPlotBottom) * scale - 2; ++py)
        for (int px = static_cast<int>((offX + plot.nPlotLeft) * scale) + 2; px < (offX + plot.nPlotRight) * scale - 2; ++px) {
            const QColor c = chartImage.pixelColor(px, py);
            // Red has to exceed both other colours by more than 40. White and grey give 0, while a
            // curve pixel thinned to 255, 180, 180 gives 75 and counts.
            ink += c.red() - std::max(c.green(), c.blue()) > 40;  // the red curve, however thin
        }
    EXPECT_GT(ink, 100);
}

TEST_F(PrintedDocument, PreviewShowsTheJobsPagesAndItsPrintButtonAsksForAPrinter)
{
    CChartViewPrinting commands(Parent(), this, nullptr);
    commands.OnFilePrintPreview();
    ASSERT_NE(commands.Preview(), nullptr);
    // Lets queued events run before the page count is read from the preview.
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.Preview()->PageCount(), commands.Job().Layout().nTotalPages);
    EXPECT_EQ(commands.Job().Layout().nChartPages, 2);
    EXPECT_GE(commands.Job().Layout().nTablePages, 1);
    EXPECT_TRUE(m_ui.calls().empty());  // the preview asks nothing
    // Installed only now, after the check that opening the preview raised no dialog. It cancels
    // the print dialog, so nothing is printed.
    m_ui.setDialogHandler([](QDialog& d, ModalRequest& r) {
        EXPECT_EQ(r.id, IDD_PRINT_CHART);
        d.findChild<QPushButton*>(QString::number(IDCANCEL))->click();
        return d.result();
    });
    commands.Preview()->Button(AFX_ID_PREVIEW_PRINT)->trigger();
    QCoreApplication::processEvents();
    // Exactly one dialog was raised, and the preview goes away even though that dialog was
    // cancelled.
    EXPECT_EQ(m_ui.calls().size(), 1u);
    EXPECT_EQ(commands.Preview(), nullptr);  // closed
}

// Finds the place of every table row from its printed time: each time word is turned back into a
// record index, and its box and page are stored under that index. The geometry checks then compare
// neighbouring records.
TEST_F(PrintedDocument, TableRowsFillABlockThenTheNextToTheRightAndStopAtListTo)
{
    const QString pdf = m_dir.file(QStringLiteral("rows.pdf"));
    constexpr int kLast = 150;  // "list to": the time of record 150
    m_ui.setDialogHandler([pdf, this](QDialog& d, ModalRequest&) {
        d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
        d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(pdf);
        // At() takes seconds, so record 150 is 9000 seconds in, at 12:30. "List from" is left
        // alone, so the list begins at record 0.
        d.findChild<QDateTimeEdit*>(QString::number(IDC_PRINT_TO))->setDateTime(ToPickerTime(m_records->At(60.0 * kLast)));
        d.findChild<QPushButton*>(QString::number(IDOK))->click();
        return d.result();
    });
    CChartPrintJob job(this);
    ASSERT_TRUE(FilePrint(job, FALSE));
    const ChartPrintLayout& layout = job.Layout();
    const int R = layout.nRowsPerBlock;
    // Two blocks side by side are needed for record R to land to the right on the same page, and R
    // below kLast makes sure that record is printed. Without that, rows[R] would quietly insert an
    // empty box.
    ASSERT_GE(layout.nBlocksAcross, 2);
    ASSERT_LT(R, kLast);
    // The time words of the table pages: record i prints "HH:MM:00" of 10:00 + i minutes.
    const QList<QList<PdfWord>> pages = PdfWords(pdf);
    ASSERT_EQ(pages.size(), layout.nTotalPages);
    QMap<int, QRectF> rows;
    QMap<int, int> pageOf;
    static const QRegularExpression time(QStringLiteral("^(\\d\\d):(\\d\\d):00$"));
    // Starts behind the chart pages, whose axes carry time labels too.
    for (int p = layout.nChartPages; p < pages.size(); ++p)
        for (const PdfWord& w : pages[p]) {
            const QRegularExpressionMatch m = time.match(w.text);
            if (!m.hasMatch())
                continue;
            // "12:30:00" gives (12 - 10) * 60 + 30 = 150.
            const int i = (m.captured(1).toInt() - 10) * 60 + m.captured(2).toInt();
            // Checked before the entry is written, because a record printed twice would otherwise
            // just overwrite its first box.
            EXPECT_FALSE(rows.contains(i)) << i;
            rows[i] = w.box;
            pageOf[i] = p;
        }
    // Both ends of the range are printed: records 0 to 150 make 151 rows.
    EXPECT_EQ(rows.size(), kLast + 1);
    EXPECT_EQ(rows.firstKey(), 0);
    EXPECT_EQ(rows.lastKey(), kLast);  // nothing after "list to"
    // Word boxes come in points of 1/72 inch, the layout in device units: at 600 dpi, 100 units
    // are 12 points.
    const double pt = 72.0 / ProgramPrinter().resolution();
    const double L = layout.nLineHeight * pt;
    // The block's last row, then the next record at the top of the block to the right.
    EXPECT_NEAR(rows[R - 1].top(), rows[0].top() + (R - 1) * L, 1.0);
    EXPECT_NEAR(rows[R].top(), rows[0].top(), 0.5);
    EXPECT_NEAR(rows[R].left() - rows[0].left(), (layout.nBlockWidth + layout.nGap) * pt, 1.0);
    EXPECT_EQ(pageOf[R], pageOf[0]);
    // A full page goes on at the top left of the next.
    const int perPage = layout.nRowsPerPage;
    // Only a list that spills onto a second table page has a record with this index; on a shorter
    // one the lookup would insert an empty entry.
    if (perPage <= kLast) {
        EXPECT_EQ(pageOf[perPage], pageOf[0] + 1);
        EXPECT_NEAR(rows[perPage].left(), rows[0].left(), 0.5);
        EXPECT_NEAR(rows[perPage].top(), rows[0].top(), 0.5);
    }
}

// Covers a target file that does not exist yet and one that does: the first must not be created,
// the second must keep its content.
TEST_F(PrintedDocument, AJobWithNothingTickedWritesNoFile)
{
    const QString fresh = m_dir.file(QStringLiteral("fresh.pdf"));
    const QString kept = m_dir.file(QStringLiteral("kept.pdf"));
    {
        // The inner scope closes the file, so its text is on disk before the job runs.
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier print");
    }
    for (const QString& file : {fresh, kept}) {
        m_ui.setDialogHandler([file](QDialog& d, ModalRequest&) {
            d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(file);
            // The cast relies on FilePrint showing a CPrintDialogX; the tree is reached through
            // that class.
            QTreeWidget* tree = static_cast<CPrintDialogX&>(d).ChannelTree();
            // The check boxes sit on the children of each channel item, one for the list and one
            // for the curve, so both levels are walked.
            for (int r = 0; r < tree->topLevelItemCount(); ++r)
                for (int c = 0; c < tree->topLevelItem(r)->childCount(); ++c)
                    tree->topLevelItem(r)->child(c)->setCheckState(0, Qt::Unchecked);
            d.findChild<QPushButton*>(QString::number(IDOK))->click();
            return d.result();
        });
        CChartPrintJob job(this);
        // An accepted dialog counts as success even when it leaves no pages, unlike a cancelled
        // one, which returns FALSE.
        EXPECT_TRUE(FilePrint(job, FALSE)) << file.toStdString();
        EXPECT_EQ(job.Layout().nTotalPages, 0);
    }
    EXPECT_FALSE(QFile::exists(fresh));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unchanged content shows that the target was not even opened for writing, which would have
    // emptied it.
    EXPECT_EQ(f.readAll(), QByteArray("an earlier print"));
    EXPECT_TRUE(m_ui.messageIds().empty());
}

TEST_F(PrintedDocument, CancelledDialogPrintsNothing)
{
    m_ui.setDialogHandler([](QDialog& d, ModalRequest&) {
        d.findChild<QPushButton*>(QString::number(IDCANCEL))->click();
        return d.result();
    });
    CChartPrintJob job(this);
    EXPECT_FALSE(FilePrint(job, FALSE));
    // Cancelling and failing both return FALSE; only a failure also shows a message.
    EXPECT_TRUE(m_ui.messageIds().empty());
}

TEST_F(PrintedDocument, DirectPrintWithoutAPrinterSaysTheJobCouldNotStart)
{
    // With a default printer the direct job could really start and print on it, so the test is
    // skipped there.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has a default printer";
    CChartPrintJob job(this);
    // TRUE asks for a direct print, without the dialog.
    EXPECT_FALSE(FilePrint(job, TRUE));
    EXPECT_EQ(m_ui.messageIds(), (std::vector<UINT>{61702}));
    // A direct job starts from every channel and the whole document.
    EXPECT_EQ(job.Settings().dtListFrom.m_dt, m_records->times.front().m_dt);
    // The settings are filled although the job could not start, so they are set up before the
    // printer is needed.
    EXPECT_TRUE(job.Settings().aChannels[1].bList && job.Settings().aChannels[1].bCurve);
}

// Calls OnInitDialog and OnOK by hand instead of running the dialog modally. The dialog works on s
// through the pointer given to SetChannelData, so s must outlive it, and the channel data goes in
// before OnInitDialog builds the tree.
TEST_F(PrintedDocument, PrintDialogFillsTheSettings)
{
    ChartPrintSettings s;
    InitPrintSettings(s, &m_info, m_records->info);
    s.aChannels[0].bList = FALSE;  // the tree starts fully checked whatever the flags say
    CPrintDialogX dialog(FALSE, PD_ALLPAGES, nullptr);
    dialog.SetChannelData(&s, 2);
    dialog.SetPrinter(nullptr);
    dialog.OnInitDialog();
    QTreeWidget* tree = dialog.ChannelTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("通道2"));
    // Under each channel, child 0 is the list and child 1 the curve.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(tree->topLevelItem(r)->child(c)->checkState(0), Qt::Checked);
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("列表"));
    tree->topLevelItem(1)->child(0)->setCheckState(0, Qt::Unchecked);  // no list for channel 2
    tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);  // no chart for channel 1
    // The raised limit lets all 90 characters into the field, so it falls to OnOK to shorten the
    // title.
    dialog.findChild<QLineEdit*>(QString::number(IDC_PRINT_TITLE))->setMaxLength(200);
    dialog.findChild<QLineEdit*>(QString::number(IDC_PRINT_TITLE))->setText(QString(90, u'x'));
    dialog.findChild<QCheckBox*>(QString::number(IDC_PRINT_TIME))->setChecked(false);
    auto* from = dialog.findChild<QDateTimeEdit*>(QString::number(IDC_PRINT_FROM));
    auto* to = dialog.findChild<QDateTimeEdit*>(QString::number(IDC_PRINT_TO));
    EXPECT_EQ(from->displayFormat(), QStringLiteral("yyyy-MM-dd   HH:mm:ss"));
    EXPECT_EQ(from->dateTime(), ToPickerTime(m_records->times.front()));
    // "From" becomes 10:10 and "to" 10:02. OnOK has to swap them, so the settings come out as
    // 10:02 to 10:10.
    from->setDateTime(ToPickerTime(m_records->At(600)));
    to->setDateTime(ToPickerTime(m_records->At(120)));  // backwards
    dialog.OnOK();
    // This flag was FALSE before the dialog opened. It is TRUE now because OnOK writes the state
    // of the tree back over the old flags.
    EXPECT_TRUE(s.aChannels[0].bList);
    EXPECT_FALSE(s.aChannels[0].bCurve);
    EXPECT_FALSE(s.aChannels[1].bList);
    EXPECT_TRUE(s.aChannels[1].bCurve);
    // fromUtf16 reads up to the terminator, so 79 shows both that the title was cut and that it
    // still ends properly.
    EXPECT_EQ(QString::fromUtf16(s.szTitle).size(), 79);
    EXPECT_FALSE(s.bPrintTime);
    EXPECT_TRUE(s.bPrintPageNumber);
    EXPECT_EQ(FormatDateTime(s.dtListFrom).toQString(), QStringLiteral("2024-05-01 10:02:00"));
    EXPECT_EQ(FormatDateTime(s.dtListTo).toQString(), QStringLiteral("2024-05-01 10:10:00"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打印"));
}

TEST_F(PrintedDocument, PrintDialogCaptionsFollowTheLanguage)
{
    LanguageSwitch lang;
    // The language is switched before the dialog is built, since the captions are read right after
    // OnInitDialog.
    ASSERT_TRUE(lang.English());
    ChartPrintSettings s;
    InitPrintSettings(s, &m_info, m_records->info);
    CPrintDialogX dialog(FALSE, PD_ALLPAGES, nullptr);
    dialog.SetChannelData(&s, 2);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    // The ampersand marks the shortcut letter and stays part of what text() returns.
    EXPECT_EQ(qobject_cast<QCheckBox*>(dialog.Control(IDC_PRINT_TO_FILE))->text(), QStringLiteral("Print to fi&le"));
    EXPECT_EQ(dialog.ChannelTree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("List"));
    EXPECT_TRUE(dialog.Control(1089)->isEnabled());
    // OK still tells the list from the curve in this language.
    dialog.ChannelTree()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    dialog.SetPrinter(nullptr);
    dialog.OnOK();
    EXPECT_FALSE(s.aChannels[0].bList);
    EXPECT_TRUE(s.aChannels[0].bCurve);
}

} // namespace
