/*
 * Checks what the program derives from a logger's description: names, channel lookups, panel rows,
 * the stream format, record segments, memory capacity and power unit. Most tests fill the public
 * fields by hand, call one method and compare the result, so no device is needed. Panel output
 * goes to a recording sink whose rows are found by their localized captions. The stream tests save
 * into memory, rewind and load into a second object, or damage one byte in between. Both
 * generations of the description appear, and the second keeps its channels in an array of its own.
 */
#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "platform/MemoryStream.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Row {
    std::string section;
    std::string name;
    std::string value;
};

// Stands in for the property panel and stores what FillInfoPanel sends. A section's handle is its
// index in the list, so each row can be stored with the title of its section. Find returns the
// first row of that name or null, and the pointer holds only until another row is added.
class RecordingPanel : public CInfoPanelSink {
public:
    Section AddSection(const CString& title) override
    {
        sections.push_back(title.toQString().toStdString());
        return static_cast<Section>(sections.size() - 1);
    }
    void AddTextItem(Section s, const CString& name, const CString& value) override
    {
        rows.push_back({sections[static_cast<size_t>(s)], name.toQString().toStdString(),
                        value.toQString().toStdString()});
    }
    const Row* Find(const std::string& name) const
    {
        for (const Row& r : rows)
            if (r.name == name)
                return &r;
        return nullptr;
    }
    std::vector<std::string> sections;
    std::vector<Row> rows;
};

// Captions are compared through the string table, so the tests do not depend on the language in
// force.
std::string Text(UINT id)
{
    return LoadLangString(id).toQString().toStdString();
}

// The identity is a fixed field without a guaranteed terminator: shorter text is followed by
// zeros, while text of the full length leaves no zero at all.
void SetIdentity(CDeviceInfo& d, const char* text)
{
    std::memset(d.m_szIdentity, 0, sizeof d.m_szIdentity);
    std::memcpy(d.m_szIdentity, text, std::min(std::strlen(text), sizeof d.m_szIdentity));
}

void AddChannel(CDeviceInfo& d, BYTE number, bool recorded, BYTE recordIndex)
{
    // The count is both the next free index and the number of channels, so calls must come in the
    // order the channels are to have.
    ChannelInfo& c = d.m_Channels[d.m_bChannelCount++];
    c.bChannel = number;
    c.nRecord = recorded ? 1 : 0;
    c.bRecordIndex = recordIndex;
    c.bType = 1;
    c.bUnit = 1;
    c.bFormat = 0x11;
    c.fRangeLow = -40;
    c.fRangeHigh = 85;
}

} // namespace

TEST(DeviceInfoIdentity, ModelAndSerialFromTheIdentityText)
{
    struct Case {
        const char* identity;
        const char* model;
        const char* serial;
    };
    // The model is the text without its last 14 characters: 20 leave 6, and 30 leave 16, up to P.
    // The serial is ten characters long and ends at the 29th character at the latest, which gives
    // TUVWXYZ012 for the longest text.
    const Case cases[] = {
        {"", "", ""},
        {"ABCDEF78901234", "", ""},                 // 14 characters: nothing
        {"ABCDEFWXYZ0123456789", "ABCDEF", "0123456789"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOP", "TUVWXYZ012"}, // 30th not in the serial
    };
    for (const Case& c : cases) {
        CDeviceInfo d;
        SetIdentity(d, c.identity);
        CString model, serial;
        d.GetModelName(model);
        d.GetSerialNumber(serial);
        EXPECT_EQ(model.toQString().toStdString(), c.model) << c.identity;
        EXPECT_EQ(serial.toQString().toStdString(), c.serial) << c.identity;
    }
}

TEST(DeviceInfoChannels, AccessorsByChannelNumber)
{
    CDeviceInfo d;
    // Only channels 2 and 4 are recorded, with record indexes 1 and 2, so an index and its channel
    // number always differ.
    for (BYTE n = 1; n <= 5; ++n)
        AddChannel(d, n, n == 2 || n == 4, n == 2 ? 1 : n == 4 ? 2 : 0);
    // The odd start value shows that the output is written. An index without a channel must set it
    // to 0, not leave it alone.
    BYTE out = 99;
    d.GetChannelByRecordIndex(2, &out);
    EXPECT_EQ(out, 4);
    d.GetChannelByRecordIndex(3, &out);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(d.FindChannel(0), -1);
    EXPECT_EQ(d.FindChannel(9), -1);
    // Channel 6 is a possible number, but only five channels are in use, so the search has to stop
    // at the count.
    EXPECT_EQ(d.FindChannel(6), -1);
    EXPECT_FLOAT_EQ(d.GetChannelHigh(3), 85.0f);
    EXPECT_FLOAT_EQ(d.GetChannelHigh(7), 0.0f);
    CString unit;
    d.GetChannelUnitName(1, unit);
    EXPECT_FALSE(unit.IsEmpty());
    // The same string object is passed again, so an unknown unit must clear the name left by the
    // call before.
    d.m_Channels[0].bUnit = 200; // a code beyond the list
    d.GetChannelUnitName(1, unit);
    EXPECT_TRUE(unit.IsEmpty());
}

TEST(DeviceInfoPanel, UsedCapacityText)
{
    struct Case {
        DWORD count, capacity;
        const char* want;
    };
    // A capacity of 0 cannot be divided by and shows a star. The percentage is cut to whole
    // numbers before it is printed, so 37 of 1000 gives 3.0 and not 3.7, and it stops at 100 even
    // with 1200 records.
    const Case cases[] = {{5, 0, "*"}, {37, 1000, "3.0%"}, {1000, 1000, "100.0%"}, {1200, 1000, "100.0%"}};
    for (const Case& c : cases) {
        CDeviceInfo d;
        d.m_dwRecordCount = c.count;
        d.m_dwCapacity = c.capacity;
        RecordingPanel p;
        d.FillInfoPanel(p);
        const Row* r = p.Find(Text(418));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->value, c.want);
    }
}

TEST(DeviceInfoPanel, SecondGenerationAlarmDelayRows)
{
    struct Case {
        DWORD delay;
        std::string want;
    };
    // The delay is kept in seconds and shown in the unit that suits it: 1800 becomes 30 minutes,
    // 7200 becomes 2 hours, and 45 stays in seconds.
    const Case cases[] = {{1800, "30 " + Text(246)}, {7200, "2 " + Text(245)}, {45, "45 " + Text(247)}};
    for (const Case& c : cases) {
        CDeviceInfo2 d;
        d.m_bChannelCount = 1;
        d.m_Channels2[0].bChannel = 1;
        d.m_Channels2[0].nAlarm = 1;
        d.m_Channels2[0].dwAlarmDelay = c.delay;
        RecordingPanel p;
        d.FillInfoPanel(p); // all feature bytes 0: alarms on
        const Row* r = p.Find(Text(447));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->value, c.want);
    }
}

TEST(DeviceInfoPanel, SectionsFollowTheFeatures)
{
    CDeviceInfo2 d;
    d.m_bChannelCount = 2;
    d.m_Channels2[0].bChannel = 1;
    d.m_Channels2[1].bChannel = 2;
    d.m_Feature.spec[3] = 0x40 | 0x20; // text messages, no alarm limits
    d.m_RemoteAlarm.bMode = REMOTE_ALARM_SMS;
    d.m_RemoteAlarm.bNumberCount = 5; // more than the block holds: at most 3 rows
    d.m_nStopMode = STOP_BY_COUNT;
    d.m_dwStopCount = 77;
    RecordingPanel p;
    d.FillInfoPanel(p);
    ASSERT_EQ(p.sections.size(), 5u);
    EXPECT_EQ(p.sections[2], Text(448));
    int numberRows = 0;
    // Searching backwards from position 0 matches only at the start of the name. That catches the
    // number rows even though more text may follow the common caption.
    for (const Row& r : p.rows)
        if (r.section == Text(448) && r.name.rfind(Text(453), 0) == 0)
            ++numberRows;
    EXPECT_EQ(numberRows, 3);
    // A feature the device lacks leaves no row at all, so the search must return null and not a
    // row with an empty value.
    EXPECT_EQ(p.Find(Text(445)), nullptr);
    ASSERT_NE(p.Find(Text(435)), nullptr);
    EXPECT_EQ(p.Find(Text(435))->value, "77");
    EXPECT_EQ(p.Find(Text(423)), nullptr); // no display
}

TEST(DeviceInfoStream, SaveThenLoadCapsTheRecordCount)
{
    CDeviceInfo d;
    SetIdentity(d, "ABCDEFWXYZ0123456789");
    d.m_bFirmwareVer = 0x21;
    d.m_dwCapacity = 1000;
    d.m_dwRecordCount = 1200;
    d.m_nStartMode = START_MANUAL;
    d.m_nStatus = 3;
    std::strcpy(d.m_szUserName, "lab");
    AddChannel(d, 1, true, 1);
    AddChannel(d, 2, false, 0);
    d.m_bRecordChannelCount = 1;

    auto* stream = new CMemoryStream;
    CIStream out(stream);
    d.SaveToStream(out);
    ASSERT_EQ(out.GetState(), S_OK);
    // 30 + 6 + 80 BYTEs, five UINTs and four BYTEs, then 2 channels of 5 BYTEs, 4 floats and 2 ints.
    EXPECT_EQ(stream->Bytes().size(), 116u * 3 + 5 * 6 + 4 * 3 + 2 * (5 * 3 + 4 * 6 + 2 * 6));

    // Saving leaves the position at the end, so without the rewind the load would find nothing to
    // read.
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    CDeviceInfo back;
    CIStream in(stream);
    back.LoadFromStream(in);
    EXPECT_EQ(in.GetState(), S_OK);
    // The saved count of 1200 exceeds the capacity of 1000 and is cut while loading.
    EXPECT_EQ(back.m_dwRecordCount, 1000u);
    EXPECT_EQ(back.m_nStartMode, START_MANUAL);
    EXPECT_EQ(back.m_nStatus, 3);
    EXPECT_EQ(std::memcmp(back.m_szIdentity, d.m_szIdentity, 30), 0);
    EXPECT_EQ(back.m_bChannelCount, 2);
    EXPECT_FLOAT_EQ(back.m_Channels[0].fRangeLow, -40.0f);
    EXPECT_EQ(back.m_Channels[0].nRecord, 1);
    stream->Release();
}

TEST(DeviceInfoStream, ChannelCountAboveEightFailsTheLoad)
{
    // 9 is the first count too large for the eight channel slots, and 255 is the largest a byte
    // can hold.
    for (BYTE bad : {BYTE(9), BYTE(255)}) {
        CDeviceInfo d;
        d.m_bChannelCount = 1;
        auto* stream = new CMemoryStream;
        CIStream out(stream);
        d.SaveToStream(out);
        std::vector<BYTE> bytes = stream->Bytes();
        stream->Release();
        // 30 identity bytes and four more items come first, at 3 bytes each. The value is the
        // third byte of the next item, at offset 104.
        bytes[(30 + 4) * 3 + 2] = bad; // the channel count item's value byte
        auto* broken = new CMemoryStream(bytes);
        CDeviceInfo2 back;
        CIStream in(broken);
        back.LoadFromStream(in);
        EXPECT_TRUE(FAILED(in.GetState()));
        // The bad count must not reach the object, because other methods use it as a loop limit.
        EXPECT_EQ(back.m_bChannelCount, 0);
        broken->Release();
    }
}

TEST(DeviceInfoStream, ExtensionRoundTripKeepsTheAlarmDelay)
{
    CDeviceInfo2 d;
    d.m_bChannelCount = 1;
    d.m_Channels2[0].bChannel = 1;
    d.m_Channels2[0].dwAlarmDelay = 1800;
    d.m_Channels2[0].fAlarmHigh = 25.3f;
    auto* stream = new CMemoryStream;
    CIStream out(stream);
    d.SaveExtension(out);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    CDeviceInfo2 back;
    CIStream in(stream);
    back.LoadExtension(in);
    EXPECT_EQ(in.GetState(), S_OK);
    EXPECT_EQ(back.m_Channels2[0].dwAlarmDelay, 1800u);
    EXPECT_FLOAT_EQ(back.m_Channels2[0].fAlarmHigh, 25.3f);
    stream->Release();
}

TEST(DeviceInfoSegments, TablesForEachCase)
{
    CDeviceInfo2 d;
    d.m_StartTime = DateTimeParts{2012, 1, 1, 10, 0, 0};
    d.m_dwRecordInterval = 60;
    d.m_dwCapacity = 1000;
    d.m_dwRecordCount = 15;
    d.m_nStartMode = START_MANUAL;
    d.m_IncosInfo.bValidCount = 3;
    // The empty run in the middle checks that a segment without records does not shift the
    // numbering.
    const DWORD runs[3] = {10, 0, 5};
    for (int k = 0; k < 3; ++k) {
        d.m_IncosInfo.aEntries[k].dtStart = COleDateTime(2012, 1, 1, 10 + k, 0, 0);
        d.m_IncosInfo.aEntries[k].dwRecords = runs[k];
    }
    RecordSegmentTable t;
    d.BuildSegmentTable(&t, nullptr, 0);
    ASSERT_EQ(t.nSegments, 3);
    // First numbers start at 1 and grow by the sizes of the runs before: 1, then 1 + 10 = 11, then
    // 11 again because the second run is empty.
    EXPECT_EQ(t.aSeg[0].nSegFirst, 1u);
    EXPECT_EQ(t.aSeg[1].nSegFirst, 11u);
    EXPECT_EQ(t.aSeg[2].nSegFirst, 11u);
    EXPECT_EQ(t.aSeg[2].nSegCount, 5u);
    // A run's first record falls one interval after its start, here 10:01.
    EXPECT_EQ(t.aSeg[0].cDTBegin, AddSpanTimes(COleDateTime(2012, 1, 1, 10, 0, 0), COleDateTimeSpan(0, 0, 1, 0), 1));

    d.m_IncosInfo.bValidCount = 0;
    // Without run entries the whole recording forms one segment. It begins at the start time
    // itself and ends 15 intervals of 60 seconds later, at 10:15.
    d.BuildSegmentTable(&t, nullptr, 0);
    ASSERT_EQ(t.nSegments, 1);
    EXPECT_EQ(t.aSeg[0].cDTBegin.GetMinute(), 0);
    EXPECT_EQ(t.aSeg[0].cDTEnd.GetMinute(), 15);

    CDeviceInfo first;
    first.m_StartTime = DateTimeParts{2012, 1, 1, 10, 0, 0};
    first.m_dwRecordInterval = 60;
    first.m_dwCapacity = 10;
    first.m_dwRecordCount = 12; // above the capacity: the end uses the uncapped count
    first.BuildSegmentTable(&t, nullptr, 0);
    EXPECT_EQ(t.nTotal, 10u);
    // The first generation begins one interval after the start, at 10:01. Twelve records of 60
    // seconds put the end at 10:12, although only 10 are counted.
    EXPECT_EQ(t.aSeg[0].cDTBegin.GetMinute(), 1);
    EXPECT_EQ(t.aSeg[0].cDTEnd.GetMinute(), 12);
}

TEST(DeviceInfoSegments, TimesArrayIsNeverReadPastItsEnd)
{
    CDeviceInfo d;
    d.m_dwCapacity = 100;
    d.m_dwRecordCount = 50; // the description claims more records than the archive holds
    COleDateTime times[3] = {COleDateTime(2012, 1, 1, 0, 0, 0), COleDateTime(2012, 1, 1, 0, 1, 0),
                             COleDateTime(2012, 1, 1, 0, 2, 0)};
    RecordSegmentTable t;
    // When times are passed, their number limits the total: 3 records and not 50, with the last
    // time as the end.
    d.BuildSegmentTable(&t, times, 3);
    ASSERT_EQ(t.nSegments, 1);
    EXPECT_EQ(t.nTotal, 3u);
    EXPECT_EQ(t.aSeg[0].cDTEnd, times[2]);
    // The table still holds the result of the call before, so an empty time array must reset both
    // counts.
    d.BuildSegmentTable(&t, times, 0);
    EXPECT_EQ(t.nSegments, 0);
    EXPECT_EQ(t.nTotal, 0u);
}

TEST(DeviceInfoCapacity, RecordsThatFitForTheConfiguredChannels)
{
    CDeviceInfo d;
    d.m_bMemorySize = 2; // 128 KiB
    AddChannel(d, 1, true, 1);
    AddChannel(d, 2, true, 2);
    d.m_Channels[1].bFormat = 0x81; // float: 4 bytes
    CDeviceConfig cfg;
    // With no channel chosen the record size would be 0. The result is then the memory size
    // itself, 2 * 65536.
    EXPECT_EQ(d.GetCapacityRecords(&cfg), 131072u); // nothing recorded
    cfg.m_Channels[0] = ChannelConfig{0, 1, 0, 0, 1, 0};
    cfg.m_Channels[1] = ChannelConfig{0, 2, 0, 0, 1, 0};
    // The configuration says which channels are recorded, the description how large their values
    // are. 2 + 4 bytes make a record of 6, so 21845 whole records fit.
    EXPECT_EQ(d.GetCapacityRecords(&cfg), 131072u / 6);
    d.m_Feature.spec[3] = 0x10; // half memory units
    EXPECT_EQ(d.GetCapacityRecords(&cfg), 65536u / 6);
}

TEST(DeviceInfoPower, UnitAndFactorFromTheFirstCurrentChannel)
{
    CDeviceInfo2 d;
    d.m_bChannelCount = 2;
    d.m_Channels2[0] = ChannelInfo2{};
    // This channel is recorded too, but its unit leads to no power unit, so the search has to go
    // on to the second one.
    d.m_Channels2[0].bUnit = 11;
    d.m_Channels2[0].nRecord = 1;
    d.m_Channels2[1].bUnit = 14;
    d.m_Channels2[1].nRecord = 1;
    EXPECT_EQ(d.GetPowerUnit(), 17);
    EXPECT_DOUBLE_EQ(d.GetPowerFactor(), 0.001);
    // Once the second channel is no longer recorded, nothing suitable remains: unit 0 and the
    // neutral factor 1.
    d.m_Channels2[1].nRecord = 0;
    EXPECT_EQ(d.GetPowerUnit(), 0);
    EXPECT_DOUBLE_EQ(d.GetPowerFactor(), 1.0);
}
