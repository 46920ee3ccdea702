// The guards of a download against what the logger says, for both generations, against the
// simulated logger: block counts that do not fit the record count after the capacity cap,
// a record size of 0, and bytes that do not make whole records.

#include "DriverRig.h"

#include "device/Fireware10.h"
#include "device/Fireware20.h"
#include "device/SerialEx.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A driver whose float buffer a test can see.
template <class Driver>
class Held : public Driver {
public:
    // The job thread ends before this class's part of the driver goes.
    ~Held() override { this->EndJobThread(); }
    const float* HeldValues() const { return this->m_pRecordValues; }
};

struct Generation {
    const char* name;
    int generation;
};

// Both loggers hold more records than their capacity, so the cap decides the block count:
// 3 blocks for the capped records, 4 for all of them.
//   first generation: 200 records of 4 bytes, capacity 120, 50 records a block;
//   second generation: 81 records of 9 bytes, capacity 50, 22 records a block.
std::string Settings(int generation)
{
    std::string text = generation == 1 ? Gen1TwoChannels(200) : Gen2FourChannels(81);
    const std::string capacity = generation == 1 ? "capacity = 8000" : "capacity = 16000";
    text.replace(text.find(capacity), capacity.size(), generation == 1 ? "capacity = 120" : "capacity = 50");
    return text;
}

class DownloadGuards : public ::testing::TestWithParam<Generation> {
protected:
    void SetUp() override
    {
        logger = std::make_unique<SimulatedLogger>(Settings(GetParam().generation));
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
        if (GetParam().generation == 1) {
            auto* d = new Held<CFireware10>;
            held = [d] { return d->HeldValues(); };
            driver.reset(d);
        } else {
            auto* d = new Held<CFireware20>;
            held = [d] { return d->HeldValues(); };
            driver.reset(d);
        }
        driver->SetPort(port);
    }

    void TearDown() override { driver.reset(); }

    void ConnectJob()
    {
        ASSERT_TRUE(driver->ReadAll());
        ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
        driver->GetDeviceInfo();
        messages.Clear();
        logger->ClearLog();
    }

    // The download step alone; its end message.
    PostedMessage Download()
    {
        EXPECT_TRUE(driver->StartJob(WF_DOWNLOAD));
        EXPECT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 30000));
        messages.Pump(50);
        return messages.Messages().empty() ? PostedMessage{0, 0, 0} : messages.Messages().back();
    }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
    std::unique_ptr<CFireware> driver;
    std::function<const float*()> held;
};

TEST_P(DownloadGuards, CappedRecordsDownloadInTheirThreeBlocks)
{
    ConnectJob();
    EXPECT_EQ(Download(), (PostedMessage{WM_METER_DOWNLOAD_END, FW_OK, 0}));
    EXPECT_EQ(messages.Messages().front(), (PostedMessage{WM_METER_PROGRESS, PROGRESS_START, 3}));
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver->GetRecords(&values, &count));
    EXPECT_EQ(count, GetParam().generation == 1 ? 120u : 50u);
}

struct CountCase {
    const char* name;
    const char* fault;
};

TEST_P(DownloadGuards, CountThatDoesNotFitEndsWithTheCountErrorBeforeAnyBlock)
{
    const CountCase cases[] = {
        // Right for the records before the cap, wrong after it.
        {"blocks of the uncapped count", "poke:7=4@DOWNLOAD_COUNT"},
        {"one block fewer", "poke:7=2@DOWNLOAD_COUNT"},
        // The logger says no channel is recorded, and still has blocks.
        {"record size 0", "poke:22=0@READ_RECORD_CONFIG"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        logger->Logger().ClearFaults();
        ASSERT_TRUE(logger->AddFault(c.fault)) << logger->Error();
        ConnectJob();
        EXPECT_EQ(Download(), (PostedMessage{WM_METER_DOWNLOAD_END, FW_ERR_COUNT, 0}));
        EXPECT_EQ(messages.Count(WM_METER_PROGRESS), 0);
        EXPECT_EQ(logger->RequestNames(), std::vector<std::string>{"DOWNLOAD_COUNT"});
        // The logger's own count is kept, the records are not.
        EXPECT_EQ(driver->GetDeviceInfo()->m_dwRecordCount, GetParam().generation == 1 ? 200u : 81u);
        float* values = nullptr;
        unsigned count = 7;
        EXPECT_TRUE(driver->GetRecords(&values, &count));
        EXPECT_EQ(count, 0u);
    }
}

TEST_P(DownloadGuards, BytesThatDoNotMakeWholeRecordsGiveNoValues)
{
    ConnectJob();
    // The first block comes whole in its frame but one byte short of its records.
    ASSERT_TRUE(logger->AddFault("trim:1@DOWNLOAD_NEXT#1"));
    EXPECT_EQ(Download(), (PostedMessage{WM_METER_DOWNLOAD_END, FW_OK, 0}));
    EXPECT_EQ(messages.Count(WM_METER_PROGRESS), 1 + 3);
    float* values = nullptr;
    unsigned count = 7;
    EXPECT_FALSE(driver->GetRecords(&values, &count));
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(held(), nullptr);
}

TEST_P(DownloadGuards, RecordSizeChangedAfterTheDownloadGivesNoValues)
{
    // The first generation keeps the values it gave before; the second frees them first.
    ConnectJob();
    ASSERT_EQ(Download().wParam, static_cast<WPARAM>(FW_OK));
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver->GetRecords(&values, &count));
    ASSERT_GT(count, 0u);
    const float* first = values;
    const unsigned floats = count * (GetParam().generation == 1 ? 2u : 4u);
    const std::vector<float> before(values, values + floats);
    // The logger now records its first channel only; a connect reads that.
    logger->Logger().EditMemory([](simlogger::SimMemory& m) { m.recordMask = 0x01; });
    ConnectJob();
    float* again = nullptr;
    unsigned againCount = 7;
    EXPECT_FALSE(driver->GetRecords(&again, &againCount));
    if (GetParam().generation == 1) {
        ASSERT_EQ(held(), first);
        EXPECT_EQ(std::vector<float>(first, first + floats), before);
    } else {
        EXPECT_EQ(held(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, DownloadGuards,
                         ::testing::Values(Generation{"first", 1}, Generation{"second", 2}),
                         [](const ::testing::TestParamInfo<Generation>& info) {
                             return std::string(info.param.name) + "Generation";
                         });

} // namespace
