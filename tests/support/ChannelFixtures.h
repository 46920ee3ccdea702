#pragma once
// A second-generation description with n channels, every one present and recorded, range
// -40..85 with one decimal, a record a minute from the start time. Header only: tests and
// benchmarks that link the device library use it.
#include <cstring>

#include "device/DeviceInfo.h"

inline void FillRecordedChannelsGen2(CDeviceInfo2& d, int n, DWORD capacity, const DateTimeParts& start,
                                     BYTE (*type)(int channel) = nullptr)
{
    const char id[] = "TR-42U\x31\x30\x30\x30" "0123456789";
    std::memcpy(d.m_szIdentity, id, sizeof id - 1);
    d.m_bFirmwareVer = 0x21;
    d.m_dwCapacity = capacity;
    d.m_bChannelCount = static_cast<BYTE>(n);
    d.m_bRecordChannelCount = static_cast<BYTE>(n);
    d.m_dwRecordInterval = 60;
    d.m_StartTime = start;
    for (int i = 0; i < n; ++i) {
        ChannelInfo2& c = d.m_Channels2[i];
        c.bChannel = static_cast<BYTE>(i + 1);
        c.bRecordIndex = static_cast<BYTE>(i + 1);
        c.bType = type ? type(i) : 1;
        c.bUnit = 1;
        c.bFormat = 0x11;
        c.fRangeLow = -40;
        c.fRangeHigh = 85;
        c.nRecord = 1;
    }
    d.CopyChannelsFromSecond();
}
