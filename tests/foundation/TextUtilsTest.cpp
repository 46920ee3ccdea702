/*
 * Pins the results of the text helpers for padding, number formatting and parsing, byte conversion
 * and COM port lookup, mostly through tables of inputs and expected values. The fixtures share a
 * base that points the registry at a temporary folder and resets the registry store and the code
 * page cache around each test, so the machine's own settings don't count. Tests that need other
 * code pages write them to that folder before their first conversion. One fixture also switches
 * the process-wide numeric locale and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <clocale>
#include <cmath>
#include <string>

#include "foundation/CodePageText.h"
#include "foundation/TextUtils.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "support/TempDir.h"

namespace {

// Code pages from a registry folder of its own (none stored: 936 for both).
class ScratchRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the resets, so that whatever is loaded next comes from it.
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        RegResetStore();
        ResetCodePageCache();
    }
    void TearDown() override
    {
        RegResetStore();
        ResetCodePageCache();
        qunsetenv("QVARE_REGISTRY_DIR");
    }
    // Call this before anything in the test converts text: it resets no cache itself, so pages
    // already read would stay in use. A failed open ends only this helper, not the calling test.
    void setPages(const char* acp, const char* oemcp)
    {
        QFile file(m_dir.file(QStringLiteral("HKEY_LOCAL_MACHINE.reg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Windows Registry Editor Version 5.00\n\n"
                              "[SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage]\n\"ACP\"=\"") +
                   acp + "\"\n\"OEMCP\"=\"" + oemcp + "\"\n");
    }
    TempDir m_dir;
};

// The empty subclasses give each function a suite name of its own while sharing the fixture.
class BytesEqualTest : public ScratchRegistry {};
class CStringFromBytesTest : public ScratchRegistry {};
class CodePageTextTest : public ScratchRegistry {};
class FormatValueTest : public ScratchRegistry {};
class GetComPortNumberTest : public ScratchRegistry {};
class PadStringTest : public ScratchRegistry {};
class StripTrailingBackslashTest : public ScratchRegistry {};
class WideToDoubleTest : public ScratchRegistry {};

QString q(const CString& s) { return s.toQString(); }

struct PadCase {
    const char16_t* text;
    int width;
    int mode;
    const char16_t* padded;
};

TEST_F(PadStringTest, Table)
{
    // Width counts code page bytes, not characters: "中" takes two in 936, so width 4 adds two
    // blanks. Mode 0 pads on the right, mode 1 on both sides and the other modes shown on the
    // left. With mode 1 an odd blank goes to the right: "abc" in 6 has three to spare, one before
    // and two after. Text that already fills the width is never cut.
    const PadCase cases[] = {
        {u"ab", 6, 0, u"ab    "},
        {u"ab", 6, 1, u"  ab  "},
        {u"ab", 6, 2, u"    ab"},
        {u"ab", 6, 7, u"    ab"},
        {u"abc", 6, 1, u" abc  "},
        {u"abcdef", 6, 0, u"abcdef"},
        {u"abcdefg", 6, 1, u"abcdefg"},
        {u"", 4, 0, u"    "},
        {u"中", 4, 0, u"中  "},
        {u"中", 3, 1, u"中 "},
        {u"中a", 3, 2, u"中a"},
        {u"ab", 0, 0, u"ab"},
        {u"ab", -5, 0, u"ab"},
        {u"ab", 65536 + 4, 0, u"ab  "}, // widths are 16-bit
    };
    for (const PadCase& c : cases) {
        CString text(c.text);
        PadString(text, c.width, c.mode);
        EXPECT_EQ(q(text), QString::fromUtf16(c.padded))
            << QString::fromUtf16(c.text).toStdString() << " " << c.width << " " << c.mode;
    }
}

TEST_F(PadStringTest, BufferHoldsExactlyWidthBytes)
{
    std::unique_ptr<char[]> result;
    PadBuffer("abc", 6, 1, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(std::string(result.get()), " abc  ");
    // Nothing is left to pad, so the call must also drop the buffer that the first call put into
    // the same pointer.
    PadBuffer("abc", 3, 0, result);
    EXPECT_FALSE(result);
    PadBuffer(nullptr, 3, 0, result);
    EXPECT_FALSE(result);
}

struct FormatCase {
    float value;
    UINT decimals;
    const char16_t* text;
};

TEST_F(FormatValueTest, Table)
{
    // Zero decimals cut toward zero (-2.7 gives -2) and -0.5 loses its sign. Up to 7 decimals are
    // fixed and rounded; 8 and 9 give a short form without trailing zeros. The values of 3e9 don't
    // fit 32 bits, so the cut can't go through an int.
    const FormatCase cases[] = {
        {-2.7f, 0, u"-2"},
        {-2.7f, 9, u"-2.7"},
        {2.5f, 2, u"2.50"},
        {1.0f / 3.0f, 7, u"0.3333333"},
        {-0.5f, 0, u"0"},
        {25.0f, 8, u"25"},
        {3e9f, 0, u"3000000000"},
        {-3e9f, 0, u"-3000000000"},
        {INFINITY, 0, u"inf"},
        {-INFINITY, 0, u"-inf"},
        {std::nanf(""), 0, u"nan"},
        {1e30f, 0, u"1000000015047466219876688855040"},
    };
    for (const FormatCase& c : cases) {
        // Starts with old text to show that the result replaces it instead of being appended.
        CString out(u"old");
        FormatValue(out, c.decimals, c.value);
        EXPECT_EQ(q(out), QString::fromUtf16(c.text)) << c.value << " d" << c.decimals;
    }
}

TEST_F(FormatValueTest, BufferIsNeverOverrun)
{
    char16_t buffer[12];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The size includes the terminator, so of the 39 digits before the point only 9 fit. They read
    // 339999995 because the float nearest to 3.4e38 lies slightly below it. The '#' at index 10
    // must survive.
    EXPECT_EQ(FormatValueToBuffer(buffer, 10, 7, 3.4e38f), 9);
    EXPECT_EQ(std::u16string(buffer), u"339999995");
    EXPECT_EQ(buffer[10], u'#');
    EXPECT_EQ(FormatValueToBuffer(buffer, 12, 1, -2.75f), 4);
    EXPECT_EQ(std::u16string(buffer), u"-2.8");
    EXPECT_EQ(FormatValueToBuffer(buffer, 0, 1, 1.0f), 0);
}

class DecimalCommaLocale : public ScratchRegistry {
protected:
    void SetUp() override
    {
        ScratchRegistry::SetUp();
        // German uses a decimal comma. A conversion that followed the locale would stop at the
        // point in "25.3" and return 25.
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            GTEST_SKIP() << "no de_DE.UTF-8 locale";
    }
    void TearDown() override
    {
        // The locale belongs to the whole process, so leaving it set would affect the tests that
        // run later.
        std::setlocale(LC_NUMERIC, "C");
        ScratchRegistry::TearDown();
    }
};

TEST_F(DecimalCommaLocale, NumbersStillUseAPoint)
{
    EXPECT_DOUBLE_EQ(WideToDouble(u"25.3"), 25.3);
    CString out;
    FormatValue(out, 2, 25.3f);
    EXPECT_EQ(q(out), QStringLiteral("25.30"));
}

TEST_F(WideToDoubleTest, Table)
{
    EXPECT_DOUBLE_EQ(WideToDouble(u"  12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(WideToDouble(u"-1e3"), -1000.0);
    EXPECT_DOUBLE_EQ(WideToDouble(u""), 0.0);
    EXPECT_DOUBLE_EQ(WideToDouble(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(WideToDouble(nullptr), 0.0);
    // 199 characters are the longest input accepted. One more gives 0 instead of a number cut
    // short, which would be wrong by a factor of ten.
    const std::u16string fits = u"7" + std::u16string(198, u'0');
    EXPECT_DOUBLE_EQ(WideToDouble(fits.c_str()), 7e198);
    const std::u16string tooLong = u"7" + std::u16string(199, u'0');
    EXPECT_DOUBLE_EQ(WideToDouble(tooLong.c_str()), 0.0);
}

TEST_F(BytesEqualTest, Table)
{
    EXPECT_EQ(BytesEqual("abc", "abd", 2), TRUE);
    EXPECT_EQ(BytesEqual("abc", "abd", 3), FALSE);
    // Zero bytes count as not equal, unlike memcmp, which reports a match for an empty range.
    EXPECT_EQ(BytesEqual("abc", "abc", 0), FALSE);
    EXPECT_EQ(BytesEqual(nullptr, "abc", 1), FALSE);
    EXPECT_EQ(BytesEqual("abc", nullptr, 1), FALSE);
}

TEST_F(StripTrailingBackslashTest, Table)
{
    EXPECT_EQ(q(StripTrailingBackslash(CString(u"/a/b/"))), QStringLiteral("/a/b"));
    EXPECT_EQ(q(StripTrailingBackslash(CString(u"/a/b"))), QStringLiteral("/a/b"));
    // The root gets no special treatment: its only slash is removed and an empty string remains.
    EXPECT_EQ(q(StripTrailingBackslash(CString(u"/"))), QString());
    EXPECT_EQ(q(StripTrailingBackslash(CString())), QString());
}

TEST_F(CStringFromBytesTest, Table)
{
    CString out(u"old");
    const std::string forty(40, 'x');
    CStringFromBytes(out, forty.data(), 40);
    EXPECT_EQ(out.GetLength(), 40);
    const std::string many(300, 'y');
    CStringFromBytes(out, many.data(), 300);
    // Longer input is cut at 259 characters.
    EXPECT_EQ(out.GetLength(), 259);
    // The conversion ends at the zero byte even though the count of 5 reaches beyond it.
    CStringFromBytes(out, "ab\0cd", 5);
    EXPECT_EQ(q(out), QStringLiteral("ab"));
    CStringFromBytes(out, "abcd", 2);
    EXPECT_EQ(q(out), QStringLiteral("ab"));
    CStringFromBytes(out, "\xD6\xD0\xCE\xC4", 4);
    EXPECT_EQ(q(out), QStringLiteral("中文"));
    CStringFromBytes(out, nullptr, 4);
    EXPECT_TRUE(out.IsEmpty());
    // The null call above has emptied the string, so it is filled again to make the clearing by a
    // zero count visible.
    out = u"old";
    CStringFromBytes(out, "ab", 0);
    EXPECT_TRUE(out.IsEmpty());
}

struct PortCase {
    const char16_t* name;
    UINT port;
};

TEST_F(GetComPortNumberTest, Table)
{
    // The number must directly follow "COM"; a "COM" without digits is passed over and the search
    // goes on, as in "COMx COM4". Numbers above 255 give 0, the same as no port, and a very long
    // run of digits must not wrap round into a valid one.
    const PortCase cases[] = {
        {u"USB-SERIAL CH340 (COM7)", 7},
        {u"COM12", 12},
        {u"COM3", 3},
        {u"Serial port", 0},
        {u"COM", 0},
        {u"COM255", 255},
        {u"COM256", 0},
        {u"Port (COM99999999999999999999)", 0},
        {u"USB2COM 2.0 (COM33)", 33},
        {u"Virtual COM Port 2 (COM5)", 5},
        {u"COMx COM4", 4},
        {u"(COMx) COM9", 9},
        {nullptr, 0},
    };
    for (const PortCase& c : cases)
        EXPECT_EQ(GetComPortNumber(c.name), c.port) << (c.name ? QString::fromUtf16(c.name).toStdString() : "null");
}

TEST_F(CodePageTextTest, SizeIsCheckedFirst)
{
    char narrow[4] = {'x', 'x', 'x', 'x'};
    // Needs 4 bytes: one for "a", two for "中" and the terminator. With room for 3 the call fails
    // before writing, so the buffer keeps its x's.
    EXPECT_EQ(ToNarrow(u"a中", narrow, 3), FALSE);
    EXPECT_EQ(std::string(narrow, 4), "xxxx");
    EXPECT_EQ(ToNarrow(u"a中", narrow, 4), TRUE);
    EXPECT_EQ(std::string(narrow), "a\xD6\xD0");
    // Code page 936 lacks this character; its two UTF-16 units become a single '?'.
    EXPECT_EQ(ToNarrow(u"\U0001F600", narrow, 4), TRUE);
    EXPECT_EQ(std::string(narrow), "?");
    EXPECT_EQ(ToNarrow(nullptr, narrow, 4), FALSE);

    char16_t wide[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(ToWide("a\xD6\xD0", wide, 2), FALSE);
    EXPECT_EQ(std::u16string(wide, 3), u"###");
    EXPECT_EQ(ToWide("a\xD6\xD0", wide, 3), TRUE);
    EXPECT_EQ(std::u16string(wide), u"a中");
    EXPECT_EQ(ToWide("\xFF", wide, 3), TRUE);
    EXPECT_EQ(std::u16string(wide), u"\uFFFD");
    EXPECT_EQ(ToWide("a", wide, 0), FALSE);
}

} // namespace

namespace {

TEST_F(CodePageTextTest, NarrowIsOemAndWideIsAnsi)
{
    // With different pages the round trip changes the text: "中" is written as two bytes in 936,
    // and 1252 reads each of them as a character of its own.
    setPages("1252", "936");
    char narrow[4] = {};
    ASSERT_EQ(ToNarrow(u"中", narrow, 4), TRUE);
    EXPECT_EQ(std::string(narrow), "\xD6\xD0");
    char16_t wide[4] = {};
    ASSERT_EQ(ToWide(narrow, wide, 4), TRUE);
    EXPECT_EQ(std::u16string(wide), u"\u00D6\u00D0");
}

TEST_F(PadStringTest, ColumnsAreOemBytes)
{
    // Code page 437 has no "中", so it becomes a one-byte '?' and two blanks fill the width of 3;
    // in 936 one blank would do.
    setPages("437", "437");
    CString text(u"中");
    PadString(text, 3, 0);
    EXPECT_EQ(q(text), QStringLiteral("?  "));
}

} // namespace
