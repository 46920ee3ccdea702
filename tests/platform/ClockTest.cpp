// The replaceable clock.
#include "platform/Clock.h"
#include "platform/FakeClock.h"

#include <QDateTime>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

TEST(Clock, SystemTickCountIsMonotonicMilliseconds)
{
    const DWORD first = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The subtraction stays right when the count wraps between the readings: 0x10 - 0xFFFFFFF0 is
    // 0x20.
    const DWORD elapsed = GetTickCount() - first;  // unsigned difference, as callers use it
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 2000u);
}

TEST(Clock, SystemLocalTimeIsTheWallClock)
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime got(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond));
    EXPECT_LE(std::abs(got.secsTo(now)), 2);
    // Qt counts Monday 1 to Sunday 7 and SYSTEMTIME Sunday 0 to Saturday 6, so the remainder turns
    // 7 into 0.
    EXPECT_EQ(st.wDayOfWeek, QDate(st.wYear, st.wMonth, st.wDay).dayOfWeek() % 7);
    EXPECT_LT(st.wMilliseconds, 1000);
}

TEST(Clock, FakeClockReplacesBothUntilItGoes)
{
    {
        FakeClock fake;
        fake.setTick(0xFFFFFFF0u);
        // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
        fake.advance(0x20);  // wraps like the 32-bit count
        EXPECT_EQ(GetTickCount(), 0x10u);
        fake.setLocalTime(2024, 2, 29, 23, 59, 58);
        SYSTEMTIME st{};
        GetLocalTime(&st);
        EXPECT_EQ(st.wYear, 2024);
        EXPECT_EQ(st.wMonth, 2);
        EXPECT_EQ(st.wDay, 29);
        EXPECT_EQ(st.wHour, 23);
        EXPECT_EQ(st.wMinute, 59);
        EXPECT_EQ(st.wSecond, 58);
        EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
    }
    SYSTEMTIME st{};
    GetLocalTime(&st);
    // The faked year 2024 would fail here, so this passes only once the destructor has given the
    // real clock back.
    EXPECT_GE(st.wYear, 2025);
}

TEST(Clock, FakeClocksNest)
{
    FakeClock outer;
    outer.setTick(1);
    {
        FakeClock inner;
        inner.setTick(2);
        EXPECT_EQ(GetTickCount(), 2u);
    }
    // The inner fake's end must bring back the outer one, not the system clock.
    EXPECT_EQ(GetTickCount(), 1u);
}
