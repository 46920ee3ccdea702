// Fault modes of the simulated logger, by kind, command and request number.
#include <gtest/gtest.h>

#include "SimTestClient.h"

namespace {

// Byte 4 is the command 0x0B and byte 5 tells the two apart: 0x55 asks for the count or the next
// block, 0xAA for the current block again. The last byte is the low byte of the sum of the others,
// here 0x14A and below 0x19F.
const Bytes kNext{0x53, 0x4F, 0x48, 0x00, 0x0B, 0x55, 0x00, 0x4A};
const Bytes kAgain{0x53, 0x4F, 0x48, 0x00, 0x0B, 0xAA, 0x00, 0x9F};

// One fault rule, the request it is tried on and what must come back. The length counts all
// received bytes, including garbage in front of the frame.
struct FaultCase {
    const char* spec;
    Bytes request;
    size_t length;      // bytes received
    int checksumOk;     // -1: not checked
    int statusByte;     // -1: not an acknowledgement
};

TEST(SimFaults, EachKindChangesTheReplyAsSaid)
{
    const Bytes property = Frame(0x02, 0x55);
    const Bytes stop = Frame(0x08, 0xAA);
    // The undisturbed replies are 40 bytes for the property and 9 for the stop. Without a number,
    // short and trim take off 1 byte, garbage puts 4 in front and oversize raises the data length
    // to 255. short just cuts the frame off, so its last byte proves nothing and is not checked;
    // trim yields a shorter frame with a right checksum. nak turns even a property reply into a
    // 9-byte acknowledgement.
    const FaultCase cases[] = {
        {"silent", property, 0, 0, -1},
        {"badsum", property, 40, 0, -1},
        {"short", property, 39, -1, -1},
        {"short:10", property, 30, -1, -1},
        {"nak", stop, 9, 1, 0x15},
        {"nak", property, 9, 1, 0x15},
        {"garbage", property, 44, 0, -1},
        {"garbage:7", stop, 16, 0, -1},
        {"oversize", property, 8 + 255, 1, -1},
        {"oversize:0x30", property, 8 + 0x30, 1, -1},
        {"trim", property, 39, 1, -1},
        {"trim:5", property, 35, 1, -1},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.spec);
        // A new logger for each case, because an added fault stays in force for later requests.
        SimTestClient client(TestMemoryGen2());
        std::string error;
        ASSERT_TRUE(client.Logger().AddFault(c.spec, &error)) << error;
        const Bytes r = client.Exchange(c.request);
        ASSERT_EQ(r.size(), c.length) << Hex(r);
        // The silent case ends here; the checks below index into the reply.
        if (r.empty())
            continue;
        if (c.checksumOk >= 0) {
            EXPECT_EQ(ChecksumOk(r), c.checksumOk == 1) << Hex(r);
        }
        if (c.statusByte >= 0) {
            // Byte 6 is the data length and byte 7 the single status byte, 0x15 for a refusal
            // where a normal stop gives 0x06.
            EXPECT_EQ(r[6], 1);
            EXPECT_EQ(r[7], c.statusByte);
        }
    }
}

TEST(SimFaults, OversizeKeepsTheFrameConsistent)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    ASSERT_TRUE(client.Logger().AddFault("oversize:0x30", &error));
    const Bytes r = client.Exchange(Frame(0x02, 0x55));
    // 8 bytes of frame and 0x30 = 48 of data; the length byte below agrees with what was really
    // sent.
    ASSERT_EQ(r.size(), 56u);
    EXPECT_EQ(r[6], 0x30);
    EXPECT_EQ(r[7], 0x21);  // the block is still at its place
}

TEST(SimFaults, OversizeRemoteAlarmIsAShortFormBeyondTheBlock)
{
    // With smsText off, a plain oversize gives 75 data bytes here instead of the 255 it gives on a
    // property reply.
    simlogger::SimMemory m = TestMemoryGen2();
    m.smsText = false;
    SimTestClient client(m);
    std::string error;
    ASSERT_TRUE(client.Logger().AddFault("oversize@READ_SMS", &error));
    const Bytes r = client.Exchange(Frame(0x11, 0x55));
    ASSERT_EQ(r.size(), 8u + 75u);
    EXPECT_EQ(r[6], 75);  // 12 x 6 + 3
    EXPECT_EQ(r[9], 6);
    EXPECT_TRUE(ChecksumOk(r));
}

// Without a command, #n counts all requests; with one, it counts the requests of that command. So
// silent#2 hits the second request of the session, while nak@STOP#2 hits the second stop, which is
// request 7 and log entry 6. A rule without #n, such as badsum@0x06, applies each time.
TEST(SimFaults, OnlyTheNthRequestOrTheGivenCommand)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    ASSERT_TRUE(client.Logger().AddFault("silent#2", &error));
    ASSERT_TRUE(client.Logger().AddFault("badsum@0x06", &error));
    ASSERT_TRUE(client.Logger().AddFault("nak@STOP#2", &error));
    EXPECT_EQ(client.Exchange(Frame(0x02, 0x55)).size(), 40u);
    EXPECT_TRUE(client.Exchange(Frame(0x02, 0x55)).empty());  // request 2
    EXPECT_EQ(client.Exchange(Frame(0x02, 0x55)).size(), 40u);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(ChecksumOk(client.Exchange(Frame(0x06, 0x55))));
    // at() throws if the reply is too short, where an index would read past its end.
    EXPECT_EQ(client.Exchange(Frame(0x08, 0xAA)).at(7), 0x06);
    EXPECT_EQ(client.Exchange(Frame(0x08, 0xAA)).at(7), 0x15);
    EXPECT_EQ(client.Exchange(Frame(0x08, 0xAA)).at(7), 0x06);
    const auto log = client.Logger().Log().Requests();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[1].note, "fault=silent#2");
    EXPECT_EQ(log[3].note, "fault=badsum@0x06");
    EXPECT_EQ(log[6].note, "fault=nak@STOP#2");
}

// The position counts from the first byte of the frame, and the checksum is made to fit the
// changed byte. A reader must therefore notice the odd length, sub-command or channel itself, as
// the checksum gives no hint.
TEST(SimFaults, PokeChangesOneByteAndKeepsTheChecksumRight)
{
    const struct {
        const char* spec;
        Bytes request;
        size_t index;
        uint8_t value;
    } cases[] = {
        {"poke:6=0x1F", Frame(0x02, 0x55), 6, 0x1F},      // property with L = 0x1F
        {"poke:5=0xAA", Frame(0x0B, 0x55), 5, 0xAA},      // count reply with sub 0xAA
        {"poke:7=2", Frame(0x03, 0x55, {1}), 7, 2},       // channel echo 2 for 1
        {"poke:200=1", Frame(0x02, 0x55), 200, 0},        // beyond the reply: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        SimTestClient client(TestMemoryGen2());
        std::string error;
        ASSERT_TRUE(client.Logger().AddFault(c.spec, &error)) << error;
        const Bytes r = client.Exchange(c.request);
        ASSERT_GT(r.size(), 8u);
        EXPECT_TRUE(ChecksumOk(r));
        // Position 200 lies outside the 40-byte reply, so there is nothing to compare; that case
        // rests on the checks above.
        if (c.index < r.size()) {
            EXPECT_EQ(r[c.index], c.value);
        }
    }
}

// An unknown kind, a cut without its block, a count of 0, a missing command, text in place of
// numbers, a poke without a value and a value beyond one byte.
TEST(SimFaults, BadSpecsAreRefused)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    for (const char* spec : {"loud", "cut", "silent#0", "badsum@", "short:x", "silent#x", "poke:6", "poke:6=256"})
        EXPECT_FALSE(client.Logger().AddFault(spec, &error)) << spec;
}

TEST(SimFaults, UnansweredBlockDoesNotAdvance)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    // DOWNLOAD covers the count request too, so the third match is the request for block 2.
    ASSERT_TRUE(client.Logger().AddFault("silent@DOWNLOAD#3", &error));  // block 2, first try
    client.Exchange(kNext);
    EXPECT_EQ(LE(client.Exchange(kNext), 6, 2), 1u);
    EXPECT_TRUE(client.Exchange(kNext).empty());
    // A request met with silence leaves the download where it was, so the same request now brings
    // block 2. Compare the lost fault below.
    EXPECT_EQ(LE(client.Exchange(kNext), 6, 2), 2u);
}

// A lost reply differs from a silent one: the logger carries out the request and just its answer
// goes missing. After a lost block 1 the next request therefore brings block 2, and a lost stop
// still stops the recording.
TEST(SimFaults, LostBlockReplyAdvancesTheDownload)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    // DOWNLOAD_NEXT leaves out the count request, so #1 is block 1.
    ASSERT_TRUE(client.Logger().AddFault("lost@DOWNLOAD_NEXT#1", &error));
    ASSERT_TRUE(client.Logger().AddFault("lost@STOP", &error));
    client.Exchange(kNext);
    EXPECT_TRUE(client.Exchange(kNext).empty());
    EXPECT_EQ(LE(client.Exchange(kNext), 6, 2), 2u);  // the computer asked for block 1
    EXPECT_TRUE(client.Exchange(Frame(0x08, 0xAA)).empty());
    EXPECT_EQ(client.Logger().Memory().running, 0);  // the stop was carried out
}

TEST(SimFaults, DamagedBlockIsSentAgainOnRequest)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    ASSERT_TRUE(client.Logger().AddFault("badsum@DOWNLOAD_NEXT#2", &error));
    client.Exchange(kNext);
    client.Exchange(kNext);
    const Bytes damaged = client.Exchange(kNext);
    EXPECT_FALSE(ChecksumOk(damaged));
    // This request is logged as DOWNLOAD_AGAIN, which the rule does not match, so block 2 comes
    // back whole under the same number.
    const Bytes again = client.Exchange(kAgain);
    EXPECT_TRUE(ChecksumOk(again));
    EXPECT_EQ(LE(again, 6, 2), 2u);
}

TEST(SimFaults, DownloadCutAfterBlockK)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    // Block 1 passes whole; block 2 stops halfway, after 103 of its 206 bytes, and then both kinds
    // of block request go unanswered.
    ASSERT_TRUE(client.Logger().AddFault("cut:1", &error));
    client.Exchange(kNext);
    EXPECT_EQ(client.Exchange(kNext).size(), 10u + 196u);
    const Bytes half = client.Exchange(kNext);
    EXPECT_EQ(half.size(), (10u + 196u) / 2);
    EXPECT_TRUE(client.Exchange(kAgain).empty());
    EXPECT_TRUE(client.Exchange(kNext).empty());
    // Another command ends the session; the next download is cut again.
    client.Exchange(Frame(0x02, 0x55));
    // 14 bytes is the size of a count reply, so the logger has left the cut session and begun a
    // new one.
    EXPECT_EQ(client.Exchange(kNext).size(), 14u);
}

TEST(SimFaults, CutOnlyTheNthDownload)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    // Cuts within the first block, but just in the second download; the three blocks of the first
    // one must all arrive intact.
    ASSERT_TRUE(client.Logger().AddFault("cut:0#2", &error));
    client.Exchange(kNext);
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(ChecksumOk(client.Exchange(kNext)));
    // After the third and last block this request opens a new session, and its answer is the
    // count.
    client.Exchange(kNext);  // second download
    EXPECT_EQ(client.Exchange(kNext).size(), (10u + 196u) / 2);
}

TEST(SimFaults, GarbageAndNakOnBlocks)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    ASSERT_TRUE(client.Logger().AddFault("garbage:3@DOWNLOAD_NEXT#1", &error));
    ASSERT_TRUE(client.Logger().AddFault("oversize@DOWNLOAD_NEXT#2", &error));
    client.Exchange(kNext);
    const Bytes g = client.Exchange(kNext);
    ASSERT_EQ(g.size(), 3u + 206u);
    // The frame begins behind the three garbage bytes, with its first byte unchanged.
    EXPECT_EQ(g[3], 0x41);
    const Bytes o = client.Exchange(kNext);
    // 255 is the most the one-byte length at position 8 can say. The block number keeps its place
    // and value.
    ASSERT_EQ(o.size(), 10u + 255u);
    EXPECT_EQ(o[8], 255);
    EXPECT_EQ(LE(o, 6, 2), 2u);
    EXPECT_TRUE(ChecksumOk(o));
}

TEST(SimFaults, TrimmedBlockIsWellFormedAndShorter)
{
    SimTestClient client(TestMemoryGen2());
    std::string error;
    // 193 bytes are not a whole number of 7-byte records, yet length byte and checksum are right,
    // so a reader has to check the size against the record size.
    ASSERT_TRUE(client.Logger().AddFault("trim:3@DOWNLOAD_NEXT#1", &error));
    const Bytes count = client.Exchange(kNext);
    ASSERT_EQ(count.size(), 14u) << "the count reply is left alone";
    const Bytes t = client.Exchange(kNext);
    ASSERT_EQ(t.size(), 10u + 193u); // 28 records of 7 bytes, less 3
    EXPECT_EQ(t[8], 193);
    EXPECT_EQ(LE(t, 6, 2), 1u);
    EXPECT_TRUE(ChecksumOk(t));
    EXPECT_EQ(client.Exchange(kNext).size(), 10u + 196u) << "the next block is whole";
}

}  // namespace
