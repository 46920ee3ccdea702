/*
 * Checks the conversions between UTF-16 and byte code pages, and the lookup of the two default
 * pages in a file-backed registry. Tables of cases drive the parameterized tests; those for
 * conversion first ask for the size and then convert into a buffer of exactly that size. The
 * fixture points the registry at a temporary folder through an environment variable and clears
 * both the registry store and the page cache around each of its tests, because pages once read are
 * kept and would leak into the next test.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <string>

#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "support/TempDir.h"

namespace {

// A registry folder of its own, empty unless a test writes the machine root's file.
class CodePageStore : public testing::Test {
protected:
    void SetUp() override
    {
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
    void writeMachineRoot(const QByteArray& values)
    {
        // Opening with WriteOnly truncates, so each call replaces all earlier values; the caller
        // passes value lines already in .reg syntax, joined by CRLF.
        QFile file(m_dir.file(QStringLiteral("HKEY_LOCAL_MACHINE.reg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage]\r\n" +
                   values + "\r\n");
    }
    TempDir m_dir;
};

struct NarrowCase {
    const char* name;
    UINT page;
    std::u16string text;
    std::string bytes;
    bool substituted;
};

class NarrowTest : public CodePageStore, public testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowTest, ConvertsWithSizeQueryFirst)
{
    const NarrowCase& c = GetParam();
    const int length = static_cast<int>(c.text.size());
    // -1 is neither TRUE nor FALSE, so the check below fails if the size query leaves the flag
    // unset.
    BOOL used = -1;
    const int needed = WideCharToMultiByte(c.page, 0, c.text.data(), length, nullptr, 0, nullptr, &used);
    ASSERT_EQ(needed, static_cast<int>(c.bytes.size()));
    EXPECT_EQ(used, c.substituted ? TRUE : FALSE);

    std::string out(static_cast<size_t>(needed), '\x7f');
    ASSERT_EQ(WideCharToMultiByte(c.page, 0, c.text.data(), length, out.data(), needed, nullptr, &used), needed);
    EXPECT_EQ(out, c.bytes);
}

// A hex escape takes every hex digit that follows, so "\xD6\xD0" "a" is split to keep the a apart.
// A surrogate pair counts as one unmappable character and gives one question mark. In UTF-8 a lone
// surrogate becomes U+FFFD, bytes EF BF BD, and does not set the flag. The CP_ACP and CP_OEMCP
// rows need the fixture's empty registry.
const NarrowCase kNarrowCases[] = {
    {"Gbk", 936, u"中a", "\xD6\xD0" "a", false},
    {"UnmappableBecomesQuestionMark", 437, u"a中b", "a?b", true},
    {"PairIsOneCharacter", 936, u"x\U0001F600y", "x?y", true},
    {"Gb18030HoldsAll", 54936, u"\U0001F600", "\x94\x39\xFC\x36", false},
    {"LoneHighSurrogateAtEnd", 936, std::u16string(u"a") + char16_t(0xD800), "a?", true},
    {"LoneLowSurrogateInMiddle", 1252, std::u16string(u"a") + char16_t(0xDC00) + u"b", "a?b", true},
    {"Utf8LoneSurrogateIsReplacementChar", 65001, std::u16string(u"a") + char16_t(0xDC00), "a\xEF\xBF\xBD", false},
    {"Cp1252", 1252, u"é€", "\xE9\x80", false},
    {"Big5", 950, u"中", "\xA4\xA4", false},
    {"UnknownPageIsGbk", 12345, u"中", "\xD6\xD0", false},
    {"AnsiDefaultsToGbk", CP_ACP, u"中", "\xD6\xD0", false},
    {"OemDefaultsToGbk", CP_OEMCP, u"中", "\xD6\xD0", false},
};

INSTANTIATE_TEST_SUITE_P(CodePage, NarrowTest, testing::ValuesIn(kNarrowCases),
                         [](const testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.name); });

struct WidenCase {
    const char* name;
    UINT page;
    std::string bytes;
    std::u16string text;
};

class WidenTest : public CodePageStore, public testing::WithParamInterface<WidenCase> {};

TEST_P(WidenTest, ConvertsWithSizeQueryFirst)
{
    const WidenCase& c = GetParam();
    const int length = static_cast<int>(c.bytes.size());
    const int needed = MultiByteToWideChar(c.page, 0, c.bytes.data(), length, nullptr, 0);
    ASSERT_EQ(needed, static_cast<int>(c.text.size()));
    std::u16string out(static_cast<size_t>(needed), u'#');
    ASSERT_EQ(MultiByteToWideChar(c.page, 0, c.bytes.data(), length, out.data(), needed), needed);
    EXPECT_EQ(out, c.text);
}

// Bytes that form no character turn into U+FFFD one by one: in "\xC3(" the lead byte is replaced
// and the bracket is kept as a character of its own.
const WidenCase kWidenCases[] = {
    {"Gbk", 936, "a\xD6\xD0", u"a中"},
    {"InvalidByteIsReplacementChar", 936, "a\xFF" "b", u"a\uFFFDb"},
    {"CutLeadByteAtEnd", 936, "a\xD6", u"a\uFFFD"},
    {"Utf8BadTrail", 65001, "\xC3(", u"\uFFFD("},
    {"Utf8EachBadByteCounted", 65001, "\xFF\xFE", u"\uFFFD\uFFFD"},
    {"Cp1252", 1252, "\xE9\x80", u"é€"},
    {"UnknownPageIsGbk", 777, "\xD6\xD0", u"中"},
};

INSTANTIATE_TEST_SUITE_P(CodePage, WidenTest, testing::ValuesIn(kWidenCases),
                         [](const testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.name); });

TEST(CodePage, TerminatedInputCountsTerminator)
{
    // Length -1 means the text ends at its null, which is converted and counted too: two bytes and
    // a null make 3.
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"中", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD6\xD0", -1, nullptr, 0), 2);
    char out[3];
    ASSERT_EQ(WideCharToMultiByte(936, 0, u"中", -1, out, 3, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(out), "\xD6\xD0");
}

TEST(CodePage, ShortBufferFailsAndWritesNothing)
{
    char narrow[4] = {'x', 'x', 'x', 'x'};
    // The letter a, two bytes for 中 and the null need 4 bytes, so a size of 3 fails as a whole
    // instead of cutting the text.
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"a中", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(narrow, 4), "xxxx");
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"a中", -1, narrow, 4, nullptr, nullptr), 4);

    char16_t wide[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(936, 0, "ab\xFF", -1, wide, 3), 0);
    EXPECT_EQ(std::u16string(wide, 3), u"###");
}

TEST(CodePage, BadArgumentsGiveZero)
{
    char out[4];
    // Refused in turn: no source, length 0, a size without a buffer, and a negative length other
    // than -1.
    EXPECT_EQ(WideCharToMultiByte(936, 0, nullptr, -1, out, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"a", 0, out, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"a", -1, nullptr, 4, nullptr, nullptr), 0);
    EXPECT_EQ(MultiByteToWideChar(936, 0, "a", -2, nullptr, 0), 0);
}

TEST(CodePage, GivenDefaultCharIsUsed)
{
    char out[4] = {};
    BOOL used = FALSE;
    ASSERT_EQ(WideCharToMultiByte(437, 0, u"中", 1, out, 4, "*", &used), 1);
    EXPECT_EQ(out[0], '*');
    EXPECT_EQ(used, TRUE);
}

TEST_F(CodePageStore, IconvNames)
{
    EXPECT_EQ(CodePageIconvName(65001), "UTF-8");
    EXPECT_EQ(CodePageIconvName(54936), "GB18030");
    EXPECT_EQ(CodePageIconvName(1252), "CP1252");
    EXPECT_EQ(CodePageIconvName(4242), "CP936");
}

struct LookupCase {
    const char* name;
    QByteArray values;
    UINT acp;
    UINT oemcp;
};

class PageLookupTest : public CodePageStore, public testing::WithParamInterface<LookupCase> {};

TEST_P(PageLookupTest, ReadsTheMachineKey)
{
    const LookupCase& c = GetParam();
    // A null array means no file at all, unlike an empty one.
    if (!c.values.isNull())
        writeMachineRoot(c.values);
    EXPECT_EQ(GetACP(), c.acp);
    EXPECT_EQ(GetOEMCP(), c.oemcp);
}

// Each page falls back to 936 by itself, so OnlyOem gives 936 and 850. 12a is refused whole, not
// read as 12, and dword 0x4e4 is 1252 but has the wrong type.
const LookupCase kLookupCases[] = {
    {"NoStore", QByteArray(), 936, 936},
    {"BothSet", "\"ACP\"=\"1252\"\r\n\"OEMCP\"=\"437\"", 1252, 437},
    {"OnlyOem", "\"OEMCP\"=\"850\"", 936, 850},
    {"NotANumber", "\"ACP\"=\"12a\"\r\n\"OEMCP\"=\"\"", 936, 936},
    {"Zero", "\"ACP\"=\"0\"", 936, 936},
    {"NotText", "\"ACP\"=dword:000004e4", 936, 936},
    {"Utf8", "\"ACP\"=\"65001\"\r\n\"OEMCP\"=\"65001\"", 65001, 65001},
};

INSTANTIATE_TEST_SUITE_P(CodePage, PageLookupTest, testing::ValuesIn(kLookupCases),
                         [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(CodePageStore, PagesAreReadOnceAndConvertWithThem)
{
    writeMachineRoot("\"ACP\"=\"1252\"\r\n\"OEMCP\"=\"437\"");
    char out[4] = {};
    // Page 437 lacks this character and gives one byte; the default 936 would give two, so this
    // proves the stored page is used.
    ASSERT_EQ(WideCharToMultiByte(CP_OEMCP, 0, u"中", 1, out, 4, nullptr, nullptr), 1);
    EXPECT_EQ(out[0], '?');
    char16_t wide[2] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, wide, 2), 1);
    EXPECT_EQ(wide[0], u'é');

    writeMachineRoot("\"ACP\"=\"950\"");
    RegResetStore();
    // The store is reset but the cache is not, so the old page still answers.
    EXPECT_EQ(GetACP(), 1252u);
    ResetCodePageCache();
    EXPECT_EQ(GetACP(), 950u);
}

} // namespace
