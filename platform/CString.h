/*
 * Declares a string class that wraps one QString and converts to and from zero-terminated UTF-16
 * pointers. Substring and span calls return new strings, while trimming, case changes and += alter
 * the string itself and return it for chaining. Ordering operators go through Compare, whose
 * argument is a pointer obtained from the implicit conversion. GetBuffer opens the text to direct
 * writing and ReleaseBuffer ends it, with no change through other members in between.
 */
#pragma once
// CString: UTF-16 text over QString with the class library's member names.

#include <QString>
#include <cstdarg>

#include "platform/wintypes.h"

// Copies share QString's data until one of them is written, so passing by value is cheap. A
// default-made string has a null m_str, which behaves as empty text.
class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text);                  // NOLINT: implicit, as the class library's
    CString(LPCWSTR text, int length);
    CString(WCHAR ch, int repeat = 1);
    explicit CString(const QString& text) : m_str(text) {}
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text);
    CString& operator=(WCHAR ch);

    static CString fromQString(const QString& text) { return CString(text); }
    static CString FromUtf8(const char* text);
    // A reference to the member itself: it follows later changes and must not outlive this object.
    const QString& toQString() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.isEmpty(); }
    void Empty() { m_str.clear(); }
    WCHAR GetAt(int index) const;
    void SetAt(int index, WCHAR ch);
    // Returns a value, so units are written with SetAt, not through [].
    WCHAR operator[](int index) const { return GetAt(index); }
    operator LPCWSTR() const; // NOLINT: implicit, as the class library's
    // For variadic calls such as Format: there a CString argument is not converted to a pointer by
    // itself, so pass GetString().
    LPCWSTR GetString() const { return static_cast<LPCWSTR>(*this); }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCWSTR charSet) const;
    CString SpanExcluding(LPCWSTR charSet) const;
    // start is both the position to go on from and the end signal, -1; begin with 0 and pass the
    // same variable back.
    CString Tokenize(LPCWSTR tokens, int& start) const;

    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR charSet) const;

    int Replace(WCHAR oldCh, WCHAR newCh);
    int Replace(LPCWSTR oldText, LPCWSTR newText);
    int Remove(WCHAR ch);
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& Trim(LPCWSTR chars);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimLeft(LPCWSTR chars);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);
    CString& TrimRight(LPCWSTR chars);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;

    // Windows wide printf: %s and %ls take UTF-16 text, %S and %hs narrow bytes,
    // %c a UTF-16 unit, %C a narrow char; the other conversions as in C.
    void Format(LPCWSTR format, ...);
    void AppendFormat(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormatV(LPCWSTR format, va_list args);

    // Writable buffer of at least minLength units; ReleaseBuffer(-1) ends at the first 0.
    LPWSTR GetBuffer(int minLength = 0);
    // Sets the length at once, cutting or padding with zeros, so ReleaseBuffer is needed only to
    // shorten the text.
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(WCHAR ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
    // The mixed overloads match exactly; without them a comparison with raw text would be
    // ambiguous between making a CString of it and comparing two pointers.
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
    friend bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(LPCWSTR a, const CString& b) { return b.Compare(a) != 0; }

private:
    static QString fromWide(LPCWSTR text);
    QString m_str;
};

// Length of a zero-terminated UTF-16 text.
size_t WideLength(LPCWSTR text);
