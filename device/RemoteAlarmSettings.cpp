/*
 * Converts the message text between a string and the block's big-endian bytes, limited to 10 units
 * in both directions, even if a received length byte claims more.
 */
#include "device/RemoteAlarmSettings.h"

#include <algorithm>
#include <cstring>

void RemoteAlarmSettings::SetText(const CString& text)
{
    std::memset(abText, 0, sizeof abText);
    std::memset(abReserved, 0, sizeof abReserved);
    int n = std::min(text.GetLength(), REMOTE_ALARM_MAX_TEXT);
    for (int i = 0; i < n; ++i) {
        WCHAR c = text.GetAt(i);
        // The letter A, 0x0041, is stored as 0x00, 0x41.
        abText[2 * i] = static_cast<BYTE>(c >> 8);
        abText[2 * i + 1] = static_cast<BYTE>(c & 0xFF);
    }
    bTextLength = static_cast<BYTE>(n);
}

CString RemoteAlarmSettings::GetText() const
{
    CString out;
    int n = std::min<int>(bTextLength, REMOTE_ALARM_MAX_TEXT);
    for (int i = 0; i < n; ++i)
        out += static_cast<WCHAR>((abText[2 * i] << 8) | abText[2 * i + 1]);
    return out;
}
