// Second-generation driver: the raw blocks into the device information.

#include "device/Fireware20.h"

#include "device/codec/ValueCodec.h"
#include "foundation/DateTimeHelpers.h"

#include <algorithm>
#include <cstring>
#include <mutex>

// Decodes the raw blocks read from the logger into m_DeviceInfo2 and hands out a pointer to it.
// GetDeviceInfo takes m_DataLock and parses afresh on each call; the parsers below lock nothing
// themselves and rely on the caller holding it. ParseChannels also sets m_wRecordSize, by which
// the download divides blocks into records. ParseSegments and RecordedFormats are not run by
// ParseAll: they serve the conversion of records and need counts and channels parsed first.
CDeviceInfo* CFireware20::GetDeviceInfo()
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    ParseAll();
    return &m_DeviceInfo2;
}

void CFireware20::ParseAll()
{
    ParseIdentity(m_DeviceInfo2);
    ParseNotes(m_DeviceInfo2);
    ParseCounts(m_DeviceInfo2);
    ParseModesAndTimes(m_DeviceInfo2, TRUE);
    ParseChannels();
    const WireDateTime clock = DecodeClockBcd(m_ClockBlock);
    m_DeviceInfo2.m_ClockTime = COleDateTime(clock.nYear, clock.nMonth, clock.nDay, clock.nHour, clock.nMinute,
                                             clock.nSecond);
    std::memcpy(&m_DeviceInfo2.m_RemoteAlarm, m_SmsBlock, SMS_BLOCK_SIZE);
}

// Channel blocks are packed: the n-th set bit of ChannelMask() takes the n-th block, and bChannel
// is that place, not the bit number. With mask 0x05, bit 0 gives bMask 1 and bChannel 1, while bit
// 2 gives bMask 4 and bChannel 2.
void CFireware20::ParseChannels()
{
    CDeviceInfo2& info = m_DeviceInfo2;
    // Clears places left from an earlier parse, since the loop below fills just the channels now
    // present.
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        info.m_Channels2[i] = ChannelInfo2();
        m_DeviceConfig2.m_Channels2[i].bMask = 0;
        m_DeviceConfig2.m_Channels2[i].bChannel = 0;
    }
    m_wRecordSize = 0;
    const BYTE present = ChannelMask();
    const BYTE firmware = m_PropertyBlock[0];
    BYTE lastUnit = 0;
    int place = 0;
    int recorded = 0;
    int alarmRecord = 0;
    for (int bit = 0; bit < MAX_CHANNELS; ++bit) {
        const BYTE mask = static_cast<BYTE>(1u << bit);
        if (!(present & mask))
            continue;
        const BYTE* b = m_ChannelBlocks[place];
        ChannelInfo2& ch = info.m_Channels2[place];
        ++place;
        ch.bMask = mask;
        ch.bChannel = static_cast<BYTE>(place);
        m_DeviceConfig2.m_Channels2[place - 1].bMask = mask;
        m_DeviceConfig2.m_Channels2[place - 1].bChannel = static_cast<BYTE>(place);
        ch.bType = b[0];
        // Only a zero byte takes the unit of an earlier channel.
        ch.bUnit = b[1] ? static_cast<BYTE>(b[1] & 0x3F) : lastUnit;
        // A unit byte such as 0x40 is nonzero but masks to unit 0 and leaves lastUnit alone: bytes
        // 0x05, 0x40, 0x00 give units 5, 0, 5.
        if (ch.bUnit)
            lastUnit = ch.bUnit;
        ch.bFormat = b[2];
        ch.fRangeHigh = ScaleRangeRead(Signed24(GetLE24(b + 3)), PROTOCOL_GEN2, firmware, ch.bFormat);
        ch.fRangeLow = ScaleRangeRead(Signed16(GetLE16(b + 6)), PROTOCOL_GEN2, firmware, ch.bFormat);
        if (RecordMask() & mask) {
            ch.nRecord = 1;
            ch.bRecordIndex = static_cast<BYTE>(++recorded);
            m_wRecordSize = static_cast<WORD>(m_wRecordSize + SampleWidth(ch.bFormat));
        }
        if ((AlarmMask() & mask) && alarmRecord < MAX_CHANNELS) {
            // Alarm blocks are packed by alarmed channels, not by place: with channels 0x07 and
            // alarms 0x05, the third channel takes block 1.
            const BYTE* a = m_AlarmBlocks[alarmRecord++];
            ch.nAlarm = 1;
            ch.dwAlarmDelay = GetLE16(a);
            ch.fAlarmHigh = ScaleAlarmRead(Signed24(GetLE24(a + 2)), PROTOCOL_GEN2, firmware, ch.bFormat);
            ch.fAlarmLow = ScaleAlarmRead(Signed16(GetLE16(a + 5)), PROTOCOL_GEN2, firmware, ch.bFormat);
        }
    }
    info.CopyChannelsFromSecond();
}

void CFireware20::ParseSegments()
{
    IncosInfo& incos = m_DeviceInfo2.m_IncosInfo;
    const DWORD total = m_DeviceInfo2.m_dwRecordCount;
    // Never more records in the runs than a download can hold.
    DWORD remaining = std::min(total, m_DeviceInfo2.m_dwCapacity);
    DWORD previous = 0;
    const int count = std::min<int>(m_Inconsecutive.bValidCount, MAX_RECORD_SEGMENTS);
    for (int i = 0; i < count; ++i) {
        const BYTE* e = m_Inconsecutive.aEntries[i];
        const WireDateTime t = DecodeClockBcd(e);
        incos.aEntries[i].dtStart = COleDateTime(t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute, t.nSecond);
        const DWORD v = GetLE32(e + 6);
        // The value at offset 6 is a running total, so a run's size is the difference from the
        // previous one; the last run ends at the record count instead. Totals 30 and 70 with 100
        // records give 30, 40, 30; with a capacity of 60 they are cut to 30, 30, 0.
        const DWORD size = (i == count - 1 ? total : v) - previous;
        if (size <= remaining) {
            incos.aEntries[i].dwRecords = size;
            remaining -= size;
        } else {
            incos.aEntries[i].dwRecords = remaining;
            remaining = 0;
        }
        previous = v;
    }
    incos.bValidCount = static_cast<BYTE>(count);
}

// Lists the formats in place order, the column order ConvertRecords uses; the buffer must hold
// MAX_CHANNELS bytes.
int CFireware20::RecordedFormats(BYTE* formats) const
{
    int n = 0;
    for (int i = 0; i < m_DeviceInfo2.m_bChannelCount && i < MAX_CHANNELS; ++i) {
        if (m_DeviceInfo2.m_Channels2[i].nRecord)
            formats[n++] = m_DeviceInfo2.m_Channels2[i].bFormat;
    }
    return n;
}
