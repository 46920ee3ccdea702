/*
 * Edits, searches and formats UTF-16 text held in one QString, m_str, with positions and lengths
 * counted in UTF-16 units. Zero-terminated text to be stored or compared passes through fromWide,
 * where null becomes an empty string. Out-of-range positions and counts are clamped or ignored
 * before they reach QString, whose own answers to them differ. Trimming, spans and tokens share
 * the set test InSet, and the Format calls end in AppendFormatV. Text written through GetBuffer
 * needs ReleaseBuffer afterwards to set the length again.
 */
#include "platform/CString.h"

#include "platform/WideFormat.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstring>

size_t WideLength(LPCWSTR text)
{
    if (!text)
        return 0;
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

QString CString::fromWide(LPCWSTR text)
{
    if (!text)
        return QString();
    return QString::fromUtf16(text, static_cast<qsizetype>(WideLength(text)));
}

CString::CString(LPCWSTR text) : m_str(fromWide(text)) {}

CString::CString(LPCWSTR text, int length)
{
    // A negative length would make fromUtf16 measure the text up to its terminator, so only
    // positive lengths are passed on; exactly that many units are read, zeros included.
    if (text && length > 0)
        m_str = QString::fromUtf16(text, length);
}

CString::CString(WCHAR ch, int repeat)
{
    if (repeat > 0)
        m_str = QString(repeat, QChar(ch));
}

CString& CString::operator=(LPCWSTR text)
{
    m_str = fromWide(text);
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_str = QString(QChar(ch));
    return *this;
}

CString CString::FromUtf8(const char* text)
{
    return CString(QString::fromUtf8(text ? text : ""));
}

WCHAR CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return 0;
    return m_str.at(index).unicode();
}

void CString::SetAt(int index, WCHAR ch)
{
    if (index >= 0 && index < GetLength())
        m_str[index] = QChar(ch);
}

// The pointer stays valid until the string is changed or destroyed.
CString::operator LPCWSTR() const
{
    static const char16_t empty[1] = {0};
    if (m_str.isNull())
        return empty;
    return reinterpret_cast<LPCWSTR>(m_str.utf16());
}

CString CString::Left(int count) const
{
    // QString::left takes a negative count as the whole string; here it has to give an empty one.
    return CString(m_str.left(std::max(count, 0)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is clamped before count, since the room left, GetLength() - first, must not be
    // negative. With five units, Mid(3, 10) becomes first 3, count 2, and Mid(9, 1) becomes first
    // 5, count 0.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_str.mid(first, count));
}

CString CString::Right(int count) const
{
    return CString(m_str.right(std::max(count, 0)));
}

// A null set holds nothing, and as zero ends the set, a zero unit in the string never matches.
static bool InSet(QChar c, LPCWSTR set)
{
    for (const char16_t* p = set; p && *p; ++p)
        if (c.unicode() == *p)
            return true;
    return false;
}

CString CString::SpanIncluding(LPCWSTR charSet) const
{
    int n = 0;
    while (n < GetLength() && InSet(m_str.at(n), charSet))
        ++n;
    return Left(n);
}

CString CString::SpanExcluding(LPCWSTR charSet) const
{
    int n = 0;
    while (n < GetLength() && !InSet(m_str.at(n), charSet))
        ++n;
    return Left(n);
}

// Skips leading separators, returns the run up to the next one and leaves start just past it. For
// "a,,b" split at "," the calls starting from 0 return "a" (start 2), "b" (start 5), then an empty
// string with start -1. Empty tokens are never returned in between, so a loop runs until start is
// negative.
CString CString::Tokenize(LPCWSTR tokens, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    int i = start;
    while (i < GetLength() && InSet(m_str.at(i), tokens))
        ++i;
    if (i >= GetLength()) {
        start = -1;
        return CString();
    }
    int end = i;
    while (end < GetLength() && !InSet(m_str.at(end), tokens))
        ++end;
    start = end + 1;
    return Mid(i, end - i);
}

int CString::Find(WCHAR ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    return static_cast<int>(m_str.indexOf(QChar(ch), start));
}

int CString::Find(LPCWSTR sub, int start) const
{
    // start may equal the length here, unlike the search for one unit, so that an empty sub is
    // found at the end.
    if (start < 0 || start > GetLength())
        return -1;
    return static_cast<int>(m_str.indexOf(fromWide(sub), start));
}

int CString::ReverseFind(WCHAR ch) const
{
    return static_cast<int>(m_str.lastIndexOf(QChar(ch)));
}

int CString::FindOneOf(LPCWSTR charSet) const
{
    for (int i = 0; i < GetLength(); ++i)
        if (InSet(m_str.at(i), charSet))
            return i;
    return -1;
}

int CString::Replace(WCHAR oldCh, WCHAR newCh)
{
    int n = static_cast<int>(m_str.count(QChar(oldCh)));
    m_str.replace(QChar(oldCh), QChar(newCh));
    return n;
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText)
{
    QString from = fromWide(oldText);
    // An empty search text would match at every position.
    if (from.isEmpty())
        return 0;
    int n = static_cast<int>(m_str.count(from));
    m_str.replace(from, fromWide(newText));
    return n;
}

int CString::Remove(WCHAR ch)
{
    int n = static_cast<int>(m_str.count(QChar(ch)));
    m_str.remove(QChar(ch));
    return n;
}

int CString::Insert(int index, WCHAR ch)
{
    // Clamped, because QString pads with spaces when the position lies past the end.
    m_str.insert(std::clamp(index, 0, GetLength()), QChar(ch));
    return GetLength();
}

int CString::Insert(int index, LPCWSTR text)
{
    m_str.insert(std::clamp(index, 0, GetLength()), fromWide(text));
    return GetLength();
}

// Cuts count to the tail: on "abcde", Delete(3, 10) removes two units and returns 3, the new
// length.
int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        m_str.remove(index, std::min(count, GetLength() - index));
    return GetLength();
}

static bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

CString& CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsBlank(m_str.at(n)))
        ++n;
    m_str.remove(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsBlank(m_str.at(n - 1)))
        --n;
    m_str.truncate(n);
    return *this;
}

CString& CString::TrimLeft(LPCWSTR chars)
{
    int n = 0;
    while (n < GetLength() && InSet(m_str.at(n), chars))
        ++n;
    m_str.remove(0, n);
    return *this;
}

CString& CString::TrimRight(LPCWSTR chars)
{
    int n = GetLength();
    while (n > 0 && InSet(m_str.at(n - 1), chars))
        --n;
    m_str.truncate(n);
    return *this;
}

CString& CString::TrimLeft(WCHAR ch)
{
    // A set of one unit and its terminator; a ch of 0 makes an empty set, so nothing is trimmed.
    const char16_t set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(WCHAR ch)
{
    const char16_t set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(WCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(LPCWSTR chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::MakeUpper()
{
    // The length can change, as when a German sharp s becomes SS, so positions found earlier may
    // no longer fit.
    m_str = m_str.toUpper();
    return *this;
}

CString& CString::MakeLower()
{
    m_str = m_str.toLower();
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Compare(LPCWSTR other) const
{
    int r = QString::compare(m_str, fromWide(other), Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCWSTR other) const
{
    int r = QString::compare(m_str, fromWide(other), Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Grows the string with zeros, so GetLength() reports the padded size until ReleaseBuffer.
// Detaching gives this string its own data; otherwise writes could show in copies sharing it.
LPWSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(minLength, QChar(0));
    m_str.detach();
    return reinterpret_cast<LPWSTR>(m_str.data());
}

LPWSTR CString::GetBufferSetLength(int length)
{
    m_str.resize(std::max(length, 0), QChar(0));
    return reinterpret_cast<LPWSTR>(m_str.data());
}

void CString::ReleaseBuffer(int newLength)
{
    // After GetBuffer(260) and writing "abc" with its terminator, the first zero is at 3 and the
    // string is cut to three units. With no zero the full length stays.
    if (newLength < 0) {
        qsizetype end = m_str.indexOf(QChar(0));
        if (end >= 0)
            m_str.truncate(end);
        return;
    }
    m_str.truncate(std::min(newLength, GetLength()));
}

CString& CString::operator+=(const CString& other)
{
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    m_str += fromWide(text);
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_str += QChar(ch);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_str + b.m_str);
}

CString operator+(const CString& a, LPCWSTR b)
{
    return CString(a.m_str + CString::fromWide(b));
}

CString operator+(LPCWSTR a, const CString& b)
{
    return CString(CString::fromWide(a) + b.m_str);
}

CString operator+(const CString& a, WCHAR b)
{
    return CString(a.m_str + QChar(b));
}

CString operator+(WCHAR a, const CString& b)
{
    return CString(QChar(a) + b.m_str);
}

void CString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR format, va_list args)
{
    // The old text is dropped before the arguments are read, so neither format nor an argument may
    // point into this string.
    m_str.clear();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args)
{
    AppendWideFormat(m_str, format, args);
}
