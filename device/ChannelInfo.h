#pragma once
// Per-channel records of the device information and of the configuration.

#include "platform/wintypes.h"

constexpr int MAX_CHANNELS = 8;

struct ChannelInfo {
    BYTE bMask = 0;
    BYTE bChannel = 0;     // 1-based place among the channels present
    BYTE bRecordIndex = 0; // 1-based place among the recorded channels, 0 when not recorded
    BYTE bType = 0;        // ChannelType code
    BYTE bUnit = 0;        // ChannelUnit code
    BYTE bFormat = 0;      // SampleFormat
    float fRangeLow = 0;
    float fRangeHigh = 0;
    float fAlarmLow = 0;
    float fAlarmHigh = 0;
    int nRecord = 0;
    int nAlarm = 0;
};

struct ChannelInfo2 {
    BYTE bMask = 0;
    BYTE bChannel = 0;
    BYTE bRecordIndex = 0;
    BYTE bType = 0;
    BYTE bUnit = 0;
    BYTE bFormat = 0;
    float fRangeLow = 0;
    float fRangeHigh = 0;
    float fAlarmLow = 0;
    float fAlarmHigh = 0;
    DWORD dwAlarmDelay = 0; // seconds an alarm condition must last
    int nRecord = 0;
    int nAlarm = 0;
};

struct ChannelConfig {
    BYTE bMask = 0;
    BYTE bChannel = 0; // 0: entry unused
    float fAlarmLow = 0;
    float fAlarmHigh = 0;
    int nRecord = 0;
    int nAlarm = 0;
};

struct ChannelConfig2 {
    BYTE bMask = 0;
    BYTE bChannel = 0;
    float fAlarmLow = 0;
    float fAlarmHigh = 0;
    int nRecord = 0;
    int nAlarm = 0;
    DWORD dwAlarmDelay = 0;
};

// Start and stop modes, the same codes in the device information, the configuration and on the wire.
constexpr int START_IMMEDIATE = 0;
constexpr int START_MANUAL = 1;
constexpr int START_TIMED = 2;
constexpr int STOP_WHEN_FULL = 0;
constexpr int STOP_CYCLIC = 1;
constexpr int STOP_TIMED = 2;
constexpr int STOP_BY_COUNT = 3;
