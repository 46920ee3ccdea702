#include "platform/WideFormat.h"

#include "platform/CodePage.h"

#include <cstdio>
#include <string>

namespace {

enum class Length { None, Char, Short, Long32, Long64, Pointer, LongDouble };

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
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

QString FormatInteger(const Spec& s, va_list& args)
{
    bool isSigned = s.conv == 'd' || s.conv == 'i';
    switch (s.length) {
    case Length::Long64:
        return isSigned ? FormatOne(NarrowSpec(s, "ll"), va_arg(args, long long))
                        : FormatOne(NarrowSpec(s, "ll"), va_arg(args, unsigned long long));
    case Length::Pointer:
        return isSigned ? FormatOne(NarrowSpec(s, "ll"), static_cast<long long>(va_arg(args, intptr_t)))
                        : FormatOne(NarrowSpec(s, "ll"), static_cast<unsigned long long>(va_arg(args, uintptr_t)));
    case Length::Short:
        return isSigned ? FormatOne(NarrowSpec(s, "h"), va_arg(args, int))
                        : FormatOne(NarrowSpec(s, "h"), va_arg(args, unsigned int));
    case Length::Char:
        return isSigned ? FormatOne(NarrowSpec(s, "hh"), va_arg(args, int))
                        : FormatOne(NarrowSpec(s, "hh"), va_arg(args, unsigned int));
    default:
        return isSigned ? FormatOne(NarrowSpec(s, ""), va_arg(args, int))
                        : FormatOne(NarrowSpec(s, ""), va_arg(args, unsigned int));
    }
}

QString FormatText(const Spec& s, va_list& args)
{
    bool narrow = s.conv == 'S' ? s.length != Length::Long32 : s.length == Length::Short;
    QString text;
    if (narrow) {
        const char* p = va_arg(args, const char*);
        text = p ? NarrowToText(p) : QStringLiteral("(null)");
    } else {
        LPCWSTR p = va_arg(args, LPCWSTR);
        if (!p) {
            text = QStringLiteral("(null)");
        } else {
            qsizetype n = 0;
            while (p[n] && (s.precision < 0 || n < s.precision))
                ++n;
            text = QString::fromUtf16(p, n);
        }
    }
    return Pad(text, s);
}

QString FormatChar(const Spec& s, va_list& args)
{
    bool narrow = s.conv == 'C' ? s.length != Length::Long32 : s.length == Length::Short;
    int v = va_arg(args, int);
    QChar c = narrow ? QChar::fromLatin1(static_cast<char>(v)) : QChar(static_cast<char16_t>(v));
    Spec noPrecision = s;
    noPrecision.precision = -1;
    return Pad(QString(c), noPrecision);
}

QString FormatConversion(const Spec& s, va_list& args)
{
    switch (s.conv) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        return FormatInteger(s, args);
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        return FormatOne(NarrowSpec(s, ""), va_arg(args, double));
    case 'p':
        return FormatOne(NarrowSpec(s, ""), va_arg(args, void*));
    case 's': case 'S':
        return FormatText(s, args);
    case 'c': case 'C':
        return FormatChar(s, args);
    case 'n':
        (void)va_arg(args, void*);
        return QString();
    default:
        return QString();
    }
}

} // namespace

void AppendWideFormat(QString& out, LPCWSTR format, va_list argsIn)
{
    if (!format)
        return;
    va_list args;
    va_copy(args, argsIn);
    for (LPCWSTR p = format; *p;) {
        if (*p != u'%') {
            out += QChar(*p++);
            continue;
        }
        ++p;
        if (*p == u'%') {
            out += QChar(u'%');
            ++p;
            continue;
        }
        Spec s;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            if (*p == u'-')
                s.leftAlign = true;
            s.flags += static_cast<char>(*p++);
        }
        if (*p == u'*') {
            s.width = va_arg(args, int);
            if (s.width < 0) {
                s.leftAlign = true;
                s.flags += '-';
                s.width = -s.width;
            }
            ++p;
        } else if (*p >= u'0' && *p <= u'9') {
            s.width = ParseNumber(p);
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                s.precision = va_arg(args, int);
                if (s.precision < 0)
                    s.precision = -1;
                ++p;
            } else {
                s.precision = ParseNumber(p);
            }
        }
        s.length = ParseLength(p);
        if (!*p)
            break;
        s.conv = static_cast<char>(*p < 0x80 ? *p : '?');
        ++p;
        out += FormatConversion(s, args);
    }
    va_end(args);
}
