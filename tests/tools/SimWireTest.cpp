// Replies of the simulated logger to hand-built requests of both generations.
#include <gtest/gtest.h>

#include <cstring>

#include "SimTestClient.h"

namespace {

// length is the whole frame: seven head bytes, the data and the sum. A failed ASSERT leaves only
// this helper, and the calling test runs on, so callers must check the size themselves before they
// index the reply.
void ExpectReplyHeader(const Bytes& r, uint8_t cmd, uint8_t sub, size_t length)
{
    ASSERT_EQ(r.size(), length) << Hex(r);
    EXPECT_EQ(r[0], 0x41);
    EXPECT_EQ(r[1], 0x43);
    EXPECT_EQ(r[2], 0x4B);
    EXPECT_EQ(r[4], cmd);
    EXPECT_EQ(r[5], sub);
    EXPECT_TRUE(ChecksumOk(r)) << Hex(r);
}

struct ReplyCase {
    const char* name;
    Bytes request;  // as the wire description lists it
    size_t replyLength;
    int lengthByte;  // -1: not checked
};

class SimWireGen2 : public ::testing::Test {
protected:
    // Built anew for each test, so a stop, a clear or an edited memory does not reach the next
    // one.
    SimTestClient client{TestMemoryGen2()};
};

TEST_F(SimWireGen2, FixedRequestsGetFramesOfTheirLength)
{
    ASSERT_TRUE(client.Ok());
    // The requests are spelled out byte by byte, so they do not depend on Frame. A reply is 8
    // bytes longer than its length byte says, as in 40 = 8 + 0x20, except for the remote alarm: it
    // carries 64 data bytes while its length byte counts 39. Stop and clear change the logger's
    // memory and so come after the reads.
    const ReplyCase cases[] = {
        {"property", {0x53, 0x4F, 0x48, 0x00, 0x02, 0x55, 0x00, 0x41}, 40, 0x20},
        {"channel 1", {0x53, 0x4F, 0x48, 0x00, 0x03, 0x55, 0x01, 0x01, 0x44}, 17, 9},
        {"notes", {0x53, 0x4F, 0x48, 0x00, 0x05, 0x55, 0x00, 0x44}, 88, 0x50},
        {"record settings", {0x53, 0x4F, 0x48, 0x00, 0x06, 0x55, 0x00, 0x45}, 47, 0x27},
        {"alarm, mask 0x09", {0x53, 0x4F, 0x48, 0x00, 0x07, 0x55, 0x00, 0x46}, 23, 15},
        {"current values", {0x53, 0x4F, 0x48, 0x00, 0x0A, 0x55, 0x00, 0x49}, 15, 7},
        {"clock", {0x53, 0x4F, 0x48, 0x00, 0x0E, 0x55, 0x00, 0x4D}, 14, 6},
        {"remote alarm, long form", {0x53, 0x4F, 0x48, 0x00, 0x11, 0x55, 0x00, 0x50}, 72, 39},
        {"segments, none", {0x53, 0x4F, 0x48, 0x00, 0x01, 0x55, 0x00, 0x40}, 9, 1},
        {"stop", {0x53, 0x4F, 0x48, 0x00, 0x08, 0xAA, 0x00, 0x9C}, 9, 1},
        {"clear", {0x53, 0x4F, 0x48, 0x00, 0x09, 0x99, 0x00, 0x8C}, 9, 1},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes r = client.Exchange(c.request);
        ExpectReplyHeader(r, c.request[4], c.request[5], c.replyLength);
        // Still needed after the size check in ExpectReplyHeader, because that one cannot end this
        // loop.
        if (c.lengthByte >= 0 && r.size() > 6) {
            EXPECT_EQ(r[6], c.lengthByte);
        }
    }
    // The stop and clear acknowledgements of the wire description, byte for byte.
    const Bytes stopAck{0x41, 0x43, 0x4B, 0x00, 0x08, 0xAA, 0x01, 0x06, 0x88};
    const Bytes clearAck{0x41, 0x43, 0x4B, 0x00, 0x09, 0x99, 0x01, 0x06, 0x78};
    EXPECT_EQ(client.Exchange(Frame(0x08, 0xAA)), stopAck);
    EXPECT_EQ(client.Exchange(Frame(0x09, 0x99)), clearAck);
}

TEST_F(SimWireGen2, PropertyBlockCarriesFirmwareMaskAndIdentity)
{
    const Bytes r = client.Exchange(Frame(0x02, 0x55));
    ASSERT_EQ(r.size(), 40u);
    EXPECT_EQ(r[7], 0x21);
    // 0x0B has bits 0, 1 and 3 set, for [channel1], [channel2] and [channel4] of the memory text.
    EXPECT_EQ(r[8], 0x0B);
    // Six bytes of model, four of features and ten of serial number, without a terminating zero,
    // so the length has to be given.
    const std::string identity(reinterpret_cast<const char*>(&r[9]), 20);
    // features: spec[3] = gen2|display|key|clock|sms = 0x4F -> 'l',
    // spec[2] = rechargeable 0x08 -> '8'
    EXPECT_EQ(identity, "ABCDEF008l0123456789");
    for (size_t i = 29; i < 39; ++i)
        EXPECT_EQ(r[i], 0) << i;
}

TEST_F(SimWireGen2, ChannelPlacesMapToPresentChannels)
{
    // Mask 0x0B: place 1 is bit 0, place 2 bit 1, place 3 bit 3.
    const struct {
        // high and low are the range limits scaled by the decimals of the format: 85 with one
        // decimal is 850, 300 with two is 30000, and channel 2 has none.
        uint8_t place, type, unit, format;
        int32_t high, low;
    } cases[] = {{1, 1, 1, 0x11, 850, -400}, {2, 2, 3, 0x18, 100, 0}, {3, 5, 8, 0x12, 30000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const Bytes r = client.Exchange(Frame(0x03, 0x55, {c.place}));
        ASSERT_EQ(r.size(), 17u) << Hex(r);
        EXPECT_EQ(r[7], c.place);
        EXPECT_EQ(r[8], c.type);
        EXPECT_EQ(r[9], c.unit);
        EXPECT_EQ(r[10], c.format);
        // Extends the sign of a 24-bit value: the left shift brings its top bit to bit 31, and the
        // right shift copies it down again. 52 03 00 gives 850, and FF FF FF would give -1.
        EXPECT_EQ(static_cast<int32_t>(LE(r, 11, 3) << 8) >> 8, c.high);
        EXPECT_EQ(static_cast<int16_t>(LE(r, 14, 2)), c.low);
    }
    // With three channels present, places 4 and 0 are both outside the list and get silence, not a
    // status reply.
    EXPECT_TRUE(client.Exchange(Frame(0x03, 0x55, {4})).empty());
    EXPECT_TRUE(client.Exchange(Frame(0x03, 0x55, {0})).empty());
}

TEST_F(SimWireGen2, RecordSettingsBlockLayout)
{
    const Bytes r = client.Exchange(Frame(0x06, 0x55));
    ASSERT_EQ(r.size(), 47u);
    // Without the seven head bytes and the sum, so the offsets below count from the start of the
    // data.
    const Bytes d(r.begin() + 7, r.end() - 1);
    EXPECT_EQ(LE(d, 0, 3), 1000u);   // capacity
    EXPECT_EQ(d[3], 16);             // status
    EXPECT_EQ(d[4], 1);              // running
    EXPECT_EQ(LE(d, 8, 4), 81u);     // records
    EXPECT_EQ(d[13], 3);             // memory size
    EXPECT_EQ(d[14], 0x09);          // alarm mask
    EXPECT_EQ(d[15], 0x0B);          // recorded channels
    EXPECT_EQ(LE(d, 16, 3), 60u);    // interval
    EXPECT_EQ(d[19], 0);
    EXPECT_EQ(d[23], 0);
    EXPECT_EQ(LE(d, 28, 3), 60u);
    // BCD with the low pair of the year first: 26 20 is 2026.
    const Bytes start{0x26, 0x20, 0x12, 0x30, 0x10, 0x00, 0x00};
    EXPECT_EQ(Bytes(d.begin() + 31, d.begin() + 38), start);
    EXPECT_EQ(d[38], 77);
}

TEST_F(SimWireGen2, AlarmRecordsFollowTheMaskWithDelays)
{
    const Bytes r = client.Exchange(Frame(0x07, 0x55));
    ASSERT_EQ(r.size(), 23u);
    // A record takes seven bytes: two of delay, three of high limit and two of low limit. Two
    // records and the mask make 15 data bytes, 23 with the frame.
    EXPECT_EQ(r[7], 0x09);
    // bit 0: delay 1800, high 25.3 x 10, low -5.5 x 10
    EXPECT_EQ(LE(r, 8, 2), 1800u);
    EXPECT_EQ(LE(r, 10, 3), 253u);
    EXPECT_EQ(static_cast<int16_t>(LE(r, 13, 2)), -55);
    // bit 3: two decimals at firmware 2.1: x 100
    EXPECT_EQ(LE(r, 15, 2), 600u);
    EXPECT_EQ(LE(r, 17, 3), 20000u);
    EXPECT_EQ(LE(r, 20, 2), 1000u);
}

TEST_F(SimWireGen2, ClockIsBcdAndRuns)
{
    const Bytes r = client.Exchange(Frame(0x0E, 0x55));
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[7], 0x26);
    EXPECT_EQ(r[8], 0x12);
    EXPECT_EQ(r[9], 0x31);
    EXPECT_EQ(r[10], 0x09);
    EXPECT_EQ(r[11], 0x30);
    // The clock runs on from the time in the memory text, so one second may pass before the reply
    // is built.
    EXPECT_TRUE(r[12] == 0x15 || r[12] == 0x16) << Hex(r);
}

TEST_F(SimWireGen2, CurrentValuesAreOneRecord)
{
    const Bytes r = client.Exchange(Frame(0x0A, 0x55));
    ASSERT_EQ(r.size(), 15u);
    // The formulas go on from record 81 at one step a second:
    // ch1 20 + 0.1 x 81 = 28.1 -> 281; ch2 50 + 81 = 131; ch4 100.00 -> 10000
    EXPECT_NEAR(LE(r, 7, 2), 281, 2);
    EXPECT_NEAR(LE(r, 9, 3), 131, 20);
    EXPECT_EQ(LE(r, 12, 2), 10000u);
}

TEST_F(SimWireGen2, RemoteAlarmLongAndShortForms)
{
    Bytes r = client.Exchange(Frame(0x11, 0x55));
    ASSERT_EQ(r.size(), 72u);
    // The length byte counts mode, delay, number count and three slots of 12 bytes. The text block
    // of 25 bytes behind them is sent but not counted: 39 + 25 = 64.
    EXPECT_EQ(r[6], 12 * 3 + 3);
    EXPECT_EQ(r[7], 1);   // text message
    EXPECT_EQ(r[8], 15);  // delay
    EXPECT_EQ(r[9], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[10]), 3), "111");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[22]), 3), "222");
    EXPECT_EQ(r[46], 3);  // text length
    // Two bytes a character, the high one first.
    const Bytes text{0x00, 'H', 0x00, 'o', 0x00, 't'};
    EXPECT_EQ(Bytes(r.begin() + 47, r.begin() + 53), text);

    // Without the text feature the reply ends after the number slots, and the sum follows the 39
    // counted bytes directly.
    client.Logger().EditMemory([](simlogger::SimMemory& m) { m.smsText = false; });
    r = client.Exchange(Frame(0x11, 0x55));
    ASSERT_EQ(r.size(), 8u + 39u);
    EXPECT_EQ(r[6], 39);
    EXPECT_TRUE(ChecksumOk(r));
}

TEST_F(SimWireGen2, SegmentsListRunsWithCumulativeCounts)
{
    client.Logger().EditMemory([](simlogger::SimMemory& m) {
        // The second number is the record count at the end of the run, not its length: the second
        // run holds 70 - 30 = 40 records. On the wire a run is six BCD bytes and a four-byte
        // count, so two runs and the leading count byte make 21.
        m.segments = {{1767225600, 30}, {1767312000, 70}};  // 2026-01-01, 2026-01-02
    });
    const Bytes r = client.Exchange(Frame(0x01, 0x55));
    ASSERT_EQ(r.size(), 8u + 21u);
    EXPECT_EQ(r[7], 2);
    const Bytes first{0x26, 0x01, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(r.begin() + 8, r.begin() + 14), first);
    EXPECT_EQ(LE(r, 14, 4), 30u);
    EXPECT_EQ(LE(r, 24, 4), 70u);
}

TEST_F(SimWireGen2, NoiseAndBrokenFramesAreSkipped)
{
    // A raw S O H before a full request (the baud fallback sends that).
    Bytes req{0x53, 0x4F, 0x48};
    const Bytes prop = Frame(0x02, 0x55);
    req.insert(req.end(), prop.begin(), prop.end());
    // The size of exactly one reply shows that the stray bytes neither hid the request nor caused
    // a second answer.
    EXPECT_EQ(client.Exchange(req).size(), 40u);
    // A request with a wrong checksum is not answered.
    Bytes bad = Frame(0x02, 0x55);
    bad.back() ^= 1;
    EXPECT_TRUE(client.Exchange(bad).empty());
    // The wake-up is never answered.
    EXPECT_TRUE(client.Exchange({0x2D, 0x2D, 0x3E}, 150).empty());
    // An unknown command is not answered.
    EXPECT_TRUE(client.Exchange(Frame(0x04, 0x55)).empty());
}

TEST(SimWireGen1, AnswersItsCommandsOnly)
{
    SimTestClient client(TestMemoryGen1());
    ASSERT_TRUE(client.Ok());
    Bytes r = client.Exchange(Frame(0x02, 0x55));
    ASSERT_EQ(r.size(), 40u);
    EXPECT_EQ(r[7], 0x12);
    EXPECT_EQ(r[8], 0x05);
    // The four-letter model is followed directly by the features and the serial number, so the
    // string is 18 bytes where the six-letter model gave 20.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[9]), 18), "OLD10000" "9876543210");
    // Alarm records of 5 bytes: L = 5 x 2 + 1.
    r = client.Exchange(Frame(0x07, 0x55));
    ASSERT_EQ(r.size(), 19u);
    EXPECT_EQ(r[6], 11);
    EXPECT_EQ(r[7], 0x05);
    // No delay here: three bytes of high limit and two of low, so channel 3 begins at byte 13 with
    // 90 x 10 = 900.
    EXPECT_EQ(LE(r, 8, 3), 80u);
    EXPECT_EQ(LE(r, 11, 2), 25u);
    EXPECT_EQ(LE(r, 13, 3), 900u);
    // Ranges are integers in the first generation.
    r = client.Exchange(Frame(0x03, 0x55, {2}));
    ASSERT_EQ(r.size(), 17u);
    EXPECT_EQ(LE(r, 11, 3), 100u);
    // No clock, remote alarm or segments.
    EXPECT_TRUE(client.Exchange(Frame(0x0E, 0x55)).empty());
    EXPECT_TRUE(client.Exchange(Frame(0x11, 0x55)).empty());
    EXPECT_TRUE(client.Exchange(Frame(0x01, 0x55)).empty());
}

TEST(SimWireBaud, AnswersOnlyAtItsLineRate)
{
    // The client's line is set to 115200 while this memory answers at 57600, so the first request
    // must go unanswered.
    SimTestClient client(TestMemoryGen1(), 115200);
    ASSERT_TRUE(client.Ok());
    EXPECT_TRUE(client.Exchange(Frame(0x02, 0x55)).empty());
    client.SetBaud(57600);
    EXPECT_EQ(client.Exchange(Frame(0x02, 0x55)).size(), 40u);
    const auto log = client.Logger().Log().Requests();
    // The ignored request is logged too, with its reason; an empty note marks the one that was
    // answered.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].note.find("ignored: line at 115200 baud"), std::string::npos);
    EXPECT_EQ(log[1].note, "");
}

}  // namespace
