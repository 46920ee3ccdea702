#include "platform/WideFormat.h"

#include "platform/CodePage.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

enum class Length { None, Char, Short, Long32, Long64, Pointer, LongDouble };

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool widthFromArg = false;
    bool precisionFromArg = false;
    Length length = Length::None;
    char conv = 0;
    bool leftAlign = false;
};

int ParseNumber(LPCWSTR& p)
{
    int n = 0;
    while (*p >= u'0' && *p <= u'9') {
        if (n < 100000)
            n = n * 10 + (*p - u'0');
        ++p;
    }
    return n;
}

Length ParseLength(LPCWSTR& p)
{
    switch (*p) {
    case u'h':
        ++p;
        if (*p == u'h') {
            ++p;
            return Length::Char;
        }
        return Length::Short;
    case u'l':
        ++p;
        if (*p == u'l') {
            ++p;
            return Length::Long64;
        }
        return Length::Long32;
    case u'w':
        ++p;
        return Length::Long32;
    case u'L':
        ++p;
        return Length::LongDouble;
    case u'q':
        ++p;
        return Length::Long64;
    case u'z':
    case u't':
    case u'j':
        ++p;
        return Length::Pointer;
    case u'I':
        if (p[1] == u'6' && p[2] == u'4') {
            p += 3;
            return Length::Long64;
        }
        if (p[1] == u'3' && p[2] == u'2') {
            p += 3;
            return Length::Long32;
        }
        ++p;
        return Length::Pointer;
    default:
        return Length::None;
    }
}

std::string NarrowSpec(const Spec& s, const char* lengthMod)
{
    std::string f = "%" + s.flags;
    if (s.width >= 0)
        f += std::to_string(s.width);
    if (s.precision >= 0)
        f += "." + std::to_string(s.precision);
    f += lengthMod;
    f += s.conv;
    return f;
}

template <typename T>
QString FormatOne(const std::string& spec, T value)
{
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
    if (n < 0)
        return QString();
    if (static_cast<size_t>(n) < sizeof buf)
        return QString::fromLatin1(buf, n);
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    return QString::fromLatin1(big.data(), n);
}

// Narrow bytes are text in the ANSI code page, as on Windows.
QString NarrowToText(const char* p)
{
    int needed = MultiByteToWideChar(CP_ACP, 0, p, -1, nullptr, 0);
    if (needed <= 0)
        return QString::fromLatin1(p);
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    MultiByteToWideChar(CP_ACP, 0, p, -1, wide.data(), needed);
    return QString::fromUtf16(wide.data(), needed - 1);
}

QString Pad(QString text, const Spec& s)
{
    if (s.precision >= 0 && text.size() > s.precision)
        text.truncate(s.precision);
    if (s.width > text.size()) {
        QString fill(s.width - text.size(), QChar(u' '));
        text = s.leftAlign ? text + fill : fill + text;
    }
    return text;
}

bool IsNarrowText(const Spec& s)
{
    return s.conv == 'S' || s.conv == 'C' ? s.length != Length::Long32 : s.length == Length::Short;
}

constexpr WideFormatArg kPointerSizedInteger = sizeof(intptr_t) == 8 ? WideFormatArg::Int64 : WideFormatArg::Int32;

// What a parsed conversion reads from the arguments; false when it reads nothing.
bool ArgOf(const Spec& s, WideFormatArg& arg)
{
    switch (s.conv) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        arg = s.length == Length::Long64    ? WideFormatArg::Int64
              : s.length == Length::Pointer ? kPointerSizedInteger
                                            : WideFormatArg::Int32;
        return true;
    case 'c': case 'C':
        arg = WideFormatArg::Int32;
        return true;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        arg = WideFormatArg::Double;
        return true;
    case 'p':
        arg = WideFormatArg::Pointer;
        return true;
    case 's': case 'S':
        arg = IsNarrowText(s) ? WideFormatArg::NarrowText : WideFormatArg::WideText;
        return true;
    case 'n':
        arg = WideFormatArg::Count;
        return true;
    default:
        return false;
    }
}

// Reads one conversion after its "%"; p ends after it. False when the text ends inside it
// ("%%" is not a conversion and is handled by the caller).
bool ParseSpec(LPCWSTR& p, Spec& s)
{
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
        if (*p == u'-')
            s.leftAlign = true;
        s.flags += static_cast<char>(*p++);
    }
    if (*p == u'*') {
        s.widthFromArg = true;
        ++p;
    } else if (*p >= u'0' && *p <= u'9') {
        s.width = ParseNumber(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            s.precisionFromArg = true;
            ++p;
        } else {
            s.precision = ParseNumber(p);
        }
    }
    s.length = ParseLength(p);
    if (!*p)
        return false;
    s.conv = static_cast<char>(*p < 0x80 ? *p : '?');
    ++p;
    return true;
}

// Where an argument goes: the width or precision of a "*", or the conversion's value.
enum class ArgRole { Width, Precision, Value };

// One pass over the format: text goes to onText, conversions to onSpec, and every argument
// the formatter takes is announced to onArg first, in the order it is read.
template <typename OnText, typename OnArg, typename OnSpec>
void WalkFormat(LPCWSTR format, OnText onText, OnArg onArg, OnSpec onSpec)
{
    for (LPCWSTR p = format; *p;) {
        if (*p != u'%') {
            onText(*p++);
            continue;
        }
        ++p;
        if (*p == u'%') {
            onText(u'%');
            ++p;
            continue;
        }
        Spec s;
        const bool complete = ParseSpec(p, s);
        // A "*" is read where it stands, also when the text ends after it.
        if (s.widthFromArg)
            onArg(WideFormatArg::Int32, ArgRole::Width, s);
        if (s.precisionFromArg)
            onArg(WideFormatArg::Int32, ArgRole::Precision, s);
        if (!complete)
            break;
        WideFormatArg arg{};
        if (ArgOf(s, arg))
            onArg(arg, ArgRole::Value, s);
        onSpec(s);
    }
}

// The argument a conversion takes, read before it is formatted.
union ArgValue {
    int i32;
    long long i64;
    double d;
    const void* ptr;
};

ArgValue ReadArg(WideFormatArg kind, va_list& args)
{
    ArgValue v{};
    switch (kind) {
    case WideFormatArg::Int32: v.i32 = va_arg(args, int); break;
    case WideFormatArg::Int64: v.i64 = va_arg(args, long long); break;
    case WideFormatArg::Double: v.d = va_arg(args, double); break;
    case WideFormatArg::WideText:
    case WideFormatArg::NarrowText:
    case WideFormatArg::Pointer:
    case WideFormatArg::Count: v.ptr = va_arg(args, const void*); break;
    }
    return v;
}

QString FormatInteger(const Spec& s, const ArgValue& v, bool wide)
{
    const bool isSigned = s.conv == 'd' || s.conv == 'i';
    if (wide)
        return isSigned ? FormatOne(NarrowSpec(s, "ll"), v.i64)
                        : FormatOne(NarrowSpec(s, "ll"), static_cast<unsigned long long>(v.i64));
    const char* mod = s.length == Length::Short ? "h" : s.length == Length::Char ? "hh" : "";
    return isSigned ? FormatOne(NarrowSpec(s, mod), v.i32)
                    : FormatOne(NarrowSpec(s, mod), static_cast<unsigned>(v.i32));
}

QString FormatText(const Spec& s, const void* arg)
{
    QString text;
    if (!arg) {
        text = QStringLiteral("(null)");
    } else if (IsNarrowText(s)) {
        text = NarrowToText(static_cast<const char*>(arg));
    } else {
        const auto* p = static_cast<LPCWSTR>(arg);
        qsizetype n = 0;
        while (p[n] && (s.precision < 0 || n < s.precision))
            ++n;
        text = QString::fromUtf16(p, n);
    }
    return Pad(text, s);
}

QString FormatChar(const Spec& s, int v)
{
    QChar c = IsNarrowText(s) ? QChar::fromLatin1(static_cast<char>(v)) : QChar(static_cast<char16_t>(v));
    Spec noPrecision = s;
    noPrecision.precision = -1;
    return Pad(QString(c), noPrecision);
}

QString FormatConversion(const Spec& s, const ArgValue& v)
{
    switch (s.conv) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        return FormatInteger(s, v, s.length == Length::Long64 || s.length == Length::Pointer);
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        return FormatOne(NarrowSpec(s, ""), v.d);
    case 'p':
        return FormatOne(NarrowSpec(s, ""), v.ptr);
    case 's': case 'S':
        return FormatText(s, v.ptr);
    case 'c': case 'C':
        return FormatChar(s, v.i32);
    default: // %n writes nothing; unknown conversions show nothing
        return QString();
    }
}

// A "*" width or precision as the C library takes it: a negative width left-aligns, a
// negative precision counts as none.
void ApplyStar(Spec& s, ArgRole role, int value)
{
    if (role == ArgRole::Precision) {
        s.precision = value < 0 ? -1 : value;
        return;
    }
    s.width = value;
    if (s.width < 0) {
        s.leftAlign = true;
        s.flags += '-';
        s.width = -s.width;
    }
}

} // namespace

void AppendWideFormat(QString& out, LPCWSTR format, va_list argsIn)
{
    if (!format)
        return;
    va_list args;
    va_copy(args, argsIn);
    ArgValue value{};
    WalkFormat(
        format, [&](char16_t c) { out += QChar(c); },
        [&](WideFormatArg kind, ArgRole role, Spec& s) {
            const ArgValue v = ReadArg(kind, args);
            if (role == ArgRole::Value)
                value = v;
            else
                ApplyStar(s, role, v.i32);
        },
        [&](const Spec& s) { out += FormatConversion(s, value); });
    va_end(args);
}

std::vector<WideFormatArg> WideFormatArgs(LPCWSTR format)
{
    std::vector<WideFormatArg> list;
    if (!format)
        return list;
    WalkFormat(
        format, [](char16_t) {}, [&](WideFormatArg kind, ArgRole, const Spec&) { list.push_back(kind); },
        [](const Spec&) {});
    return list;
}
