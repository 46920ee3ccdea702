// Parsing of raw blocks into the device information, the record segments,
// the history database and the online interval, on drivers whose blocks the
// test fills itself.

#include "DriverRig.h"

#include "device/Fireware10.h"
#include "device/Fireware20.h"
#include "device/codec/ValueCodec.h"
#include "platform/KernelHandles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Lays out a property block: firmware at byte 0, channel mask at byte 1, then a 30-byte identity
// padded with zeros. The length is not checked here, so the identity must fit in 30 bytes; the
// default one used by SetProperty takes 19.
void FillProperty(BYTE* block, BYTE firmware, BYTE channelMask, const char* identity)
{
    block[0] = firmware;
    block[1] = channelMask;
    std::memset(block + 2, 0, 30);
    std::memcpy(block + 2, identity, std::strlen(identity));
}

// Builds one 8-byte channel record with the high limit in 24 bits at byte 3 and the low limit in
// 16 bits at byte 6, both little-endian. A negative low limit goes in as two's complement, so -400
// leaves 0xFE70 in the low 16 bits.
void FillChannel(BYTE* b, BYTE type, BYTE unit, BYTE format, LONG high, LONG low)
{
    b[0] = type;
    b[1] = unit;
    b[2] = format;
    PutLE24(b + 3, static_cast<DWORD>(high));
    PutLE16(b + 6, static_cast<DWORD>(low));
}

// Fills raw blocks as if they had been read.
template <class Base>
class Probe : public Base {
public:
    void SetProperty(BYTE firmware, BYTE channelMask, const char* identity = "QV-T4ABCD2026000001")
    {
        // The base class is a template parameter, so its members are found only through this->.
        FillProperty(this->m_PropertyBlock, firmware, channelMask, identity);
    }
    // Gives the live block, not a copy, so a test can change a byte after one parse and call
    // GetDeviceInfo again to see the new result.
    BYTE* Settings() { return this->m_RuntimeInfo; }
    // The place is the position in the record list, not the channel's bit in the mask: with mask
    // 0x15, place 1 describes the channel of bit 2.
    void SetChannel(int place, BYTE type, BYTE unit, BYTE format, LONG high, LONG low)
    {
        FillChannel(this->m_ChannelBlocks[place], type, unit, format, high, low);
    }
    BYTE* AlarmRecord(int i) { return this->m_AlarmBlocks[i]; }
};

class Gen2Probe : public Probe<CFireware20> {
public:
    // Writes one entry per segment: a 6-byte BCD start time, then a 32-bit count at byte 6. The
    // counts are running totals at the end of each segment, not lengths. Entry i starts on January
    // i + 1, so more than 31 entries would give dates that do not exist.
    void SetSegments(const std::vector<DWORD>& counts)
    {
        m_Inconsecutive.bValidCount = static_cast<BYTE>(counts.size());
        for (size_t i = 0; i < counts.size(); ++i) {
            BYTE* e = m_Inconsecutive.aEntries[i];
            EncodeClockBcd(WireDateTime{2026, 1, static_cast<int>(i) + 1, 8, 0, 0}, e);
            PutLE32(e + 6, counts[i]);
        }
    }
    // Parses the counts before the segments, because the length of the last run depends on the
    // record count and the capacity in the settings block. The lock is released on return, before
    // the test asks for the device information.
    void ParseSegmentsNow()
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        ParseCounts(m_DeviceInfo2);
        ParseSegments();
    }
};

TEST(Gen2Parse, RangesAndAlarmsScaleByFirmwareAndDecimals)
{
    struct Case {
        BYTE firmware;
        LONG rawHigh;
        float rangeHigh;
    };
    // Firmware 0x15 takes the raw range as it is, 500 giving 500.0, while 0x18 and 0x21 divide it
    // by ten, 1000 giving 100.0. The alarm limits are divided by ten in all three cases.
    for (const Case& c : {Case{0x15, 500, 500.0f}, Case{0x18, 1000, 100.0f}, Case{0x21, 1000, 100.0f}}) {
        SCOPED_TRACE(c.firmware);
        Gen2Probe driver;
        driver.SetProperty(c.firmware, 0x01);
        driver.Settings()[14] = 0x01;
        driver.Settings()[15] = 0x01;
        driver.SetChannel(0, 1, 0xC1, 0x11, c.rawHigh, -400);
        // A second-generation alarm record starts with a 16-bit delay, followed by the high limit
        // in 24 bits at byte 2 and the low limit in 16 bits at byte 5. Here -50 is stored as
        // 0xFFCE and must come back as -5.0.
        PutLE16(driver.AlarmRecord(0), 1800);
        PutLE24(driver.AlarmRecord(0) + 2, 253);
        PutLE16(driver.AlarmRecord(0) + 5, static_cast<DWORD>(-50) & 0xFFFF);
        CDeviceInfo2* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
        const ChannelInfo2& ch = info->m_Channels2[0];
        EXPECT_FLOAT_EQ(ch.fRangeHigh, c.rangeHigh);
        EXPECT_NEAR(ch.fAlarmHigh, 25.3, 1e-5);
        EXPECT_NEAR(ch.fAlarmLow, -5.0, 1e-5);
        EXPECT_EQ(ch.dwAlarmDelay, 1800u);
        // The upper bits of the unit byte are dropped, so 0xC1 reads as 1. The first generation
        // keeps the whole byte.
        EXPECT_EQ(ch.bUnit, 1);
        EXPECT_EQ(info->m_Channels[0].fAlarmHigh, ch.fAlarmHigh);
    }
}

// Mask 0x15 has three channels present, and they take records 0, 1 and 2 in bit order with no
// gaps. The second record has unit 0 and so takes unit 3 from the channel before it.
TEST(Gen2Parse, ChannelsFillFromTheFirstRecordAndInheritUnits)
{
    Gen2Probe driver;
    driver.SetProperty(0x21, 0x15); // bits 0, 2, 4
    driver.Settings()[15] = 0x1F;    // bits 1 and 3 name absent channels
    driver.SetChannel(0, 1, 3, 0x11, 100, 0);
    driver.SetChannel(1, 2, 0, 0x19, 100, 0);
    driver.SetChannel(2, 5, 8, 0x81, 100, 0);
    CDeviceInfo2* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
    EXPECT_EQ(info->m_bChannelCount, 3);
    // Only present channels count as recorded.
    EXPECT_EQ(info->m_bRecordChannelCount, 3);
    EXPECT_EQ(info->m_Channels2[1].bMask, 0x04);
    EXPECT_EQ(info->m_Channels2[1].bChannel, 2);
    EXPECT_EQ(info->m_Channels2[1].bUnit, 3);
    // The record index counts from one, so the third channel has 3.
    EXPECT_EQ(info->m_Channels2[2].bRecordIndex, 3);
    const CDeviceConfig2* cfg = static_cast<CDeviceConfig2*>(driver.GetDeviceConfig());
    EXPECT_EQ(cfg->m_Channels2[2].bMask, 0x10);
    // Three channels are present, so the fourth place in the configuration must stay zero.
    EXPECT_EQ(cfg->m_Channels2[3].bChannel, 0);
}

TEST(Gen2Parse, SettingsCountsModesAndTimes)
{
    struct Case {
        BYTE status;
        int code;
    };
    // The status code is not simply the number of the set bit: 4 gives 3, 64 gives 6, and 3, with
    // two bits set, gives 7.
    for (const Case& c : {Case{0, 0}, Case{4, 3}, Case{64, 6}, Case{3, 7}}) {
        Gen2Probe driver;
        driver.Settings()[3] = c.status;
        EXPECT_EQ(driver.GetDeviceInfo()->m_nStatus, c.code) << int(c.status);
    }
    Gen2Probe driver;
    BYTE* rec = driver.Settings();
    PutLE24(rec + 16, 60);
    rec[19] = START_TIMED;
    rec[23] = STOP_TIMED;
    PutLE32(rec + 24, 90061); // 1 day, 1 hour, 1 minute, 1 second
    // The start time is BCD with the low half of the year first: 2026-12-31 23:59:30. Adding 90061
    // seconds passes midnight twice and ends at 2027-01-02 01:00:31, so the carry runs through
    // every field up to the year.
    const BYTE start[7] = {0x26, 0x20, 0x12, 0x31, 0x23, 0x59, 0x30};
    std::memcpy(rec + 31, start, 7);
    CDeviceInfo* info = driver.GetDeviceInfo();
    EXPECT_EQ(info->m_nStartMode, START_TIMED);
    EXPECT_EQ(info->m_StopTime.Year, 2027);
    EXPECT_EQ(info->m_StopTime.Month, 1);
    EXPECT_EQ(info->m_StopTime.Day, 2);
    EXPECT_EQ(info->m_StopTime.Hour, 1);
    EXPECT_EQ(info->m_StopTime.Minute, 0);
    EXPECT_EQ(info->m_StopTime.Second, 31);
    // In this mode the same four bytes hold a duration that is divided by the interval: 6000 / 60
    // gives 100 records. With an interval of zero the count must be 1, not a division by zero.
    rec[23] = STOP_BY_COUNT;
    PutLE32(rec + 24, 6000);
    EXPECT_EQ(driver.GetDeviceInfo()->m_dwStopCount, 100u);
    PutLE24(rec + 16, 0);
    EXPECT_EQ(driver.GetDeviceInfo()->m_dwStopCount, 1u);
    // An unknown stop code becomes 4 here, whereas the first generation keeps the mode it had
    // before.
    rec[23] = 9;
    EXPECT_EQ(driver.GetDeviceInfo()->m_nStopMode, 4);
}

TEST(Gen1Parse, StopModeOutsideTheCodesKeepsTheLastOneAndUnitsUseAllBits)
{
    Probe<CFireware10> driver;
    driver.SetProperty(0x12, 0x03);
    driver.Settings()[23] = STOP_CYCLIC;
    // Only the second channel has its alarm bit set, so the first alarm record belongs to that
    // channel: its 80 and 25 become 8.0 and 2.5 there, and channel 0 reports no alarm. Alarm
    // records follow the set bits, not the channel places.
    driver.Settings()[14] = 0x02;
    driver.SetChannel(0, 1, 0xC1, 0x11, 70, -30);
    driver.SetChannel(1, 2, 0, 0x10, 100, 0);
    // A first-generation alarm record has no delay in front, so the high limit starts at byte 0
    // and the low limit at byte 3.
    PutLE24(driver.AlarmRecord(0), 80);
    PutLE16(driver.AlarmRecord(0) + 3, 25);
    CDeviceInfo* info = driver.GetDeviceInfo();
    EXPECT_EQ(info->m_nStopMode, STOP_CYCLIC);
    EXPECT_EQ(info->m_Channels[0].bUnit, 0xC1);
    EXPECT_EQ(info->m_Channels[1].bUnit, 0xC1);
    EXPECT_FLOAT_EQ(info->m_Channels[0].fRangeLow, -30.0f);
    EXPECT_NEAR(info->m_Channels[1].fAlarmHigh, 8.0, 1e-5);
    EXPECT_NEAR(info->m_Channels[1].fAlarmLow, 2.5, 1e-5);
    EXPECT_EQ(info->m_Channels[0].nAlarm, 0);
    driver.Settings()[23] = 7;
    EXPECT_EQ(driver.GetDeviceInfo()->m_nStopMode, STOP_CYCLIC);
}

// The ends are running totals as stored in the block; the expected values are the lengths of the
// single runs worked out from them.
struct SegmentCase {
    DWORD records;
    DWORD capacity;
    std::vector<DWORD> ends;
    std::vector<DWORD> expected;
};

class Gen2Segments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Gen2Segments, RunsAddUpToTheRecordsADownloadHolds)
{
    const SegmentCase& c = GetParam();
    Gen2Probe driver;
    PutLE24(driver.Settings(), c.capacity);
    PutLE32(driver.Settings() + 8, c.records);
    driver.SetSegments(c.ends);
    driver.ParseSegmentsNow();
    CDeviceInfo2* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
    const IncosInfo& incos = info->m_IncosInfo;
    // Stops the test on a wrong count, so the loop below does not compare entries that were not
    // filled.
    ASSERT_EQ(incos.bValidCount, c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(incos.aEntries[i].dwRecords, c.expected[i]) << i;
    if (!c.expected.empty()) {
        EXPECT_EQ(incos.aEntries[0].dtStart.GetDay(), 1);
    }
}

// The last run reaches to the smaller of records and capacity, whatever its own end says: 75 - 30
// = 45 in the first case, 50 - 30 = 20 in the second. Equal neighbouring ends give a run of zero,
// as in 10, 10, 15, which becomes 10, 0, 5.
INSTANTIATE_TEST_SUITE_P(Counts, Gen2Segments,
                         ::testing::Values(SegmentCase{75, 1000, {30, 70}, {30, 45}},
                                           SegmentCase{75, 50, {30, 70}, {30, 20}},
                                           SegmentCase{15, 100, {10, 10, 15}, {10, 0, 5}},
                                           SegmentCase{40, 100, {}, {}}));

// The history database beside the program, filled by the test.
class History : public ::testing::Test {
protected:
    // Points the program folder at a temporary one through the environment, which the whole
    // process shares, so the old value is kept for TearDown.
    void SetUp() override
    {
        m_old = qgetenv("QVARE_PROGRAM_DIR");
        qputenv("QVARE_PROGRAM_DIR", dir.path().toUtf8());
    }
    void TearDown() override { qputenv("QVARE_PROGRAM_DIR", m_old); }

    void CreateDatabase(const char* rows)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file("Tarvo.db").toUtf8().constData(), &db), SQLITE_OK);
        const std::string sql =
            std::string("CREATE TABLE T_RECORDS(DATE_TIME TEXT, DEVICE_ID TEXT, CH1 REAL, CH2 REAL, CH3 REAL, "
                        "CH4 REAL);") +
            rows;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Fills all eight channel records so that any mask finds valid ones. The closing GetDeviceInfo
    // call is made for its parsing: the history read needs the channels to be known first.
    static void Present(Gen2Probe& driver, BYTE mask, BYTE recorded)
    {
        driver.SetProperty(0x21, mask);
        driver.Settings()[15] = recorded;
        for (int i = 0; i < 8; ++i)
            driver.SetChannel(i, 1, 1, 0x11, 100, 0);
        driver.GetDeviceInfo();
    }

    TempDir dir;
    QByteArray m_old;
};

// Rows of both device ids are returned, a NULL value reads as 0, and the row without a time sorts
// first. Recorded mask 0x05 means two values per row, and they come from CH1 and CH2: columns are
// used in order, not by channel bit.
TEST_F(History, RowsGiveOneValuePerRecordedChannelInTimeOrder)
{
    CreateDatabase("INSERT INTO T_RECORDS VALUES('2026-12-31 10:02:00','A',21.5,40,NULL,7);"
                   "INSERT INTO T_RECORDS VALUES('2026-12-31 10:01:00','B',20.5,NULL,3,8);"
                   "INSERT INTO T_RECORDS VALUES(NULL,'A',1,2,3,4);");
    Gen2Probe driver;
    Present(driver, 0x0F, 0x05); // four present, two recorded
    float* values = nullptr;
    unsigned count = 0;
    CString* times = nullptr;
    ASSERT_TRUE(driver.GetHistoryRecords(&values, &count, &times));
    ASSERT_EQ(count, 3u);
    // The values lie row after row in one flat array, three rows of two here.
    const std::vector<float> got(values, values + 6);
    EXPECT_EQ(got, (std::vector<float>{1, 2, 20.5f, 0, 21.5f, 40}));
    EXPECT_TRUE(times[0].IsEmpty());
    EXPECT_EQ(times[1].toQString(), "2026-12-31 10:01:00");
    EXPECT_EQ(times[2].toQString(), "2026-12-31 10:02:00");
    delete[] times;
}

// The table has four value columns, so with six recorded channels the fifth and sixth values are
// filled with 0 and each row still has six.
TEST_F(History, ChannelsPastTheFourthColumnGiveZero)
{
    CreateDatabase("INSERT INTO T_RECORDS VALUES('2026-12-31 10:01:00','A',1,2,3,4);");
    Gen2Probe driver;
    Present(driver, 0x3F, 0x3F);
    float* values = nullptr;
    unsigned count = 0;
    CString* times = nullptr;
    ASSERT_TRUE(driver.GetHistoryRecords(&values, &count, &times));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::vector<float>(values, values + 6), (std::vector<float>{1, 2, 3, 4, 0, 0}));
    delete[] times;
}

TEST_F(History, DatabaseWithoutTheTableGivesNoRows)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("Tarvo.db").toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE OTHER(X TEXT);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Gen2Probe driver;
    Present(driver, 0x01, 0x01);
    float* values = nullptr;
    // Starts at a value other than zero so that the check below proves the call wrote the count.
    unsigned count = 7;
    CString* times = nullptr;
    EXPECT_TRUE(driver.GetHistoryRecords(&values, &count, &times));
    EXPECT_EQ(count, 0u);
    delete[] times;
}

TEST_F(History, MissingDatabaseIsMadeEmptyAndGivesNoRows)
{
    Gen2Probe driver;
    Present(driver, 0x01, 0x01);
    float* values = nullptr;
    unsigned count = 7;
    CString* times = nullptr;
    EXPECT_TRUE(driver.GetHistoryRecords(&values, &count, &times));
    EXPECT_EQ(count, 0u);
    delete[] times;
    const QFileInfo made(dir.file("Tarvo.db"));
    EXPECT_TRUE(made.isFile());
    // Opening creates the file, but nothing is written to it, so its size stays zero.
    EXPECT_EQ(made.size(), 0);
}

TEST_F(History, DatabaseThatCannotBeOpenedFails)
{
    // A folder in the database's place.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Tarvo.db"));
    Gen2Probe driver;
    Present(driver, 0x01, 0x01);
    float* values = nullptr;
    unsigned count = 7;
    CString* times = nullptr;
    EXPECT_FALSE(driver.GetHistoryRecords(&values, &count, &times));
    // On failure no time array is handed out, so there is nothing to delete here.
    EXPECT_EQ(times, nullptr);
    EXPECT_TRUE(QFileInfo(dir.file("Tarvo.db")).isDir());
}

struct IntervalCase {
    int timeouts;
    int seconds;
    DWORD interval;
};

class OnlineInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(OnlineInterval, IsTheSecondsLessTheReplyTimeNeverBelowZero)
{
    const IntervalCase& c = GetParam();
    // The timeout setting must be in place before the driver is created and started.
    SettingsScope settings(c.timeouts);
    CFireware20 driver;
    ASSERT_TRUE(driver.StartInstant(c.seconds));
    EXPECT_EQ(driver.GetPollInterval(), c.interval);
    driver.Cancel();
    // Cancelling does not end the work at once. The loop waits up to 200 * 10 ms, two seconds, so
    // that the driver is idle before it is destroyed.
    for (int i = 0; i < 200 && driver.IsBusy(); ++i)
        Sleep(10);
    EXPECT_FALSE(driver.IsBusy());
}

// 5 seconds less 300 ms gives 4700. Zero seconds count as one, a timeout of -5 acts as 200 ms, and
// a timeout at or above the period gives 0 instead of wrapping around in the unsigned result.
INSTANTIATE_TEST_SUITE_P(Settings, OnlineInterval,
                         ::testing::Values(IntervalCase{300, 5, 4700}, IntervalCase{300, 1, 700},
                                           IntervalCase{300, 0, 700}, IntervalCase{-5, 1, 800},
                                           IntervalCase{100000, 1, 0}, IntervalCase{2000, 2, 0}));

} // namespace
