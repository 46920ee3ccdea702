// Second-generation configuration and alarm-only writes: which blocks go,
// how the job ends, and a configuration whose stop time has passed.

#include "DriverRig.h"

#include "device/Fireware20.h"
#include "device/SerialEx.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs full configuration writes and alarm-only writes of the driver against a simulated logger.
// SetUp connects once, copies the parsed device information into the driver's configuration so
// that the two agree, and then empties the message and request records. Each test therefore edits
// one thing and sees only the traffic that edit causes. The alarm-only cases reuse the fixture
// through a parameter that carries the edit and the expected answer.
class Gen2Config : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No clock and no remote alarm: the configuration writes neither.
        std::string text = Gen2FourChannels(50);
        // The length 32 is that of the searched text, so exactly the feature list is exchanged. If
        // the settings text changes and the search fails, replace throws out_of_range.
        text.replace(text.find("features = display key clock sms"), 32, "features = display key");
        logger = std::make_unique<SimulatedLogger>(text);
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
        driver.SetPort(port);
        // ReadAll only starts the job. The information is complete at the link end message, so the
        // wait has to come before GetDeviceInfo.
        ASSERT_TRUE(driver.ReadAll());
        ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
        info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
        cfg = static_cast<CDeviceConfig2*>(driver.GetDeviceConfig());
        FillFromDevice();
        // Cleared last, because the tests compare whole message and request lists and the connect
        // traffic would be in them.
        messages.Clear();
        logger->ClearLog();
    }

    // A configuration equal to what the device holds.
    void FillFromDevice()
    {
        std::memcpy(cfg->m_szUserName, info->m_szUserName, 40);
        std::memcpy(cfg->m_szUserNotes, info->m_szUserNotes, 40);
        cfg->m_dwRecordInterval = cfg->m_dwDisplayInterval = 60;
        cfg->m_nStartMode = START_IMMEDIATE;
        cfg->m_nStopMode = STOP_WHEN_FULL;
        cfg->m_ClockTime = COleDateTime::GetCurrentTime();
        cfg->m_dwClockTick = GetTickCount();
        for (int i = 0; i < info->m_bChannelCount; ++i) {
            const ChannelInfo2& d = info->m_Channels2[i];
            ChannelConfig2& c = cfg->m_Channels2[i];
            c.nRecord = d.nRecord;
            c.nAlarm = d.nAlarm;
            c.fAlarmLow = d.fAlarmLow;
            c.fAlarmHigh = d.fAlarmHigh;
            c.dwAlarmDelay = d.dwAlarmDelay;
        }
        // The block is copied whole, so the "remote alarm" case below differs from the device in a
        // single field.
        cfg->m_RemoteAlarm = info->m_RemoteAlarm;
    }

    // Members are destroyed in reverse order: the driver goes before the port it was given, and
    // the logger and the recorder go after both. Keep this order when adding members.
    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
    CFireware20 driver;
    CDeviceInfo2* info = nullptr;
    CDeviceConfig2* cfg = nullptr;
};

TEST_F(Gen2Config, ChangedUserNameWritesNotesAndSettingsAndEndsWithConfigEnd)
{
    std::strcpy(cfg->m_szUserName, "Cold store 4");
    int start = -1;
    EXPECT_EQ(driver.WriteConfig(cfg, &start), 0);
    EXPECT_EQ(start, CONFIG_STARTED);
    // 0x22B has bits 0, 1, 3, 5 and 9 set, one for each of the five requests expected below. Bit 9
    // is the final read-back of the record configuration.
    EXPECT_EQ(driver.GetJobBits(), 0x22Bu);
    ASSERT_TRUE(messages.WaitFor(WM_METER_CONFIG_END, 15000));
    // Gives a late message time to arrive, since back() has to be the end message and nothing
    // after it.
    messages.Pump(50);
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_CONFIG_END, FW_OK, 0}));
    const std::vector<std::string> requests = {"STOP", "CLEAR", "WRITE_NOTES", "WRITE_RECORD_CONFIG",
                                               "READ_RECORD_CONFIG"};
    EXPECT_EQ(logger->RequestNames(), requests);
    EXPECT_EQ(messages.Count(WM_METER_ALARM_CONFIG_END), 0);
}

TEST_F(Gen2Config, PassedStopTimeStartsNoJobAndSendsNothing)
{
    cfg->m_nStopMode = STOP_TIMED;
    // The span is days, hours, minutes, seconds, so the stop time lies one minute before the
    // device's time.
    cfg->m_StopTime = cfg->GetDeviceTime() - COleDateTimeSpan(0, 0, 1, 0);
    // An alarm change is pending as well, which shows that a passed stop time holds back the whole
    // write and not just the recording part.
    cfg->m_Channels2[0].fAlarmHigh = 9.0f;
    int start = -1;
    driver.WriteConfig(cfg, &start);
    EXPECT_EQ(start, CONFIG_STOP_PASSED);
    EXPECT_FALSE(driver.IsBusy());
    // There is no message to wait for, so the test pumps for a fixed time before it looks for
    // silence.
    messages.Pump(600);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(logger->RequestNames().empty());
    // The 50 records from SetUp are still there, so the logger was not cleared.
    EXPECT_EQ(logger->Logger().Memory().recordCount, 50u);
}

TEST_F(Gen2Config, TimedStartInThePastBecomesImmediate)
{
    cfg->m_nStartMode = START_TIMED;
    cfg->m_StartTime = cfg->GetDeviceTime() - COleDateTimeSpan(0, 1, 0, 0);
    int start = -1;
    driver.WriteConfig(cfg, &start);
    EXPECT_EQ(start, CONFIG_STARTED);
    // The driver corrects the start mode in the caller's configuration, so the caller can see what
    // was really used.
    EXPECT_EQ(cfg->m_nStartMode, START_IMMEDIATE);
    ASSERT_TRUE(messages.WaitFor(WM_METER_CONFIG_END, 15000));
}

struct AlarmCase {
    const char* name;
    // A plain function pointer: the lambdas below convert to it only as long as they capture
    // nothing.
    void (*edit)(CDeviceConfig2&);
    BOOL changed;
};

class Gen2AlarmChange : public Gen2Config, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(Gen2AlarmChange, AlarmOnlyWriteFollowsTheComparison)
{
    GetParam().edit(*cfg);
    const BOOL started = driver.WriteAlarmSettings(cfg);
    EXPECT_EQ(started, GetParam().changed);
    // When nothing is started no end message follows, and waiting for one would run into the time
    // limit.
    if (!started) {
        EXPECT_FALSE(driver.IsBusy());
        return;
    }
    ASSERT_TRUE(messages.WaitFor(WM_METER_ALARM_CONFIG_END, 10000));
    EXPECT_EQ(logger->RequestNames(), std::vector<std::string>{"WRITE_ALARM"});
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_ALARM_CONFIG_END, FW_OK, 0}));
}

// The two limit cases enclose the tolerance: a shift of 0.00004 counts as equal, one of 0.0002 as
// a change.
INSTANTIATE_TEST_SUITE_P(
    Limits, Gen2AlarmChange,
    ::testing::Values(AlarmCase{"unchanged", [](CDeviceConfig2&) {}, FALSE},
                      AlarmCase{"within tolerance", [](CDeviceConfig2& c) { c.m_Channels2[2].fAlarmHigh += 0.00004f; },
                                FALSE},
                      AlarmCase{"beyond tolerance", [](CDeviceConfig2& c) { c.m_Channels2[2].fAlarmHigh += 0.0002f; },
                                TRUE},
                      AlarmCase{"delay", [](CDeviceConfig2& c) { c.m_Channels2[0].dwAlarmDelay = 3600; }, TRUE},
                      AlarmCase{"switched on", [](CDeviceConfig2& c) { c.m_Channels2[1].nAlarm = 1; }, TRUE},
                      // The recorded set counts for the configuration only.
                      AlarmCase{"recorded set", [](CDeviceConfig2& c) { c.m_Channels2[3].nRecord = 0; }, FALSE},
                      // Without remote-alarm support a changed block is not written.
                      AlarmCase{"remote alarm", [](CDeviceConfig2& c) { c.m_RemoteAlarm.bDelay = 99; }, FALSE}),
    [](const ::testing::TestParamInfo<AlarmCase>& i) {
        // GoogleTest accepts only letters, digits and underscores here, so "within tolerance"
        // becomes "within_tolerance". The names must also stay unique.
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST_F(Gen2Config, RecordedSetChangeIsAnAlarmChangeOfTheConfiguration)
{
    cfg->m_Channels2[3].nRecord = 0;
    int start = -1;
    // The return value reports an alarm change, 1 here and 0 for the changed user name, while the
    // start result comes back through the pointer.
    EXPECT_EQ(driver.WriteConfig(cfg, &start), 1);
    EXPECT_EQ(driver.GetJobBits() & WF_WRITE_ALARM, WF_WRITE_ALARM);
    ASSERT_TRUE(messages.WaitFor(WM_METER_CONFIG_END, 15000));
    // Bit 3 belongs to the channel at index 3: switching it off leaves bits 0 to 2, which is 0x07.
    EXPECT_EQ(logger->Logger().Memory().recordMask, 0x07);
}

} // namespace
