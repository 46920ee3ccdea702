// Figures of the document window through the real chart view and records list:
//  - 8 channels x 1 000 000 records in a 1920 x 1080 client (eight panes, DisplayOption 7):
//    one mouse move on a pane until every visible pane has handled the relayed move and
//    repainted, min / median / max over 300 moves;
//  - opening a 4-channel x 1 000 000-record file until every visible pane has painted;
//  - the records list: one page-down at rows 1, 500 000 and 1 000 000, and the memory that
//    opening the list adds.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <vector>

#include "chart/CXCurvePreferManager.h"
#include "chart/CorvaneView.h"
#include "platform/CDC.h"
#include "platform/PrintDialog.h"
#include "platform/PrintInfo.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "document/RecordsView.h"
#include "foundation/CSingletonPtr.h"
#include "platform/DocTemplate.h"
#include "tests/support/ChannelFixtures.h"

namespace {

constexpr UINT kRecords = 1000000;

// Notes when each watched widget last painted.
class PaintWatch : public QObject {
public:
    // Qt drops the filter by itself when either the watcher or the widget is destroyed.
    void Watch(QWidget* w) { w->installEventFilter(this); }
    // Holds one entry per widget however often it paints, so its size is the number of distinct
    // widgets painted since the last clear. The wait loops compare that size with the number of
    // visible panes.
    std::map<QObject*, qint64> last;
    // Must be running before a watched widget can paint, as reading a timer that was not started
    // gives an undefined value.
    QElapsedTimer clock;

protected:
    // Runs before the widget handles the event, so the time noted is the start of its paint.
    // Returning false lets the event go on; true would keep the widget from painting. Callers
    // therefore take their end time after processEvents has returned.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            last[o] = clock.nsecsElapsed();
        return false;
    }
};

// Heap bytes in use (freed blocks that malloc keeps do not count).
long long HeapInUse()
{
    // Large blocks are mapped separately and do not appear in uordblks, so hblkhd is added;
    // without it a big array would go unnoticed. The result is signed, because the difference
    // between two readings can be negative.
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

// Every pending event, window-system ones (exposure) included.
void Drain()
{
    // Handling one event can post others, so a single round may leave work behind. Deferred
    // deletes are not handled here; the callers send those themselves.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Writes one file of kRecords records and returns the path that the benchmarks open.
CString WriteDocument(const QString& path, int channels)
{
    CDeviceInfo2 d;
    FillRecordedChannelsGen2(d, channels, kRecords, DateTimeParts{2024, 1, 1, 0, 0, 0});
    d.m_dwRecordCount = kRecords;
    std::vector<float> values(static_cast<size_t>(kRecords) * static_cast<size_t>(channels));
    // Values are interleaved by record: with 8 channels, i = 17 is record 2, channel 1. The
    // channel number shifts the phase, so the curves differ, and all values lie between 5 and 35.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(20.0 + 15.0 * std::sin(static_cast<double>(i / channels) / 900.0 + static_cast<double>(i % channels)));
    return WriteDownloadedDocument(&d, CString(path), kRecords, values.data(), nullptr);
}

// Holds plain pointers that own nothing: closing the document ends the window. Both stay null when
// the file cannot be opened, which is why callers test view first.
struct Window {
    CChildFrame* frame = nullptr;
    CCorvaneView* view = nullptr;
};

// Opens the file and sizes the frame so that the chart view's client is w x h.
Window Open(CMultiDocTemplate& templ, const CString& path, int w, int h)
{
    Window win;
    CDocument* document = templ.OpenDocumentFile(path);
    if (!document)
        return win;
    win.frame = qobject_cast<CChildFrame*>(document->GetFrames().front());
    win.view = qobject_cast<CCorvaneView*>(win.frame->GetChartView());
    // A first guess at the height; showing the frame and draining the events lets the layout
    // settle, so that the real difference can be measured.
    win.frame->resize(w, h + 100);
    win.frame->show();
    Drain();
    // Adds what the frame needs around the view. If a frame of 1180 leaves a view of 1050, the
    // extra is 130 and the frame becomes 1210, which gives the view its 1080. Only the height is
    // corrected this way.
    win.frame->resize(w, h + win.frame->height() - win.view->height());
    Drain();
    return win;
}

// Slots without a chart and hidden charts are left out; the rest keep slot order. Qt calls a
// widget visible only when its parents are shown too, so the frame must be shown before this is
// called.
std::vector<CXCurve*> VisiblePanes(CCorvaneView* view)
{
    std::vector<CXCurve*> panes;
    for (int k = 0; k < 9; ++k)
        if (CXCurve* c = view->Pane(k).pChart; c && c->isVisible())
            panes.push_back(c);
    return panes;
}

void SynchronisedMove(CMultiDocTemplate& templ, const CString& path)
{
    // Set before the document is opened, so that the view is created with this option already in
    // the store.
    CSingletonPtr<CXCurvePreferManager>()->SetDisplayOption(7);
    Window win = Open(templ, path, 1920, 1080);
    if (!win.view)
        return;
    const std::vector<CXCurve*> panes = VisiblePanes(win.view);
    std::printf("8 x %u records, client %d x %d, %zu visible panes of %d x %d\n", kRecords, win.view->width(),
                win.view->height(), panes.size(), panes[0]->width(), panes[0]->height());
    PaintWatch watch;
    for (CXCurve* c : panes)
        watch.Watch(c);
    watch.clock.start();
    const ChartLayout& l = panes[0]->GetLayout();
    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        // Moves 7 pixels at a time and wraps at the plot's width. For a plot from 100 to 900 the
        // span is 798, so move 113 is at x = 892 and move 114 is back at 101. The lower bound of 1
        // avoids a remainder by zero in a plot too narrow to move in.
        const int x = l.nPlotLeft + 1 + (i * 7) % std::max(1, l.nPlotRight - l.nPlotLeft - 2);
        const int y = l.nPlotTop + (l.nPlotBottom - l.nPlotTop) / 2 + (i % 5);
        // Forgets the paints of the previous move, so the size of the map counts just the answers
        // to this one.
        watch.last.clear();
        const qint64 start = watch.clock.nsecsElapsed();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), panes[0]->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Delivered directly to the first pane, before the call returns; no real pointer is
        // involved. The loop below then handles what the move has set off.
        QCoreApplication::sendEvent(panes[0], &move);
        // The view's relay, each pane's move, then the repaint of the window.
        QElapsedTimer limit;
        limit.start();
        // Waits for each visible pane to paint at least once, for 2 seconds at most. A move that
        // runs out of time is reported below and still counts as a sample.
        while (watch.last.size() < panes.size() && limit.elapsed() < 2000)
            QCoreApplication::processEvents();
        const qint64 end = watch.clock.nsecsElapsed(); // the last pane's paint has ended
        if (watch.last.size() < panes.size())
            std::printf("  move %d: only %zu panes repainted\n", i, watch.last.size());
        ms.push_back((end - start) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("synchronised mouse move, move to the last pane painted: min %.2f ms  median %.2f ms  max %.2f ms\n",
                ms.front(), ms[ms.size() / 2], ms.back());
    // From here on the pane pointers must not be used. The deferred deletes are sent explicitly
    // because processEvents leaves them queued, and the next benchmark should start without this
    // window.
    win.frame->GetActiveDocument()->OnCloseDocument();
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times one opening from the call on the template to the last visible pane. The loading time is
// read from the same timer, so the final figure includes it.
void OpenTime(CMultiDocTemplate& templ, const CString& path, int option)
{
    CSingletonPtr<CXCurvePreferManager>()->SetDisplayOption(option);
    QElapsedTimer timer;
    timer.start();
    CDocument* document = templ.OpenDocumentFile(path);
    const double loaded = timer.nsecsElapsed() / 1e6;
    auto* frame = qobject_cast<CChildFrame*>(document->GetFrames().front());
    auto* view = qobject_cast<CCorvaneView*>(frame->GetChartView());
    PaintWatch watch;
    // Copies the running timer, so the paint times count from the start of the opening too.
    watch.clock = timer;
    // Watches each chart that exists, because which of them are visible is not known until the
    // frame is shown.
    for (int k = 0; k < 9; ++k)
        if (view->Pane(k).pChart)
            watch.Watch(view->Pane(k).pChart);
    frame->resize(1920, 1180);
    frame->show();
    // Counted after show(), since before it no pane counts as visible and the wait would end at
    // once.
    const size_t visible = VisiblePanes(view).size();
    QElapsedTimer limit;
    limit.start();
    // Gives up after 10 seconds; the line below prints painted and visible panes side by side, so
    // an incomplete wait shows in the output.
    while (watch.last.size() < visible && limit.elapsed() < 10000)
        QCoreApplication::processEvents();
    const qint64 end = timer.nsecsElapsed(); // the last pane's paint has ended
    std::printf("open 4 x %u records, DisplayOption %d: loaded %.0f ms, %zu of %zu visible panes painted at %.0f ms\n",
                kRecords, option, loaded, watch.last.size(), visible, end / 1e6);
    document->OnCloseDocument();
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RecordsList(CMultiDocTemplate& templ, const CString& path)
{
    CSingletonPtr<CXCurvePreferManager>()->SetDisplayOption(4);
    CDocument* document = templ.OpenDocumentFile(path);
    auto* frame = qobject_cast<CChildFrame*>(document->GetFrames().front());
    frame->resize(1280, 800);
    frame->show();
    // Brings up the frame's own list first, so that whatever the document loads for it is already
    // in the heap before the first reading.
    frame->SelectTab(1);
    Drain();
    // A second list on the same document: what opening a list adds.
    const long long before = HeapInUse();
    // Created with new and ended by DestroyWindow below, not by delete.
    auto* view = new CRecordsView;
    CRecordsView& list = *view;
    CCreateContext context;
    // Ties the new view to the document that is already open, so the list shows its records
    // without loading the file again. The context has to be filled before Create, and
    // OnInitialUpdate follows it.
    context.m_pCurrentDoc = document;
    list.Create(nullptr, AFX_IDW_PANE_FIRST + 2, &context);
    list.resize(1280, 700);
    list.OnInitialUpdate();
    list.show();
    // The list is shown and its events handled before the second reading, so memory taken during
    // the first layout and paint is included.
    Drain();
    const long long after = HeapInUse();
    // The heap growth is spread over the rows: 8 000 000 bytes over 1 000 000 rows would print as
    // 8.0.
    std::printf("records list of %u rows: opening it adds %lld kB of heap (%.1f bytes a row)\n", kRecords,
                (after - before) / 1024, static_cast<double>(after - before) / kRecords);
    {
        // What Qt's table alone keeps for a million rows, for comparison.
        struct Empty : QAbstractTableModel {
            // The model stores nothing and returns empty values, so the heap growth measured below
            // comes from the table and its headers.
            int rowCount(const QModelIndex&) const override { return static_cast<int>(kRecords); }
            int columnCount(const QModelIndex&) const override { return 6; }
            QVariant data(const QModelIndex&, int) const override { return {}; }
        } model;
        const long long start = HeapInUse();
        auto* plain = new QTableView;
        plain->verticalHeader()->hide();
        plain->setModel(&model);
        plain->resize(1280, 700);
        plain->show();
        Drain();
        std::printf("  (a plain QTableView over an empty model of %u rows keeps %.1f bytes a row)\n", kRecords,
                    static_cast<double>(HeapInUse() - start) / kRecords);
        // The view does not own its model. It is deleted while the model still exists, and after
        // the reading has been taken.
        delete plain;
    }
    QTableView* table = list.List();
    // A page-down needs a page below it: the last start is one page above the last row.
    const int page = table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
    // Interleaved, so that the load of a shared machine falls on every row alike.
    const int rows[] = {1, 500000, 1000000};
    std::vector<double> ms[3];
    // An odd number of rounds, so the median is the real middle sample, index 50.
    for (int i = 0; i < 101; ++i)
        for (int r = 0; r < 3; ++r) {
            // Start rows count from 1 and model rows from 0, hence from - 1 below. With a page of
            // 30 rows, the start at 1 000 000 is pulled back to 999 969.
            const int from = std::min<int>(rows[r], static_cast<int>(kRecords) - page - 1);
            // Page-down moves from the current row, so that row is set as well as the scroll
            // position. Draining afterwards keeps this preparation out of the timed part.
            table->scrollTo(table->model()->index(from - 1, 0), QAbstractItemView::PositionAtTop);
            table->setCurrentIndex(table->model()->index(from - 1, 0));
            Drain();
            QElapsedTimer timer;
            timer.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QCoreApplication::sendEvent(table, &press);
            // The key press only schedules a paint; repainting at once brings that paint into the
            // measured time.
            table->viewport()->repaint();
            ms[r].push_back(timer.nsecsElapsed() / 1e6);
        }
    for (int r = 0; r < 3; ++r) {
        std::sort(ms[r].begin(), ms[r].end());
        // The same limit as in the loop above, so the printed row is the one actually used.
        const int from = std::min<int>(rows[r], static_cast<int>(kRecords) - page - 1);
        std::printf("page-down of %d rows and its repaint from row %7d: median %.3f ms (min %.3f, max %.3f)\n", page,
                    from, ms[r][ms[r].size() / 2], ms[r].front(), ms[r].back());
    }
    // The extra list goes before the document it shows.
    list.DestroyWindow();
    document->OnCloseDocument();
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A PDF printer of the program's print resolution.
void PdfPrinter(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    SetPrintResolution(printer);
}

// Draws into an image instead of the window, so no paint event is needed. The result is the mean,
// so a single slow run shifts it; repeats must be at least 1.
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

// Prints the pane repeats times into one PDF and returns the mean per page. The painter is closed
// after the time has been read, so finishing the file is not included.
double ChartPageMs(CXCurve& pane, const QString& file, int repeats)
{
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    QPainter painter(&printer);
    CDC dc(&painter, QGuiApplication::font());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        // A new page is started before each chart but the first, as the painter already opens on
        // page one.
        if (i)
            printer.newPage();
        pane.PrintChart(&dc, u"Bench");
    }
    return timer.nsecsElapsed() / 1e6 / repeats;
}

// The 4-channel document printed through its chart view: one chart page against the full
// repaint of the same pane maximised in a 1920 x 1080 client, the chart pages of the whole
// job to a PDF file, and the table layout of a one-day list range.
void Printing(CMultiDocTemplate& templ, const CString& path, const QTemporaryDir& scratch)
{
    CSingletonPtr<CXCurvePreferManager>()->SetDisplayOption(CURVE_DISPLAY_MULTIPLE);
    Window win = Open(templ, path, 1920, 1080);
    if (!win.view)
        return;
    // Panes are numbered from 1 here and from 0 in Pane(), so this is the chart read below. It
    // must have its full size before it is drawn, hence the drain.
    win.view->MaximizePane(1);
    Drain();
    CXCurve& pane = *win.view->Pane(0).pChart;
    const double repaint = RepaintMs(pane, 5);
    const double page = ChartPageMs(pane, scratch.filePath(QStringLiteral("page.pdf")), 5);
    std::printf("full repaint of pane 1 of 4 x %u records at %d x %d: %.1f ms\n", kRecords, pane.width(),
                pane.height(), repaint);
    // The ratio is printed next to its limit but not enforced: 60 ms for a page against 30 ms for
    // a repaint prints 2.00.
    std::printf("one chart page of that pane at %d dpi: %.1f ms, %.2f x the repaint (at most 3)\n", kPrintResolution,
                page, page / repaint);
    // Back to the normal arrangement before the job prints all four panes.
    win.view->RestorePanes();
    CChartPrintJob& job = win.view->Printing().Job();
    job.InitPrintSettings();
    // Turns off the tables for the four channels, so that the job holds chart pages alone.
    for (int k = 0; k < 4; ++k)
        job.Settings().aChannels[k].bList = FALSE;
    const QString pdf = scratch.filePath(QStringLiteral("charts.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, pdf);
        CPrintInfo info;
        QElapsedTimer timer;
        timer.start();
        RunPrintPages(job, info, printer);
        // Left without a line end, because the file size is printed on the same line once the
        // printer has gone out of scope.
        std::printf("printing 4 x %u records to PDF, chart pages only (%d pages): %.0f ms", kRecords,
                    job.Layout().nTotalPages, timer.nsecsElapsed() / 1e6);
    }
    std::printf(", PDF of %.0f kB\n", QFileInfo(pdf).size() / 1024.0);
    // Resets the settings, or the tables switched off above would be missing from the layout.
    job.InitPrintSettings();
    const RecordBlock* records = win.view->PrintRecords();
    job.Settings().dtListFrom = records->pTimes[100000];
    // These times count in days, so adding 1.0 ends the range one day after its first record.
    job.Settings().dtListTo = COleDateTime(records->pTimes[100000].m_dt + 1.0);
    {
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, scratch.filePath(QStringLiteral("layout.pdf")));
        // The layout needs a device context of the print resolution to measure text; no page is
        // drawn here.
        QPainter painter(&printer);
        CDC dc(&painter, QGuiApplication::font());
        CFont font;
        font.CreatePointFont(90, u"Arial", &dc);
        // Selected before the layout is computed, because row heights and so the number of pages
        // depend on the font.
        dc.SelectObject(&font);
        QElapsedTimer timer;
        timer.start();
        const int total = job.ComputePrintPages(&dc);
        std::printf("table layout of a one-day range (%d records): %.1f ms, %d table pages of %d\n",
                    job.Layout().nRecordsInRange, timer.nsecsElapsed() / 1e6, job.Layout().nTablePages, total);
    }
    win.frame->GetActiveDocument()->OnCloseDocument();
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    // The environment is set before QApplication is constructed and before the store is first
    // used. Values the user has given for the platform and the runtime folder are kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared first and so destroyed last: the documents and PDF files remain until the
    // application has gone.
    QTemporaryDir scratch;
    qputenv("QVARE_REGISTRY_DIR", scratch.filePath(QStringLiteral("registry")).toUtf8());
    qputenv("QVARE_PROGRAM_DIR", scratch.filePath(QStringLiteral("program")).toUtf8());
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", scratch.path().toUtf8());
    QApplication app(argc, argv);
    CSingletonPtr<CXCurvePreferManager> store;
    // The lambda makes the document, and the two runtime classes name the frame and the view
    // created for each opened file.
    CMultiDocTemplate templ(129, [] { return new CCorvaneDoc; }, RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CCorvaneView));
    QElapsedTimer timer;
    timer.start();
    // Written once and outside the measurements; the opening, list and printing benchmarks all
    // read the four-channel file.
    const CString eight = WriteDocument(scratch.filePath(QStringLiteral("eight.qvd")), 8);
    const CString four = WriteDocument(scratch.filePath(QStringLiteral("four.qvd")), 4);
    std::printf("(documents written in %.1f s)\n", timer.nsecsElapsed() / 1e9);
    SynchronisedMove(templ, eight);
    OpenTime(templ, four, 7);
    OpenTime(templ, four, 4);
    RecordsList(templ, four);
    Printing(templ, four, scratch);
    return 0;
}
