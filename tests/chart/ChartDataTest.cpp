// Statistics, automatic value range, runs and cursor search of the history chart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/ChartAutoScale.h"
#include "chart/ChartRecords.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTime.h"

namespace {

// COleDateTime counts in days, so offsets in seconds are multiplied by this before they are added
// to m_dt.
constexpr double kSecond = 1.0 / 86400.0;

struct Fixture {
    std::vector<COleDateTime> times;
    std::vector<float> values;
    CXCurveDataSerie serie;

    // The serie points into this object's own times and values, so it is usable only while the
    // fixture lives, and a copied fixture would still point at the original's arrays. Records
    // start at 10:00 and follow every stepSeconds; low and high are the measuring limits that
    // decide which values count.
    Fixture(std::vector<float> v, int stepSeconds = 60, float low = -40.0f, float high = 100.0f)
        : values(std::move(v))
    {
        const COleDateTime start(2024, 5, 1, 10, 0, 0);
        for (size_t i = 0; i < values.size(); ++i)
            times.push_back(COleDateTime(start.m_dt + static_cast<double>(i) * stepSeconds * kSecond));
        serie.pTimes = times.data();
        serie.pValues = values.data();
        serie.nCount = static_cast<UINT>(values.size());
        serie.fLow = low;
        serie.fHigh = high;
    }
};

TEST(SerieStats, WholeSeries)
{
    // The limits are -40 and 100. In the second row 150 is skipped, while 100.00005 still counts
    // as valid and -40 counts as a limit value, giving (20 + 100.00005 - 40) / 3 = 26.666668. With
    // no valid value the flags are 0 and the extremes stay inverted, one unit outside the limits:
    // maximum -41, minimum 101.
    struct Case {
        std::vector<float> values;
        BYTE flags;
        float max, min, avg;
    } cases[] = {
        {{10, 20, 30}, STAT_MAX | STAT_MIN | STAT_AVG, 30, 10, 20},
        {{150, 20, 100.00005f, -40}, STAT_MAX | STAT_MIN | STAT_AVG, 100.00005f, -40, 26.666668f},
        {{-5, -15}, STAT_MAX | STAT_MIN | STAT_AVG, -5, -15, -10},
        {{150, 200}, 0, -41, 101, 0},
    };
    for (Case& c : cases) {
        Fixture f(c.values);
        CalcWholeStats(f.serie);
        EXPECT_EQ(f.serie.byStatFlags, c.flags);
        EXPECT_FLOAT_EQ(f.serie.fMax, c.max);
        EXPECT_FLOAT_EQ(f.serie.fMin, c.min);
        EXPECT_NEAR(f.serie.fAvg, c.avg, 1e-4);
        // The whole-series pass fills the window flags too, before any window has been requested.
        EXPECT_EQ(f.serie.byWinFlags, c.flags);
        EXPECT_TRUE(f.serie.bStatValid);
    }
}

TEST(SerieStats, AverageOfALongSeriesDoesNotDrift)
{
    // A running sum in single precision loses low bits as it grows towards 100000, which would
    // push the average well outside this tolerance.
    Fixture f(std::vector<float>(1000000, 0.1f), 1);
    CalcWholeStats(f.serie);
    EXPECT_NEAR(f.serie.fAvg, 0.1f, 1e-6);
}

TEST(SerieStats, WindowSortedAndUnsortedAgree)
{
    Fixture f({5, 6, 7, 8, 9, 150, 11});
    // The window opens 0.3 s after the record holding 7, and that record is still counted. It
    // closes on the record holding 150, which is invalid and left out, so 7, 8 and 9 remain with
    // an average of 8.
    const COleDateTime b(f.times[2].m_dt + 0.3 * kSecond), e(f.times[5].m_dt);
    for (bool sorted : {true, false}) {
        CalcWindowStats(f.serie, b, e, sorted);
        EXPECT_EQ(f.serie.byWinFlags, STAT_MAX | STAT_MIN | STAT_AVG);
        EXPECT_FLOAT_EQ(f.serie.fWinMax, 9);
        EXPECT_FLOAT_EQ(f.serie.fWinMin, 7);
        EXPECT_FLOAT_EQ(f.serie.fWinAvg, 8);
        // The stored begin is the requested time, not the time of the first record found.
        EXPECT_EQ(f.serie.dtWinBegin.m_dt, b.m_dt);
    }
    // A window between records has no statistics.
    CalcWindowStats(f.serie, COleDateTime(f.times[0].m_dt + 10 * kSecond),
                    COleDateTime(f.times[0].m_dt + 20 * kSecond), true);
    EXPECT_EQ(f.serie.byWinFlags, 0);
}

TEST(SerieStats, SortednessCheck)
{
    Fixture f({1, 2, 3});
    EXPECT_TRUE(TimesSorted(f.times.data(), 3));
    // Zero lies far before the 2024 times, so the sequence goes backwards here.
    f.times[2] = COleDateTime(0.0); // a cut-short file leaves zero times
    EXPECT_FALSE(TimesSorted(f.times.data(), 3));
    f.times[2] = f.times[1];
    f.times[2].SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(TimesSorted(f.times.data(), 3));
}

_XCurvePrefer_ Prefer(int autoAxis, int criterion)
{
    _XCurvePrefer_ p;
    p.CoordinateAuto = autoAxis;
    p.CoordinateCriterion = criterion;
    // These bounds equal the default limits in Fixture, so 100 and -40 in the table may come from
    // the manual axis or from the measuring range.
    p.YAxisUp = 100.0f;
    p.YAxisLow = -40.0f;
    return p;
}

TEST(AutoScale, Table)
{
    // The data mode adds 3% of the span on both sides: 20 to 30 gives 0.3, hence 30.3 and 19.7.
    // Two series share one span, 10 to 30, so the margin is 0.6. A single flat series at 25 is
    // widened by half its value to 37.5 and 12.5, whereas two flat series fall back to the
    // measuring range.
    struct Case {
        std::vector<std::vector<float>> series;
        _XCurvePrefer_ prefer;
        float top, bottom;
    } cases[] = {
        {{{20, 25, 30}}, Prefer(1, 0), 30.3f, 19.7f},
        {{{25, 25}}, Prefer(1, 0), 37.5f, 12.5f},
        {{{20, 30}}, Prefer(0, 0), 100.0f, -40.0f},
        {{{20, 30}}, Prefer(1, 1), 100.0f, -40.0f},
        // All zeros in data mode: the measuring range instead of a zero span.
        {{{0, 0}}, Prefer(1, 0), 100.0f, -40.0f},
        // No valid value: the inverted sentinel range is replaced too.
        {{{500, 600}}, Prefer(1, 0), 100.0f, -40.0f},
        // Two series ignore the manual axis.
        {{{20, 30}, {10, 15}}, Prefer(0, 0), 30.6f, 9.4f},
        {{{25, 25}, {25}}, Prefer(0, 0), 100.0f, -40.0f},
    };
    for (Case& c : cases) {
        std::vector<Fixture> fixtures;
        // Reserving keeps emplace_back from relocating fixtures whose serie has already been
        // handed on.
        fixtures.reserve(c.series.size());
        std::vector<CXCurveDataSerie> series;
        for (auto& v : c.series) {
            fixtures.emplace_back(v);
            CalcWholeStats(fixtures.back().serie);
            series.push_back(fixtures.back().serie);
        }
        YRange r;
        ASSERT_TRUE(AutoScaleRange(series, c.prefer, &r));
        EXPECT_NEAR(r.top, c.top, 1e-4);
        EXPECT_NEAR(r.bottom, c.bottom, 1e-4);
    }
    YRange r;
    // Without any series there is no range, and the call reports false.
    EXPECT_FALSE(AutoScaleRange({}, Prefer(1, 0), &r));
}

TEST(AutoScale, EqualManualBoundsAndNonFiniteLimits)
{
    Fixture f({1, 2});
    f.serie.fHigh = std::numeric_limits<float>::infinity();
    CalcWholeStats(f.serie);
    _XCurvePrefer_ p = Prefer(0, 0);
    // Equal bounds would give an axis of zero height; it is opened by one unit each way, and the
    // infinite limit does not reach the result.
    p.YAxisUp = p.YAxisLow = 5.0f;
    YRange r;
    ASSERT_TRUE(AutoScaleRange({f.serie}, p, &r));
    EXPECT_FLOAT_EQ(r.top, 6.0f);
    EXPECT_FLOAT_EQ(r.bottom, 4.0f);
}

// Two segments of 5 records 60 s apart with a gap of an hour.
struct SegmentFixture {
    std::vector<COleDateTime> times;
    RecordBlock info;
    RecordSegmentTable table;

    SegmentFixture()
    {
        const double t0 = COleDateTime(2024, 5, 1, 10, 0, 0).m_dt;
        // Record 4 is at 240 s and record 5 at 3900 s, so the two segments are 3660 s apart.
        for (int i = 0; i < 10; ++i)
            times.push_back(COleDateTime(t0 + (i * 60 + (i >= 5 ? 3600 : 0)) * kSecond));
        info.nCount = 10;
        info.pTimes = times.data();
        info.nSource = DOC_SOURCE_DEVICE;
        table.nSegments = 2;
        table.nTotal = 10;
        for (int k = 0; k < 2; ++k) {
            RecordSegment& s = table.aSeg[k];
            s.cDTBegin = times[k * 5];
            s.cDTEnd = times[k * 5 + 4];
            // Positions in the table count from 1: the segments start at 1 and 6, while the times
            // array starts at 0.
            s.nSegFirst = s.nSegIndex = s.nSegBase = static_cast<UINT>(k * 5 + 1);
            s.nSegCount = 5;
        }
    }
    CursorSearch Search(bool sorted) const
    {
        // The search only borrows the fixture's times, block and table, so the fixture must
        // outlive it.
        CursorSearch s;
        s.times = times.data();
        s.nTimes = static_cast<UINT>(times.size());
        s.sorted = sorted;
        s.info = &info;
        s.segments = &table;
        return s;
    }
    // The record here counts from 0, but FindRecordIndex answers from 1 and uses 0 for no match;
    // At(1, 0) is therefore expected as 2.
    COleDateTime At(int record, double offsetSeconds) const
    {
        return COleDateTime(times[static_cast<size_t>(record)].m_dt + offsetSeconds * kSecond);
    }
};

TEST(CursorSearch, Table)
{
    SegmentFixture f;
    // An exact tie goes to the earlier record: 30 s after record 1 gives 2, and 30 s before it
    // gives 1. Distances behave as whole seconds: with 29 s of tolerance, an offset of 30.6 is
    // 29.4 s from the next record and matches, while 30.4 is 29.6 s from it and does not.
    struct Case {
        int record;
        double offset;
        int intervalSeconds;
        int expected;
    } cases[] = {
        {1, 0, 60, 2},   {1, 30, 60, 2},  {1, -29, 60, 2}, {1, -30, 60, 1}, {1, 31, 60, 3},
        {4, 31, 60, 0},  // past the segment end, inside the gap
        {4, 600, 60, 0}, {7, 0.4, 1, 8},  {7, 2, 1, 0},
        {1, 30.6, 59, 3}, {1, 30.4, 59, 0}, // 59 s gives 29 s of tolerance
    };
    for (bool sorted : {true, false}) {
        for (const Case& c : cases) {
            // Integer division: an interval of 1 s leaves a tolerance of 0, yet an offset of 0.4 s
            // still matches.
            const COleDateTimeSpan tol(0, 0, 0, c.intervalSeconds / 2);
            EXPECT_EQ(FindRecordIndex(f.Search(sorted), f.At(c.record, c.offset), tol), c.expected)
                << c.record << " " << c.offset << " sorted " << sorted;
        }
    }
}

TEST(CursorSearch, HistoryRecordsUseTheBlock)
{
    SegmentFixture f;
    f.info.nSource = DOC_SOURCE_HISTORY;
    const COleDateTimeSpan tol(0, 0, 0, 30);
    EXPECT_EQ(FindRecordIndex(f.Search(true), f.At(6, 10), tol), 7);
    // Ten seconds is within the tolerance, but times outside the block's first and last record
    // match nothing.
    EXPECT_EQ(FindRecordIndex(f.Search(true), f.At(0, -10), tol), 0); // before the first record
    EXPECT_EQ(FindRecordIndex(f.Search(true), f.At(9, 10), tol), 0);  // after the last one
}

TEST(CursorSearch, DamagedSegmentTablesStayInBounds)
{
    SegmentFixture f;
    // The oversized count is cut to the ten existing times, so the last record is still found. An
    // index of 0 is not a valid position when counting from 1, so the first segment yields no
    // match.
    f.table.aSeg[1].nSegCount = 4000000000u;
    f.table.aSeg[0].nSegIndex = 0;
    const COleDateTimeSpan tol(0, 0, 0, 30);
    EXPECT_EQ(FindRecordIndex(f.Search(false), f.At(9, 0), tol), 10);
    EXPECT_EQ(FindRecordIndex(f.Search(false), f.At(1, 0), tol), 0);
    f.table.nSegments = 9;
    // Position 11 lies past the ten records, and a negative segment count is treated as no
    // segments.
    f.table.aSeg[1].nSegIndex = 11;
    EXPECT_EQ(FindRecordIndex(f.Search(true), f.At(9, 0), tol), 0);
    f.table.nSegments = -3;
    EXPECT_EQ(FindRecordIndex(f.Search(true), f.At(2, 0), tol), 0);
}

TEST(SegmentRuns, OverlapAndClamping)
{
    SegmentFixture f;
    // The window covers only records 2 and 3, but an overlapping segment is returned whole, with
    // all 5 records.
    const COleDateTime b = f.At(2, 0), e = f.At(3, 0);
    std::vector<TraceRun> runs = SegmentRuns(f.table, 10, b, e);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].timeFirst, 0u);
    EXPECT_EQ(runs[0].count, 5u);
    runs = SegmentRuns(f.table, 10, f.times.front(), f.times.back());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].timeFirst, 5u);
    // A zero last run and a run past the arrays.
    f.table.aSeg[1].nSegCount = 0;
    EXPECT_EQ(SegmentRuns(f.table, 10, f.times.front(), f.times.back()).size(), 1u);
    f.table.aSeg[1].nSegCount = 50;
    // Times still start at 5 and values now start at 7. Of ten records that leaves 5 times but
    // only 3 values, and the run takes the smaller count.
    f.table.aSeg[1].nSegBase = 8;
    runs = SegmentRuns(f.table, 10, f.times.front(), f.times.back());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].count, 3u);
    EXPECT_EQ(runs[1].valueFirst, 7u);
}

} // namespace
