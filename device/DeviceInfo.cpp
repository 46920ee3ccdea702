/*
 * Answers questions about a logger description: texts, channel properties, sizes and times. The
 * channel getters turn a channel number into an array index through FindChannel or FindChannel2,
 * and give an empty text or zero when the number is not found. Type and unit numbers become words
 * through comma-separated language strings. CDeviceInfo2 answers from m_Channels2, but getters it
 * inherits unchanged, such as GetChannelHigh, still read m_Channels, so CopyChannelsFromSecond has
 * to run before those match. The capacity methods divide the result of GetMemoryBytes by the size
 * of one record.
 */
#include "device/DeviceInfo.h"

#include <cstring>

#include "device/DeviceConfig.h"
#include "device/codec/ValueCodec.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "foundation/CodePageText.h"
#include "platform/Clock.h"

namespace {

constexpr UINT IDS_CHANNEL_TYPES = 252;
constexpr UINT IDS_CHANNEL_UNITS = 253;

// Item `index` of a comma-separated list in the string table; empty beyond its end.
CString ListItem(UINT id, int index)
{
    CString list = LoadLangString(id);
    int pos = 0;
    for (int i = 0;; ++i) {
        int comma = list.Find(u',', pos);
        // With the list "A,B,C" and index 1, the first pass moves pos to 2 and the second finds
        // the comma at 3, so one character is returned. The last item has no comma behind it and
        // runs to the end.
        if (i == index)
            return comma < 0 ? list.Mid(pos) : list.Mid(pos, comma - pos);
        if (comma < 0)
            return CString();
        pos = comma + 1;
    }
}

// n must not exceed 70, the two field sizes together, because the copy is not checked here; the
// callers pass at most 40.
CString BytesToText(const char* bytes, int n)
{
    // The field may be full with no terminator: copy it and append two zero bytes.
    char buf[DEVICE_IDENTITY_BYTES + DEVICE_NOTE_BYTES + 2] = {};
    std::memcpy(buf, bytes, static_cast<size_t>(n));
    char16_t wide[sizeof buf] = {};
    if (!ToWide(buf, wide, sizeof buf))
        return CString();
    // The conversion stops at the first zero, so a text shorter than its field ends at its own
    // terminator.
    return CString(wide);
}

} // namespace

// Returns an index into m_Channels, not a channel number. If two entries carry the same number,
// the first one wins.
int CDeviceInfo::FindChannel(BYTE channel) const
{
    if (channel == 0 || channel > MAX_CHANNELS)
        return -1;
    // The count is a raw byte and may be larger than the array, so it is capped before the scan.
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i)
        if (m_Channels[i].bChannel == channel)
            return i;
    return -1;
}

// The index returned here belongs to m_Channels2 and fits m_Channels only after
// CopyChannelsFromSecond.
int CDeviceInfo2::FindChannel2(BYTE channel) const
{
    if (channel == 0 || channel > MAX_CHANNELS)
        return -1;
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i)
        if (m_Channels2[i].bChannel == channel)
            return i;
    return -1;
}

void CDeviceInfo::GetUserName(CString& out) const
{
    out = BytesToText(m_szUserName, DEVICE_NOTE_BYTES);
}

void CDeviceInfo::GetUserNotes(CString& out) const
{
    out = BytesToText(m_szUserNotes, DEVICE_NOTE_BYTES);
}

// Measures up to the last nonzero byte, so zeros inside the field count: the bytes A, 0, B, 0 give
// 3. A field of zeros gives 0.
int CDeviceInfo::IdentityLength(const char* identity, int bytes)
{
    int length = 0;
    for (int i = 0; i < bytes; ++i)
        if (identity[i] != 0)
            length = i + 1;
    return length;
}

// The last 14 used bytes are not part of the name: a used length of 26 gives the first 12 bytes,
// and 30 gives 16. With 14 or fewer the name stays empty.
void CDeviceInfo::GetModelName(CString& out) const
{
    out.Empty();
    int length = IdentityLength(m_szIdentity, DEVICE_IDENTITY_BYTES);
    if (length > 14) {
        int n = length - 14 < 16 ? length - 14 : 16;
        out = BytesToText(m_szIdentity, n);
    }
}

// The serial number is the last 10 used bytes, so a used length of 26 starts it at offset 16. The
// field's final byte is left out of the measuring, and the limit of 14 keeps the start offset
// positive.
void CDeviceInfo::GetSerialNumber(CString& out) const
{
    out.Empty();
    int length = IdentityLength(m_szIdentity, DEVICE_IDENTITY_BYTES - 1);
    if (length > 14)
        out = BytesToText(m_szIdentity + length - 10, 10);
}

void CDeviceInfo::GetChannelTypeName(BYTE channel, CString& out) const
{
    int i = FindChannel(channel);
    // bType is a zero-based item number; one past the end of the list gives an empty name.
    out = i < 0 ? CString() : ListItem(IDS_CHANNEL_TYPES, m_Channels[i].bType);
}

void CDeviceInfo::GetChannelUnitName(BYTE channel, CString& out) const
{
    int i = FindChannel(channel);
    out = i < 0 ? CString() : ListItem(IDS_CHANNEL_UNITS, m_Channels[i].bUnit);
}

// A result of 0 can be a real limit or an unknown channel; callers that must tell them apart need
// FindChannel.
float CDeviceInfo::GetChannelHigh(BYTE channel) const
{
    int i = FindChannel(channel);
    return i < 0 ? 0.0f : m_Channels[i].fRangeHigh;
}

float CDeviceInfo::GetChannelLow(BYTE channel) const
{
    int i = FindChannel(channel);
    return i < 0 ? 0.0f : m_Channels[i].fRangeLow;
}

void CDeviceInfo::GetChannelFormat(BYTE channel, BYTE* out) const
{
    int i = FindChannel(channel);
    *out = i < 0 ? 0 : m_Channels[i].bFormat;
}

void CDeviceInfo::GetChannelRecordIndex(BYTE channel, BYTE* out) const
{
    int i = FindChannel(channel);
    *out = i < 0 ? 0 : m_Channels[i].bRecordIndex;
}

// Reverse lookup. A result of 0 means no match, which is unambiguous because FindChannel never
// accepts channel 0. Channels that are not recorded are skipped even when their index matches.
void CDeviceInfo::GetChannelByRecordIndex(BYTE recordIndex, BYTE* out) const
{
    *out = 0;
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i) {
        if (m_Channels[i].bRecordIndex == recordIndex && m_Channels[i].nRecord) {
            *out = m_Channels[i].bChannel;
            return;
        }
    }
}

void CDeviceInfo2::GetChannelTypeName(BYTE channel, CString& out) const
{
    int i = FindChannel2(channel);
    out = i < 0 ? CString() : ListItem(IDS_CHANNEL_TYPES, m_Channels2[i].bType);
}

void CDeviceInfo2::GetChannelUnitName(BYTE channel, CString& out) const
{
    int i = FindChannel2(channel);
    if (i < 0) {
        out.Empty();
        return;
    }
    BYTE unit = m_Channels2[i].bUnit;
    // Units 1 and 2 have fixed texts, the same in each language; the other units come from the
    // language list.
    if (unit == 1)
        out = u"\u00b0C";
    else if (unit == 2)
        out = u"\u00b0F";
    else
        out = ListItem(IDS_CHANNEL_UNITS, unit);
}

void CDeviceInfo2::GetChannelFormat(BYTE channel, BYTE* out) const
{
    int i = FindChannel2(channel);
    *out = i < 0 ? 0 : m_Channels2[i].bFormat;
}

void CDeviceInfo2::GetChannelRecordIndex(BYTE channel, BYTE* out) const
{
    int i = FindChannel2(channel);
    *out = i < 0 ? 0 : m_Channels2[i].bRecordIndex;
}

void CDeviceInfo2::GetChannelByRecordIndex(BYTE recordIndex, BYTE* out) const
{
    *out = 0;
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i) {
        if (m_Channels2[i].bRecordIndex == recordIndex && m_Channels2[i].nRecord) {
            *out = m_Channels2[i].bChannel;
            return;
        }
    }
}

// Copies all slots rather than the first m_bChannelCount, so no stale entry is left behind the
// count.
void CDeviceInfo2::CopyChannelsFromSecond()
{
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        const ChannelInfo2& s = m_Channels2[i];
        ChannelInfo& d = m_Channels[i];
        d.bMask = s.bMask;
        d.bChannel = s.bChannel;
        d.bRecordIndex = s.bRecordIndex;
        d.bType = s.bType;
        d.bUnit = s.bUnit;
        d.bFormat = s.bFormat;
        d.fRangeLow = s.fRangeLow;
        d.fRangeHigh = s.fRangeHigh;
        d.fAlarmLow = s.fAlarmLow;
        d.fAlarmHigh = s.fAlarmHigh;
        d.nRecord = s.nRecord;
        d.nAlarm = s.nAlarm;
    }
}

COleDateTime CDeviceInfo::GetDeviceTime() const
{
    return COleDateTime::GetCurrentTime();
}

COleDateTime CDeviceInfo2::GetDeviceTime() const
{
    if (!HasClock())
        return COleDateTime::GetCurrentTime();
    // The unsigned difference survives a wrap of the tick counter: 500 minus 4294967000 gives 796
    // ms. After about 49.7 days without a new clock reading the elapsed time starts again from
    // zero.
    DWORD elapsed = (GetTickCount() - m_dwClockTick) / 1000;
    DateTimeParts parts{};
    SplitSeconds(elapsed, parts);
    return m_ClockTime + COleDateTimeSpan(parts.Day, parts.Hour, parts.Minute, parts.Second);
}

// A size of 4 gives 131072 bytes with the half unit and 262144 without. The largest product, 255
// times 65536, still fits a DWORD.
DWORD CDeviceInfo::GetMemoryBytes() const
{
    return static_cast<DWORD>(m_bMemorySize) * (HasHalfMemoryUnit() ? 32768u : 65536u);
}

DWORD CDeviceInfo::GetStoredRecordCount() const
{
    return m_dwRecordCount < m_dwCapacity ? m_dwRecordCount : m_dwCapacity;
}

// One record holds one sample of each recorded channel, so 65536 bytes with two channels of 2
// bytes each give 16384 records.
DWORD CDeviceInfo::GetCapacityRecords(const CDeviceConfig* config) const
{
    DWORD memory = GetMemoryBytes();
    if (!config)
        return memory;
    DWORD size = 0;
    for (const ChannelConfig& c : config->m_Channels) {
        // The configuration decides which channels are recorded, while the sample format comes
        // from the device. A configured channel the device does not list adds nothing.
        int i = c.nRecord ? FindChannel(c.bChannel) : -1;
        if (i >= 0)
            size += static_cast<DWORD>(SampleWidth(m_Channels[i].bFormat));
    }
    // With no matching channel the size is 0, and the plain byte count is returned instead of
    // dividing by it.
    return size ? memory / size : memory;
}

DWORD CDeviceInfo2::GetCapacityRecords2(const CDeviceConfig2* config) const
{
    DWORD memory = GetMemoryBytes();
    if (!config)
        return memory;
    DWORD size = 0;
    for (const ChannelConfig2& c : config->m_Channels2) {
        int i = c.nRecord ? FindChannel2(c.bChannel) : -1;
        if (i >= 0)
            size += static_cast<DWORD>(SampleWidth(m_Channels2[i].bFormat));
    }
    return size ? memory / size : memory;
}

// The first recorded channel with unit 13 or 14 decides, so the array order matters when both
// occur. 0 means that neither is recorded.
BYTE CDeviceInfo2::GetPowerUnit() const
{
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i) {
        if (!m_Channels2[i].nRecord)
            continue;
        if (m_Channels2[i].bUnit == 13)
            return 16;
        if (m_Channels2[i].bUnit == 14)
            return 17;
    }
    return 0;
}

double CDeviceInfo2::GetPowerFactor() const
{
    return GetPowerUnit() != 0 ? 0.001 : 1.0;
}

COleDateTime CDeviceInfo::StartTime() const
{
    return COleDateTime(m_StartTime.Year, m_StartTime.Month, m_StartTime.Day, m_StartTime.Hour,
                        m_StartTime.Minute, m_StartTime.Second);
}
