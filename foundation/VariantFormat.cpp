/*
 * Walks a format text once from left to right, copying plain characters and replacing printf
 * conversions with values taken from the argument list in order. A Reader holds both the position
 * in the text and the next argument; readSpec turns what follows a percent sign into a Spec, and
 * formatOne picks a printer by its conversion letter. Numbers go through the C library's snprintf
 * under a C locale, while strings and characters are padded as QString, so their text stays
 * UTF-16.
 */
#include "foundation/VariantFormat.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace {

enum class Width { Default, Char, Short, Long64 };

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    Width length = Width::Default;
    QChar conversion;
};

locale_t cLocale()
{
    // Created at the first call and kept until the process ends, so printC can switch to it
    // without building a locale per number.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

class Reader {
public:
    // Both arguments are held by reference, so they must outlive the reader.
    Reader(const QString& format, const QVariantList& args) : m_format(format), m_args(args) {}

    bool atEnd() const { return m_pos >= m_format.size(); }
    QChar peek(int ahead = 0) const
    {
        // Past the end a null QChar comes back, which matches no flag, digit or length letter, so
        // the parsing code stops there without bounds checks of its own.
        const qsizetype at = m_pos + ahead;
        return at < m_format.size() ? m_format[at] : QChar();
    }
    QChar take() { return atEnd() ? QChar() : m_format[m_pos++]; }
    bool takeIf(QStringView text)
    {
        if (!QStringView(m_format).mid(m_pos).startsWith(text))
            return false;
        m_pos += text.size();
        return true;
    }
    QVariant nextArg() { return m_next < m_args.size() ? m_args[m_next++] : QVariant(); }

    int number()
    {
        if (peek() == u'*') {
            take();
            return nextArg().toInt();
        }
        int value = 0;
        // The test on the value keeps a long digit run from overflowing int: with ASCII digits the
        // result is 999999 at most.
        while (peek().isDigit() && value < 100000)
            value = value * 10 + (take().unicode() - u'0');
        return value;
    }

private:
    const QString& m_format;
    const QVariantList& m_args;
    qsizetype m_pos = 0;
    qsizetype m_next = 0;
};

Width readLength(Reader& in)
{
    if (in.takeIf(u"hh"))
        return Width::Char;
    if (in.takeIf(u"ll") || in.takeIf(u"I64"))
        return Width::Long64;
    if (in.takeIf(u"I32"))
        return Width::Default;
    const QChar c = in.peek();
    Width width = Width::Default;
    if (c == u'h')
        width = Width::Short;
    else if (c == u'I' || c == u'z' || c == u't' || c == u'j')
        width = Width::Long64;
    else if (c != u'l' && c != u'L' && c != u'w')
        return Width::Default;
    // l, L and w are consumed too but keep the default of 32 bits, the size of a long on Windows.
    in.take();
    return width;
}

Spec readSpec(Reader& in)
{
    Spec spec;
    while (QStringView(u"-+ #0").contains(in.peek()))
        spec.flags += static_cast<char>(in.take().unicode());
    if (in.peek().isDigit() || in.peek() == u'*') {
        spec.width = in.number();
        // A negative width from an asterisk means left alignment: %*d with -5 and 42 gives 42
        // followed by three blanks. A negative precision stays negative and so counts as not
        // given.
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = -spec.width;
        }
    }
    if (in.peek() == u'.') {
        in.take();
        spec.precision = in.number();
    }
    spec.length = readLength(in);
    spec.conversion = in.take();
    return spec;
}

std::string cSpec(const Spec& spec, const char* length, char conversion)
{
    std::string out = "%" + spec.flags;
    if (spec.width >= 0)
        out += std::to_string(spec.width);
    if (spec.precision >= 0)
        out += "." + std::to_string(spec.precision);
    return out + length + conversion;
}

template <typename T>
QString printC(const std::string& spec, T value)
{
    // uselocale changes the calling thread alone, and the previous locale is put back before
    // returning. The first snprintf just measures; one more char is reserved for the terminator.
    const locale_t previous = uselocale(cLocale());
    const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    uselocale(previous);
    return QString::fromLatin1(buffer.data());
}

QString formatSigned(const Spec& spec, const QVariant& arg)
{
    // The value is printed as long long whatever the length, so it is narrowed here first:
    // 4294967295 under %d becomes -1.
    long long value = arg.toLongLong();
    if (spec.length == Width::Default)
        value = static_cast<int32_t>(value);
    else if (spec.length == Width::Short)
        value = static_cast<int16_t>(value);
    else if (spec.length == Width::Char)
        value = static_cast<int8_t>(value);
    return printC(cSpec(spec, "ll", 'd'), value);
}

QString formatUnsigned(const Spec& spec, const QVariant& arg)
{
    unsigned long long value = arg.toULongLong();
    if (spec.length == Width::Default)
        value = static_cast<uint32_t>(value);
    else if (spec.length == Width::Short)
        value = static_cast<uint16_t>(value);
    else if (spec.length == Width::Char)
        value = static_cast<uint8_t>(value);
    return printC(cSpec(spec, "ll", static_cast<char>(spec.conversion.unicode())), value);
}

QString bytesText(const QVariant& arg)
{
    if (arg.typeId() != QMetaType::QByteArray)
        return arg.toString();
    const QByteArray bytes = arg.toByteArray();
    if (bytes.isEmpty())
        return QString();
    // The first call asks for the number of UTF-16 units, the second fills them. The byte count is
    // passed, so no terminator is converted.
    const int needed = MultiByteToWideChar(CP_ACP, 0, bytes.constData(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(needed > 0 ? needed : 0), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), static_cast<int>(bytes.size()), wide.data(), needed);
    return QString::fromStdU16String(wide);
}

QString pad(QString text, const Spec& spec)
{
    // Precision cuts before width pads: %5.2s of abc gives three blanks and ab.
    if (spec.precision >= 0 && text.size() > spec.precision)
        text.truncate(spec.precision);
    if (spec.width > text.size()) {
        const QString blanks(spec.width - text.size(), u' ');
        text = spec.flags.find('-') != std::string::npos ? text + blanks : blanks + text;
    }
    return text;
}

QChar charOf(const QVariant& arg)
{
    if (arg.typeId() == QMetaType::QString)
    {
        const QString text = arg.toString();
        return text.isEmpty() ? QChar() : text[0];
    }
    if (arg.typeId() == QMetaType::QChar)
        return arg.toChar();
    // A number is taken as a UTF-16 unit, so 65 gives A.
    return QChar(static_cast<char16_t>(arg.toUInt()));
}

QString formatOne(const Spec& spec, const QVariant& arg)
{
    const char16_t c = spec.conversion.unicode();
    switch (c) {
    case u'd':
    case u'i':
        return formatSigned(spec, arg);
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        return formatUnsigned(spec, arg);
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        return printC(cSpec(spec, "", static_cast<char>(c)), arg.toDouble());
    case u's':
        return pad(spec.length == Width::Short ? bytesText(arg) : arg.toString(), spec);
    case u'S':
        return pad(bytesText(arg), spec);
    case u'c':
    case u'C':
        return pad(QString(charOf(arg)), spec);
    case u'p':
        return printC(cSpec(spec, "ll", 'X'), arg.toULongLong());
    default:
        return QString();
    }
}

} // namespace

QString FormatWithVariants(const QString& format, const QVariantList& args)
{
    QString out;
    Reader in(format, args);
    while (!in.atEnd()) {
        const QChar c = in.take();
        if (c != u'%') {
            out += c;
        } else if (in.peek() == u'%') {
            out += in.take();
        } else if (!in.atEnd()) {
            const Spec spec = readSpec(in);
            // Fetched after readSpec, because asterisks take their arguments ahead of the value.
            // %n uses up its argument but writes nothing.
            const QVariant arg = in.nextArg();
            if (spec.conversion != u'n')
                out += formatOne(spec, arg);
        }
    }
    return out;
}
