// The clip cases of the history chart's tracing, and the fast tracing against the literal one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chart/ChartTracer.h"

namespace {

// COleDateTime counts in days, so a point t seconds into the window lies at m_dt + t * kSecond.
constexpr double kSecond = 1.0 / 86400.0;

// Writes each call into one string in the order it arrives, so comparing two strings checks the
// drawing order as well as the coordinates. Every entry ends in a space, which the expected
// strings must carry too.
class RecordingSink : public TraceSink {
public:
    std::string ops;
    void Marker(int x, int y) override { ops += "M" + std::to_string(x) + "," + std::to_string(y) + " "; }
    void Line(int x0, int y0, int x1, int y1) override
    {
        if (x0 == x1 && y0 == y1)
            return; // a zero-length line draws nothing
        ops += "L" + std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
               std::to_string(y1) + " ";
    }
};

const COleDateTime kBegin(2024, 5, 1, 10, 0, 0);

// A 3600 s window over the 575-pixel plot of a 700 x 480 chart: x = t / 3600 x 575 + 50.
TraceGeometry Geometry(float yMin, float yMax)
{
    TraceGeometry g;
    g.layout = ScreenLayout({0, 0, 700, 480});
    g.begin = kBegin;
    g.end = COleDateTime(kBegin.m_dt + 3600 * kSecond);
    // The window's length is given twice, as end minus begin and as spanSeconds; a test that
    // changes one must change the other.
    g.spanSeconds = 3600;
    g.yMin = yMin;
    g.yMax = yMax;
    // Widened to double before the subtraction, so the span is not rounded to float.
    g.ySpan = static_cast<double>(yMax) - yMin;
    return g;
}

// Owns the arrays that Source() hands out as bare pointers. The object must outlive the
// TraceSource, and nothing may be pushed into the vectors while one is in use, since growth could
// move them.
struct Points {
    std::vector<COleDateTime> times;
    std::vector<float> values;
    CXCurveDataSerie serie;
    Points(std::initializer_list<std::pair<double, float>> pts, float low, float high)
    {
        for (const auto& p : pts) {
            times.push_back(COleDateTime(kBegin.m_dt + p.first * kSecond));
            values.push_back(p.second);
        }
        serie.fLow = low;
        serie.fHigh = high;
    }
    TraceSource Source(bool sorted = true) const
    {
        TraceSource s;
        s.times = times.data();
        s.values = values.data();
        s.serie = &serie;
        s.sorted = sorted;
        s.drawLine = true;
        s.drawMarker = true;
        return s;
    }
    // The size is read at the call, so points pushed after construction belong to the run.
    TraceRun Run() const { return TraceRun{0, 0, static_cast<UINT>(times.size())}; }
};

struct ClipCase {
    const char* name;
    std::initializer_list<std::pair<double, float>> points;
    float validHigh; // the series' valid range is -1000 .. validHigh; the window 0 .. 100
    const char* ops;
};

// x = t / 3600 x 575 + 50: 700 s -> 161.8, 1400 s -> 273.6, 2100 s -> 385.4, 2800 s -> 497.2;
// y = 400 - 3.6 v: 50 -> 220, 75 -> 130.
TEST(ChartTracer, ClipCases)
{
    // Pixels are cut off, not rounded: 161.8 gives 161 and 273.6 gives 273. Markers come before
    // the lines, and a line's clipped end gets no marker. A value above validHigh breaks the line
    // on both sides: 90 against 80 leaves two markers and no line.
    const ClipCase cases[] = {
        {"inside to inside", {{700, 50}, {1400, 75}}, 1000, "M161,220 M273,130 L161,220,273,130 "},
        // The line meets 100 halfway, at 1050 s: x 217.7.
        {"inside to above", {{700, 50}, {1400, 150}}, 1000, "M161,220 L161,220,217,40 "},
        {"above to inside", {{700, 150}, {1400, 50}}, 1000, "M273,220 L217,40,273,220 "},
        // Top at 875 s (189.7), bottom at 1225 s (245.6).
        {"above to below", {{700, 150}, {1400, -50}}, 1000, "L189,40,245,400 "},
        {"both above", {{700, 150}, {1400, 160}}, 1000, ""},
        {"to after the window", {{2800, 50}, {4400, 50}}, 1000, "M497,220 L497,220,625,220 "},
        {"on the end second", {{3600, 50}, {3600.3, 75}}, 1000, "M625,220 M625,130 "},
        {"invalid newer point", {{700, 50}, {1400, 90}, {2100, 50}}, 80, "M161,220 M385,220 "},
        {"invalid older point", {{700, 90}, {1400, 50}, {2100, 50}}, 80,
         "M273,220 M385,220 L273,220,385,220 "},
        {"above at the begin second", {{0, 150}, {0.4, 160}}, 1000, ""},
        {"below at the begin second", {{0, -50}, {0.3, -60}}, 1000, ""},
        // From (0, 150): the top edge is met at 350 s (105.9).
        {"from the begin column above", {{0, 150}, {700, 50}}, 1000, "M161,220 L105,40,161,220 "},
        {"starts inside the window", {{-700, 50}, {700, 50}}, 1000, "M161,220 "},
        {"on the top edge", {{700, 100}, {1400, 50}}, 1000, "M161,40 M273,220 L161,40,273,220 "},
        {"unsorted back before the window", {{700, 50}, {-700, 50}, {1400, 50}}, 1000, "M161,220 "},
    };
    for (const ClipCase& c : cases) {
        Points p(c.points, -1000.0f, c.validHigh);
        const TraceGeometry g = Geometry(0.0f, 100.0f);
        RecordingSink literal, fast;
        // Passed as unsorted because the last case steps back in time; both tracers must meet the
        // same literal expectation, not merely agree with each other.
        TraceRunLiteral(p.Source(false), p.Run(), g, literal);
        TraceRunFast(p.Source(false), p.Run(), g, fast);
        EXPECT_EQ(literal.ops, c.ops) << c.name;
        EXPECT_EQ(fast.ops, c.ops) << c.name;
    }
}

TEST(ChartTracer, FastAgreesWithLiteralOnSortedData)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(7);
    // With a valid range of -40 to 100 and a window of 0 to 100, the values fall into three kinds:
    // invalid ones, valid ones below the window and visible ones.
    std::uniform_real_distribution<float> value(-60.0f, 160.0f);
    for (int round = 0; round < 20; ++round) {
        Points p({}, -40.0f, 100.0f);
        // Each round shifts the points by 10 s against the window's edges. Round 0 runs from -1800
        // s to 4088 s, so the run crosses both the begin and the end.
        double t = -1800.0 + round * 10.0;
        for (int i = 0; i < 300; ++i) {
            p.times.push_back(COleDateTime(kBegin.m_dt + t * kSecond));
            p.values.push_back(value(rng));
            // After every index divisible by 7 the time stands still, so the next point shares it
            // and duplicate times are covered while the order stays sorted.
            t += (i % 7 == 0) ? 0.0 : 23.0;
        }
        TraceGeometry g = Geometry(0.0f, 100.0f);
        RecordingSink literal, fast;
        TraceRunLiteral(p.Source(true), p.Run(), g, literal);
        TraceRunFast(p.Source(true), p.Run(), g, fast);
        EXPECT_EQ(literal.ops, fast.ops) << "round " << round;
        // Two tracers that draw nothing would also agree, so an empty result has to fail.
        EXPECT_FALSE(fast.ops.empty());
    }
}

TEST(ChartTracer, PrintedTimesCountInWholeSeconds)
{
    TraceGeometry g = Geometry(0.0f, 100.0f);
    g.layout = ScreenLayout({0, 0, 700, 480});
    EXPECT_NEAR(g.TimeToX(kBegin.m_dt + 1800.5 * kSecond), 50 + 287.58, 0.01);
    // The half second no longer counts: 1800 / 3600 x 575 = 287.5, where the screen gives 287.58.
    g.print = true;
    EXPECT_NEAR(g.TimeToX(kBegin.m_dt + 1800.5 * kSecond), 50 + 287.5, 1e-9);
}

} // namespace
