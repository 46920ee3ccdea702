// The device description as the "Contents" and "Contents2" records of a document.
#include "device/DeviceInfo.h"

#include <type_traits>

namespace {

// Fields of type char and int both take one byte in the stream. Reading through a BYTE keeps the
// stored width apart from the field's own type.
template <typename T>
void ReadByteInto(CIStream& s, T& field)
{
    BYTE b = 0;
    s >> b;
    field = static_cast<T>(b);
}

// Reads through a UINT to match the casts to UINT made when saving.
void ReadUint(CIStream& s, DWORD& field)
{
    UINT v = 0;
    s >> v;
    field = v;
}

// A channel count no logger can have: the stream is taken as broken.
bool ChannelCountsFit(const CDeviceInfo& d)
{
    return d.m_bChannelCount <= MAX_CHANNELS && d.m_bRecordChannelCount <= MAX_CHANNELS;
}

} // namespace

// The order and width of these items are the stored format, so LoadCommon must mirror each change
// here.
void CDeviceInfo::SaveCommon(CIStream& s) const
{
    for (char c : m_szIdentity)
        s << static_cast<BYTE>(c);
    s << m_bFirmwareVer << m_bRuntimeFlag << m_bMemorySize << m_bBattery << m_bChannelCount
      << m_bRecordChannelCount;
    for (char c : m_szUserName)
        s << static_cast<BYTE>(c);
    for (char c : m_szUserNotes)
        s << static_cast<BYTE>(c);
    // The int fields keep their low byte alone, so 256 would come back as 0 and -1 as 255. The
    // record count is written already capped at the capacity, so a reloaded description may hold a
    // smaller count.
    s << static_cast<UINT>(m_dwCapacity) << static_cast<BYTE>(m_nStatus & 0xFF)
      << static_cast<BYTE>(m_bRunning & 0xFF) << static_cast<UINT>(m_dwRuntimeValue)
      << static_cast<UINT>(GetStoredRecordCount()) << static_cast<UINT>(m_dwDisplayInterval)
      << static_cast<UINT>(m_dwRecordInterval) << static_cast<BYTE>(m_nStartMode & 0xFF)
      << static_cast<BYTE>(m_nStopMode & 0xFF);
}

void CDeviceInfo::LoadCommon(CIStream& s)
{
    for (char& c : m_szIdentity)
        ReadByteInto(s, c);
    s >> m_bFirmwareVer >> m_bRuntimeFlag >> m_bMemorySize >> m_bBattery >> m_bChannelCount >> m_bRecordChannelCount;
    for (char& c : m_szUserName)
        ReadByteInto(s, c);
    for (char& c : m_szUserNotes)
        ReadByteInto(s, c);
    ReadUint(s, m_dwCapacity);
    ReadByteInto(s, m_nStatus);
    ReadByteInto(s, m_bRunning);
    ReadUint(s, m_dwRuntimeValue);
    ReadUint(s, m_dwRecordCount);
    ReadUint(s, m_dwDisplayInterval);
    ReadUint(s, m_dwRecordInterval);
    ReadByteInto(s, m_nStartMode);
    ReadByteInto(s, m_nStopMode);
}

// The per-channel items; the second generation's records carry the alarm delay.
template <typename Channel>
void SaveChannel(CIStream& s, const Channel& c, bool withDelay)
{
    s << c.bChannel << c.bRecordIndex << c.bType << c.bUnit << c.bFormat;
    s << c.fRangeHigh << c.fRangeLow << c.fAlarmHigh << c.fAlarmLow;
    // Resolved at compile time, so dwAlarmDelay is never looked up in ChannelInfo. The delay sits
    // between the limits and the two flags, and LoadChannel has to read it at the same place.
    if constexpr (std::is_same_v<Channel, ChannelInfo2>) {
        if (withDelay)
            s << static_cast<UINT>(c.dwAlarmDelay);
    }
    s << c.nRecord << c.nAlarm;
}

template <typename Channel>
void LoadChannel(CIStream& s, Channel& c, bool withDelay)
{
    s >> c.bChannel >> c.bRecordIndex >> c.bType >> c.bUnit >> c.bFormat;
    // The high value comes before the low one, for the range as for the alarm.
    s >> c.fRangeHigh >> c.fRangeLow >> c.fAlarmHigh >> c.fAlarmLow;
    if constexpr (std::is_same_v<Channel, ChannelInfo2>) {
        if (withDelay)
            ReadUint(s, c.dwAlarmDelay);
    }
    s >> c.nRecord >> c.nAlarm;
}

// A free template reaches the protected LoadCommon through LoadCommonItems and fills whichever
// channel array it is given.
template <typename Channel>
void LoadChannels(CDeviceInfo& d, CIStream& s, Channel* channels, bool withDelay)
{
    d.LoadCommonItems(s);
    // Must come before the loop, which uses the count to index an array of MAX_CHANNELS entries.
    // Zeroing both counts leaves a description without channels after the failure.
    if (!ChannelCountsFit(d)) {
        d.m_bChannelCount = 0;
        d.m_bRecordChannelCount = 0;
        s.Fail();
        return;
    }
    // Entries behind the count are not touched and keep what they held.
    for (int i = 0; i < d.m_bChannelCount; ++i)
        LoadChannel(s, channels[i], withDelay);
}

void CDeviceInfo::SaveToStream(CIStream& s) const
{
    SaveCommon(s);
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i)
        SaveChannel(s, m_Channels[i], false);
}

void CDeviceInfo::LoadFromStream(CIStream& s)
{
    LoadChannels(*this, s, m_Channels, false);
}

void CDeviceInfo2::SaveExtension(CIStream& s) const
{
    SaveCommon(s);
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i)
        SaveChannel(s, m_Channels2[i], true);
}

// Fills m_Channels2 but does not copy it to m_Channels; that takes a separate call to
// CopyChannelsFromSecond.
void CDeviceInfo2::LoadExtension(CIStream& s)
{
    LoadChannels(*this, s, m_Channels2, true);
}
