// Second-generation driver jobs against the simulated logger: the steps in
// bit order, the messages they post, refused and cancelled jobs, downloads.

#include "DriverRig.h"

#include "device/Fireware20.h"
#include "device/SerialEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace {

// Starts driver jobs against a simulated logger and compares the messages posted and the requests
// received with exact lists. A job is a set of bits worked off from the lowest up, and each step
// posts its result together with the bits still to do. Tests that need the device's data first run
// a connect job, clear the recorded traffic and then start the job under test. Faults set in the
// logger show how a job fails, and the downloaded values are checked against the logger's own
// memory.
class Gen2Job : public ::testing::Test {
protected:
    void SetUp() override { Connect(Gen2FourChannels()); }

    void Connect(const std::string& settings)
    {
        logger = std::make_unique<SimulatedLogger>(settings);
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        // The port opens the slave path of a logger that already exists, so the logger has to be
        // created first.
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
        driver.SetPort(port);
    }

    // Runs ReadAll to its end and parses what was read.
    void ConnectJob()
    {
        ASSERT_TRUE(driver.ReadAll());
        ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
        messages.Clear();
        logger->ClearLog();
    }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
    CFireware20 driver;
};

TEST_F(Gen2Job, ConnectRunsTheStepsInBitOrderAndPostsEachResult)
{
    ASSERT_TRUE(driver.ReadAll());
    // Only bits 8 to 11 are set at the start. The steps in bits 12 to 14 join once the property
    // block has been read.
    EXPECT_EQ(driver.GetJobBits(), 0x0F00u);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    // The last number is the mask of steps left. After the property read it is 0x7E00, bits 9 to
    // 14; the record configuration takes bit 9 away and leaves 0x7C00, and so on down to 0 after
    // the clock.
    const std::vector<PostedMessage> expected = {
        {WM_METER_READ_PROPERTY_RESULT, 0, 0x7E00},      {WM_METER_READ_RECORD_CONFIG_RESULT, 0, 0x7C00},
        {WM_METER_READ_NOTES_RESULT, 0, 0x7800},         {WM_METER_READ_CHANNEL_CONFIG_RESULT, 0, 0x7000},
        {WM_METER_READ_ALARM_RESULT, 0, 0x6000},         {WM_METER_READ_SMS_RESULT, 0, 0x4000},
        {WM_METER_READ_CLOCK_RESULT, 0, 0},              {WM_METER_LINK_END, 0, 0},
    };
    EXPECT_EQ(messages.Messages(), expected);
    EXPECT_FALSE(driver.IsBusy());
    // Four channel requests stand against one channel message: the step covers all channels and
    // posts once.
    const std::vector<std::string> requests = {"READ_PROPERTY", "READ_RECORD_CONFIG", "READ_NOTES",
                                               "READ_CHANNEL",  "READ_CHANNEL",       "READ_CHANNEL",
                                               "READ_CHANNEL",  "READ_ALARM",         "READ_SMS",
                                               "READ_CLOCK"};
    EXPECT_EQ(logger->RequestNames(), requests);

    CDeviceInfo2* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
    CString model, user;
    info->GetModelName(model);
    info->GetUserName(user);
    EXPECT_EQ(model.toQString(), "QV-T4");
    EXPECT_EQ(user.toQString(), "Cold store 3");
    EXPECT_EQ(info->m_bChannelCount, 4);
    EXPECT_EQ(info->m_bRecordChannelCount, 4);
    EXPECT_EQ(info->m_dwRecordCount, 300u);
    EXPECT_EQ(info->m_dwCapacity, 16000u);
    EXPECT_EQ(info->m_Channels2[0].nAlarm, 1);
    EXPECT_EQ(info->m_Channels2[0].dwAlarmDelay, 600u);
    EXPECT_NEAR(info->m_Channels2[0].fAlarmHigh, 8.0, 1e-4);
    EXPECT_NEAR(info->m_Channels2[2].fAlarmLow, -5.0, 1e-4);
    EXPECT_NEAR(info->m_Channels2[2].fAlarmHigh, 30.5, 1e-4);
    EXPECT_NEAR(info->m_Channels2[3].fRangeHigh, 200.0, 1e-3);
    EXPECT_EQ(info->m_Channels2[1].nAlarm, 0);
    EXPECT_EQ(info->m_RemoteAlarm.bMode, REMOTE_ALARM_SMS);
    EXPECT_EQ(info->m_RemoteAlarm.bNumberCount, 2);
    EXPECT_EQ(info->m_bSmsText, 1);
    EXPECT_EQ(info->m_ClockTime.GetYear(), 2026);
    // The common channel table is filled beside the second-generation one, and its channel numbers
    // count from 1, so index 3 holds 4.
    EXPECT_EQ(info->m_Channels[3].bChannel, 4);
}

TEST_F(Gen2Job, JobRefusedWhileOneRunsAndAcceptedOnItsEndMessage)
{
    ASSERT_TRUE(driver.ReadAll());
    // A refused call must leave the running job alone, which is why the job bits are compared
    // again after both attempts.
    EXPECT_FALSE(driver.StartJob(WF_STOP));
    EXPECT_FALSE(driver.ReadAndDownload());
    EXPECT_EQ(driver.GetJobBits(), 0x0F00u);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    // The job has already let go when its end message arrives.
    EXPECT_FALSE(driver.IsBusy());
    EXPECT_TRUE(driver.StartJob(WF_STOP));
    ASSERT_TRUE(messages.WaitFor(WM_METER_STOP_RESULT, 5000));
    // Without this pause a second result message could arrive after the count and go unnoticed.
    messages.Pump(100);
    EXPECT_EQ(messages.Count(WM_METER_STOP_RESULT), 1);
}

TEST_F(Gen2Job, StopJobPostsOnlyItsResult)
{
    ASSERT_TRUE(driver.StartJob(WF_STOP));
    ASSERT_TRUE(messages.WaitFor(WM_METER_STOP_RESULT, 5000));
    messages.Pump(150);
    // A job without connect or download steps posts no closing message of its own: the step result
    // is the end.
    const std::vector<PostedMessage> expected = {{WM_METER_STOP_RESULT, FW_OK, 0}};
    EXPECT_EQ(messages.Messages(), expected);
    EXPECT_EQ(logger->RequestNames(), std::vector<std::string>{"STOP"});
}

TEST_F(Gen2Job, CancelBeforeTheExchangeSendsNothing)
{
    ASSERT_TRUE(driver.StartJob(WF_STOP | WF_CLEAR));
    // The job is still in its wake-up pause.
    driver.Cancel();
    ASSERT_TRUE(messages.WaitFor(WM_METER_STOP_RESULT, 5000));
    messages.Pump(100);
    // A cancelled job still posts the result of the step it stood at, so whoever waits for it is
    // released. The last field names the step never reached, here the clear.
    const std::vector<PostedMessage> expected = {{WM_METER_STOP_RESULT, FW_ERR_CANCELLED, WF_CLEAR}};
    EXPECT_EQ(messages.Messages(), expected);
    EXPECT_TRUE(logger->RequestNames().empty());
    EXPECT_FALSE(driver.IsBusy());
}

struct FaultCase {
    // The text is the kind of fault, then "@" and the name of the request it applies to.
    const char* fault;
    DWORD job;
    UINT message;
    BYTE result;
};

class Gen2Fault : public Gen2Job, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Gen2Fault, GivesTheResultCodeAndStopsTheJob)
{
    const FaultCase& c = GetParam();
    // The fault has to be in place before the job starts, or the request could pass unharmed.
    ASSERT_TRUE(logger->AddFault(c.fault)) << logger->Error();
    ASSERT_TRUE(driver.StartJob(c.job));
    ASSERT_TRUE(messages.WaitFor(c.message, 15000));
    messages.Pump(100);
    ASSERT_FALSE(messages.Messages().empty());
    // Only the first message is checked, because a failed connect job adds a link end message
    // behind the step result.
    EXPECT_EQ(messages.Messages().front().message, c.message);
    EXPECT_EQ(messages.Messages().front().wParam, c.result);
    EXPECT_FALSE(driver.IsBusy());
}

// A reply that breaks off gives the same code as no reply, since the driver waits for the missing
// bytes until its time is up. A complete reply with a wrong sum has a code of its own.
INSTANTIATE_TEST_SUITE_P(
    WireFaults, Gen2Fault,
    ::testing::Values(FaultCase{"silent@READ_PROPERTY", 0x0F00, WM_METER_READ_PROPERTY_RESULT, FW_ERR_TIMEOUT},
                      FaultCase{"badsum@READ_PROPERTY", 0x0F00, WM_METER_READ_PROPERTY_RESULT, FW_ERR_CHECKSUM},
                      FaultCase{"nak@STOP", WF_STOP, WM_METER_STOP_RESULT, FW_ERR_NAK},
                      FaultCase{"short@CLEAR", WF_CLEAR, WM_METER_CLEAR_RESULT, FW_ERR_TIMEOUT}));

TEST_F(Gen2Job, FailedPropertyReadEndsWithLinkEndOnly)
{
    ASSERT_TRUE(logger->AddFault("silent@READ_PROPERTY"));
    ASSERT_TRUE(driver.ReadAll());
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    messages.Pump(100);
    // The mask is 0x0E00, not 0x7E00: with no property block the steps in bits 12 to 14 were never
    // added. The remaining steps are dropped, and the link end repeats the error code.
    const std::vector<PostedMessage> expected = {{WM_METER_READ_PROPERTY_RESULT, FW_ERR_TIMEOUT, 0x0E00},
                                                 {WM_METER_LINK_END, FW_ERR_TIMEOUT, 0}};
    EXPECT_EQ(messages.Messages(), expected);
    // Five tries of the reply time.
    EXPECT_EQ(logger->CountRequests("READ_PROPERTY"), 5);
}

TEST_F(Gen2Job, ShortRemoteAlarmReplyLongerThanTheBlockKeepsItsFirst64Bytes)
{
    // Six numbers: L = 75, more than the 64-byte block holds.
    ASSERT_TRUE(logger->AddFault("oversize:75@READ_SMS"));
    // The remote-alarm block is read during the connect, so the fault had to be set before this
    // call.
    ConnectJob();
    CDeviceInfo2* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
    EXPECT_EQ(info->m_bSmsText, 0);
    EXPECT_EQ(info->m_RemoteAlarm.bMode, REMOTE_ALARM_SMS);
    // The count is kept as sent, although the end of the reply was cut off.
    EXPECT_EQ(info->m_RemoteAlarm.bNumberCount, 6);
    EXPECT_STREQ(info->m_RemoteAlarm.Number(0), "13800000001");
    // The fields behind the numbers stay zero, so bytes beyond the block's end have not run into
    // them.
    EXPECT_EQ(info->m_RemoteAlarm.bTextLength, 0);
    EXPECT_EQ(info->m_RemoteAlarm.abReserved[3], 0);
}

TEST_F(Gen2Job, DownloadGivesTheRecordsAsValuesPerRecordedChannel)
{
    ConnectJob();
    // Called for its parsing; the returned pointer is not needed here.
    driver.GetDeviceInfo();
    ASSERT_TRUE(driver.ReadAndDownload());
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 30000));
    // Record size 2 + 2 + 2 + 3 = 9: 22 records a block, 300 records in 14 blocks.
    std::vector<PostedMessage> progress;
    for (const PostedMessage& m : messages.Messages()) {
        if (m.message == WM_METER_PROGRESS)
            progress.push_back(m);
    }
    // One start message and 14 blocks. The last block holds 300 - 13 * 22 = 14 records.
    ASSERT_EQ(progress.size(), 15u);
    EXPECT_EQ(progress.front(), (PostedMessage{WM_METER_PROGRESS, PROGRESS_START, 14}));
    EXPECT_EQ(progress.back(), (PostedMessage{WM_METER_PROGRESS, PROGRESS_BLOCK, 14}));
    EXPECT_EQ(messages.Count(WM_METER_DOWNLOAD_END), 1);

    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    ASSERT_EQ(count, 300u);
    const simlogger::SimMemory memory = logger->Logger().Memory();
    // Steps of 37 pick nine records, 0 to 296, spread from the first block to the last without
    // comparing all 300.
    for (unsigned i = 0; i < count; i += 37) {
        const simlogger::Bytes record = memory.RecordBytes(i);
        int offset = 0;
        for (int c = 0; c < 4; ++c) {
            const uint8_t format = memory.channels[c].format;
            // The values lie record by record with four channels each, so record 37, channel 2 is
            // at 37 * 4 + 2 = 150.
            EXPECT_NEAR(values[i * 4 + c], simlogger::DecodeSampleValue(format, record.data() + offset), 1e-3)
                << "record " << i << " channel " << c;
            // Samples differ in width: with 2, 2, 2 and 3 bytes the fourth one starts at offset 6.
            offset += simlogger::SampleBytes(format);
        }
    }
    driver.FreeRecords();
    // GetRecords still succeeds after the records are freed, so a caller has to look at the count
    // and not only at the return value.
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    EXPECT_EQ(count, 0u);
}

TEST_F(Gen2Job, CancelDuringTheBlocksResetsTheProgress)
{
    ConnectJob();
    driver.GetDeviceInfo();
    ASSERT_TRUE(driver.StartJob(WF_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_PROGRESS, 10000));
    // The first progress message is the start of the download, so a second one is awaited to place
    // the cancel among the blocks.
    ASSERT_TRUE(messages.WaitFor(WM_METER_PROGRESS, 10000));
    driver.Cancel();
    ASSERT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 10000));
    // How many blocks arrive before the cancel takes effect depends on timing, so only the last
    // two messages are compared.
    const std::vector<PostedMessage> tail(messages.Messages().end() - 2, messages.Messages().end());
    const std::vector<PostedMessage> expected = {{WM_METER_PROGRESS, PROGRESS_FAILED, 0},
                                                 {WM_METER_DOWNLOAD_END, FW_ERR_CANCELLED, 0}};
    EXPECT_EQ(tail, expected);
    float* values = nullptr;
    // Starts at 1 so that the 0 expected below must have been written by the driver.
    unsigned count = 1;
    EXPECT_TRUE(driver.GetRecords(&values, &count));
    EXPECT_EQ(count, 0u);
}

TEST_F(Gen2Job, DownloadCutInTheMiddleFailsAndKeepsNothing)
{
    ConnectJob();
    driver.GetDeviceInfo();
    ASSERT_TRUE(logger->AddFault("cut:3"));
    ASSERT_TRUE(driver.StartJob(WF_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 30000));
    const PostedMessage end = messages.Messages().back();
    EXPECT_NE(end.wParam, FW_OK);
    // The start, three blocks that arrived, and the failure.
    EXPECT_EQ(messages.Count(WM_METER_PROGRESS), 1 + 3 + 1);
    float* values = nullptr;
    unsigned count = 1;
    EXPECT_TRUE(driver.GetRecords(&values, &count));
    EXPECT_EQ(count, 0u);
}

TEST_F(Gen2Job, OversizeBlockIsRejectedAndNeverWrittenPastTheBuffer)
{
    ConnectJob();
    driver.GetDeviceInfo();
    // The last block (126 bytes expected) comes with 250, every time it is asked for.
    ASSERT_TRUE(logger->AddFault("oversize:250@DOWNLOAD_NEXT#14"));
    // Two faults are needed because a repeated try uses a different request from the first one.
    ASSERT_TRUE(logger->AddFault("oversize:250@DOWNLOAD_AGAIN"));
    ASSERT_TRUE(driver.StartJob(WF_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 30000));
    const std::vector<PostedMessage>& got = messages.Messages();
    // The start message, 13 good blocks, then the failure and the download end: 16 messages at
    // indexes 0 to 15.
    ASSERT_EQ(got.size(), 1u + 13u + 2u);
    EXPECT_EQ(got[13], (PostedMessage{WM_METER_PROGRESS, PROGRESS_BLOCK, 13}));
    EXPECT_EQ(got[14], (PostedMessage{WM_METER_PROGRESS, PROGRESS_FAILED, 0}));
    EXPECT_EQ(got[15], (PostedMessage{WM_METER_DOWNLOAD_END, FW_ERR_REPLY, 0}));
    // The first try asks for the next block, the others for the same block again.
    EXPECT_EQ(logger->CountRequests("DOWNLOAD_AGAIN"), 4);
}

TEST_F(Gen2Job, PanelRefreshesDuringADownloadDoNotDisturbIt)
{
    ConnectJob();
    driver.GetDeviceInfo();
    ASSERT_TRUE(driver.ReadAndDownload());
    // The property panel parses again while the job parses for its download; like the
    // panel, it reads the information under the driver's data lock.
    for (int i = 0; i < 3000 && messages.Count(WM_METER_LINK_END) == 0; ++i) {
        {
            // The inner braces release the lock before the pump, so the job is not kept waiting
            // for the data during the pause.
            std::lock_guard<CCriticalSection> guard(driver.DataLock());
            EXPECT_EQ(driver.GetDeviceInfo()->m_bChannelCount, 4);
        }
        messages.Pump(10);
    }
    ASSERT_EQ(messages.Count(WM_METER_LINK_END), 1);
    EXPECT_EQ(messages.Count(WM_METER_DOWNLOAD_END), 1);
    // The link end alone does not show how the download went, so the code in the download's own
    // end message is checked too.
    for (const PostedMessage& m : messages.Messages()) {
        if (m.message == WM_METER_DOWNLOAD_END) {
            EXPECT_EQ(m.wParam, FW_OK);
        }
    }
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    EXPECT_EQ(count, 300u);
}

class Gen2Capacity : public Gen2Job {
protected:
    void SetUp() override
    {
        // The base SetUp is not called, as it would connect a logger with the default settings
        // first. The length 16 below covers "capacity = 16000" exactly.
        std::string text = Gen2FourChannels(81);
        text.replace(text.find("capacity = 16000"), 16, "capacity = 50");
        Connect(text);
    }
};

TEST_F(Gen2Capacity, DownloadTakesNoMoreRecordsThanTheCapacity)
{
    ConnectJob();
    driver.GetDeviceInfo();
    ASSERT_TRUE(driver.StartJob(WF_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_DOWNLOAD_END, 30000));
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_DOWNLOAD_END, FW_OK, 0}));
    // The block count follows the capacity: 50 records at 22 a block make 3 blocks, where 81 would
    // make 4.
    EXPECT_EQ(messages.Messages().front(), (PostedMessage{WM_METER_PROGRESS, PROGRESS_START, 3}));
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    EXPECT_EQ(count, 50u);
    // The information keeps the count the device reported, so it can exceed the number of records
    // downloaded. Use the count from GetRecords to walk the values.
    EXPECT_EQ(driver.GetDeviceInfo()->m_dwRecordCount, 81u);
}

} // namespace
