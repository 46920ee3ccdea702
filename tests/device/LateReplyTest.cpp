// A logger that answers a download block or the download's count late, once: the driver
// waits for that reply instead of sending "next" after the silence (which the logger would
// take for the following block), so the download ends whole with one request per block.

#include "DriverRig.h"

#include "device/Fireware10.h"
#include "device/Fireware20.h"
#include "device/FrameExchange.h"
#include "device/SerialEx.h"

#include <gtest/gtest.h>

namespace {

// One late-reply scenario; fault is handed to AddFault as it stands, and the test stops if the
// logger refuses it.
struct LateCase {
    const char* name;
    int generation;
    const char* fault;
    // Must equal the number of channels the chosen simulated logger records, because it is the
    // stride used to index the downloaded values.
    int channels; // recorded
};

class LateReply : public ::testing::TestWithParam<LateCase> {
protected:
    SettingsScope settings{300};
    MessageRecorder messages;
    // Belongs to the fixture, so it outlives the driver and the logger, which are locals of the
    // test body.
    CSerialEx port;
};

TEST_P(LateReply, AStalledReplyIsWaitedForAndTheDownloadEndsWhole)
{
    const LateCase& c = GetParam();
    SimulatedLogger logger(c.generation == 2 ? Gen2FourChannels() : Gen1TwoChannels());
    ASSERT_TRUE(logger.Ok()) << logger.Error();
    ASSERT_TRUE(OpenTestPort(port, logger.SlavePath()));
    std::unique_ptr<CFireware> driver;
    if (c.generation == 2)
        driver = std::make_unique<CFireware20>();
    else
        driver = std::make_unique<CFireware10>();
    driver->SetPort(port);
    ASSERT_TRUE(driver->ReadAll());
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    driver->GetDeviceInfo();
    // The settings read leaves its own messages and requests behind; dropping both here makes the
    // checks below count the download alone.
    messages.Clear();
    logger.ClearLog();
    ASSERT_TRUE(logger.AddFault(c.fault)) << logger.Error();

    ASSERT_TRUE(driver->StartJob(WF_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 60000));
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_DOWNLOAD_END, FW_OK, 0}));
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver->GetRecords(&values, &count));
    const simlogger::SimMemory memory = logger.Logger().Memory();
    ASSERT_EQ(count, memory.recordCount);
    const int channels = c.channels;
    // Values lie record by record, one float per channel: with 4 channels, record 2 channel 1 is
    // at 2 * 4 + 1 = 9.
    for (unsigned i = 0; i < count; ++i) {
        const simlogger::Bytes record = memory.RecordBytes(i);
        // Samples in a raw record differ in width by format, so the position is summed from the
        // channels before it rather than multiplied out.
        int offset = 0;
        for (int k = 0; k < channels; ++k) {
            const uint8_t format = memory.channels[k].format;
            ASSERT_NEAR(values[i * channels + k], simlogger::DecodeSampleValue(format, record.data() + offset), 1e-3)
                << "record " << i << " channel " << k;
            offset += simlogger::SampleBytes(format);
        }
    }
    int blocks = 0;
    for (const PostedMessage& m : messages.Messages())
        if (m.message == WM_METER_PROGRESS && m.wParam == PROGRESS_START)
            blocks = static_cast<int>(m.lParam);
    // Rules out a download too short to mean anything, or a missing start message, which would
    // leave blocks at 0.
    ASSERT_GT(blocks, 3);
    // A "next" repeated during the stall would push this count above the number of blocks.
    EXPECT_EQ(logger.CountRequests("DOWNLOAD_NEXT"), blocks) << "one request for each block";
    EXPECT_EQ(logger.CountRequests("DOWNLOAD_AGAIN"), 0);
    driver->FreeRecords();
}

// The name field becomes part of the test name, so it must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Stalls, LateReply,
    ::testing::Values(LateCase{"Gen2", 2, "stall:600@DOWNLOAD_NEXT#5", 4},
                      LateCase{"Gen2FirstBlock", 2, "stall:900@DOWNLOAD_NEXT#1", 4},
                      LateCase{"Gen1", 1, "stall:600@DOWNLOAD_NEXT#3", 2},
                      LateCase{"Gen2Count", 2, "stall:600@DOWNLOAD_COUNT#1", 4},
                      LateCase{"Gen1Count", 1, "stall:600@DOWNLOAD_COUNT#1", 2}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

TEST(ExchangeTrace, IsOffByDefault)
{
    EXPECT_FALSE(lcExchange().isDebugEnabled());
    EXPECT_TRUE(lcExchange().isWarningEnabled());
}

} // namespace
