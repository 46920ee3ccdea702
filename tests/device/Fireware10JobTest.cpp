// First-generation driver against the simulated logger: reads added by the
// identity, download, the configuration job and its alarm frame, online poll.

#include "DriverRig.h"

#include "device/Fireware10.h"
#include "device/SerialEx.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Runs a first-generation driver against the two-channel logger. Each test starts a job, pumps
// events until its end message, then compares the messages posted and the requests the logger
// received.
class Gen1Job : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger = std::make_unique<SimulatedLogger>(Gen1TwoChannels());
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
        driver.SetPort(port);
    }

    void RunToEnd(UINT endMessage, int timeoutMs = 15000)
    {
        ASSERT_TRUE(messages.WaitFor(endMessage, timeoutMs));
        // The extra time lets a message posted after the end message show up, so checks on the
        // last message or the whole list would notice it.
        messages.Pump(50);
    }

    void ConnectJob()
    {
        ASSERT_TRUE(driver.ReadAll());
        RunToEnd(WM_METER_LINK_END);
        driver.GetDeviceInfo();
        // Both records are emptied so that a test sees just the messages and requests of the job
        // it starts next.
        messages.Clear();
        logger->ClearLog();
    }

    // Members are destroyed in reverse order: the driver goes first, while its port, the logger
    // and the settings still exist. Keep the driver last and the settings first.
    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
    CFireware10 driver;
};

TEST_F(Gen1Job, ConnectReadsEverythingAndAgainOnTheSecondConnect)
{
    // READ_CHANNEL appears twice, once for each of the two channels.
    const std::vector<std::string> reads = {"READ_PROPERTY", "READ_RECORD_CONFIG", "READ_NOTES",
                                            "READ_CHANNEL",  "READ_CHANNEL",       "READ_ALARM"};
    // ConnectJob clears the log after each round, so the list checked below belongs to a third
    // connect and shows that a known logger is still read in full.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ConnectJob();
    }
    ASSERT_TRUE(driver.ReadAll());
    RunToEnd(WM_METER_LINK_END);
    EXPECT_EQ(logger->RequestNames(), reads);
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_LINK_END, FW_OK, 0}));
    CDeviceInfo* info = driver.GetDeviceInfo();
    EXPECT_EQ(info->m_bChannelCount, 2);
    EXPECT_NEAR(info->m_Channels[0].fRangeLow, -30.0, 1e-4);
    EXPECT_NEAR(info->m_Channels[0].fRangeHigh, 70.0, 1e-4);
    EXPECT_NEAR(info->m_Channels[0].fAlarmLow, 2.5, 1e-4);
    EXPECT_NEAR(info->m_Channels[0].fAlarmHigh, 8.0, 1e-4);
    EXPECT_EQ(info->m_nStopMode, STOP_CYCLIC);
}

TEST_F(Gen1Job, DownloadOfTheSameLoggerReadsOnlyTheSettingsFirst)
{
    ConnectJob();
    // The driver already knows this logger from the connect, so notes, channels and alarms are not
    // read again and the block count follows the record settings directly.
    ASSERT_TRUE(driver.ReadAndDownload());
    RunToEnd(WM_METER_LINK_END, 30000);
    std::vector<std::string> names = logger->RequestNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "READ_PROPERTY");
    EXPECT_EQ(names[1], "READ_RECORD_CONFIG");
    EXPECT_EQ(names[2], "DOWNLOAD_COUNT");

    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    ASSERT_EQ(count, 240u);
    // A copy of the logger's memory, used to work out the expected values independently of the
    // driver.
    const simlogger::SimMemory memory = logger->Logger().Memory();
    // Steps of 17 check 15 of the 240 records, from 0 to 238.
    for (unsigned i = 0; i < count; i += 17) {
        const simlogger::Bytes record = memory.RecordBytes(i);
        // The values are interleaved, two floats a record: record 17 is at indexes 34 and 35. In
        // the raw record each sample takes two bytes, so the second channel starts at byte 2. 0x11
        // and 0x10 are the channel formats in the settings text.
        EXPECT_NEAR(values[i * 2], simlogger::DecodeSampleValue(0x11, record.data()), 1e-3) << i;
        EXPECT_NEAR(values[i * 2 + 1], simlogger::DecodeSampleValue(0x10, record.data() + 2), 1e-3) << i;
    }
    // GetHistoryRecords is the same on this generation and leaves the times alone.
    CString* times = nullptr;
    unsigned again = 0;
    EXPECT_TRUE(driver.GetHistoryRecords(&values, &again, &times));
    EXPECT_EQ(again, 240u);
    EXPECT_EQ(times, nullptr);
}

TEST_F(Gen1Job, AnotherLoggerGetsAllReadsBeforeTheDownload)
{
    ConnectJob();
    logger->Logger().EditMemory([](simlogger::SimMemory& m) {
        // Another serial number.
        m.identity[m.IdentityText().size() - 1] = '9';
    });
    ASSERT_TRUE(driver.ReadAndDownload());
    RunToEnd(WM_METER_LINK_END, 30000);
    const std::vector<std::string> names = logger->RequestNames();
    const std::vector<std::string> head(names.begin(), names.begin() + 7);
    const std::vector<std::string> expected = {"READ_PROPERTY", "READ_RECORD_CONFIG", "READ_NOTES",   "READ_CHANNEL",
                                               "READ_CHANNEL",  "READ_ALARM",         "DOWNLOAD_COUNT"};
    EXPECT_EQ(head, expected);
}

TEST_F(Gen1Job, ConfigurationWritesChangedAlarmsInTheShortFrame)
{
    ConnectJob();
    CDeviceInfo* info = driver.GetDeviceInfo();
    CDeviceConfig* cfg = driver.GetDeviceConfig();
    // User name and notes are copied unchanged from what was read, and the job bits expected below
    // contain no write for them.
    std::memcpy(cfg->m_szUserName, info->m_szUserName, 40);
    std::memcpy(cfg->m_szUserNotes, info->m_szUserNotes, 40);
    cfg->m_dwRecordInterval = cfg->m_dwDisplayInterval = 300;
    cfg->m_nStartMode = START_IMMEDIATE;
    cfg->m_nStopMode = STOP_CYCLIC;
    cfg->m_ClockTime = COleDateTime::GetCurrentTime();
    cfg->m_dwClockTick = GetTickCount();
    cfg->m_Channels[0].nRecord = cfg->m_Channels[1].nRecord = 1;
    cfg->m_Channels[0].nAlarm = 1;
    cfg->m_Channels[0].fAlarmLow = 2.5f;
    // The logger holds 8.0 as the upper limit, so this change alone already calls for an alarm
    // write.
    cfg->m_Channels[0].fAlarmHigh = 9.0f;
    // A lower limit beyond the 16-bit field saturates instead of wrapping.
    cfg->m_Channels[1].nAlarm = 1;
    cfg->m_Channels[1].fAlarmLow = -5000.0f;
    cfg->m_Channels[1].fAlarmHigh = 40.0f;
    // Starts at a value the call has to overwrite, so the check shows that WriteConfig really
    // reported a start.
    int start = -1;
    EXPECT_EQ(driver.WriteConfig(cfg, &start), 1);
    EXPECT_EQ(start, CONFIG_STARTED);
    EXPECT_EQ(driver.GetJobBits(), WF_STOP | WF_CLEAR | WF_WRITE_RECORD_CONFIG | WF_WRITE_ALARM);
    RunToEnd(WM_METER_CONFIG_END);
    // The last number of each result is the set of steps still to do. Stop leaves 0x62, clear
    // takes away 0x02, the record settings 0x20 and the alarms 0x40, which leaves 0 for the end
    // message.
    const std::vector<PostedMessage> expected = {{WM_METER_STOP_RESULT, 0, 0x62},
                                                 {WM_METER_CLEAR_RESULT, 0, 0x60},
                                                 {WM_METER_WRITE_RECORD_CONFIG_RESULT, 0, 0x40},
                                                 {WM_METER_WRITE_ALARM_RESULT, 0, 0},
                                                 {WM_METER_CONFIG_END, 0, 0}};
    EXPECT_EQ(messages.Messages(), expected);
    simlogger::Bytes frame;
    for (const simlogger::LogEntry& e : logger->Logger().Log().Requests()) {
        if (e.name == "WRITE_ALARM")
            frame = e.bytes;
    }
    // From the ninth byte on, each channel takes five bytes: the upper limit, a zero byte, then
    // the lower limit, in tenths with the low byte first. 9.0 is 90 or 5A 00, 2.5 is 25 or 19 00,
    // and 40.0 is 400 or 90 01. The limit of -5000 would be -50000, below the 16-bit minimum, so
    // it is held at -32768, sent as 00 80.
    const simlogger::Bytes want = {0x53, 0x4F, 0x48, 0x00, 0x07, 0xAA, 0x0A, 0x03, 0x5A, 0x00, 0x00,
                                   0x19, 0x00, 0x90, 0x01, 0x00, 0x00, 0x80};
    ASSERT_EQ(frame.size(), 19u);
    // The nineteenth byte of the frame is left out of the comparison.
    EXPECT_EQ(simlogger::Bytes(frame.begin(), frame.end() - 1), want);

    // The alarm-only write of this generation does nothing, though the alarms differ from the
    // logger's as last read.
    messages.Clear();
    logger->ClearLog();
    cfg->m_Channels[0].fAlarmHigh = 7.0f;
    EXPECT_FALSE(driver.WriteAlarmSettings(cfg));
    EXPECT_EQ(driver.GetJobBits(), 0u);
    // An empty list proves something only after events have had time to arrive, so the loop runs
    // for a while first.
    messages.Pump(400);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(logger->Logger().Log().Entries().empty()) << "not even a wake-up";
}

TEST_F(Gen1Job, OnlinePollWithoutReplyIsPostedAfterOneTry)
{
    ConnectJob();
    ASSERT_TRUE(logger->AddFault("silent@READ_INSTANT"));
    ASSERT_TRUE(driver.StartInstant(1));
    EXPECT_EQ(driver.GetPollInterval(), 700u);
    ASSERT_TRUE(messages.WaitFor(WM_METER_INSTANT_DATA, 5000));
    driver.Cancel();
    // Longer than the poll interval of 700 ms, so a poll that went on after the cancel would show
    // up here.
    messages.Pump(1200);
    EXPECT_FALSE(driver.IsBusy());
    ASSERT_FALSE(messages.Messages().empty());
    // The error code sits above the low 16 bits of wParam, which are 0 here.
    EXPECT_EQ(messages.Messages().front().wParam, static_cast<WPARAM>(FW_ERR_TIMEOUT) * 65536);
    // Polling ends without an end message of its own; instant data is all that was posted.
    EXPECT_EQ(messages.Without(WM_METER_INSTANT_DATA).size(), 0u);
    const int polls = logger->CountRequests("READ_INSTANT");
    // One request for each message shows that a silent poll is not repeated, unlike the link
    // check, which takes three tries on this generation.
    EXPECT_EQ(polls, messages.Count(WM_METER_INSTANT_DATA));
}

} // namespace
