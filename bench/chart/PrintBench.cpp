// Printing a chart view's document of 1 000 000 records on 4 channels: the chart pages to
// a PDF file (time and size), one chart page against a full 1920 x 1080 repaint of the
// same pane, and the table-page layout of a one-day list range.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "chart/CXCurve.h"
#include "chart/CXCurvePreferManager.h"
#include "chart/ChartPrintJob.h"
#include "device/DeviceInfo.h"
#include "foundation/CSingletonPtr.h"
#include "platform/CDC.h"
#include "platform/PrintDialog.h"
#include "platform/PrintInfo.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kChannels = 4;
// Gives both the spacing of the record times and the sample interval told to each pane, so the two
// cannot drift apart.
constexpr int kStepSeconds = 10;

// Holds the data, the device description and the panes, and hands them to the print job through
// the overrides at the end. The panes and the record block refer to its members by address, so it
// must stay in place while either is in use.
struct Document : CChartPrintSource {
    std::vector<COleDateTime> times;
    std::vector<std::vector<float>> values;
    RecordBlock records;
    RecordSegmentTable segments;
    CDeviceInfo info;
    QWidget parent;  // before the panes: they go first
    std::vector<std::unique_ptr<CXCurve>> panes;

    Document()
    {
        const COleDateTime start(2024, 1, 1, 0, 0, 0);
        times.resize(kRecords);
        values.assign(kChannels, std::vector<float>(kRecords));
        for (int i = 0; i < kRecords; ++i) {
            // The product stays within int: the last record is at 9 999 990 seconds. Record 8 640
            // falls exactly one day after the start.
            times[i] = COleDateTime(start.m_dt + i * kStepSeconds / 86400.0);
            for (int c = 0; c < kChannels; ++c)
                values[c][i] = static_cast<float>(20 + 10 * std::sin(i / (500.0 + 100 * c)) + (i % 7) * 0.1);
        }
        records.nCount = kRecords;
        records.pTimes = times.data();
        records.nSource = DOC_SOURCE_DEVICE;
        segments.nSegments = 1;
        segments.nTotal = kRecords;
        segments.aSeg[0] = RecordSegment{times.front(), times.back(), 1, kRecords, 1, 1};
        // Both counts are set to the same number, as each channel is recorded.
        info.m_bChannelCount = info.m_bRecordChannelCount = kChannels;
        parent.resize(1920, 1080);
        for (int c = 0; c < kChannels; ++c) {
            records.pValues[c] = values[c].data();
            ChannelInfo& ch = info.m_Channels[c];
            // Channel and record index count from 1, while the arrays count from 0.
            ch.bChannel = ch.bRecordIndex = static_cast<BYTE>(c + 1);
            ch.nRecord = 1;
            ch.bFormat = 1;
            ch.fRangeHigh = 100;
            ch.fRangeLow = -40;
            auto pane = std::make_unique<CXCurve>();
            pane->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 1920, 1080}, &parent, 32 + c);
            pane->SetRecordInfo(&records);
            pane->SetSegments(&segments);
            // The same step as in the times above.
            pane->SetSampleInterval(COleDateTimeSpan(0, 0, 0, kStepSeconds));
            pane->SetSerie(times.data(), values[c].data(), kRecords, 1, static_cast<BYTE>(c + 1), CString(u"CH"), 100, -40, 1);
            pane->ApplyPreferences(TRUE);
            panes.push_back(std::move(pane));
        }
    }
    const CDeviceInfo* PrintDeviceInfo() const override { return &info; }
    const RecordBlock* PrintRecords() const override { return &records; }
    int PrintPaneCount() const override { return kChannels; }
    // The document keeps ownership; k must be from 0 to kChannels - 1, as it is not checked.
    CXCurve* PrintPane(int k) const override { return panes[k].get(); }
};

// To be called before a painter is opened on the printer.
void PdfPrinter(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    SetPrintResolution(printer);
}

// Returns the mean of the off-screen repaints, so the window need not be shown; repeats must be at
// least 1.
double RepaintMs(CXCurve& pane, int repeats)
{
    QImage image;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        pane.Redraw(TRUE);
        pane.RenderTo(&image, false);
    }
    return timer.nsecsElapsed() / 1e6 / repeats;
}

double ChartPageMs(CXCurve& pane, const QString& file, int repeats)
{
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    QPainter painter(&printer);
    CDC dc(&painter, QGuiApplication::font());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        // The painter starts on the first page, so a new one is asked for from the second chart
        // on. Its cost is part of the mean, but closing the file is not.
        if (i)
            printer.newPage();
        pane.PrintChart(&dc, u"Bench");
    }
    return timer.nsecsElapsed() / 1e6 / repeats;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which chooses its platform while it is constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Outlives the application and the document, and takes the PDF files with it when it goes.
    QTemporaryDir folder;
    qputenv("QVARE_REGISTRY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    CSingletonPtr<CXCurvePreferManager> store;
    // Built after the application, because it contains widgets, and declared later so that they
    // are destroyed before it.
    Document doc;
    std::printf("print bench: %d records, %d channels, one record every %d s\n", kRecords, kChannels, kStepSeconds);

    // The repaint comes from the same pane as the page below, so their ratio compares equal data.
    const double repaint = RepaintMs(*doc.panes[0], 5);
    const double page = ChartPageMs(*doc.panes[0], folder.filePath("page.pdf"), 5);
    std::printf("full repaint of one pane, 1920 x 1080       %9.1f ms\n", repaint);
    std::printf("one chart page of the same pane (%d dpi)   %9.1f ms   %.2f x the repaint (limit 3)\n", kPrintResolution, page,
                page / repaint);

    // The job works on the document through this pointer, so the document must outlive it.
    CChartPrintJob job(&doc);
    job.InitPrintSettings();
    // Without tables the job consists of chart pages alone.
    for (int k = 0; k < kChannels; ++k)
        job.Settings().aChannels[k].bList = FALSE;
    const QString pdf = folder.filePath("charts.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, pdf);
        CPrintInfo info;
        QElapsedTimer timer;
        timer.start();
        RunPrintPages(job, info, printer);
        const double ms = timer.nsecsElapsed() / 1e6;
        // The page count is read after the run, when the job has laid out its pages.
        std::printf("print job, chart pages only (%d pages)       %9.1f ms\n", job.Layout().nTotalPages, ms);
    }
    // Read after the printer has gone out of scope.
    std::printf("PDF file size                               %9.1f KB\n", QFileInfo(pdf).size() / 1024.0);

    // Restores the tables switched off for the chart run; otherwise there would be none to lay
    // out.
    job.InitPrintSettings();
    job.Settings().dtListFrom = doc.times[100000];
    // One day at 10 seconds a record is about 8 640 records, starting roughly 11.6 days into the
    // series.
    job.Settings().dtListTo = COleDateTime(doc.times[100000].m_dt + 1.0);
    {
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, folder.filePath("layout.pdf"));
        QPainter painter(&printer);
        CDC dc(&painter, QGuiApplication::font());
        CFont font;
        font.CreatePointFont(90, u"Arial", &dc);
        // The font decides the row height, so it has to be selected before the pages are counted.
        dc.SelectObject(&font);
        QElapsedTimer timer;
        timer.start();
        // Computes the layout without printing a page; the record and table-page counts printed
        // below are read from the job afterwards.
        const int total = job.ComputePrintPages(&dc);
        const double ms = timer.nsecsElapsed() / 1e6;
        std::printf("table layout, one-day range (%d records)  %9.2f ms   %d table pages, %d pages in all\n",
                    job.Layout().nRecordsInRange, ms, job.Layout().nTablePages, total);
    }
    return 0;
}
