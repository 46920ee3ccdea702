/*
 * Converts between the form's texts and the block's byte fields, and computes the correction for
 * the delay edit.
 */
#include "wizard/RemoteAlarmForm.h"

#include <cstring>

#include "foundation/CodePageText.h"
#include "foundation/TextUtils.h"
#include "wizard/DigitText.h"

namespace {

constexpr int kConvertBytes = 260;
constexpr LONG kMaxDelay = 255;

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
    // The whole text is converted first and cut to the field afterwards, so a number too long for
    // its slot is shortened rather than refused.
    if (!ToNarrow(text.GetString(), buffer, sizeof buffer) || buffer[0] == '\0')
        return FALSE;
    const size_t n = std::min(std::strlen(buffer), static_cast<size_t>(length));
    std::memcpy(field, buffer, n);
    // A full field gives up its last byte to the terminator: with length 12, at most 11 bytes of
    // text remain.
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
