// Dense runs traced column by column against the reference thinning (every record through
// the clip steps, then the sink's per-column thinning): the same pixels, fixture by fixture.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "ChartFixture.h"
#include "chart/ChartEnvelope.h"

namespace {

constexpr size_t kRecords = 12000; // about 20 per pixel column of a 575-pixel plot

std::vector<float> Smooth(size_t n, double phase = 0.0)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<float>(40.0 + 25.0 * std::sin(i * 0.0011 + phase));
    return v;
}

std::vector<float> Noisy(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-8.0f, 8.0f);
    std::vector<float> v = Smooth(n, seed * 0.7);
    for (float& x : v)
        x += noise(rng);
    return v;
}

struct Variant {
    const char* name;
    std::function<void(_XCurvePrefer_&)> apply;
};

const Variant kVariants[] = {
    {"default", [](_XCurvePrefer_&) {}},
    {"1-pixel line", [](_XCurvePrefer_& p) { p.LineSize = 1; }},
    {"1-pixel line only", [](_XCurvePrefer_& p) {
         p.LineSize = 1;
         p.CurveStyle = CURVE_STYLE_LINE;
     }},
    {"filled squares only", [](_XCurvePrefer_& p) {
         p.CurveStyle = CURVE_STYLE_MARKER;
         p.MarkerStyle = 5;
     }},
};

class ChartColumns : public ChartTestBase {
protected:
    // The record kept when the store has no keys: 2-pixel line and circle markers of size 2.
    static _XCurvePrefer_ DefaultPrefer()
    {
        _XCurvePrefer_ p = PlainPrefer();
        p.CurveStyle = CURVE_STYLE_LINE | CURVE_STYLE_MARKER;
        p.CoordinateCriterion = 1; // the measuring range, -40 .. 100
        p.LineSize = 2;
        p.MarkerStyle = 0;
        p.MarkerSize = 2;
        return p;
    }

    // Renders the chart with the reference thinning and column by column.
    void ExpectSamePicture(CXCurve* chart, const std::string& what, bool whole = true)
    {
        chart->SetReferenceThinning(true);
        const QImage reference = Render(chart);
        chart->SetReferenceThinning(false);
        const int before = chart->WholeColumnCount();
        const QImage columns = Render(chart);
        // The fixture exercises the columns traced whole, or (styled pens, times that go
        // back) none is.
        EXPECT_EQ(chart->WholeColumnCount() > before, whole) << what;
        int differ = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                differ += reference.pixel(x, y) != columns.pixel(x, y);
        EXPECT_EQ(differ, 0) << what;
        // Not an empty plot: the curve or its markers are there.
        const QRect plot(50, 40, 576, 361);
        EXPECT_GT(Count(columns, plot, kRed) + Count(columns, plot, kGreen), 200) << what;
    }

    // Every variant of the preferences on the records, with an optional window.
    void ExpectAllVariants(ChartRecords& r, const char* fixture,
                           std::function<void(CXCurve*)> prepare = {},
                           std::function<void(_XCurvePrefer_&)> base = {}, bool whole = true)
    {
        for (const Variant& v : kVariants) {
            for (size_t c = 0; c < r.values.size(); ++c) {
                _XCurvePrefer_ p = DefaultPrefer();
                p.LineColor = RGB(255, 0, 0);
                if (base)
                    base(p);
                v.apply(p);
                SetPrefer(static_cast<int>(c), p);
            }
            CXCurve* chart = MakeChart(r);
            if (prepare)
                prepare(chart);
            ExpectSamePicture(chart, std::string(fixture) + ", " + v.name, whole);
        }
    }
};

TEST_F(ChartColumns, SmoothAndNoisyRuns)
{
    ChartRecords smooth({Smooth(kRecords)}, 1);
    ExpectAllVariants(smooth, "smooth");
    ChartRecords noisy({Noisy(kRecords, 3)}, 1);
    ExpectAllVariants(noisy, "noisy");
}

TEST_F(ChartColumns, ExtremesWithinOneColumnAndRowsHitSeveralTimes)
{
    std::vector<float> spikes = Smooth(kRecords);
    for (size_t i = 1000; i < kRecords; i += 997) {
        spikes[i] = 90.0f; // a peak and a dip a few records apart, in one column
        spikes[i + 3] = -30.0f;
    }
    ChartRecords a({spikes}, 1);
    ExpectAllVariants(a, "extremes inside one column");

    std::vector<float> steps(kRecords);
    for (size_t i = 0; i < kRecords; ++i)
        steps[i] = static_cast<float>(30 + (i / 7) % 5 * 6 + ((i / 3) % 2) * 0.01);
    ChartRecords b({steps}, 1);
    ExpectAllVariants(b, "several records on the extreme row");
}

TEST_F(ChartColumns, InvalidValuesAndAManualAxis)
{
    std::vector<float> v = Smooth(kRecords);
    v[5000] = 150.0f; // beyond the valid range, at the column's top
    v[7000] = std::numeric_limits<float>::quiet_NaN();
    v[7001] = -45.0f;
    ChartRecords r({v}, 1);
    ExpectAllVariants(r, "invalid values");

    ChartRecords crossing({Noisy(kRecords, 9)}, 1);
    ExpectAllVariants(crossing, "values crossing a manual axis", {}, [](_XCurvePrefer_& p) {
        p.CoordinateCriterion = 0;
        p.CoordinateAuto = 0;
        p.YAxisUp = 55.0f;
        p.YAxisLow = 30.0f;
    });
}

TEST_F(ChartColumns, SegmentsAndWindowEdges)
{
    // Two recording segments that meet within one pixel column.
    ChartRecords r({Noisy(kRecords, 4)}, 1);
    RecordSegment& first = r.segments.aSeg[0];
    first.nSegCount = 6000;
    first.cDTEnd = r.times[5999];
    r.segments.nSegments = 2;
    RecordSegment& second = r.segments.aSeg[1];
    second = first;
    second.nSegFirst = second.nSegIndex = second.nSegBase = 6001;
    second.nSegCount = static_cast<UINT>(kRecords - 6000);
    second.cDTBegin = r.times[6000];
    second.cDTEnd = r.times.back();
    ExpectAllVariants(r, "segment boundary");

    // Four records a second: the window's first and last seconds hold several each.
    ChartRecords quarter({Noisy(kRecords, 5)}, 0.25);
    ExpectAllVariants(quarter, "records in the first and last second");
    // Ten records a second and a window of 299.97 s, counted as 299: records before the
    // last second map up to two pixels past the plot's right edge, those of it onto it.
    ChartRecords tenth({Noisy(kRecords, 14)}, 0.1);
    ExpectAllVariants(tenth, "records past the right edge", [&](CXCurve* c) {
        ASSERT_TRUE(c->SetVisibleRange(tenth.At(100.55), tenth.At(400.52)));
    });
    // A window whose edges fall between records, inside pixel columns.
    ExpectAllVariants(quarter, "window edges inside columns", [&](CXCurve* c) {
        ASSERT_TRUE(c->SetVisibleRange(quarter.At(130.4), quarter.At(2811.65)));
    });
}

TEST_F(ChartColumns, OutOfOrderTimesAndHistoryRecords)
{
    ChartRecords within({Noisy(kRecords, 6)}, 0.25);
    std::swap(within.times[4000], within.times[4001]); // back within one second
    ExpectAllVariants(within, "times back within a second", {}, {}, false);
    ChartRecords back({Noisy(kRecords, 7)}, 1);
    back.times[3000] = back.At(10.0); // back by minutes: every record is traced in order
    ExpectAllVariants(back, "times back by minutes", {}, {}, false);

    ChartRecords history({Noisy(kRecords, 8)}, 1);
    history.info.nSource = DOC_SOURCE_HISTORY;
    ExpectAllVariants(history, "history records");
}

TEST_F(ChartColumns, StyledPensAndTheCombinedPane)
{
    ChartRecords r({Noisy(kRecords, 10)}, 1);
    for (const Variant& v : kVariants) {
        _XCurvePrefer_ p = DefaultPrefer();
        v.apply(p);
        p.LineStyle = PS_DOT;
        p.LineSize = 1;
        SetPrefer(0, p);
        // A dotted line starts its pattern at every piece: its dense runs keep the reference.
        ExpectSamePicture(MakeChart(r), std::string("dotted pen, ") + v.name, !(p.CurveStyle & CURVE_STYLE_LINE));
    }

    std::vector<std::vector<float>> channels;
    for (unsigned c = 0; c < 8; ++c)
        channels.push_back(c % 2 ? Smooth(kRecords, c) : Noisy(kRecords, c + 20));
    ChartRecords eight(channels, 1);
    ExpectAllVariants(eight, "combined pane of 8 series");
}

TEST_F(ChartColumns, ASeriesReplacedGetsItsStructureRebuilt)
{
    SetPrefer(0, DefaultPrefer());
    ChartRecords r({Smooth(kRecords), Noisy(kRecords, 11)}, 1);
    CXCurve* chart = MakeChart(r, 700, 480, 1);
    Render(chart);
    chart->SetSerie(r.times.data(), r.values[1].data(), static_cast<UINT>(kRecords), 1, 1,
                    CString(u"CH1"), 100.0f, -40.0f, 1);
    const QImage replaced = Render(chart);
    ExpectSamePicture(chart, "replaced");
    ChartRecords fresh({r.values[1]}, 1);
    EXPECT_TRUE(Render(MakeChart(fresh)) == replaced);
    // The structure costs less than the values it indexes.
    EXPECT_GT(chart->EnvelopeBytes(1), 0u);
    EXPECT_LE(chart->EnvelopeBytes(1), kRecords * sizeof(float) / 2);
}

TEST_F(ChartColumns, ExceptionFillMatches)
{
    struct Limits {
        const char* name;
        float high, low;
    } limits[] = {{"both limits inside", 55.0f, 25.0f}, {"upper below the axis", -50.0f, -1000.0f},
                  {"lower above the axis", 1000.0f, 120.0f}};
    ChartRecords smooth({Smooth(kRecords)}, 1);
    ChartRecords noisy({Noisy(kRecords, 13)}, 0.5);
    for (const Limits& lim : limits) {
        for (ChartRecords* r : {&smooth, &noisy}) {
            const auto exception = [&](_XCurvePrefer_& p) {
                p.CurveStyle |= CURVE_STYLE_EXCEPTION;
                p.ExceptionH = lim.high;
                p.ExceptionL = lim.low;
            };
            ExpectAllVariants(*r, lim.name, {}, exception);
            ExpectAllVariants(*r, lim.name, [&](CXCurve* c) {
                ASSERT_TRUE(c->SetVisibleRange(r->At(1000.3), r->At(4000.8)));
            }, exception);
        }
    }
    // Values beyond a manual axis and invalid ones: columns traced record by record, with
    // the polygons that open and close within one pixel column.
    std::vector<float> v = Noisy(kRecords, 15);
    for (size_t i = 500; i < kRecords; i += 1500)
        v[i] = 150.0f;
    ChartRecords crossing({v}, 1);
    ExpectAllVariants(crossing, "limits and a manual axis", {}, [](_XCurvePrefer_& p) {
        p.CurveStyle |= CURVE_STYLE_EXCEPTION;
        p.CoordinateCriterion = 0;
        p.CoordinateAuto = 0;
        p.YAxisUp = 60.0f;
        p.YAxisLow = 25.0f;
        p.ExceptionH = 50.0f;
        p.ExceptionL = 30.0f;
    });
}

// Printed pages take the same path: the page drawn both ways holds the same drawing.
TEST_F(ChartColumns, PrintedPagesMatch)
{
    SetPrefer(0, DefaultPrefer());
    ChartRecords r({Noisy(60000, 12)}, 1);
    CXCurve* chart = MakeChart(r);
    const auto print = [&](bool reference) {
        chart->SetReferenceThinning(reference);
        const QString file = m_dir.file(reference ? "reference.pdf" : "columns.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setResolution(300);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setCreator(QStringLiteral("test"));
            CDC dc(&printer);
            chart->PrintChart(&dc, u"Printed");
        }
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The parts that name the moment of printing.
        for (const char* key : {"/CreationDate", "/ModDate", "/ID"}) {
            for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
                const qsizetype eol = bytes.indexOf('\n', at);
                bytes.remove(at, (eol < 0 ? bytes.size() : eol) - at);
            }
        }
        return bytes;
    };
    const QByteArray reference = print(true);
    const int before = chart->WholeColumnCount();
    const QByteArray columns = print(false);
    EXPECT_GT(chart->WholeColumnCount(), before);
    EXPECT_GT(reference.size(), 1000);
    EXPECT_TRUE(reference == columns);
}

TEST(ValueEnvelopeTest, ExtremesAndFirstHitsOverAnyRange)
{
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f);
    std::vector<float> v(5003);
    for (float& x : v)
        x = value(rng);
    v[777] = std::numeric_limits<float>::quiet_NaN();
    ValueEnvelope env;
    env.Build(v.data(), static_cast<UINT>(v.size()));
    std::uniform_int_distribution<UINT> pos(0, static_cast<UINT>(v.size()));
    for (int round = 0; round < 2000; ++round) {
        UINT a = pos(rng), b = pos(rng);
        if (a > b)
            std::swap(a, b);
        if (a == b)
            continue;
        float mn = std::numeric_limits<float>::infinity(), mx = -mn;
        bool nan = false;
        for (UINT i = a; i < b; ++i) {
            nan |= std::isnan(v[i]);
            mn = std::min(mn, v[i]);
            mx = std::max(mx, v[i]);
        }
        const ValueEnvelope::Extremes e = env.Query(a, b);
        if (nan) {
            EXPECT_EQ(e.max, std::numeric_limits<float>::infinity());
            EXPECT_EQ(e.min, -std::numeric_limits<float>::infinity());
            continue;
        }
        ASSERT_EQ(e.min, mn) << a << ".." << b;
        ASSERT_EQ(e.max, mx) << a << ".." << b;
        const float t = mx - 3.0f;
        UINT first = b;
        for (UINT i = a; i < b; ++i)
            if (v[i] >= t) {
                first = i;
                break;
            }
        EXPECT_EQ(env.FirstWhere(a, b, true, [&](float x) { return x >= t; }), first);
        const float u = mn + 3.0f;
        first = b;
        for (UINT i = a; i < b; ++i)
            if (v[i] <= u) {
                first = i;
                break;
            }
        EXPECT_EQ(env.FirstWhere(a, b, false, [&](float x) { return x <= u; }), first);
    }
    EXPECT_LE(env.Bytes(), v.size() * sizeof(float) / 2);
}

} // namespace
