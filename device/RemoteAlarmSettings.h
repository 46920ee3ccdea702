#pragma once
// The 64-byte remote-alarm block of second-generation loggers, as it travels on the wire.

#include "platform/CString.h"
#include "platform/wintypes.h"

constexpr BYTE REMOTE_ALARM_CALL = 0;
constexpr BYTE REMOTE_ALARM_SMS = 1;
constexpr BYTE REMOTE_ALARM_OFF = 2;
constexpr int REMOTE_ALARM_NUMBER_SLOT = 12;
constexpr int REMOTE_ALARM_MAX_TEXT = 10;

#pragma pack(push, 1)
struct RemoteAlarmSettings {
    BYTE bMode = 0;         // 0 call, 1 text message, 2 off
    BYTE bDelay = 0;        // resend delay in minutes
    BYTE bNumberCount = 0;  // 0/1 for a call, 0..3 for text messages
    char szNumbers[36] = {}; // call: one number; text message: slots of 12 bytes
    BYTE bTextLength = 0;   // characters, 0..10
    BYTE abText[20] = {};   // UTF-16 code units, high byte first
    BYTE abReserved[4] = {};

    // Text-message number slot k (0..2).
    const char* Number(int k) const { return szNumbers + k * REMOTE_ALARM_NUMBER_SLOT; }
    // Writes the message text (at most 10 units) big-endian and zeroes the rest of bytes 40..63.
    void SetText(const CString& text);
    CString GetText() const;
};
#pragma pack(pop)

static_assert(sizeof(RemoteAlarmSettings) == 64, "remote-alarm block is 64 bytes");
