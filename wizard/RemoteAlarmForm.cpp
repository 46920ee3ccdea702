#include "wizard/RemoteAlarmForm.h"

#include <cstring>

#include "foundation/CodePageText.h"
#include "foundation/TextUtils.h"
#include "wizard/DigitText.h"

namespace {

constexpr int kCallNumberBytes = 36;
constexpr int kConvertBytes = 260;
constexpr LONG kMaxDelay = 255;

void SaveMessageText(const CString& text, RemoteAlarmSettings& block)
{
    auto* bytes = reinterpret_cast<BYTE*>(&block);
    std::memset(bytes + 39, 0, 64 - 39);
    const int n = std::min(text.GetLength(), REMOTE_ALARM_MAX_TEXT);
    block.bTextLength = static_cast<BYTE>(n);
    for (int i = 0; i < n; ++i) {
        const WCHAR c = text.GetAt(i);
        block.abText[2 * i] = static_cast<BYTE>(c >> 8);
        block.abText[2 * i + 1] = static_cast<BYTE>(c & 0xFF);
    }
}

} // namespace

CString TextFromBytes(const char* bytes, int length)
{
    CString text;
    CStringFromBytes(text, bytes, length);
    return text;
}

BOOL TextToBytes(const CString& text, char* field, int length)
{
    if (!field || length < 1)
        return FALSE;
    std::memset(field, 0, static_cast<size_t>(length));
    char buffer[kConvertBytes] = {};
    if (!ToNarrow(text.GetString(), buffer, sizeof buffer) || buffer[0] == '\0')
        return FALSE;
    const size_t n = std::min(std::strlen(buffer), static_cast<size_t>(length));
    std::memcpy(field, buffer, n);
    if (n == static_cast<size_t>(length))
        field[length - 1] = '\0';
    return TRUE;
}

bool DelayCorrection(const CString& text, CString& corrected)
{
    const LONG value = ParseLeadingInt32(text.toQString());
    if (value == 0)
        corrected = CString(u"1");
    else if (value > kMaxDelay)
        corrected = CString(u"255");
    else
        return false;
    return corrected != text;
}

bool CheckRemoteAlarm(const RemoteAlarmForm& form)
{
    if (form.mode == REMOTE_ALARM_OFF)
        return true;
    if (ParseLeadingInt32(form.delay.toQString()) > kMaxDelay)
        return false;
    if (form.mode == REMOTE_ALARM_CALL)
        return !form.numbers[0].IsEmpty();
    if (form.mode == REMOTE_ALARM_SMS)
        return !form.numbers[0].IsEmpty() || !form.numbers[1].IsEmpty() || !form.numbers[2].IsEmpty();
    return true;
}

void SaveRemoteAlarm(const RemoteAlarmForm& form, bool smsText, bool smsEnabled, RemoteAlarmSettings& block)
{
    if (form.mode == REMOTE_ALARM_OFF) {
        block.bMode = REMOTE_ALARM_OFF;
        block.bNumberCount = 0;
        std::memset(block.szNumbers, 0, sizeof block.szNumbers);
    } else if (form.mode == REMOTE_ALARM_CALL) {
        block.bMode = REMOTE_ALARM_CALL;
        block.bNumberCount = TextToBytes(form.numbers[0], block.szNumbers, kCallNumberBytes) ? 1 : 0;
    } else if (form.mode == REMOTE_ALARM_SMS) {
        block.bMode = REMOTE_ALARM_SMS;
        std::memset(block.szNumbers, 0, sizeof block.szNumbers);
        int written = 0;
        for (const CString& number : form.numbers) {
            char* slot = block.szNumbers + written * REMOTE_ALARM_NUMBER_SLOT;
            if (TextToBytes(number, slot, REMOTE_ALARM_NUMBER_SLOT))
                ++written;
        }
        block.bNumberCount = static_cast<BYTE>(written);
        if (smsText && smsEnabled)
            SaveMessageText(form.text, block);
    }
    block.bDelay = static_cast<BYTE>(ParseLeadingInt32(form.delay.toQString()) & 0xFF);
}
