// Download sessions of the simulated logger: count reply, numbered blocks,
// the 'U' / 0xAA rule and the records they carry.
#include <gtest/gtest.h>

#include "SimTestClient.h"

namespace {

const Bytes kNext{0x53, 0x4F, 0x48, 0x00, 0x0B, 0x55, 0x00, 0x4A};
const Bytes kAgain{0x53, 0x4F, 0x48, 0x00, 0x0B, 0xAA, 0x00, 0x9F};

struct Block {
    unsigned number = 0;
    Bytes data;
};

// Checks a block frame and takes its number and data.
bool ParseBlock(const Bytes& r, Block* b)
{
    if (r.size() < 10 || r[0] != 0x41 || r[1] != 0x43 || r[2] != 0x4B || r[4] != 0x0B)
        return false;
    if (r[8] == 0 || r.size() != r[8] + 10u || !ChecksumOk(r))
        return false;
    b->number = LE(r, 6, 2);
    b->data.assign(r.begin() + 9, r.end() - 1);
    return true;
}

class SimDownload : public ::testing::Test {
protected:
    SimTestClient client{TestMemoryGen2()};
};

TEST_F(SimDownload, CountThenBlocksAddUpToTheRecords)
{
    // Record size 2 + 3 + 2 = 7, 28 records a block, 81 records: 3 blocks.
    const Bytes count = client.Exchange(kNext);
    ASSERT_EQ(count.size(), 14u);
    EXPECT_TRUE(ChecksumOk(count));
    EXPECT_EQ(count[5], 0x55);
    EXPECT_EQ(count[6], 6);
    EXPECT_EQ(LE(count, 7, 2), 3u);
    EXPECT_EQ(LE(count, 9, 4), 81u);
    Bytes all;
    const size_t sizes[] = {28 * 7, 28 * 7, 25 * 7};
    for (unsigned b = 1; b <= 3; ++b) {
        Block block;
        ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &block)) << b;
        EXPECT_EQ(block.number, b);
        EXPECT_EQ(block.data.size(), sizes[b - 1]);
        all.insert(all.end(), block.data.begin(), block.data.end());
    }
    ASSERT_EQ(all.size(), 81u * 7);
    // Record i: ch1 20 + 0.1 i (1 decimal), ch2 50 + i, ch4 100.00
    for (unsigned i = 0; i < 81; i += 20) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int16_t>(LE(all, 7 * i, 2)), static_cast<int16_t>(200 + i));
        EXPECT_EQ(LE(all, 7 * i + 2, 3), 50 + i);
        EXPECT_EQ(LE(all, 7 * i + 5, 2), 10000u);
    }
    // After the last block a further 'U' is a new count request.
    EXPECT_EQ(client.Exchange(kNext).size(), 14u);
}

TEST_F(SimDownload, SameBlockAgainRepeatsTheCurrentBlock)
{
    client.Exchange(kNext);
    Block first, again, second;
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &first));
    ASSERT_TRUE(ParseBlock(client.Exchange(kAgain), &again));
    EXPECT_EQ(again.number, 1u);
    EXPECT_EQ(again.data, first.data);
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &second));
    EXPECT_EQ(second.number, 2u);
    const auto log = client.Logger().Log().Requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].name, "DOWNLOAD_COUNT");
    EXPECT_EQ(log[1].name, "DOWNLOAD_NEXT");
    EXPECT_EQ(log[2].name, "DOWNLOAD_AGAIN");
    EXPECT_EQ(log[3].name, "DOWNLOAD_NEXT");
}

TEST_F(SimDownload, OtherCommandsAndWakeUpCloseTheSession)
{
    client.Exchange(kNext);
    client.Exchange(kNext);
    client.Exchange(Frame(0x02, 0x55));
    EXPECT_EQ(client.Exchange(kNext).size(), 14u);  // a new count
    client.Exchange(kNext);
    EXPECT_TRUE(client.Exchange({0x2D, 0x2D, 0x3E}, 150).empty());
    EXPECT_EQ(client.Exchange(kNext).size(), 14u);
    // 0xAA without a block sent is not answered.
    client.Exchange(Frame(0x02, 0x55));
    EXPECT_TRUE(client.Exchange(kAgain).empty());
}

TEST_F(SimDownload, EmptyMemoryHasNoBlocks)
{
    client.Exchange(Frame(0x09, 0x99));
    const Bytes count = client.Exchange(kNext);
    ASSERT_EQ(count.size(), 14u);
    EXPECT_EQ(LE(count, 7, 2), 0u);
    EXPECT_EQ(LE(count, 9, 4), 0u);
    EXPECT_EQ(client.Exchange(kNext).size(), 14u);  // still a count: no session
}

TEST_F(SimDownload, RecordCountAboveCapacityServesTheLatestRecords)
{
    client.Logger().EditMemory([](simlogger::SimMemory& m) {
        m.capacity = 50;
        m.recordCount = 81;
    });
    const Bytes count = client.Exchange(kNext);
    EXPECT_EQ(LE(count, 7, 2), 2u);   // 50 records: 2 blocks of 28
    EXPECT_EQ(LE(count, 9, 4), 81u);  // the logger's own count
    Block b1, b2;
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &b1));
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &b2));
    EXPECT_EQ(b1.data.size() + b2.data.size(), 50u * 7);
    EXPECT_EQ(LE(b1.data, 2, 3), 50u + 31);  // oldest kept record is 31
}

TEST(SimDownloadGen1, FullBlocksOfTwoHundredBytes)
{
    simlogger::SimMemory m = TestMemoryGen1();
    m.recordCount = 120;  // size 2 + 2 = 4: 50 a block, 3 blocks
    SimTestClient client(m);
    ASSERT_TRUE(client.Ok());
    const Bytes count = client.Exchange(kNext);
    EXPECT_EQ(LE(count, 7, 2), 3u);
    Block b;
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &b));
    EXPECT_EQ(b.data.size(), 200u);  // a 210-byte frame
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &b));
    ASSERT_TRUE(ParseBlock(client.Exchange(kNext), &b));
    EXPECT_EQ(b.number, 3u);
    EXPECT_EQ(b.data.size(), 80u);
}

}  // namespace
