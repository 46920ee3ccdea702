/*
 * Checks the building of request frames and the judging of replies on byte vectors, without a port
 * or a logger. Local helpers assemble replies and download blocks with a matching checksum, and
 * can give a false length byte or a spoiled checksum, so that a case fails for one chosen reason.
 * Tables then pass these frames to the judging functions and compare the verdict. The last tests
 * cover what is taken out of a reply: the number of segment entries and the remote alarm block.
 */
#include "device/ProtocolFrame.h"

#include "device/codec/ValueCodec.h"

#include "PtyPair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A reply frame with its checksum: A, C, K, 0, command, sub, L, data.
std::vector<BYTE> Reply(BYTE command, BYTE sub, const std::vector<BYTE>& data, int lengthByte = -1)
{
    // A lengthByte of 0 or more replaces the true size in L. The checksum is computed afterwards,
    // so such a frame has a false length but a correct sum.
    std::vector<BYTE> f = {'A', 'C', 'K', 0x00, command, sub,
                           static_cast<BYTE>(lengthByte < 0 ? data.size() : lengthByte)};
    f.insert(f.end(), data.begin(), data.end());
    // The checksum is the low byte of the sum of all bytes before it, header included. For the
    // stop acknowledgement, 0x41 + 0x43 + 0x4B + 0 + 0x08 + 0xAA + 0x01 + 0x06 = 0x188, which
    // gives 0x88.
    unsigned sum = 0;
    for (BYTE b : f)
        sum += b;
    f.push_back(static_cast<BYTE>(sum));
    return f;
}

std::vector<BYTE> Block(WORD number, const std::vector<BYTE>& data, int lengthByte = -1)
{
    // A block carries its number, low byte first, between sub and L. Its header is therefore 9
    // bytes long, not 7, and L sits at index 8.
    std::vector<BYTE> f = {'A', 'C', 'K', 0x00, CMD_DOWNLOAD, SUB_READ, static_cast<BYTE>(number & 0xFF),
                           static_cast<BYTE>(number >> 8),
                           static_cast<BYTE>(lengthByte < 0 ? data.size() : lengthByte)};
    f.insert(f.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (BYTE b : f)
        sum += b;
    f.push_back(static_cast<BYTE>(sum));
    return f;
}

std::vector<BYTE> Corrupt(std::vector<BYTE> f)
{
    // Adding 1 changes the byte whatever it was, 0xFF wrapping to 0, so the checksum can no longer
    // match. The frame is passed by value and the caller's copy stays good.
    f.back() = static_cast<BYTE>(f.back() + 1);
    return f;
}

std::vector<BYTE> Request(BYTE command, BYTE sub, const std::vector<BYTE>& data = {})
{
    BYTE out[300];
    // A refused request returns 0, which makes the result an empty vector and fails the comparison
    // in the caller.
    const int n = BuildRequestFrame(0, command, sub, data.data(), static_cast<int>(data.size()), out, sizeof out);
    return std::vector<BYTE>(out, out + n);
}

std::vector<BYTE> Zeros(size_t n)
{
    return std::vector<BYTE>(n, 0);
}

} // namespace

TEST(ProtocolFrame, FixedRequestsByteForByte)
{
    // The expected bytes are written out, checksum included, so an error in the builder cannot
    // cancel itself out. For "property", 0x53 + 0x4F + 0x48 + 0 + 0x02 + 0x55 + 0 = 0x141, hence
    // 0x41.
    struct Case {
        const char* what;
        std::vector<BYTE> frame;
        std::vector<BYTE> expected;
    } cases[] = {
        {"property", Request(CMD_READ_PROPERTY, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x02, 0x55, 0, 0x41})},
        {"channel 1", Request(CMD_READ_CHANNEL, SUB_READ, {1}),
         Bytes({0x53, 0x4F, 0x48, 0, 0x03, 0x55, 0x01, 0x01, 0x44})},
        {"notes", Request(CMD_READ_NOTES, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x05, 0x55, 0, 0x44})},
        {"record settings", Request(CMD_READ_RECORD_CONFIG, SUB_READ),
         Bytes({0x53, 0x4F, 0x48, 0, 0x06, 0x55, 0, 0x45})},
        {"alarm", Request(CMD_READ_ALARM, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x07, 0x55, 0, 0x46})},
        {"stop", Request(CMD_STOP, SUB_WRITE), Bytes({0x53, 0x4F, 0x48, 0, 0x08, 0xAA, 0, 0x9C})},
        {"clear", Request(CMD_CLEAR, SUB_CLEAR), Bytes({0x53, 0x4F, 0x48, 0, 0x09, 0x99, 0, 0x8C})},
        {"instant", Request(CMD_READ_INSTANT, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x0A, 0x55, 0, 0x49})},
        {"download", Request(CMD_DOWNLOAD, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x0B, 0x55, 0, 0x4A})},
        {"again", Request(CMD_DOWNLOAD, SUB_WRITE), Bytes({0x53, 0x4F, 0x48, 0, 0x0B, 0xAA, 0, 0x9F})},
        {"clock", Request(CMD_READ_CLOCK, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x0E, 0x55, 0, 0x4D})},
        {"sms", Request(CMD_READ_SMS, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x11, 0x55, 0, 0x50})},
        {"segments", Request(CMD_READ_SEGMENTS, SUB_READ), Bytes({0x53, 0x4F, 0x48, 0, 0x01, 0x55, 0, 0x40})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, c.expected) << c.what;
}

TEST(ProtocolFrame, RequestWithDataAndRoom)
{
    const std::vector<BYTE> notes = Pattern(80, 4);
    const std::vector<BYTE> frame = Request(CMD_WRITE_NOTES, SUB_WRITE, notes);
    // 7 header bytes, 80 of data and the checksum.
    ASSERT_EQ(frame.size(), 88u);
    EXPECT_EQ(frame[6], 0x50);
    // The last argument is the index of the last byte summed, not a count: 86 covers everything
    // before the checksum at index 87.
    EXPECT_EQ(frame.back(), CheckSum8(frame.data(), 0, 86));
    // Far less than the 88 bytes needed; the builder must return 0 rather than a cut frame.
    BYTE small[10];
    EXPECT_EQ(BuildRequestFrame(0, CMD_WRITE_NOTES, SUB_WRITE, notes.data(), 80, small, sizeof small), 0);
    EXPECT_EQ(BuildRequestFrame(0, CMD_WRITE_NOTES, SUB_WRITE, nullptr, 80, small, sizeof small), 0);
}

TEST(ProtocolFrame, AlarmWriteLengthByte)
{
    // Mask 0x05 has two bits set, so two records are written. 14 bytes are enough for either
    // generation: 2 * 5 or 2 * 7.
    const std::vector<BYTE> records = Pattern(14, 8);
    BYTE out[64];
    // First generation: two 5-byte records, the mask byte not counted.
    const int n1 = BuildAlarmWriteFrame(PROTOCOL_GEN1, 0, 0x05, records.data(), out, sizeof out);
    // 7 header bytes, the mask, 10 bytes of records and the checksum. L says 10 although 11 bytes
    // follow it.
    ASSERT_EQ(n1, 19);
    EXPECT_EQ(out[4], CMD_WRITE_ALARM);
    EXPECT_EQ(out[5], SUB_WRITE);
    EXPECT_EQ(out[6], 10);
    EXPECT_EQ(out[7], 0x05);
    EXPECT_EQ(out[18], CheckSum8(out, 0, 17));
    // Second generation: two 7-byte records and the mask.
    const int n2 = BuildAlarmWriteFrame(PROTOCOL_GEN2, 0, 0x05, records.data(), out, sizeof out);
    // 7 + 1 + 14 + 1; here L counts the mask as well, 1 + 14 = 15.
    ASSERT_EQ(n2, 23);
    EXPECT_EQ(out[6], 15);
    EXPECT_EQ(out[22], CheckSum8(out, 0, 21));
    // An empty mask needs no records, so null is accepted: header, mask and checksum make 9 bytes.
    EXPECT_EQ(BuildAlarmWriteFrame(PROTOCOL_GEN2, 0, 0x00, nullptr, out, sizeof out), 9);
}

TEST(ProtocolFrame, JudgeTable)
{
    const std::vector<BYTE> property = Reply(CMD_READ_PROPERTY, SUB_READ, Pattern(32, 1));
    // Two stray bytes before a good frame: the judge does not search for the header further on,
    // and the expected verdict is a timeout.
    std::vector<BYTE> garbageFirst = Bytes({0x00, 0x13});
    garbageFirst.insert(garbageFirst.end(), property.begin(), property.end());
    // The reply repeats the channel number before its data, which lets the rule refuse an answer
    // about another channel.
    std::vector<BYTE> channel = {3};
    const std::vector<BYTE> channelData = Pattern(8, 2);
    channel.insert(channel.end(), channelData.begin(), channelData.end());
    std::vector<BYTE> alarm2 = {0x05};
    const std::vector<BYTE> alarmRecords = Pattern(14, 3);
    alarm2.insert(alarm2.end(), alarmRecords.begin(), alarmRecords.end());
    std::vector<BYTE> alarm1 = {0x05};
    // In a reply the first generation's L does count the mask, 1 + 2 * 5 = 11, unlike in its write
    // frame.
    alarm1.insert(alarm1.end(), alarmRecords.begin(), alarmRecords.begin() + 10);
    // Byte 2 holds a count N, and L must be 3 + 12 * N. Here N = 3 gives 39 although 64 bytes of
    // data are sent, so the true size 64 in L is refused.
    std::vector<BYTE> smsLong = Zeros(64);
    smsLong[0] = 1;
    smsLong[2] = 3;
    // With N = 4 the length is 3 + 12 * 4 = 51, and here it equals the data sent.
    std::vector<BYTE> smsShort = Zeros(51);
    smsShort[2] = 4;
    // 3 + 12 * 15 = 183, a short form longer than the 64 bytes of the long one.
    std::vector<BYTE> smsHuge = Zeros(183);
    smsHuge[2] = 15;
    // One count byte and room for two entries of 10 bytes. The count claims 6, yet the judge
    // accepts the frame; SegmentEntryCount does the limiting.
    std::vector<BYTE> segments = Zeros(21);
    segments[0] = 6;

    struct Case {
        const char* what;
        ReplyRule rule;
        std::vector<BYTE> reply;
        // Too few bytes give a timeout, a wrong field or length a reply error, a wrong sum a
        // checksum error. A property reply takes 7 + 32 + 1 = 40 bytes, so 39 is a timeout, while
        // an L of 0xFF on a full frame is a reply error. The clock rule ignores L and goes by the
        // 14 bytes, and an instant rule of size 0 times out even on a well-formed empty reply.
        BYTE expected;
    } cases[] = {
        {"property good", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20), property, FW_OK},
        {"property L=0x1F", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20),
         Reply(CMD_READ_PROPERTY, SUB_READ, Pattern(32, 1), 0x1F), FW_ERR_REPLY},
        {"property oversize L", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20),
         Reply(CMD_READ_PROPERTY, SUB_READ, Pattern(32, 1), 0xFF), FW_ERR_REPLY},
        {"property 39 bytes", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20),
         std::vector<BYTE>(property.begin(), property.end() - 1), FW_ERR_TIMEOUT},
        {"property checksum", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20), Corrupt(property),
         FW_ERR_CHECKSUM},
        {"property garbage first", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20), garbageFirst,
         FW_ERR_TIMEOUT},
        {"property wrong command", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20),
         Reply(CMD_READ_NOTES, SUB_READ, Pattern(32, 1)), FW_ERR_REPLY},
        {"nothing", ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20), {}, FW_ERR_TIMEOUT},
        {"channel echo", ReplyRule::Channel(3), Reply(CMD_READ_CHANNEL, SUB_READ, channel), FW_OK},
        {"channel wrong echo", ReplyRule::Channel(2), Reply(CMD_READ_CHANNEL, SUB_READ, channel), FW_ERR_REPLY},
        {"ack", ReplyRule::Ack(CMD_STOP, SUB_WRITE), Bytes({0x41, 0x43, 0x4B, 0, 0x08, 0xAA, 0x01, 0x06, 0x88}),
         FW_OK},
        {"clear ack", ReplyRule::Ack(CMD_CLEAR, SUB_CLEAR),
         Bytes({0x41, 0x43, 0x4B, 0, 0x09, 0x99, 0x01, 0x06, 0x78}), FW_OK},
        {"nak", ReplyRule::Ack(CMD_STOP, SUB_WRITE), Reply(CMD_STOP, SUB_WRITE, {0x15}), FW_ERR_NAK},
        {"ack wrong sub", ReplyRule::Ack(CMD_CLEAR, SUB_CLEAR), Reply(CMD_CLEAR, SUB_WRITE, {0x06}), FW_ERR_REPLY},
        {"ack short", ReplyRule::Ack(CMD_STOP, SUB_WRITE), Bytes({0x41, 0x43, 0x4B, 0, 0x08, 0xAA, 0x01, 0x06}),
         FW_ERR_TIMEOUT},
        {"count good", ReplyRule::DownloadCount(), Reply(CMD_DOWNLOAD, SUB_READ, Pattern(6, 5)), FW_OK},
        {"count sub 0xAA", ReplyRule::DownloadCount(), Reply(CMD_DOWNLOAD, SUB_WRITE, Pattern(6, 5)),
         FW_ERR_REPLY},
        {"alarm gen2 mask 5", ReplyRule::Alarm(PROTOCOL_GEN2), Reply(CMD_READ_ALARM, SUB_READ, alarm2), FW_OK},
        {"alarm gen2 wrong L", ReplyRule::Alarm(PROTOCOL_GEN2), Reply(CMD_READ_ALARM, SUB_READ, alarm2, 14),
         FW_ERR_REPLY},
        {"alarm gen1 mask 5", ReplyRule::Alarm(PROTOCOL_GEN1), Reply(CMD_READ_ALARM, SUB_READ, alarm1), FW_OK},
        {"alarm gen1 gets gen2", ReplyRule::Alarm(PROTOCOL_GEN1), Reply(CMD_READ_ALARM, SUB_READ, alarm2),
         FW_ERR_REPLY},
        {"alarm L=0", ReplyRule::Alarm(PROTOCOL_GEN2), Reply(CMD_READ_ALARM, SUB_READ, {}), FW_ERR_REPLY},
        {"instant", ReplyRule::Instant(5), Reply(CMD_READ_INSTANT, SUB_READ, Pattern(5, 6)), FW_OK},
        {"instant wrong size", ReplyRule::Instant(4), Reply(CMD_READ_INSTANT, SUB_READ, Pattern(5, 6)),
         FW_ERR_REPLY},
        {"instant empty", ReplyRule::Instant(0), Reply(CMD_READ_INSTANT, SUB_READ, {}), FW_ERR_TIMEOUT},
        {"clock any L", ReplyRule::Clock(), Reply(CMD_READ_CLOCK, SUB_READ, Pattern(6, 7), 0x33), FW_OK},
        {"clock 13 bytes", ReplyRule::Clock(), Reply(CMD_READ_CLOCK, SUB_READ, Pattern(5, 7)), FW_ERR_TIMEOUT},
        {"sms long N=3 L=39", ReplyRule::Sms(), Reply(CMD_READ_SMS, SUB_READ, smsLong, 39), FW_OK},
        {"sms long L=64", ReplyRule::Sms(), Reply(CMD_READ_SMS, SUB_READ, smsLong, 64), FW_ERR_REPLY},
        {"sms short N=4", ReplyRule::Sms(), Reply(CMD_READ_SMS, SUB_READ, smsShort), FW_OK},
        {"sms short past 64", ReplyRule::Sms(), Reply(CMD_READ_SMS, SUB_READ, smsHuge), FW_OK},
        {"sms short bad N", ReplyRule::Sms(), Reply(CMD_READ_SMS, SUB_READ, smsShort, 50), FW_ERR_REPLY},
        {"segments", ReplyRule::Segments(), Reply(CMD_READ_SEGMENTS, SUB_READ, segments), FW_OK},
        {"segments L=0", ReplyRule::Segments(), Reply(CMD_READ_SEGMENTS, SUB_READ, {}), FW_OK},
        {"segments oversize L", ReplyRule::Segments(), Reply(CMD_READ_SEGMENTS, SUB_READ, segments, 40),
         FW_ERR_REPLY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeReply(c.rule, c.reply.data(), static_cast<int>(c.reply.size())), c.expected) << c.what;
}

TEST(ProtocolFrame, DownloadBlockTable)
{
    const std::vector<BYTE> data = Pattern(200, 9);
    // The full frame has 9 + 205 + 1 = 215 bytes. Cut to 210 in the last case, it has lost its
    // checksum and ends in a data byte, which must be reported as a checksum error.
    const std::vector<BYTE> overlong = Block(1, Pattern(205, 1));
    struct Case {
        const char* what;
        std::vector<BYTE> reply;
        WORD block;
        // Data bytes the download still expects. A block may fill it exactly, 200 of 200, but 200
        // bytes for a room of 199 are refused.
        DWORD room;
        BYTE expected;
    } cases[] = {
        {"good", Block(1, data), 1, 200, FW_OK},
        {"last block, short", Block(3, Pattern(5, 1)), 3, 5, FW_OK},
        {"wrong number", Block(2, data), 1, 400, FW_ERR_REPLY},
        {"L = 0", Block(1, {}), 1, 200, FW_ERR_REPLY},
        {"more than expected", Block(1, data), 1, 199, FW_ERR_REPLY},
        {"L larger than received", Block(1, Pattern(20, 2), 30), 1, 200, FW_ERR_REPLY},
        {"checksum", Corrupt(Block(1, data)), 1, 200, FW_ERR_CHECKSUM},
        {"short", Bytes({'A', 'C', 'K', 0, 0x0B, 0x55, 1, 0, 0}), 1, 200, FW_ERR_TIMEOUT},
        {"cut at 210", std::vector<BYTE>(overlong.begin(), overlong.begin() + 210), 1, 400, FW_ERR_CHECKSUM},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeDownloadBlock(c.reply.data(), static_cast<int>(c.reply.size()), c.block, c.room), c.expected)
            << c.what;
    }
    const std::vector<BYTE> good = Block(1, data);
    EXPECT_EQ(BlockDataLength(good.data()), 200);
    EXPECT_EQ(std::vector<BYTE>(BlockData(good.data()), BlockData(good.data()) + 200), data);
}

TEST(ProtocolFrame, SegmentEntriesStayInsideTheReply)
{
    // The result is the smallest of the stated count, the whole 10-byte entries after the count
    // byte, and 6. Count 6 in 21 bytes gives (21 - 1) / 10 = 2; count 9 in 81 bytes would have 8
    // entries and is held to 6.
    struct Case {
        int count;
        int length;
        int expected;
    } cases[] = {{6, 21, 2}, {2, 21, 2}, {9, 81, 6}, {3, 1, 0}, {1, 0, 0}, {0, 61, 0}};
    for (const Case& c : cases) {
        std::vector<BYTE> data = Zeros(static_cast<size_t>(c.length));
        // Empty data has no count byte to set; the reply then goes out with L = 0 and must yield
        // no entries.
        if (c.length > 0)
            data[0] = static_cast<BYTE>(c.count);
        const std::vector<BYTE> reply = Reply(CMD_READ_SEGMENTS, SUB_READ, data);
        EXPECT_EQ(SegmentEntryCount(reply.data(), static_cast<int>(reply.size())), c.expected)
            << c.count << "/" << c.length;
    }
}

TEST(ProtocolFrame, RemoteAlarmBlockFromBothForms)
{
    BYTE block[SMS_BLOCK_SIZE];
    std::vector<BYTE> longData = Pattern(64, 11);
    longData[2] = 3;
    const std::vector<BYTE> longReply = Reply(CMD_READ_SMS, SUB_READ, longData, 39);
    // True marks the long form. All 64 bytes are copied, although L says only 39.
    EXPECT_TRUE(CopySmsReply(longReply.data(), static_cast<int>(longReply.size()), block));
    EXPECT_EQ(std::vector<BYTE>(block, block + 64), longData);

    std::vector<BYTE> shortData = Pattern(51, 12);
    shortData[2] = 4;
    const std::vector<BYTE> shortReply = Reply(CMD_READ_SMS, SUB_READ, shortData);
    EXPECT_FALSE(CopySmsReply(shortReply.data(), static_cast<int>(shortReply.size()), block));
    EXPECT_EQ(std::vector<BYTE>(block, block + 51), shortData);
    // The block still held the long reply's bytes, so zeros here show that the copy clears the
    // tail a short reply does not reach.
    EXPECT_EQ(std::vector<BYTE>(block + 51, block + 64), Zeros(13));

    std::vector<BYTE> hugeData = Pattern(183, 13);
    hugeData[2] = 15;
    const std::vector<BYTE> hugeReply = Reply(CMD_READ_SMS, SUB_READ, hugeData);
    EXPECT_FALSE(CopySmsReply(hugeReply.data(), static_cast<int>(hugeReply.size()), block));
    // Of 183 bytes only the first 64 are kept, as many as are compared for the long form; the rest
    // must not be written past the block.
    EXPECT_EQ(std::vector<BYTE>(block, block + 64), std::vector<BYTE>(hugeData.begin(), hugeData.begin() + 64));
}
