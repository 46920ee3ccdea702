// A manually started second-generation logger: the segments are read before
// the records, a count byte larger than the entries sent, the short
// remote-alarm reply; and online samples.

#include "DriverRig.h"

#include "device/Fireware20.h"
#include "device/SerialEx.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Tests the driver against a manually started logger whose settings come from an example file,
// changed so that its segment count byte is too large. SetUp runs the connect job and keeps the
// parsed information, then clears the traffic. The tests look at that information, at a download
// that needs the segments first, and at the online poll, which runs until it is cancelled.
std::string ManualLogger()
{
    QFile file(QStringLiteral(QVARE_SOURCE_DIR "/tools/simlogger/examples/gen2-manual.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    // Claims nine runs; three come.
    std::string text = file.readAll().toStdString();
    const size_t at = text.find("[segments]");
    // "[segments]" is 10 characters long, so the new key lands right behind the header and belongs
    // to that section.
    if (at != std::string::npos)
        text.insert(at + 10, "\ncount_byte = 9");
    return text;
}

class Gen2Manual : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger = std::make_unique<SimulatedLogger>(ManualLogger());
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
        driver.SetPort(port);
        ASSERT_TRUE(driver.ReadAll());
        ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
        // The pointer belongs to the driver and is read only after the connect job has ended.
        info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
        messages.Clear();
        logger->ClearLog();
    }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
    CFireware20 driver;
    CDeviceInfo2* info = nullptr;
};

TEST_F(Gen2Manual, ShortRemoteAlarmReplyFillsTheStartOfTheBlock)
{
    EXPECT_EQ(info->m_bSmsText, 0);
    EXPECT_EQ(info->m_RemoteAlarm.bMode, REMOTE_ALARM_CALL);
    EXPECT_EQ(info->m_RemoteAlarm.bNumberCount, 1);
    EXPECT_STREQ(info->m_RemoteAlarm.szNumbers, "075512345678");
    EXPECT_EQ(info->m_RemoteAlarm.bTextLength, 0);
    EXPECT_EQ(info->m_nStartMode, START_MANUAL);
}

TEST_F(Gen2Manual, DownloadReadsTheSegmentsBeforeTheRecords)
{
    ASSERT_TRUE(driver.ReadAndDownload());
    // The segment step is there from the start because the connect already showed a manual start.
    // The configuration, notes, channel, remote-alarm and clock requests below are not in these
    // bits; they join during the job.
    EXPECT_EQ(driver.GetJobBits(), WF_READ_PROPERTY | WF_DOWNLOAD | WF_READ_SEGMENTS);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 20000));
    std::vector<std::string> names = logger->RequestNames();
    // Only the first eight names are compared, because the block requests follow them.
    const std::vector<std::string> head(names.begin(), names.begin() + 8);
    const std::vector<std::string> expected = {"READ_PROPERTY", "READ_RECORD_CONFIG", "READ_NOTES", "READ_CHANNEL",
                                               "READ_SMS",      "READ_CLOCK",         "READ_SEGMENTS",
                                               "DOWNLOAD_COUNT"};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(messages.Count(WM_METER_READ_SEGMENTS_RESULT), 1);
    float* values = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(driver.GetRecords(&values, &count));
    // The sum of the segments: 10 + 0 + 5.
    EXPECT_EQ(count, 15u);
    const IncosInfo& incos = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo())->m_IncosInfo;
    // The count byte says nine, but only the three entries that came are valid. An entry without
    // records still counts. The assertion stops the test before the indexes below are used.
    ASSERT_EQ(incos.bValidCount, 3);
    EXPECT_EQ(incos.aEntries[0].dwRecords, 10u);
    EXPECT_EQ(incos.aEntries[1].dwRecords, 0u);
    EXPECT_EQ(incos.aEntries[2].dwRecords, 5u);
    EXPECT_EQ(incos.aEntries[2].dtStart.GetDay(), 3);
}

TEST_F(Gen2Manual, OnlineSamplesComeInSlotsOfTheirOwn)
{
    ASSERT_TRUE(driver.StartInstant(1));
    EXPECT_EQ(driver.GetPollInterval(), 800u);
    ASSERT_TRUE(messages.WaitFor(WM_METER_INSTANT_DATA, 5000));
    ASSERT_TRUE(messages.WaitFor(WM_METER_INSTANT_DATA, 5000));
    driver.Cancel();
    // An online job posts no end message after a cancel, so the test gives it time and then asks
    // IsBusy.
    messages.Pump(300);
    EXPECT_FALSE(driver.IsBusy());
    const std::vector<PostedMessage>& m = messages.Messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0].wParam, 1u);
    // The message carries a pointer to the values. Separate slots keep a new sample from
    // overwriting one whose message is still waiting.
    EXPECT_NE(m[0].lParam, m[1].lParam);
    const float value = reinterpret_cast<const float*>(m[0].lParam)[0];
    EXPECT_GT(value, 10.0f);
    EXPECT_LT(value, 30.0f);
    EXPECT_EQ(messages.Without(WM_METER_INSTANT_DATA).size(), 0u);
    // The online poll sends no wake-up with an interval under a second.
    int wakeups = 0;
    // SetUp cleared the log, so this counts only the wake-ups of the online job; each comparison
    // adds 0 or 1.
    for (const simlogger::LogEntry& e : logger->Logger().Log().Entries())
        wakeups += e.name == "WAKEUP";
    EXPECT_EQ(wakeups, 1);
}

} // namespace
