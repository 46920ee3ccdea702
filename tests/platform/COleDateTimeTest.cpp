/*
 * Checks a date type that stores a moment as a double counting days from 30 December 1899, and the
 * span type used to shift it. Known dates fix the stored value, and further tests cover field
 * limits, rounding to seconds, arithmetic and formatting. Invalid input has to show in the status
 * and carry over into results computed from it.
 */
#include "platform/COleDateTime.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(COleDateTime, DayNumbersOfKnownDates)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double want;
    };
    // Before day 0 the fraction still counts forward in time: 6:00 on day -1 is stored as -1.25,
    // not -0.75. The last two rows are the first and last dates accepted.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {2012, 1, 1, 0, 0, 0, 40909.0},
        {2012, 1, 1, 6, 0, 0, 40909.25},
        {1899, 12, 29, 6, 0, 0, -1.25}, // negative dates: day in the integer, time as positive fraction
        {1899, 12, 28, 12, 0, 0, -2.5},
        {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.m_dt, c.want) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
    }
}

TEST(COleDateTime, StoredDoubleOfFirstDayOf2012)
{
    COleDateTime t(2012, 1, 1, 0, 0, 0);
    // 40909.0 in little-endian byte order.
    const unsigned char want[8] = {0, 0, 0, 0, 0xA0, 0xF9, 0xE3, 0x40};
    EXPECT_EQ(std::memcmp(&t.m_dt, want, 8), 0);
}

TEST(COleDateTime, InvalidFieldsMakeInvalidValue)
{
    // Each row breaks one rule by the smallest step, such as 29 February in a common year or the
    // years 99 and 10000.
    const int bad[][6] = {{2012, 2, 30, 0, 0, 0}, {2011, 2, 29, 0, 0, 0}, {2012, 13, 1, 0, 0, 0},
                          {2012, 1, 1, 24, 0, 0}, {2012, 1, 1, 0, 60, 0},  {2012, 1, 1, 0, 0, 60},
                          {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}};
    for (const auto& b : bad) {
        COleDateTime t;
        EXPECT_EQ(t.SetDateTime(b[0], b[1], b[2], b[3], b[4], b[5]), 1);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(t.GetYear(), -1);
    }
    COleDateTime leap;
    EXPECT_EQ(leap.SetDateTime(2012, 2, 29, 23, 59, 59), 0);
}

TEST(COleDateTime, FieldsRoundToNearestSecond)
{
    // Repeated additions land a hair below the whole second.
    COleDateTime t(2012, 3, 5, 8, 7, 0);
    for (int i = 0; i < 6; ++i)
        t += COleDateTimeSpan(1.0 / 86400.0);
    // Cutting off the fraction would read 5 here.
    EXPECT_EQ(t.GetSecond(), 6);
    COleDateTime u(2012, 3, 5, 23, 59, 59);
    // 23:59:59.6 rounds up, and the carry has to run through minutes and hours into the next day.
    u += COleDateTimeSpan(0.6 / 86400.0);
    EXPECT_EQ(u.GetDay(), 6);
    EXPECT_EQ(u.GetHour(), 0);
    EXPECT_EQ(u.GetSecond(), 0);
    COleDateTime v(2012, 3, 5, 10, 0, 0);
    v += COleDateTimeSpan(0.4 / 86400.0);
    EXPECT_EQ(v.GetSecond(), 0);
}

TEST(COleDateTime, ArithmeticAcrossTheEpoch)
{
    COleDateTime t(1899, 12, 30, 3, 0, 0);
    // Three hours past day 0 less six gives 21:00 the day before, stored as -1.875, so spans can't
    // simply be added to the stored double.
    t -= COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 21);
    COleDateTime later(1899, 12, 31, 0, 0, 0);
    COleDateTimeSpan d = later - t;
    EXPECT_NEAR(d.GetTotalHours(), 27.0, 1e-9);
    EXPECT_TRUE(t < later);
    // The stored values are about -1.96 and -1.04, so comparing them directly would give the wrong
    // order.
    EXPECT_TRUE(COleDateTime(1899, 12, 29, 23, 0, 0) > COleDateTime(1899, 12, 29, 1, 0, 0));
}

TEST(COleDateTime, DayOfWeekYearAndFormat)
{
    COleDateTime t(2012, 3, 5, 8, 7, 6); // a Monday
    // Counts from Sunday as 1, while SYSTEMTIME below counts from 0, so Monday is 2 here and 1
    // there.
    EXPECT_EQ(t.GetDayOfWeek(), 2);
    // 31 + 29 + 5, as 2012 is a leap year.
    EXPECT_EQ(t.GetDayOfYear(), 65);
    EXPECT_EQ(t.Format(u"%Y-%m-%d %H:%M:%S"), u"2012-03-05 08:07:06");
    SYSTEMTIME st{};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wDayOfWeek, 1);
    EXPECT_EQ(COleDateTime(st), t);
}

TEST(COleDateTimeSpan, PartsAndStatus)
{
    COleDateTimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(s.GetDays(), 1);
    EXPECT_EQ(s.GetHours(), 2);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetSeconds(), 4);
    // 86400 + 7200 + 180 + 4.
    EXPECT_NEAR(s.GetTotalSeconds(), 93784.0, 1e-6);
    COleDateTimeSpan bad = s / 0.0;
    EXPECT_EQ(bad.GetStatus(), COleDateTimeSpan::invalid);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ((invalid + s).GetStatus(), COleDateTime::invalid);
}
