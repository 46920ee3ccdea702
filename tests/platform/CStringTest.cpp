/*
 * Checks CString against fixed expected strings: printf-style formatting with the Windows wide
 * conversions, then slicing, searching, editing, comparing, direct buffer access and tokenizing.
 * The format table goes through Fmt, which hands its variadic arguments to FormatV. Several tests
 * edit one string step by step, so an expectation there depends on the calls before it.
 */
#include "platform/CString.h"

#include <gtest/gtest.h>

namespace {

CString Fmt(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

} // namespace

TEST(CStringFormat, WindowsWidePrintfConversions)
{
    struct Case {
        CString got;
        const char16_t* want;
    };
    const char narrow[] = "bytes";
    // %S and %hs take a narrow string in a wide format, while %s and %ls take a wide one. 1 << 40
    // needs more than 32 bits, so a lost length prefix would show. 99.25 is exact in binary, and
    // the tie rounds to the even digit, 99.2.
    const Case cases[] = {
        {Fmt(u"%d_%.2d_%.2d", 2012, 3, 5), u"2012_03_05"},
        {Fmt(u"%s|%ls", u"wide", u"text"), u"wide|text"},
        {Fmt(u"%S", narrow), u"bytes"},
        {Fmt(u"%hs", narrow), u"bytes"},
        {Fmt(u"%-5s|%5s", u"ab", u"cd"), u"ab   |   cd"},
        {Fmt(u"%.2s", u"abcdef"), u"ab"},
        {Fmt(u"%c%c", u'\u4e2d', u'x'), u"\u4e2dx"},
        {Fmt(u"%u %x %X %o", 4000000000u, 255u, 255u, 8u), u"4000000000 ff FF 10"},
        {Fmt(u"%ld", static_cast<LONG>(-5)), u"-5"},
        {Fmt(u"%I64d %lld", static_cast<long long>(1) << 40, -(static_cast<long long>(1) << 40)),
         u"1099511627776 -1099511627776"},
        {Fmt(u"%.3f %g %e", 1.5, 0.25, 1000.0), u"1.500 0.25 1.000000e+03"},
        {Fmt(u"%*d|%-*d|%.*f", 4, 7, 3, 1, 2, 3.14159), u"   7|1  |3.14"},
        {Fmt(u"100%%"), u"100%"},
        {Fmt(u"CMD<%u>", 57603u), u"CMD<57603>"},
        {Fmt(u"%s", static_cast<LPCWSTR>(nullptr)), u"(null)"},
        {Fmt(u"%5.1f%%", 99.25), u" 99.2%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, CString(c.want)) << c.got.toQString().toStdString();
}

TEST(CStringFormat, CStringArgumentThroughLpcwstr)
{
    CString name(u"COM3");
    CString s;
    // The cast passes a plain pointer, since a variadic call does not convert a CString by itself.
    s.Format(u"<%s>", static_cast<LPCWSTR>(name));
    s.AppendFormat(u"+%d", 1);
    EXPECT_EQ(s, u"<COM3>+1");
}

TEST(CStringMembers, SlicingClampsOutOfRange)
{
    CString s(u"abcdef");
    EXPECT_EQ(s.Left(3), u"abc");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Left(99), u"abcdef");
    EXPECT_EQ(s.Mid(2), u"cdef");
    EXPECT_EQ(s.Mid(2, 2), u"cd");
    EXPECT_EQ(s.Mid(10), u"");
    // A negative start counts as 0 and the count stays 2.
    EXPECT_EQ(s.Mid(-3, 2), u"ab");
    EXPECT_EQ(s.Right(2), u"ef");
    EXPECT_EQ(s.GetAt(10), 0);
}

TEST(CStringMembers, SearchReplaceTrim)
{
    // The dots are at 3 and 5, so a search from 4 finds the second.
    CString s(u"  a.b.c  ");
    EXPECT_EQ(s.Find(u'.'), 3);
    EXPECT_EQ(s.Find(u'.', 4), 5);
    EXPECT_EQ(s.Find(u"b."), 4);
    EXPECT_EQ(s.ReverseFind(u'.'), 5);
    EXPECT_EQ(s.Find(u'z'), -1);
    s.Trim();
    EXPECT_EQ(s, u"a.b.c");
    EXPECT_EQ(s.Replace(u'.', u'/'), 2);
    EXPECT_EQ(s, u"a/b/c");
    // The replacement is two backslashes, so two hits leave the four that Remove counts.
    EXPECT_EQ(s.Replace(u"/", u"\\\\"), 2);
    EXPECT_EQ(s, u"a\\\\b\\\\c");
    EXPECT_EQ(s.Remove(u'\\'), 4);
    EXPECT_EQ(s, u"abc");
    s.Insert(1, u"XY");
    EXPECT_EQ(s, u"aXYbc");
    // Only four characters follow index 1, so the count of 10 is cut.
    s.Delete(1, 10);
    EXPECT_EQ(s, u"a");
    CString t(u"xxhixx");
    t.TrimLeft(u'x');
    EXPECT_EQ(t, u"hixx");
    t.TrimRight(u"x");
    EXPECT_EQ(t, u"hi");
}

TEST(CStringMembers, CompareAndCase)
{
    CString a(u"Abc");
    EXPECT_EQ(a.CompareNoCase(u"aBC"), 0);
    EXPECT_LT(a.Compare(u"abc"), 0);
    EXPECT_EQ(CString(a).MakeUpper(), u"ABC");
    EXPECT_EQ(CString(a).MakeLower(), u"abc");
    EXPECT_EQ(a + u"d" + u'e', u"Abcde");
}

TEST(CStringMembers, BufferRoundTrip)
{
    CString s;
    LPWSTR p = s.GetBuffer(10);
    p[0] = u'h';
    p[1] = u'i';
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s, u"hi");
    p = s.GetBuffer(4);
    p[3] = u'!';
    // An explicit length is taken as given; without one the first zero character ends the string.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s.GetLength(), 4);
}

TEST(CStringMembers, TokenizeAndSpans)
{
    CString s(u"1,2,,3");
    int pos = 0;
    std::vector<CString> parts;
    // Tokenize sets pos to -1 when no token is left. The empty field between two commas is
    // skipped, so there are three parts, not four.
    for (CString t = s.Tokenize(u",", pos); pos != -1; t = s.Tokenize(u",", pos))
        parts.push_back(t);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], u"3");
    EXPECT_EQ(CString(u"123abc").SpanIncluding(u"0123456789"), u"123");
    EXPECT_EQ(CString(u"abc;def").SpanExcluding(u";"), u"abc");
}
