#pragma once
// What the remote-alarm page shows, and how it is checked and packed into the 64-byte block.

#include "device/RemoteAlarmSettings.h"
#include "platform/CString.h"

constexpr int REMOTE_FORM_NONE = -1; // no radio checked

struct RemoteAlarmForm {
    int mode = REMOTE_FORM_NONE; // REMOTE_ALARM_CALL, REMOTE_ALARM_SMS, REMOTE_ALARM_OFF or none
    CString delay;
    CString numbers[3];
    CString text;
};

// The bytes up to the first zero or length, converted with the ANSI code page.
CString TextFromBytes(const char* bytes, int length);
// Zeroes the field and writes the text's OEM bytes, at most length - 1 of them; FALSE (field
// zero) for an empty text, one that does not convert within 260 bytes, or no field.
BOOL TextToBytes(const CString& text, char* field, int length);
// The delay edit's rule: 0 (also empty) becomes 1, above 255 becomes 255; otherwise unchanged.
bool DelayCorrection(const CString& text, CString& corrected);
