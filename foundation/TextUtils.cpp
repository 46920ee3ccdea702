#include "foundation/TextUtils.h"

#include <QString>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

#include "foundation/CodePageText.h"
#include "platform/CDC.h"
#include "platform/CodePage.h"

namespace {

const int kNumberBufferBytes = 200;
const int kMaxByteText = 259;
const UINT kMaxPort = 255;

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// printf of one number in the C locale, on this thread only.
template <typename T>
QString formatNumber(const char* format, T value)
{
    char buffer[128];
    const locale_t previous = uselocale(cLocale());
    std::snprintf(buffer, sizeof(buffer), format, value);
    uselocale(previous);
    return QString::fromLatin1(buffer);
}

QString formatValue(UINT decimals, float value)
{
    static const char* const kForms[8] = {"%d", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f", "%.7f"};
    const UINT form = decimals & 7;
    if (form != 0)
        return formatNumber(kForms[form], static_cast<double>(value));
    const double whole = std::trunc(static_cast<double>(value));
    if (!std::isfinite(whole) || whole < INT32_MIN || whole > INT32_MAX)
        return formatNumber("%.0f", whole);
    return formatNumber("%d", static_cast<int32_t>(whole));
}

CString wideFromBytes(const char* bytes)
{
    const int needed = MultiByteToWideChar(CP_ACP, 0, bytes, -1, nullptr, 0);
    if (needed <= 0)
        return CString();
    std::vector<char16_t> wide(static_cast<size_t>(needed));
    if (!ToWide(bytes, wide.data(), static_cast<UINT>(needed)))
        return CString();
    return CString(wide.data());
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number of the digits starting at pos; 0 when above the highest port.
UINT portDigits(const QString& text, qsizetype pos)
{
    UINT value = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        value = value * 10 + static_cast<UINT>(text[pos].unicode() - u'0');
        if (value > kMaxPort)
            return 0;
    }
    return value;
}

bool digitAt(const QString& text, qsizetype pos) { return pos < text.size() && isDigit(text[pos]); }

} // namespace

void PadBuffer(const char* text, int width, int mode, std::unique_ptr<char[]>& result)
{
    result.reset();
    const SHORT target = static_cast<SHORT>(width);
    const size_t length = text ? std::strlen(text) : 0;
    if (!text || target <= 0 || length >= static_cast<size_t>(target))
        return;
    const size_t missing = static_cast<size_t>(target) - length;
    const size_t before = mode == 0 ? 0 : (mode == 1 ? missing / 2 : missing);
    result.reset(new char[static_cast<size_t>(target) + 1]);
    std::memset(result.get(), ' ', static_cast<size_t>(target));
    std::memcpy(result.get() + before, text, length);
    result[static_cast<size_t>(target)] = '\0';
}

void PadString(CString& text, int width, int mode)
{
    std::vector<char> narrow(static_cast<size_t>(text.GetLength()) * 2 + 1);
    if (!ToNarrow(text, narrow.data(), static_cast<UINT>(narrow.size())))
        return;
    std::unique_ptr<char[]> padded;
    PadBuffer(narrow.data(), width, mode, padded);
    if (!padded)
        return;
    const CString wide = wideFromBytes(padded.get());
    if (!wide.IsEmpty())
        text = wide;
}

void PadStringToWidth(CDC* dc, CString& text, int blanks, int mode)
{
    if (!dc)
        return;
    const SHORT blank = static_cast<SHORT>(dc->GetTextExtent(u" ", 1).cx);
    if (blank <= 0)
        return;
    const SHORT target = static_cast<SHORT>(blank * blanks);
    SHORT extent = static_cast<SHORT>(dc->GetTextExtent(text).cx);
    if (extent >= target)
        return;
    const SHORT missing = static_cast<SHORT>((target - extent) / blank);
    const int before = mode == 0 ? 0 : missing / 2;
    const int after = mode == 0 ? missing : (mode == 1 ? missing / 2 : 0);
    text = CString(u' ', before) + text + CString(u' ', after);
    extent = static_cast<SHORT>(dc->GetTextExtent(text).cx);
    if (extent < target)
        text += CString(u' ', (target - extent) / blank);
}

void FormatValue(CString& out, UINT decimals, float value)
{
    out = CString(formatValue(decimals, value));
}

int FormatValueToBuffer(LPWSTR out, size_t outChars, UINT decimals, float value)
{
    if (!out || outChars == 0)
        return 0;
    const QString text = formatValue(decimals, value);
    const size_t length = std::min(static_cast<size_t>(text.size()), outChars - 1);
    std::memcpy(out, text.utf16(), length * sizeof(char16_t));
    out[length] = u'\0';
    return static_cast<int>(length);
}

double WideToDouble(LPCWSTR text)
{
    char narrow[kNumberBufferBytes];
    if (!ToNarrow(text, narrow, sizeof(narrow)))
        return 0.0;
    return strtod_l(narrow, nullptr, cLocale());
}

BOOL BytesEqual(const char* a, const char* b, UINT n)
{
    if (!a || !b || n == 0)
        return FALSE;
    return std::memcmp(a, b, n) == 0 ? TRUE : FALSE;
}

CString StripTrailingBackslash(const CString& path)
{
    const int length = path.GetLength();
    if (length > 0 && path.GetAt(length - 1) == u'/')
        return path.Left(length - 1);
    return path;
}

void CStringFromBytes(CString& out, const char* bytes, int n)
{
    out.Empty();
    if (!bytes || n <= 0)
        return;
    char buffer[kMaxByteText + 1];
    const size_t count = static_cast<size_t>(std::min(n, kMaxByteText));
    size_t used = 0;
    while (used < count && bytes[used] != '\0') {
        buffer[used] = bytes[used];
        ++used;
    }
    buffer[used] = '\0';
    out = wideFromBytes(buffer);
}

UINT GetComPortNumber(LPCWSTR friendlyName)
{
    if (!friendlyName)
        return 0;
    const QString text = QString::fromUtf16(friendlyName);
    const qsizetype bracket = text.lastIndexOf(QStringLiteral("(COM"));
    if (bracket >= 0 && digitAt(text, bracket + 4))
        return portDigits(text, bracket + 4);
    for (qsizetype at = text.indexOf(QStringLiteral("COM")); at >= 0; at = text.indexOf(QStringLiteral("COM"), at + 1)) {
        if (digitAt(text, at + 3))
            return portDigits(text, at + 3);
    }
    return 0;
}
