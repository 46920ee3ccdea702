// Paint times of the history chart at 1920 x 1080 with the default preferences (2-pixel
// line and circle markers), from 10 000 to 10 000 000 records, for a smooth and a noisy
// signal; the printed page; and a synchronised cursor move over eight panes.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chart/CXCurve.h"
#include "chart/CXCurvePreferManager.h"
#include "chart/ChartEnvelope.h"
#include "foundation/CSingletonPtr.h"
#include "platform/WindowHandle.h"

namespace {

// The client size of the chart in BenchSize; BenchSyncMove derives its pane size from the same
// pair.
constexpr int kWidth = 1920, kHeight = 1080;

// Owns the arrays that info and segments describe. info keeps raw pointers into times and smooth,
// so the vectors must not be resized after construction, and a copied Records would still point
// into the one it was copied from.
struct Records {
    std::vector<COleDateTime> times;
    std::vector<float> smooth, noisy;
    RecordBlock info;
    RecordSegmentTable segments;

    // n must be at least 1, because the segment takes the first and last time from the vectors.
    explicit Records(UINT n) : times(n), smooth(n), noisy(n)
    {
        const COleDateTime start(2024, 5, 1, 0, 0, 0);
        // The fixed seed repeats the same noise on each run with the same library, so timings of
        // the noisy signal stay comparable.
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> noise(-3.0f, 3.0f);
        // Three full sine waves span the series whatever its size: 10 000 records give a period of
        // about 3 333 records.
        const double period = n / 3.0;
        for (UINT i = 0; i < n; ++i) {
            // One record per second, written as a fraction of a day: record 43 200 lies half a day
            // after the start.
            times[i] = COleDateTime(start.m_dt + i / 86400.0);
            smooth[i] = static_cast<float>(25.0 + 10.0 * std::sin(i * 6.283185307179586 / period));
            // The smooth wave runs from 15 to 35, so the noisy one stays between 12 and 38.
            noisy[i] = smooth[i] + noise(rng);
        }
        info.nCount = n;
        info.pTimes = times.data();
        // Only the smooth series is entered here; the noisy one reaches a chart through SetSerie.
        info.pValues[0] = smooth.data();
        info.nSource = DOC_SOURCE_DEVICE;
        segments.nSegments = 1;
        segments.nTotal = n;
        // A single segment covers the whole series, with records counted from 1 to n.
        segments.aSeg[0] = {times.front(), times.back(), 1, n, 1, 1};
    }
};

// Channels count from 1 and the store's slots from 0, so channel 1 reads slot 0. SetPrefer uses
// the same shift.
_XCurvePrefer_ Prefer(int channel)
{
    CSingletonPtr<CXCurvePreferManager> store;
    _XCurvePrefer_ p;
    store->GetCurvePrefer(channel - 1, &p);
    return p;
}

// Writes to the store that Prefer reads, through its own singleton pointer. The change outlasts
// the call, so BenchSize has to put the defaults back after its variants.
void SetPrefer(int channel, const _XCurvePrefer_& p)
{
    CSingletonPtr<CXCurvePreferManager> store;
    store->SetCurvePrefer(channel - 1, &p);
}

// Takes a copy, so the caller's order is kept. 15 values give index 7, the true middle; an even
// count gives the upper of the two middle values. The vector must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A full repaint of the shown chart, as the paint handler does it, in milliseconds.
double RepaintMs(CXCurve& chart, int repeats)
{
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        // repaint() paints before it returns, unlike update(), so the count must have risen by the
        // check below. If it has not, the widget was not painted; the row is flagged, but its time
        // still enters the median.
        const int painted = chart.PaintCount();
        chart.Redraw(TRUE);
        chart.repaint();
        if (chart.PaintCount() == painted)
            std::printf("  (no paint)\n");
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

double PrintMs(CXCurve& chart, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QElapsedTimer timer;
    timer.start();
    {
        // The inner scope ends the device context before the timer is read, so whatever its
        // destructor does is part of the page time. Setting up the printer is not.
        CDC dc(&printer);
        chart.PrintChart(&dc, u"Chart");
    }
    return timer.nsecsElapsed() / 1e6;
}

void Row(const char* what, UINT n, const char* signal, double ms)
{
    std::printf("  %-44s %9u %-6s %9.2f ms\n", what, n, signal, ms);
}

struct Pane {
    std::unique_ptr<CXCurve> chart;
};

// One pane of 1920 x 1080 with every figure for n records.
void BenchSize(UINT n, const QString& folder)
{
    // Both counts are odd, so Median picks a real middle sample; the largest size gets fewer runs
    // to limit the total time.
    const int repeats = n >= 10000000 ? 5 : 15;
    Records r(n);
    QWidget host;
    host.resize(kWidth, kHeight);
    // Declared after the host and the records, so it is destroyed before both. A Qt parent deletes
    // the children it still has, which must not happen to an object on the stack.
    CXCurve chart;
    chart.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, &host, 1);
    host.show();
    // Gives the window up to 50 event rounds for its first paint, so that this paint is not timed.
    // If none comes, the run goes on and RepaintMs reports the missing paints.
    for (int i = 0; i < 50 && chart.PaintCount() == 0; ++i)
        QCoreApplication::processEvents();
    chart.SetRecordInfo(&r.info);
    chart.SetSegments(&r.segments);
    // Matches the one-second step of the times in Records.
    chart.SetSampleInterval(COleDateTimeSpan(0, 0, 0, 1));
    // Read once before any variant changes the store, so each variant starts from the same values.
    const _XCurvePrefer_ defaults = Prefer(1);
    for (int noisy = 0; noisy < 2; ++noisy) {
        const char* signal = noisy ? "noisy" : "smooth";
        float* values = noisy ? r.noisy.data() : r.smooth.data();
        QElapsedTimer timer;
        timer.start();
        chart.SetSerie(r.times.data(), values, n, 1, 1, CString(u"CH1"), 100.0f, -40.0f, 1);
        Row("setting the series (structure included)", n, signal, timer.nsecsElapsed() / 1e6);
        // Built separately from the chart, so this row can be set against the one above to see how
        // much of SetSerie goes into the structure.
        ValueEnvelope envelope;
        timer.restart();
        envelope.Build(values, n);
        Row("building the structure alone", n, signal, timer.nsecsElapsed() / 1e6);
        chart.ApplyPreferences(TRUE);
        SetPrefer(1, defaults);
        Row("full repaint, default preferences", n, signal, RepaintMs(chart, repeats));
        _XCurvePrefer_ p = defaults;
        // Assigns the style outright and so drops the markers, while the exception variant below
        // adds its flag to the default style.
        p.CurveStyle = CURVE_STYLE_LINE;
        SetPrefer(1, p);
        Row("full repaint, line only", n, signal, RepaintMs(chart, repeats));
        p = defaults;
        p.CurveStyle |= CURVE_STYLE_EXCEPTION;
        // The limits lie inside the wave's range of 15 to 35, so even the smooth signal crosses
        // both of them.
        p.ExceptionH = 31.0f;
        p.ExceptionL = 19.0f;
        SetPrefer(1, p);
        Row("full repaint, exception colouring", n, signal, RepaintMs(chart, repeats));
        SetPrefer(1, defaults);
        // Indexes 9/20 and 11/20 of the way in: 10 000 records give 4 500 to 5 500. The division
        // comes first, so with fewer than 20 records both ends would be record 0.
        chart.SetVisibleRange(r.times[n / 20 * 9], r.times[n / 20 * 11]);
        Row("full repaint, zoom to the middle tenth", n, signal, RepaintMs(chart, repeats));
        // Back to the full range, or the rows below and the noisy pass would draw only the zoomed
        // part.
        chart.SetVisibleRange(r.times.front(), r.times.back());
        if (n == 100000) {
            // This switch and the thinning switch below are turned off again after their row,
            // because the same chart serves the next rows and the noisy pass.
            chart.SetLiteralTracing(true);
            Row("full repaint, record by record", n, signal, RepaintMs(chart, 3));
            chart.SetLiteralTracing(false);
        }
        if (n == 100000 || n == 1000000) {
            chart.SetReferenceThinning(true);
            Row("full repaint, reference thinning", n, signal, RepaintMs(chart, 3));
            chart.SetReferenceThinning(false);
        }
        if (n == 1000000) {
            // Both page rows write the same file name in the temporary folder, so the second page
            // replaces the first.
            Row("A4 chart page at 600 dpi (PDF)", n, signal, PrintMs(chart, folder + "/page.pdf"));
            chart.SetReferenceThinning(true);
            Row("A4 chart page, reference thinning", n, signal, PrintMs(chart, folder + "/page.pdf"));
            chart.SetReferenceThinning(false);
        }
    }
    // The values take 4 bytes each: for 1 000 000 records, a structure of 100 000 bytes would
    // print as 2.5 %. It is read after the loop, so it describes the noisy series.
    std::printf("  %-44s %9u        %9.1f %% of the values (%zu bytes)\n", "memory of the structure, one pane", n,
                100.0 * chart.EnvelopeBytes(1) / (n * sizeof(float)), chart.EnvelopeBytes(1));
    // Not measured: it doubles the figure above, taking both panes to hold a structure of the same
    // size.
    std::printf("  %-44s %9u        %9.1f %% of the values\n", "  the single and the combined pane together", n,
                200.0 * chart.EnvelopeBytes(1) / (n * sizeof(float)));
}

// Eight panes of 952 x 263 as the chart view places them at 1920 x 1080 (4 rows of 2), a
// stand-in parent that repeats each move in the other panes, and the time from a move in
// the first pane until every pane has repainted.
void BenchSyncMove()
{
    constexpr UINT n = 1000000;
    // Two columns leave three gaps of 5 pixels and four rows leave five: (1920 - 15) / 2 = 952 and
    // (1080 - 25) / 4 = 263.
    constexpr int panes = 8, w = (kWidth - 15) / 2, h = (kHeight - 25) / 4;
    Records r(n);
    CSingletonPtr<CXCurvePreferManager> store;
    store->SetDisplayOption(CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE | CURVE_DISPLAY_DATA_TIPS);
    CWnd view;
    view.resize(kWidth, kHeight);
    // Declared after the view, so the charts are destroyed before their parent.
    std::vector<Pane> p(panes);
    for (int k = 0; k < panes; ++k) {
        // Fills row by row: k = 5 is column 1 of row 2, at left 962 and top 541.
        const int left = 5 + (k % 2) * (w + 5), top = 5 + (k / 2) * (h + 5);
        p[k].chart = std::make_unique<CXCurve>();
        CXCurve& c = *p[k].chart;
        c.Create(WS_CHILD | WS_VISIBLE, RECT{left, top, left + w, top + h}, &view, 32 + k);
        c.SetRecordInfo(&r.info);
        c.SetSegments(&r.segments);
        c.SetSampleInterval(COleDateTimeSpan(0, 0, 0, 1));
        // All panes share one time array, and odd and even panes take the noisy and the smooth
        // values, so eight curves need just three arrays.
        c.SetSerie(r.times.data(), k % 2 ? r.noisy.data() : r.smooth.data(), n, 1,
                   static_cast<BYTE>(k + 1), CString(u"CH"), 100.0f, -40.0f, 1);
        c.ApplyPreferences(TRUE);
    }
    // Skipping the sender keeps a move from coming back to its own pane. The messages are posted,
    // so the other panes handle them in later event rounds, inside the timed loop below.
    view.Messages().setHandler(WM_XCURVE_MOUSEMOVE, [&](WPARAM sender, LPARAM point) {
        for (Pane& pane : p) {
            if (reinterpret_cast<WPARAM>(pane.chart->GetSafeHwnd()) != sender)
                ::PostMessageW(pane.chart->GetSafeHwnd(), WM_MOUSEMOVE, MK_XBUTTON1, point);
        }
        return LRESULT(0);
    });
    view.show();
    // Lets the first paints finish, so that they are not counted as answers to the first move.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const ChartLayout& l = p[0].chart->GetLayout();
    std::vector<double> us;
    for (int i = 0; i < 300; ++i) {
        // Steps 7 pixels a move and wraps inside the plot with a margin of 3. With a plot 800
        // wide, move 113 is at offset 791 and move 114 wraps to 4. The plot must be wider than 6
        // and higher than 10 pixels, or the remainder is undefined.
        const int x = l.nPlotLeft + 3 + (i * 7) % (l.nPlotWidth - 6);
        const int y = l.nPlotTop + 5 + (i * 3) % (l.nPlotHeight - 10);
        int before[panes];
        for (int k = 0; k < panes; ++k)
            before[k] = p[k].chart->PaintCount();
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), p[0].chart->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p[0].chart.get(), &move);
        // Ends when each pane's paint count has passed its value from before the move, or after 2
        // seconds. A move that times out stays in the results as a sample of about 2 000 ms.
        for (bool all = false; !all && timer.elapsed() < 2000;) {
            QCoreApplication::processEvents();
            all = true;
            for (int k = 0; k < panes; ++k)
                all = all && p[k].chart->PaintCount() > before[k];
        }
        us.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(us.begin(), us.end());
    std::printf("  synchronised cursor move, 8 panes of %d x %d, %u records each, 300 moves:\n", w, h, n);
    // Samples are kept in microseconds and printed in milliseconds. Of 300 sorted values the
    // median is index 150 and p99 is index 297, the third largest.
    std::printf("    min %.3f ms   median %.3f ms   p99 %.3f ms   max %.3f ms\n", us.front() / 1e3,
                us[us.size() / 2] / 1e3, us[us.size() * 99 / 100] / 1e3, us.back() / 1e3);
    // The option lives in the shared store, so synchronising and data tips are switched off again.
    store->SetDisplayOption(CURVE_DISPLAY_MULTIPLE);
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so this must come first. A
    // platform the user has set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Declared before the application and the store, so the folder is removed after both are gone.
    // It also receives the printed pages.
    QTemporaryDir registry;
    qputenv("QVARE_REGISTRY_DIR", registry.path().toUtf8());
    QApplication app(argc, argv);
    CSingletonPtr<CXCurvePreferManager> store; // no keys: line 2 px, circles of size 2
    // Options take effect in the order given: --up-to-1m drops the last size in the list, while
    // --size replaces the whole list. The number after --size must be at least 1, as Records
    // requires.
    std::vector<UINT> sizes{10000, 100000, 1000000, 10000000};
    // Each flag switches off the other part of the run, so giving both prints just the heading.
    bool sizesOnly = false, moveOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--move-only") == 0)
            moveOnly = true;
        else if (std::strcmp(argv[i], "--no-move") == 0)
            sizesOnly = true;
        else if (std::strcmp(argv[i], "--up-to-1m") == 0)
            sizes.pop_back();
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            sizes = {static_cast<UINT>(std::strtoul(argv[++i], nullptr, 10))};
    }
    std::printf("history chart on the %s platform, %d x %d client\n",
                qPrintable(QGuiApplication::platformName()), kWidth, kHeight);
    if (!moveOnly) {
        for (UINT n : sizes)
            BenchSize(n, registry.path());
    }
    if (!sizesOnly)
        BenchSyncMove();
    return 0;
}
