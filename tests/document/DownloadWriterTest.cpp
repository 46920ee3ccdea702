/*
 * Writes logger records through WriteDownloadedDocument, opens the resulting file again with
 * CCorvaneDoc and compares what was loaded, so a failure can lie on the saving or the loading
 * side. FillTwoChannelGen2 gives a baseline device description, and a test changes fields of it
 * before the write, because the record times, the segments and the derived channel follow from
 * that description. The path to reopen is the one the writer returns, which can differ from the
 * one asked for. An empty returned path means that nothing was written.
 */
#include "DocFixtures.h"
#include "support/TempDir.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The result of opening is stored because a fatal gtest assertion cannot stand in a constructor;
// tests check ok themselves. References taken from doc must not outlive this object.
struct Opened {
    explicit Opened(const CString& path) { ok = doc.OnOpenDocument(path); }
    CCorvaneDoc doc;
    BOOL ok;
};

// n counts records, not values: with two recorded channels the vector holds 2 * n floats. The
// requested name is the same on each call, so a second call in one folder meets the first file.
CString Write(CDeviceInfo& d, const TempDir& dir, std::vector<float> values, UINT n, CString* times = nullptr)
{
    return WriteDownloadedDocument(&d, CString(dir.file("d.qvd")), n, values.data(), times);
}

} // namespace

TEST(DownloadWriter, TimesOfContinuousAndCyclicRecording)
{
    struct Case {
        DWORD recordCount, capacity;
        UINT n;
        COleDateTime first, last;
    };
    // Record k is due k minutes after 10:00. With 1003 records in a memory of 1000, the three
    // oldest are overwritten, so the first one left is record 4 at 10:04 and the last is 1003
    // minutes on, 16 h 43 min, at 02:43 the next day.
    const Case cases[] = {
        {3, 1000, 3, COleDateTime(2012, 3, 1, 10, 1, 0), COleDateTime(2012, 3, 1, 10, 3, 0)},
        {1003, 1000, 1000, COleDateTime(2012, 3, 1, 10, 4, 0), COleDateTime(2012, 3, 2, 2, 43, 0)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        d.m_dwRecordCount = c.recordCount;
        d.m_dwCapacity = c.capacity;
        CString path = Write(d, dir, std::vector<float>(c.n * 2, 1.0f), c.n);
        Opened o(path);
        ASSERT_TRUE(o.ok);
        const RecordBlock& r = o.doc.GetRecordBlock();
        // Fatal, because the checks below index up to c.n - 1.
        ASSERT_EQ(r.nCount, c.n);
        EXPECT_EQ(CompareDateTime(r.pTimes[0], c.first), 0);
        EXPECT_EQ(CompareDateTime(r.pTimes[c.n - 1], c.last), 0);
        EXPECT_EQ(r.pTimes[1].GetSecond(), 0);
    }
}

TEST(DownloadWriter, ManualStartRunsStartAtTheirSegments)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_nStartMode = START_MANUAL;
    d.m_dwRecordCount = 5;
    // Each entry holds a start time and the number of records in that run. Numbering begins again
    // at each start, so the 2 + 3 records fall at 8:01, 8:02, 12:01, 12:02 and 12:03.
    d.m_IncosInfo.bValidCount = 2;
    d.m_IncosInfo.aEntries[0] = IncosEntry{COleDateTime(2012, 3, 1, 8, 0, 0), 2};
    d.m_IncosInfo.aEntries[1] = IncosEntry{COleDateTime(2012, 3, 1, 12, 0, 0), 3};
    Opened o(Write(d, dir, std::vector<float>(10, 0.0f), 5));
    const RecordBlock& r = o.doc.GetRecordBlock();
    ASSERT_EQ(r.nCount, 5u);
    const int hours[5] = {8, 8, 12, 12, 12};
    const int minutes[5] = {1, 2, 1, 2, 3};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(r.pTimes[k].GetHour(), hours[k]) << k;
        EXPECT_EQ(r.pTimes[k].GetMinute(), minutes[k]) << k;
    }
    EXPECT_EQ(o.doc.GetSegmentTable().nSegments, 2);
}

TEST(DownloadWriter, DerivedPowerChannel)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_Feature.spec[2] = 0x02; // voltage and current logger
    d.m_Channels2[0].bUnit = 11; // V
    d.m_Channels2[0].fRangeLow = 0;
    d.m_Channels2[0].fRangeHigh = 30;
    d.m_Channels2[1].bUnit = 13; // mA
    d.m_Channels2[1].fRangeLow = 4;
    d.m_Channels2[1].fRangeHigh = 2000;
    for (ChannelInfo2& c : d.m_Channels2) {
        // Alarms on the measured channels and a stale third entry: none of it may reach the power channel.
        c.nAlarm = 1;
        c.fAlarmLow = 5;
        c.fAlarmHigh = 25;
        c.dwAlarmDelay = 60;
    }
    d.m_Channels2[2].bFormat = 0x11;
    // The edits above touch only m_Channels2, so this has to follow them for the stale values to
    // be in both arrays.
    d.CopyChannelsFromSecond();
    d.m_dwRecordCount = 1;
    Opened o(Write(d, dir, {12.0f, 500.0f}, 1));
    ASSERT_TRUE(o.ok);
    const auto* saved = dynamic_cast<const CDeviceInfo2*>(o.doc.GetDeviceInfo());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_bChannelCount, 3);
    EXPECT_EQ(saved->m_bRecordChannelCount, 3);
    // Both channel arrays carry the power channel, read back from "Contents" and "Contents2".
    const ChannelInfo& first = saved->m_Channels[2];
    const ChannelInfo2& second = saved->m_Channels2[2];
    // The two arrays have different element types; copying their fields into one plain struct lets
    // a single loop apply the same expectations to both.
    const struct {
        const char* array;
        BYTE channel, recordIndex, type, unit, format;
        float rangeLow, rangeHigh, alarmLow, alarmHigh;
        int record, alarm;
    } entries[] = {
        {"m_Channels", first.bChannel, first.bRecordIndex, first.bType, first.bUnit, first.bFormat, first.fRangeLow,
         first.fRangeHigh, first.fAlarmLow, first.fAlarmHigh, first.nRecord, first.nAlarm},
        {"m_Channels2", second.bChannel, second.bRecordIndex, second.bType, second.bUnit, second.bFormat,
         second.fRangeLow, second.fRangeHigh, second.fAlarmLow, second.fAlarmHigh, second.nRecord, second.nAlarm},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.array);
        EXPECT_EQ(e.channel, 3);
        EXPECT_EQ(e.recordIndex, 3);
        EXPECT_EQ(e.type, 10);
        EXPECT_EQ(e.unit, 16) << "W, from the channel in mA";
        EXPECT_EQ(e.format, 0x92);
        EXPECT_FLOAT_EQ(e.rangeLow, 0.0f) << "copied from the first channel";
        EXPECT_FLOAT_EQ(e.rangeHigh, 30.0f);
        EXPECT_FLOAT_EQ(e.alarmLow, 0.0f);
        EXPECT_FLOAT_EQ(e.alarmHigh, 0.0f);
        EXPECT_EQ(e.record, 1);
        EXPECT_EQ(e.alarm, 0);
    }
    // The delay is not in the shared table, so it is checked apart, on the second array.
    EXPECT_EQ(second.dwAlarmDelay, 0u);
    ASSERT_NE(o.doc.GetRecordBlock().pValues[2], nullptr);
    // 12 V times 500 mA is 6000 mW, stored as 6 W.
    EXPECT_FLOAT_EQ(o.doc.GetRecordBlock().pValues[2][0], 6.0f);
    EXPECT_EQ(d.m_bChannelCount, 2); // the live description keeps its two channels
    EXPECT_EQ(d.m_bRecordChannelCount, 2);
}

TEST(DownloadWriter, HistoryRecordsKeepTheirOwnTimes)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_dwRecordCount = 500; // the logger's count does not size a history document
    // Parts with and without leading zeros must both parse. 30 February does not exist: its time
    // becomes invalid, but the record stays and still counts towards the three.
    auto* times = new CString[3]{CString(u"2012-3-5 8:7:6"), CString(u"2012-03-05 08:08:06"), CString(u"2012-2-30 1:1:1")};
    Opened o(Write(d, dir, {1, 2, 3, 4, 5, 6}, 3, times));
    const RecordBlock& r = o.doc.GetRecordBlock();
    ASSERT_EQ(r.nCount, 3u);
    EXPECT_EQ(r.nSource, DOC_SOURCE_HISTORY);
    EXPECT_EQ(r.pTimes[0], COleDateTime(2012, 3, 5, 8, 7, 6));
    EXPECT_EQ(r.pTimes[2].GetStatus(), COleDateTime::invalid);
    EXPECT_FLOAT_EQ(r.pValues[1][2], 6.0f);
    const RecordSegmentTable& t = o.doc.GetSegmentTable();
    ASSERT_EQ(t.nSegments, 1);
    EXPECT_EQ(t.nTotal, 3u);
    EXPECT_EQ(t.aSeg[0].nSegCount, 3u);
}

TEST(DownloadWriter, NeverReplacesAnExistingFile)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_dwRecordCount = 1;
    CString first = Write(d, dir, {1, 2}, 1);
    CString second = Write(d, dir, {3, 4}, 1);
    CString third = Write(d, dir, {5, 6}, 1);
    EXPECT_EQ(first.toQString(), dir.file("d.qvd"));
    EXPECT_EQ(second.toQString(), dir.file("d_1.qvd"));
    EXPECT_EQ(third.toQString(), dir.file("d_2.qvd"));
    // The temporary Opened lives until the end of the full expression, so the value is read before
    // its document is destroyed.
    EXPECT_FLOAT_EQ(Opened(first).doc.GetRecordBlock().pValues[0][0], 1.0f);
    EXPECT_FLOAT_EQ(Opened(second).doc.GetRecordBlock().pValues[0][0], 3.0f);
    // Without a device description the writer returns an empty path.
    EXPECT_TRUE(WriteDownloadedDocument(nullptr, CString(dir.file("x.qvd")), 1, nullptr, nullptr).IsEmpty());
}

TEST(DownloadWriter, UnwritableFolderWritesNothing)
{
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    UINT n = 0;
    EXPECT_TRUE(WriteDownloadedDocument(&d, CString(u"/nonexistent-folder/d.qvd"), n, nullptr, nullptr).IsEmpty());
}
