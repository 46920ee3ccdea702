// Paint times of the history chart for 100 000 records, fast path against tracing every
// record, with the default preferences (2-pixel line and circle markers) and a plain line.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/CXCurve.h"
#include "chart/CXCurvePreferManager.h"
#include "foundation/CSingletonPtr.h"

namespace {

constexpr int kRecords = 100000;

double PaintMs(CXCurve& chart, int repeats)
{
    QImage image;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        chart.Redraw(TRUE);
        chart.RenderTo(&image, false);
    }
    return timer.nsecsElapsed() / 1e6 / repeats;
}

bool g_fastOnly = false;

void Report(const char* what, CXCurve& chart)
{
    chart.SetLiteralTracing(true);
    const double literal = g_fastOnly ? 0.0 : PaintMs(chart, 2);
    chart.SetLiteralTracing(false);
    const double fast = PaintMs(chart, 5);
    std::printf("%-44s record by record %9.1f ms   fast %7.1f ms\n", what, literal, fast);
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
        CDC dc(&printer);
        chart.PrintChart(&dc, u"Chart");
    }
    return timer.nsecsElapsed() / 1e6;
}

void ReportPrint(const char* what, CXCurve& chart, const QString& folder)
{
    chart.SetLiteralTracing(true);
    const double literal = g_fastOnly ? 0.0 : PrintMs(chart, folder + "/literal.pdf");
    chart.SetLiteralTracing(false);
    const double fast = PrintMs(chart, folder + "/fast.pdf");
    std::printf("%-44s record by record %9.1f ms   fast %7.1f ms\n", what, literal, fast);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir registry;
    qputenv("QVARE_REGISTRY_DIR", registry.path().toUtf8());
    QApplication app(argc, argv);
    g_fastOnly = argc > 1 && std::strcmp(argv[1], "--fast-only") == 0;
    CSingletonPtr<CXCurvePreferManager> store; // key-missing defaults: line 2 px, circles

    std::vector<COleDateTime> times(kRecords);
    std::vector<float> values(kRecords);
    const COleDateTime start(2024, 5, 1, 0, 0, 0);
    COleDateTime t = start;
    for (int i = 0; i < kRecords; ++i) {
        times[i] = t;
        t += COleDateTimeSpan(0, 0, 0, 10);
        values[i] = static_cast<float>(25.0 + 10.0 * std::sin(i * 0.0005) + (i % 13) * 0.3);
    }
    RecordBlock info;
    info.nCount = kRecords;
    info.pTimes = times.data();
    info.pValues[0] = values.data();
    info.nSource = DOC_SOURCE_DEVICE;
    RecordSegmentTable segments;
    segments.nSegments = 1;
    segments.nTotal = kRecords;
    segments.aSeg[0] = {times.front(), times.back(), 1, kRecords, 1, 1};

    CXCurve chart;
    chart.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 1000, 600}, nullptr, 1);
    chart.SetRecordInfo(&info);
    chart.SetSegments(&segments);
    chart.SetSampleInterval(COleDateTimeSpan(0, 0, 0, 10));
    chart.SetSerie(times.data(), values.data(), kRecords, 1, 1, CString(u"CH1"), 100.0f, -40.0f, 1);
    chart.ApplyPreferences(TRUE);

    std::printf("history chart, %d records, 1000 x 600 client\n", kRecords);
    Report("full range, default line 2 px + circles", chart);
    ReportPrint("printed A4 page at 600 dpi, default style", chart, registry.path());
    chart.SetVisibleRange(times[40000], times[40000 + 3000]);
    Report("3000-record window, default style", chart);
    chart.SetVisibleRange(times.front(), times.back());

    _XCurvePrefer_ p;
    store->GetCurvePrefer(0, &p);
    p.CurveStyle = CURVE_STYLE_LINE;
    p.LineSize = 1;
    store->SetCurvePrefer(0, &p);
    Report("full range, 1 px line only", chart);

    p.CurveStyle = CURVE_STYLE_LINE | CURVE_STYLE_EXCEPTION;
    p.ExceptionH = 30.0f;
    p.ExceptionL = 20.0f;
    store->SetCurvePrefer(0, &p);
    Report("full range, 1 px line, exception colouring", chart);
    p.CurveStyle = CURVE_STYLE_LINE;
    p.visible = FALSE;
    store->SetCurvePrefer(0, &p);
    Report("full range, series hidden (the frame alone)", chart);
    p.visible = TRUE;
    store->SetCurvePrefer(0, &p);

    QElapsedTimer timer;
    timer.start();
    const int moves = 2000;
    for (int i = 0; i < moves; ++i)
        chart.OnMouseMove(0, POINT{100 + (i % 700), 300});
    std::printf("%-44s %9.1f us per move\n", "cursor search and legend update", timer.nsecsElapsed() / 1e3 / moves);
    return 0;
}
