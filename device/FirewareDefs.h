#pragma once
// Job bits of the protocol drivers and the device-event messages they post.

#include "device/ProtocolDefs.h"
#include "platform/wintypes.h"

// Job bits, served lowest first.
constexpr DWORD WF_STOP = 0x1;
constexpr DWORD WF_CLEAR = 0x2;
constexpr DWORD WF_WRITE_CLOCK = 0x4;
constexpr DWORD WF_WRITE_NOTES = 0x8;
constexpr DWORD WF_WRITE_SMS = 0x10;
constexpr DWORD WF_WRITE_RECORD_CONFIG = 0x20;
constexpr DWORD WF_WRITE_ALARM = 0x40;
constexpr DWORD WF_READ_PROPERTY = 0x100;
constexpr DWORD WF_READ_RECORD_CONFIG = 0x200;
constexpr DWORD WF_READ_NOTES = 0x400;
constexpr DWORD WF_READ_CHANNEL_CONFIG = 0x800;
constexpr DWORD WF_READ_ALARM = 0x1000;
constexpr DWORD WF_READ_SMS = 0x2000;
constexpr DWORD WF_READ_CLOCK = 0x4000;
constexpr DWORD WF_READ_SEGMENTS = 0x8000;
constexpr DWORD WF_INSTANT = 0x10000;
constexpr DWORD WF_DOWNLOAD = 0x20000;

// Device-event messages (posted, never sent).
constexpr UINT WM_METER_STOP_RESULT = 0x33FF;
constexpr UINT WM_METER_CLEAR_RESULT = 0x3400;
constexpr UINT WM_METER_WRITE_CLOCK_RESULT = 0x3401;
constexpr UINT WM_METER_WRITE_NOTES_RESULT = 0x3402;
constexpr UINT WM_METER_WRITE_ALARM_RESULT = 0x3403;
constexpr UINT WM_METER_WRITE_SMS_RESULT = 0x3404;
constexpr UINT WM_METER_WRITE_RECORD_CONFIG_RESULT = 0x3405;
constexpr UINT WM_METER_CONFIG_END = 0x3406;
constexpr UINT WM_METER_READ_PROPERTY_RESULT = 0x3408;
constexpr UINT WM_METER_READ_NOTES_RESULT = 0x3409;
constexpr UINT WM_METER_READ_RECORD_CONFIG_RESULT = 0x340A;
constexpr UINT WM_METER_READ_CHANNEL_CONFIG_RESULT = 0x340B;
constexpr UINT WM_METER_READ_ALARM_RESULT = 0x340C;
constexpr UINT WM_METER_READ_SMS_RESULT = 0x340D;
constexpr UINT WM_METER_READ_CLOCK_RESULT = 0x340E;
constexpr UINT WM_METER_READ_SEGMENTS_RESULT = 0x340F;
constexpr UINT WM_METER_LINK_END = 0x3410;
constexpr UINT WM_METER_INSTANT_DATA = 0x3411;
constexpr UINT WM_METER_DOWNLOAD_END = 0x3412;
constexpr UINT WM_METER_PROGRESS = 0x3413;
constexpr UINT WM_METER_SEARCH_END = 0x3414;
// The port's line hung up; wParam: the port's open count at the time (CSerial::GetOpenCount).
constexpr UINT WM_SERIAL_HANGUP = 0x3415;
constexpr UINT WM_METER_ALARM_CONFIG_END = 0x3706;
constexpr UINT WM_METER_INFO_UPDATE = 0x599;

// wParam of WM_METER_PROGRESS.
constexpr WPARAM PROGRESS_START = 0;
constexpr WPARAM PROGRESS_BLOCK = 1;
constexpr WPARAM PROGRESS_FAILED = 2;

// What a configuration or alarm write did about its job.
constexpr int CONFIG_REFUSED = 0;     // a job runs, nothing to write, or no driver
constexpr int CONFIG_STARTED = 1;
constexpr int CONFIG_STOP_PASSED = 2; // a timed stop not later than the device time: nothing sent

// The result message of one job bit; 0 for WF_INSTANT and unknown bits.
UINT JobResultMessage(DWORD bit);

