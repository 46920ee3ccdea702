#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <string>

#include "support/TempDir.h"
#include "platform/LangLibrary.h"

namespace {

std::u16string fixture(const char* name)
{
    return (QStringLiteral(QVARE_TEST_FIXTURES "/lang/") + QString::fromUtf8(name)).toStdU16String();
}

// The text of an id, or "<none>" when LoadStringW finds nothing.
std::u16string load(HMODULE module, UINT id, int bufferMax = 500)
{
    // The '#' fill makes the terminator check below mean something: a zero there must have been
    // written by LoadStringW and is not left from the buffer's construction.
    std::u16string buffer(static_cast<size_t>(bufferMax), u'#');
    const int length = LoadStringW(module, id, buffer.data(), bufferMax);
    if (length == 0)
        return u"<none>";
    EXPECT_EQ(buffer[static_cast<size_t>(length)], u'\0');
    return buffer.substr(0, static_cast<size_t>(length));
}

class LangFile : public testing::Test {
protected:
    void TearDown() override
    {
        // Runs after a failed ASSERT as well, so tests using open must not free the module
        // themselves. Only the last opened module is remembered, hence one open per test.
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE open(const char* name)
    {
        m_module = LoadLibraryW(fixture(name).c_str());
        return m_module;
    }
    HMODULE m_module = nullptr;
};

struct GrammarCase {
    UINT id;
    std::u16string text;
};

TEST_F(LangFile, GrammarOfStringLines)
{
    HMODULE module = open("grammar.lang");
    ASSERT_NE(module, nullptr);
    const GrammarCase cases[] = {
        {100, u"plain"},
        {101, u"line1\nline2\ttabbed\\back"},
        {102, u"unknown \\q escape, lone backslash at end \\"},
        {103, u"trailing blanks   "},
        {104, u"first"},
        {105, u"<none>"},
        {65535, u"largest"},
        {106, u"<none>"},
        {107, u"#not a comment\tinner tab"},
        {108, u"中文文本"},
        {109, u"crlf line"},
        {110, u"two crs\r"},
        {111, u"last line without newline"},
        {0, u"<none>"},
        {65536, u"<none>"},
    };
    for (const GrammarCase& c : cases)
        EXPECT_EQ(load(module, c.id), c.text) << "id " << c.id;
}

TEST_F(LangFile, BomAndCrlfAreDropped)
{
    HMODULE module = open("bom_crlf.lang");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(load(module, 1), u"one");
    EXPECT_EQ(load(module, 2), u"two");
    DWORD ms = 0;
    EXPECT_EQ(GetLangFileVersion(fixture("bom_crlf.lang").c_str(), &ms, nullptr), TRUE);
    // The major number sits in the high 16 bits and the minor in the low 16, so 4.2 is 0x00040002.
    // The null last argument shows that a caller may leave out the low half.
    EXPECT_EQ(ms, 0x00040002u);
}

TEST_F(LangFile, FileWithoutVersionLineKeepsItsFirstString)
{
    HMODULE module = open("version_missing.lang");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(load(module, 1), u"first line is a string");
}

TEST_F(LangFile, LongTextIsCutToBuffer)
{
    HMODULE module = open("grammar.lang");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(load(module, 100, 4), u"pla");
    EXPECT_EQ(load(module, 100, 1), u"<none>");
    EXPECT_EQ(LoadStringW(module, 100, nullptr, 10), 0);
}

TEST(LangLibrary, MissingFileGivesNull)
{
    EXPECT_EQ(LoadLibraryW(fixture("no_such_file.lang").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST(LangLibrary, FreedHandleFindsNothingAndIsNotReused)
{
    HMODULE first = LoadLibraryW(fixture("grammar.lang").c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FreeLibrary(first), TRUE);
    EXPECT_EQ(FreeLibrary(first), FALSE);
    EXPECT_EQ(load(first, 100), u"<none>");
    HMODULE second = LoadLibraryW(fixture("grammar.lang").c_str());
    // A reused value would let a stale copy of the first handle reach the second table.
    EXPECT_NE(second, first);
    FreeLibrary(second);
}

TEST(LangLibrary, ProgramModuleReadsItsTableFromTheGivenPath)
{
    TempDir dir;
    QFile file(dir.file("program.lang"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QVARE-LANG 4.2.0.0\n7\tbuilt in\n");
    file.close();
    SetProgramStringsPath(dir.file("program.lang"));
    EXPECT_EQ(load(GetModuleHandleW(nullptr), 7), u"built in");
    EXPECT_EQ(load(nullptr, 7), u"built in");
    EXPECT_EQ(FreeLibrary(GetModuleHandleW(nullptr)), FALSE);
    // The temporary file goes away with dir, so the process-wide path must not keep pointing at
    // it.
    SetProgramStringsPath(QString::fromLatin1(kProgramStringsResource));
    EXPECT_EQ(GetModuleHandleW(u"other"), nullptr);
}

struct VersionCase {
    const char* file;
    BOOL ok;
    DWORD ms;
    DWORD ls;
};

TEST(LangLibrary, VersionLine)
{
    const VersionCase cases[] = {
        {"grammar.lang", TRUE, 0x00040002, 0x00070009},
        {"version_major_minor_only.lang", TRUE, 0x00040002, 0},
        {"version_4_3.lang", TRUE, 0x00040003, 0},
        {"version_three_parts.lang", FALSE, 0, 0},
        {"version_missing.lang", FALSE, 0, 0},
        {"version_not_numeric.lang", FALSE, 0, 0},
        {"version_tag_glued.lang", FALSE, 0, 0},
        {"no_such_file.lang", FALSE, 0, 0},
    };
    for (const VersionCase& c : cases) {
        // The odd start values show that a successful call fills both halves, even where the low
        // half is 0. After a failure they are not checked.
        DWORD ms = 0xDEAD;
        DWORD ls = 0xDEAD;
        EXPECT_EQ(GetLangFileVersion(fixture(c.file).c_str(), &ms, &ls), c.ok) << c.file;
        if (c.ok) {
            EXPECT_EQ(ms, c.ms) << c.file;
            EXPECT_EQ(ls, c.ls) << c.file;
        }
    }
}

} // namespace
