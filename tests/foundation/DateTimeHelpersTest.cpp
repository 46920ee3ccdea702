/*
 * Checks the conversions between spans, whole seconds and date parts, and the comparing,
 * formatting and repeated adding of times. A COleDateTime counts days in a double, so a second is
 * an inexact fraction and many cases probe the rounding close to a whole second. Seconds and At
 * build inputs with fractions of a second, and Fields turns the parts into a vector so that one
 * comparison covers them together. The tests share no state, and the tables print the input or its
 * index to point to a failing row.
 */
#include "foundation/DateTimeHelpers.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

COleDateTimeSpan Seconds(double s)
{
    return COleDateTimeSpan(s / 86400.0);
}

COleDateTime At(int y, int mo, int d, int h, int mi, double s)
{
    // The constructor takes whole seconds, so they stay 0 here and s is added as a span, which
    // keeps fractions such as 59.7.
    COleDateTime t(y, mo, d, h, mi, 0);
    return t + Seconds(s);
}

std::vector<int> Fields(const DateTimeParts& p)
{
    return {p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second};
}

} // namespace

TEST(DateTimeHelpers, SplitSecondsAndSplitByUnit)
{
    struct Case {
        ULONGLONG seconds;
        std::vector<int> split;
        std::vector<int> byUnit;
    };
    // byUnit puts the whole amount into the largest unit that divides it without a rest: 90000
    // becomes 25 hours because it is no whole number of days, and 90061 stays in seconds. Days are
    // the largest unit used, so 400 days reach neither month nor year.
    const std::vector<Case> cases = {
        {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {61, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 61}},
        {3660, {0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 61, 0}},
        {7200, {0, 0, 0, 2, 0, 0}, {0, 0, 0, 2, 0, 0}},
        {86400, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}},
        {90000, {0, 0, 1, 1, 0, 0}, {0, 0, 0, 25, 0, 0}},
        {86400 + 3600 + 60 + 1, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 90061}},
        {86400ull * 400, {0, 0, 400, 0, 0, 0}, {0, 0, 400, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starting at 9 shows up a field that is left unwritten, which would pass as 0 otherwise.
        DateTimeParts p{9, 9, 9, 9, 9, 9};
        SplitSeconds(c.seconds, p);
        EXPECT_EQ(Fields(p), c.split) << c.seconds;
        p = DateTimeParts{9, 9, 9, 9, 9, 9};
        SplitSecondsByUnit(c.seconds, p);
        EXPECT_EQ(Fields(p), c.byUnit) << c.seconds;
    }
}

TEST(DateTimeHelpers, SpanToSecondsGivesExactWholeSeconds)
{
    struct Case {
        double seconds;
        DWORD expected;
    };
    // A value very close to a whole second counts as that second, others are cut toward zero:
    // 4.9999999 gives 5, but 1.99999 gives 1 and -1.99999 gives -1. Negative results wrap in the
    // DWORD, so -1 reads 0xFFFFFFFF.
    const std::vector<Case> cases = {
        {1.99999, 1},
        {4.9999999, 5},
        {5.0000001, 5},
        {0.0, 0},
        {0.5, 0},
        {-1.0, 0xFFFFFFFFu},
        {-4.9999999, static_cast<DWORD>(-5)},
        {-1.99999, static_cast<DWORD>(-1)},
        {86400.0 * 200, 86400u * 200},
        {4294967296.0 + 3, 3}, // through 64 bits, then the low 32
    };
    for (const Case& c : cases) {
        // No row expects 12345, so the second check proves that out is written too.
        DWORD out = 12345;
        EXPECT_EQ(SpanToSeconds(Seconds(c.seconds), out), c.expected) << c.seconds;
        EXPECT_EQ(out, c.expected) << c.seconds;
    }
    DWORD out = 7;
    EXPECT_EQ(SpanToSeconds(COleDateTimeSpan(std::numeric_limits<double>::quiet_NaN()), out), 0u);
    EXPECT_EQ(SpanToSeconds(COleDateTimeSpan(1e300), out), 0xFFFFFFFFu);

    // Differences of whole-second times, across a day.
    const COleDateTime day(2012, 3, 1, 0, 0, 0);
    int wrong = 0;
    // Both ends are rounded on their own, so their difference carries an error. 7 shares no factor
    // with 60, so the starts pass through each second of a minute. Misses are counted to get one
    // message instead of thousands.
    for (int from = 0; from < 86400; from += 7) {
        for (int gap : {1, 5, 60, 3600}) {
            const COleDateTime a = day + Seconds(from);
            const COleDateTime b = day + Seconds(from + gap);
            DWORD s = 0;
            if (SpanToSeconds(b - a, s) != static_cast<DWORD>(gap) ||
                SpanToSeconds(a - b, s) != static_cast<DWORD>(-gap))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DateTimeHelpers, SpanToSecondsDoubleAndBack)
{
    double d = 0;
    SpanToSecondsDouble(Seconds(1.99999), d);
    EXPECT_NEAR(d, 1.99999, 1e-9);
    SpanToSecondsDouble(Seconds(-30), d);
    EXPECT_NEAR(d, -30, 1e-9);

    COleDateTimeSpan span;
    const DWORD in = 86400 + 3600 + 60 + 1;
    SecondsToSpan(in, span);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 1);
    DWORD back = 0;
    EXPECT_EQ(SpanToSeconds(span, back), in);
}

TEST(DateTimeHelpers, CompareDateTimeToTheNearestSecond)
{
    struct Case {
        COleDateTime a, b;
        SHORT expected;
    };
    // The results are those of rounding both times first: 0.2 and 0.4 are equal, and 8:29:59.6
    // carries into the next minute.
    const std::vector<Case> cases = {
        {At(2012, 1, 1, 10, 0, 0.2), At(2012, 1, 1, 10, 0, 0.4), 0},
        {At(2012, 1, 1, 10, 0, 0.2), At(2012, 1, 1, 10, 0, 0.9), -1}, // .9 is the next second
        {At(2012, 1, 1, 10, 0, 0.9), At(2012, 1, 1, 10, 0, 1.0), 0},
        {At(2011, 12, 31, 23, 59, 59), At(2012, 1, 1, 0, 0, 0), -1},
        {At(2012, 1, 1, 0, 0, 0), At(2011, 12, 31, 23, 59, 59), 1},
        {At(2012, 2, 29, 12, 0, 0), At(2012, 2, 29, 12, 0, 0), 0},
        {At(2012, 3, 1, 0, 0, 0), At(2012, 2, 29, 23, 59, 59), 1},
        {At(2012, 6, 1, 8, 30, 0), At(2012, 6, 1, 8, 29, 59.6), 0},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(CompareDateTime(cases[i].a, cases[i].b), cases[i].expected) << i;
}

TEST(DateTimeHelpers, FormatDateTimePadsAllButTheYear)
{
    EXPECT_EQ(FormatDateTime(COleDateTime(2012, 3, 5, 8, 7, 6)), u"2012-03-05 08:07:06");
    EXPECT_EQ(FormatDateTime(COleDateTime(987, 1, 2, 3, 4, 5)), u"987-01-02 03:04:05");
    EXPECT_EQ(FormatDateTime(COleDateTime(2012, 12, 31, 23, 59, 59)), u"2012-12-31 23:59:59");
    // 59.7 rounds up, and the carry runs through to the year.
    EXPECT_EQ(FormatDateTime(At(2012, 12, 31, 23, 59, 59.7)), u"2013-01-01 00:00:00");
}

TEST(DateTimeHelpers, AddSpanTimesAddsOneStepAfterAnother)
{
    const COleDateTime start(2012, 3, 1, 10, 0, 0);
    const COleDateTimeSpan step = Seconds(10);
    EXPECT_EQ(AddSpanTimes(start, step, 0), start);

    COleDateTime t = start;
    for (int i = 0; i < 1000; ++i)
        t += step;
    EXPECT_EQ(AddSpanTimes(start, step, 1000).m_dt, t.m_dt); // bit for bit the repeated sum

    // The drift of repeated additions never shows in the text.
    struct Case {
        UINT k;
        const char16_t* text;
    };
    // 12345 steps are 123450 s, that is one day and 10:17:30, hence 20:17:30 on the next day.
    const std::vector<Case> cases = {
        {1, u"2012-03-01 10:00:10"},   {6, u"2012-03-01 10:01:00"},   {360, u"2012-03-01 11:00:00"},
        {8640, u"2012-03-02 10:00:00"}, {12345, u"2012-03-02 20:17:30"}, {100000, u"2012-03-12 23:46:40"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(AddSpanTimes(start, step, c.k)).toQString(), QString::fromUtf16(c.text)) << c.k;
    for (int s : {1, 5, 60, 3600}) {
        int wrong = 0;
        COleDateTime r = start;
        for (UINT k = 1; k <= 20000; ++k) {
            // r gathers a rounding error at each step, while the other side is multiplied once.
            r = r + Seconds(s);
            if (FormatDateTime(r) != FormatDateTime(start + Seconds(static_cast<double>(k) * s)))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << s;
    }

    // A count beyond any logger's memory is one multiplication, not billions of additions.
    const COleDateTime far = AddSpanTimes(start, Seconds(1), 4000000000u);
    // The 1000 steps above must equal the repeated sum, this count the single product, so the
    // method changes somewhere between the two.
    EXPECT_EQ(far.m_dt, (start + Seconds(1) * 4000000000.0).m_dt);
}
