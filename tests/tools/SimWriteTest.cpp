// Writes change the simulated logger's memory as a logger would; bad writes
// are refused with status 0x15.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "SimTestClient.h"
#include "tools/simlogger/SimTime.h"

namespace {

// An acknowledgement is a frame with one data byte. Silence, a wrong sum or another length gives
// 0xFF, which matches neither 0x06 nor 0x15, so a missing reply fails both kinds of check.
uint8_t AckStatus(const Bytes& r)
{
    return r.size() == 9 && ChecksumOk(r) && r[6] == 1 ? r[7] : 0xFF;
}

// Lays out the 23 data bytes of a record-settings write, numbers low byte first. bcd must not be
// longer than seven bytes, as it is copied to offset 16 without a check.
Bytes RecordWrite(uint8_t mask, uint32_t interval, uint8_t start, uint32_t delay, uint8_t stop,
                  uint32_t stopParam, const Bytes& bcd)
{
    Bytes d(23, 0);
    d[0] = mask;
    for (int i = 0; i < 3; ++i) {
        d[1 + i] = static_cast<uint8_t>(interval >> (8 * i));
        d[5 + i] = static_cast<uint8_t>(delay >> (8 * i));
        // The block has two interval fields, and both get the same value.
        d[13 + i] = static_cast<uint8_t>(interval >> (8 * i));
    }
    d[4] = start;
    d[8] = stop;
    for (int i = 0; i < 4; ++i)
        d[9 + i] = static_cast<uint8_t>(stopParam >> (8 * i));
    std::copy(bcd.begin(), bcd.end(), d.begin() + 16);
    return d;
}

const Bytes kStartBcd{0x26, 0x20, 0x12, 0x31, 0x10, 0x00, 0x00};  // 2026-12-31 10:00:00

class SimWrites : public ::testing::Test {
protected:
    SimTestClient client{TestMemoryGen2()};
    // Returns a copy, so each call shows the state at that moment, and a kept copy does not follow
    // later writes.
    simlogger::SimMemory Mem() { return client.Logger().Memory(); }
};

TEST_F(SimWrites, StopAndClear)
{
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x08, 0xAA))), 0x06);
    EXPECT_EQ(Mem().running, 0);
    // Stopping ends the run but keeps the 81 records; only the clear that follows sets the count
    // to 0.
    EXPECT_EQ(Mem().recordCount, 81u);
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x09, 0x99))), 0x06);
    EXPECT_EQ(Mem().recordCount, 0u);
    const Bytes rec = client.Exchange(Frame(0x06, 0x55));
    EXPECT_EQ(rec[7 + 4], 0);
    EXPECT_EQ(LE(rec, 7 + 8, 4), 0u);
}

TEST_F(SimWrites, NotesAreReadBack)
{
    Bytes notes(80, 0);
    std::memcpy(&notes[0], "Bob", 3);
    // The second 40-byte field is filled to its last byte. Code that treated it as a C string
    // would lose a byte or run past the end, and the comparison of all 80 bytes would show it.
    std::memset(&notes[40], 'x', 40);  // a remark of 40 bytes, not terminated
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x05, 0xAA, notes))), 0x06);
    const Bytes r = client.Exchange(Frame(0x05, 0x55));
    ASSERT_EQ(r.size(), 88u);
    EXPECT_EQ(Bytes(r.begin() + 7, r.end() - 1), notes);
}

TEST_F(SimWrites, RecordSettingsBecomeTheReadBlock)
{
    // Mask 0x03 selects channels 1 and 2. The stop parameter 3000 travels as B8 0B 00 00 and is
    // read back unchanged.
    const Bytes w = RecordWrite(0x03, 30, 2, 600, 3, 100 * 30, kStartBcd);
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x06, 0xAA, w))), 0x06);
    const Bytes r = client.Exchange(Frame(0x06, 0x55));
    ASSERT_EQ(r.size(), 47u);
    // The written block reappears 15 bytes further on: the mask from 0 to 15, the interval from 1
    // to 16, the start mode from 4 to 19, the start time from 16 to 31.
    const Bytes d(r.begin() + 7, r.end() - 1);
    EXPECT_EQ(d[4], 0);  // a timed start waits
    EXPECT_EQ(d[15], 0x03);
    EXPECT_EQ(LE(d, 16, 3), 30u);
    EXPECT_EQ(d[19], 2);
    EXPECT_EQ(d[23], 3);
    EXPECT_EQ(LE(d, 24, 4), 3000u);
    EXPECT_EQ(LE(d, 28, 3), 30u);
    EXPECT_EQ(Bytes(d.begin() + 31, d.begin() + 38), kStartBcd);
    // Two recorded channels of 2 and 3 bytes: the current values follow.
    EXPECT_EQ(client.Exchange(Frame(0x0A, 0x55)).size(), 8u + 5u);

    // Start mode 0 does not wait: the logger is running as soon as the write is acknowledged.
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x06, 0xAA, RecordWrite(0x01, 60, 0, 0, 0, 0, kStartBcd)))),
              0x06);
    EXPECT_EQ(Mem().running, 1);
}

TEST_F(SimWrites, SecondGenerationAlarms)
{
    // Mask 0x08 only: delay 7200, high 12.34 x 100, low -1.00 x 100.
    const Bytes d{0x08, 0x20, 0x1C, 0xD2, 0x04, 0x00, 0x9C, 0xFF};
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x07, 0xAA, d))), 0x06);
    const Bytes r = client.Exchange(Frame(0x07, 0x55));
    ASSERT_EQ(r.size(), 16u);
    EXPECT_EQ(Bytes(r.begin() + 7, r.end() - 1), d);
    EXPECT_EQ(Mem().alarmMask, 0x08);
    EXPECT_EQ(Mem().channels[3].alarmLowRaw, -100);
}

TEST(SimWritesGen1, AlarmWriteLengthByteLeavesOutTheMask)
{
    SimTestClient client(TestMemoryGen1());
    ASSERT_TRUE(client.Ok());
    // Five bytes a channel: limits 1 and -1 for channel 1, then 2 and -2 for channel 3.
    const Bytes records{0x01, 0x00, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0xFE, 0xFF};
    Bytes data(1 + records.size(), 0x05);
    std::copy(records.begin(), records.end(), data.begin() + 1);
    // Eleven data bytes go out under a length byte of 10, because the mask is not counted: 7 + 11
    // + 1 = 19 bytes.
    const Bytes frame = FrameWithLength(0x07, 0xAA, 10, data);
    ASSERT_EQ(frame.size(), 19u);
    EXPECT_EQ(AckStatus(client.Exchange(frame)), 0x06);
    const simlogger::SimMemory m = client.Logger().Memory();
    EXPECT_EQ(m.channels[0].alarmHighRaw, 1);
    EXPECT_EQ(m.channels[0].alarmLowRaw, -1);
    EXPECT_EQ(m.channels[2].alarmLowRaw, -2);
    // With the mask counted the frame is one byte short of what the logger waits for.
    EXPECT_TRUE(client.Exchange(Frame(0x07, 0xAA, data), 300).empty());
}

TEST_F(SimWrites, ClockAndRemoteAlarm)
{
    const Bytes clock{0x26, 0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x0E, 0xAA, clock))), 0x06);
    const Bytes r = client.Exchange(Frame(0x0E, 0x55));
    ASSERT_EQ(r.size(), 14u);
    // The seconds are left out because the clock runs on between the write and the read.
    EXPECT_EQ(Bytes(r.begin() + 7, r.begin() + 12), Bytes(clock.begin(), clock.begin() + 5));

    Bytes sms(64, 0);
    sms[0] = 0;  // call
    sms[1] = 5;
    sms[2] = 1;
    std::memcpy(&sms[3], "5551234", 7);
    EXPECT_EQ(AckStatus(client.Exchange(Frame(0x11, 0xAA, sms))), 0x06);
    const Bytes s = client.Exchange(Frame(0x11, 0x55));
    ASSERT_EQ(s.size(), 72u);
    // One number gives 12 x 1 + 3 = 15, although all 64 bytes come back.
    EXPECT_EQ(s[6], 15);
    EXPECT_EQ(Bytes(s.begin() + 7, s.end() - 1), sms);
}

TEST_F(SimWrites, MalformedWritesAreRefused)
{
    // Frame gives every request a correct sum, so the refusal comes from the content. Mask 0x04 is
    // channel 3, which this logger lacks; mask 0x09 needs 1 + 2 x 7 = 15 data bytes and gets 8;
    // 0x1A is no BCD month.
    const struct {
        const char* name;
        Bytes request;
    } cases[] = {
        {"notes of 79 bytes", Frame(0x05, 0xAA, Bytes(79, 0x41))},
        {"record settings of 22 bytes", Frame(0x06, 0xAA, Bytes(22, 0))},
        {"start mode 3", Frame(0x06, 0xAA, RecordWrite(0x01, 60, 3, 0, 0, 0, kStartBcd))},
        {"stop mode 4", Frame(0x06, 0xAA, RecordWrite(0x01, 60, 0, 0, 4, 0, kStartBcd))},
        {"interval 0", Frame(0x06, 0xAA, RecordWrite(0x01, 0, 0, 0, 0, 0, kStartBcd))},
        {"absent channel recorded", Frame(0x06, 0xAA, RecordWrite(0x04, 60, 0, 0, 0, 0, kStartBcd))},
        {"month 13", Frame(0x06, 0xAA, RecordWrite(0x01, 60, 0, 0, 0, 0,
                                                   {0x26, 0x20, 0x13, 0x01, 0, 0, 0}))},
        {"alarm for an absent channel", Frame(0x07, 0xAA, {0x04, 0, 0, 0, 0, 0, 0, 0})},
        {"alarm record missing", Frame(0x07, 0xAA, {0x09, 0, 0, 0, 0, 0, 0, 0})},
        {"clock not BCD", Frame(0x0E, 0xAA, {0x26, 0x1A, 0x01, 0, 0, 0})},
        {"remote alarm of 63 bytes", Frame(0x11, 0xAA, Bytes(63, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AckStatus(client.Exchange(c.request)), 0x15);
    }
    // None of the refused writes may have changed the settings in part.
    const simlogger::SimMemory m = Mem();
    EXPECT_EQ(m.interval, 60u);
    EXPECT_EQ(m.alarmMask, 0x09);
    EXPECT_EQ(m.notes[0], 'A');
}

TEST(SimLiveRecording, RecordsGrowWhileRunningAndStopWhenFull)
{
    simlogger::SimMemory m = TestMemoryGen2();
    m.live = true;
    m.interval = 1;
    m.recordCount = 10;
    // One place is left and two intervals pass, so the second record finds the memory full, and
    // the run ends at 11.
    m.capacity = 11;
    m.Advance();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    m.Advance();
    EXPECT_EQ(m.recordCount, 11u);
    EXPECT_EQ(m.running, 0);
}

TEST(SimLiveRecording, StartKeyBeginsARunWithItsSegment)
{
    simlogger::SimMemory m = TestMemoryGen2();
    m.live = true;
    m.interval = 1;
    // Start mode 1 is what lets the key start a run; the last check of this test shows the refusal
    // without it.
    m.startMode = 1;
    m.running = 0;
    m.segments = {{1767225600, 81}};
    EXPECT_TRUE(m.PressKey());
    EXPECT_FALSE(m.PressKey());  // already running
    EXPECT_EQ(m.running, 1);
    ASSERT_EQ(m.segments.size(), 2u);
    EXPECT_EQ(m.segments[1].start, m.Clock());
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    m.Advance();
    // A lower bound only, because the sleep may last longer than asked.
    EXPECT_GE(m.recordCount, 82u);
    EXPECT_EQ(m.segments[1].endCount, m.recordCount);
    m.Stop();
    // The end count follows the record count while the run lasts and must stay fixed once it is
    // stopped.
    const uint32_t end = m.segments[1].endCount;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    m.Advance();
    EXPECT_EQ(m.segments[1].endCount, end);

    simlogger::SimMemory immediate = TestMemoryGen2();
    immediate.running = 0;
    EXPECT_FALSE(immediate.PressKey());  // no manual start configured
}

}  // namespace
