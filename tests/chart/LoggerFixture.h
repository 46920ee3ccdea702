#pragma once
// A logger description whose channels 1 .. n are recorded, in channel order.

#include "device/DeviceInfo.h"

inline CDeviceInfo RecordingLogger(int channels)
{
    CDeviceInfo info;
    info.m_bChannelCount = static_cast<BYTE>(channels);
    info.m_bRecordChannelCount = static_cast<BYTE>(channels);
    for (int c = 0; c < channels; ++c) {
        info.m_Channels[c].bChannel = static_cast<BYTE>(c + 1);
        info.m_Channels[c].bRecordIndex = static_cast<BYTE>(c + 1);
        info.m_Channels[c].nRecord = 1;
    }
    return info;
}
