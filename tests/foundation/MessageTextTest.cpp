#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariantList>

#include <clocale>

#include "foundation/LanguageDll.h"
#include "foundation/MessageText.h"
#include "foundation/VariantFormat.h"
#include "platform/CodePage.h"
#include "platform/LangLibrary.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/TempDir.h"

namespace {

// Code pages from an empty registry folder of its own: 936 for both.
class VariantFormatTest : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        RegResetStore();
        ResetCodePageCache();
    }
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, "C");
        RegResetStore();
        ResetCodePageCache();
        qunsetenv("QVARE_REGISTRY_DIR");
    }
    TempDir m_dir;
};

struct FormatCase {
    const char* format;
    QVariantList args;
    const char* text;
};

TEST_F(VariantFormatTest, Table)
{
    const FormatCase cases[] = {
        {"%d items", {5}, "5 items"},
        {"%5.1f|", {2.26}, "  2.3|"},
        {"%s and %ls", {QStringLiteral("a"), QStringLiteral("b")}, "a and b"},
        {"%-4s|%.1s|%3s", {QStringLiteral("ab"), QStringLiteral("xy"), QStringLiteral("z")}, "ab  |x|  z"},
        {"%c%c%C", {QChar(u'x'), 65, QStringLiteral("yz")}, "xAy"},
        {"%u", {-1}, "4294967295"},
        {"%hd", {70000}, "4464"},
        {"%I64d %lld", {qlonglong(1) << 40, qlonglong(-5)}, "1099511627776 -5"},
        {"%x %04X %#x", {255, 255, 16}, "ff 00FF 0x10"},
        {"100%%", {1}, "100%"},
        {"%d|%s|", {}, "0||"},
        {"%*d|%-*d|", {4, 7, 3, 8}, "   7|8  |"},
        {"%.3e", {12345.0}, "1.234e+04"},
        {"%d%n!", {1, 2}, "1!"},
        {"tail %", {1}, "tail "},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatWithVariants(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.text)) << c.format;
}

TEST_F(VariantFormatTest, NarrowBytesUseTheAnsiPage)
{
    EXPECT_EQ(FormatWithVariants(QStringLiteral("[%S|%hs]"), {QByteArray("\xD6\xD0"), QByteArray("ab")}),
              QStringLiteral("[中|ab]"));
}

TEST_F(VariantFormatTest, DecimalPointWhateverTheLocale)
{
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(FormatWithVariants(QStringLiteral("%.2f"), {25.3}), QStringLiteral("25.30"));
}

class MessageTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLanguageState();
        SetProgramStringsPath(QStringLiteral(QVARE_TEST_FIXTURES "/lang/builtin_table.lang"));
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        SetMessageTextResolver({});
        SetProgramStringsPath(QString::fromLatin1(kProgramStringsResource));
        ResetLanguageState();
    }
};

TEST_F(MessageTextTest, BoxesShowTheFormattedStringOfTheirId)
{
    InstallMessageTextResolver();
    QString shown;
    SetMessageBoxHook([&shown](const MessageBoxRequest& request) {
        shown = request.text;
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox(5, MB_OK, {12, QStringLiteral("完成")}), IDOK);
    EXPECT_EQ(shown, QStringLiteral("共 12 条，完成"));
    AfxMessageBox(3);
    EXPECT_EQ(shown, QStringLiteral("三"));
}

TEST_F(MessageTextTest, TextWithoutArgumentsStaysAsItIs)
{
    EXPECT_EQ(ResolveMessageText(5, {}), QStringLiteral("共 %d 条，%s"));
    EXPECT_TRUE(ResolveMessageText(9999, {}).isEmpty());
}

} // namespace
