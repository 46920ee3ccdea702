/*
 * Reads an optional sign and the digits after it from an edit's text and ignores whatever follows,
 * so "12abc" gives 12. One scanner does the reading for the signed and unsigned parsers and clamps
 * at the limit each of them needs.
 */
#include "wizard/DigitText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Magnitude of the leading digits, saturated at limit; negative set for a leading "-".
ULONGLONG LeadingMagnitude(const QString& text, ULONGLONG limit, bool* negative)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    *negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        *negative = text[i] == u'-';
        ++i;
    }
    ULONGLONG value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const ULONGLONG digit = text[i].unicode() - u'0';
        // Testing before multiplying keeps the product from wrapping. With limit 2147483648 and
        // value 214748364, a digit 9 gives (limit - 9) / 10 = 214748363, which is smaller, so the
        // result stays at the limit.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
}

} // namespace

LONG ParseLeadingInt32(const QString& text)
{
    bool negative = false;
    // One above the largest int32, so that "-2147483648" keeps its full magnitude; a positive
    // value is cut back below.
    const ULONGLONG magnitude = LeadingMagnitude(text, ULONGLONG(std::numeric_limits<int32_t>::max()) + 1, &negative);
    if (negative)
        return static_cast<LONG>(-static_cast<long long>(magnitude));
    return static_cast<LONG>(std::min<ULONGLONG>(magnitude, std::numeric_limits<int32_t>::max()));
}

ULONGLONG ParseLeadingUInt64(const QString& text)
{
    bool negative = false;
    const ULONGLONG magnitude = LeadingMagnitude(text, std::numeric_limits<ULONGLONG>::max(), &negative);
    return negative ? 0 : magnitude;
}

DWORD ParseLeadingUInt32(const QString& text)
{
    return static_cast<DWORD>(std::min<ULONGLONG>(ParseLeadingUInt64(text), 0xFFFFFFFFull));
}
