/*
 * Converts null-terminated text in two passes, the first asking for the size and the second
 * writing only if the result fits, so a short buffer is left untouched.
 */
#include "foundation/CodePageText.h"

#include <climits>

#include "platform/CodePage.h"

namespace {

// The conversion calls take a signed size; a UINT above INT_MAX would reach them as a negative
// number.
int clampSize(UINT size) { return size > static_cast<UINT>(INT_MAX) ? INT_MAX : static_cast<int>(size); }

} // namespace

BOOL ToWide(const char* text, LPWSTR out, UINT outChars)
{
    if (!text || !out)
        return FALSE;
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // needed includes the terminator: "abc" needs 4, so outChars 3 is refused.
    if (needed <= 0 || static_cast<UINT>(needed) > outChars)
        return FALSE;
    return MultiByteToWideChar(CP_ACP, 0, text, -1, out, clampSize(outChars)) == needed ? TRUE : FALSE;
}

BOOL ToNarrow(LPCWSTR text, char* out, UINT outBytes)
{
    if (!text || !out)
        return FALSE;
    const int needed = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 || static_cast<UINT>(needed) > outBytes)
        return FALSE;
    return WideCharToMultiByte(CP_OEMCP, 0, text, -1, out, clampSize(outBytes), nullptr, nullptr) == needed
               ? TRUE
               : FALSE;
}
