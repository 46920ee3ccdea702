/*
 * Checks the configuration a logger is programmed with: its derived times, its copying, and the
 * fixed memory layout of its remote alarm block. The layout test reads the block as raw bytes, so
 * a moved or resized field fails there even if the accessors still agree with each other. The
 * device time test puts its own clock in place of the global one and gives the previous one back
 * at the end.
 */
#include "device/DeviceConfig.h"
#include "platform/Clock.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(DeviceConfig, CountDurationAndSecondsToStart)
{
    CDeviceConfig c;
    c.m_dwStopCount = 100;
    c.m_dwRecordInterval = 60;
    // 100 records at 60 seconds each last 6000 seconds.
    EXPECT_EQ(c.GetCountDuration(), 6000u);
    c.m_StartTime = COleDateTime(2012, 1, 1, 10, 1, 0);
    COleDateTime now(2012, 1, 1, 10, 0, 0);
    EXPECT_EQ(c.GetSecondsToStart(now, FALSE), 60);
    c.m_StartTime = COleDateTime(2012, 1, 1, 9, 59, 0);
    EXPECT_EQ(c.GetSecondsToStart(now, FALSE), -60); // a past start: negative
}

TEST(DeviceConfig, CopyTakesEveryField)
{
    CDeviceConfig2 a;
    std::strcpy(a.m_szUserName, "name");
    // The notes are filled to the last byte with no terminating zero, so a copy that stops at a
    // zero would not do.
    std::memset(a.m_szUserNotes, 'n', sizeof a.m_szUserNotes);
    a.m_dwDisplayInterval = 1;
    a.m_dwRecordInterval = 2;
    a.m_nStartMode = START_TIMED;
    a.m_nStopMode = STOP_BY_COUNT;
    a.m_dwStopCount = 3;
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        // Each channel gets its own mask bit and number, so a copy that mixes up elements shows:
        // index 7 has mask 0x80.
        a.m_Channels[i] = ChannelConfig{BYTE(1 << i), BYTE(i + 1), 1.5f, 2.5f, 1, 1};
        a.m_Channels2[i].bChannel = static_cast<BYTE>(i + 1);
        a.m_Channels2[i].dwAlarmDelay = 600;
    }
    a.m_StartTime = COleDateTime(2012, 1, 1, 0, 0, 0);
    a.m_StopTime = COleDateTime(2012, 1, 2, 0, 0, 0);
    a.m_ClockTime = COleDateTime(2012, 1, 3, 0, 0, 0);
    a.m_dwClockTick = 1234;
    a.m_bSetClock = 1;
    a.m_RemoteAlarm.bMode = REMOTE_ALARM_SMS;
    a.m_RemoteAlarm.abReserved[3] = 7;

    CDeviceConfig2 b;
    b = a;
    EXPECT_EQ(std::memcmp(b.m_szUserName, a.m_szUserName, 40), 0);
    EXPECT_EQ(std::memcmp(b.m_szUserNotes, a.m_szUserNotes, 40), 0);
    EXPECT_EQ(b.m_nStopMode, STOP_BY_COUNT);
    EXPECT_EQ(b.m_Channels[7].bMask, 0x80);
    EXPECT_EQ(b.m_Channels2[7].dwAlarmDelay, 600u);
    EXPECT_EQ(b.m_ClockTime, a.m_ClockTime);
    EXPECT_EQ(b.m_dwClockTick, 1234u);
    EXPECT_EQ(b.m_bSetClock, 1);
    EXPECT_EQ(std::memcmp(&b.m_RemoteAlarm, &a.m_RemoteAlarm, 64), 0);
}

TEST(RemoteAlarmBlock, NumberSlotsAndBigEndianText)
{
    RemoteAlarmSettings r;
    std::memset(r.abReserved, 0xEE, 4);
    r.bNumberCount = 2;
    std::memcpy(r.szNumbers, "13800000000", 11);
    std::memcpy(r.szNumbers + 12, "13900000000", 11);
    r.SetText(CString(u"Hi\u4e2d"));
    const BYTE* raw = reinterpret_cast<const BYTE*>(&r);
    EXPECT_EQ(raw[2], 2);
    EXPECT_EQ(raw[3], '1');
    EXPECT_EQ(raw[15], '1');
    // The number slots are 12 bytes wide and start at offsets 3, 15 and 27. The third was not
    // written and must be zero from construction on.
    for (int i = 27; i <= 38; ++i)
        EXPECT_EQ(raw[i], 0) << i;
    // The length counts UTF-16 units, not bytes: three units take the six bytes from offset 40,
    // high byte first.
    EXPECT_EQ(raw[39], 3);
    const BYTE text[6] = {0x00, 'H', 0x00, 'i', 0x4e, 0x2d};
    EXPECT_EQ(std::memcmp(raw + 40, text, 6), 0);
    for (int i = 46; i < 64; ++i)
        EXPECT_EQ(raw[i], 0) << i;
    EXPECT_EQ(r.GetText(), u"Hi\u4e2d");
}

namespace {

class StepClock : public IClock {
public:
    DWORD TickCount() override { return tick; }
    void LocalTime(SYSTEMTIME* t) override { COleDateTime(2012, 6, 1, 12, 0, 0).GetAsSystemTime(*t); }
    DWORD tick = 0;
};

} // namespace

TEST(DeviceConfig, DeviceTimeCountsWholeSecondsSinceTheClockWasChosen)
{
    StepClock clock;
    IClock* previous = SetClock(&clock);
    CDeviceConfig c;
    c.m_ClockTime = COleDateTime(2012, 1, 1, 10, 0, 0);
    clock.tick = 0xFFFFF000u; // the tick count wraps in between
    c.m_dwClockTick = clock.tick;
    // The start lies 4096 ms before the wrap, so the sum ends at 86404. Unsigned subtraction still
    // yields 90500 ms, of which 90 whole seconds count.
    clock.tick += 90500;
    EXPECT_EQ(c.GetDeviceTime(), COleDateTime(2012, 1, 1, 10, 1, 30));
    // The global clock must not keep pointing at the local object once the test returns.
    SetClock(previous);
}
