#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>

#include "foundation/ScriptText.h"
#include "foundation/TextUtils.h"
#include "platform/CDC.h"

namespace {

std::string describe(const std::vector<ScriptPiece>& pieces)
{
    std::string out;
    for (const ScriptPiece& piece : pieces) {
        const char* kind = piece.kind == ScriptPiece::Plain ? "" : (piece.kind == ScriptPiece::Raised ? "^" : "_");
        out += std::string("[") + kind + piece.text.toStdString() + "]";
    }
    return out;
}

TEST(ScriptText, ParseTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"m^3", "[m][^3]"},
        {"a^^b", "[a^b]"},
        {"x^", "[x]"},
        {"H_2O", "[H][_2][O]"},
        {"^_x", "[^_][x]"},
        {"a__b", "[a_b]"},
        {"a^^^b", "[a^][^b]"},
        {"m*m*m/h", "[m*m*m/h]"},
        {"^", ""},
        {"", ""},
        {"m^2/s^", "[m][^2][/s]"},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(describe(ParseScriptText(QString::fromUtf8(text))), pieces) << text;
}

// Ink of black text on white, by columns [from, to): the first and last rows with ink.
struct Ink {
    int top = -1;
    int bottom = -1;
};

Ink inkIn(const QImage& image, int from, int to)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < std::min(to, image.width()); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                break;
            }
        }
    }
    return ink;
}

class ScriptPaint : public testing::Test {
protected:
    QImage paint(const char16_t* text, int* splitAt = nullptr)
    {
        QImage image(240, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QFont font;
        font.setPixelSize(36);
        CDC dc(&image, font);
        dc.SetBkMode(TRANSPARENT);
        if (splitAt)
            *splitAt = dc.GetTextExtent(CString(u"m")).cx;
        RECT rect{0, 0, 240, 80};
        DrawScriptText(&dc, CString(text), &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        return image;
    }
};

TEST_F(ScriptPaint, RaisedAndLoweredCharactersSitAboveAndBelowTheBaseline)
{
    int split = 0;
    const QImage plain = paint(u"m3", &split);
    const QImage raised = paint(u"m^3");
    const QImage lowered = paint(u"m_3");
    const Ink m = inkIn(plain, 0, split - 1);
    const Ink big = inkIn(plain, split, 240);
    const Ink up = inkIn(raised, split, 240);
    const Ink down = inkIn(lowered, split, 240);
    ASSERT_GE(m.bottom, 0);
    ASSERT_GE(up.bottom, 0);
    ASSERT_GE(down.bottom, 0);
    EXPECT_EQ(inkIn(raised, 0, split - 1).bottom, m.bottom);
    EXPECT_LT(up.bottom, m.bottom - 4);
    EXPECT_GT(down.bottom, m.bottom + 4);
    EXPECT_LT(up.bottom - up.top, big.bottom - big.top);
}

TEST_F(ScriptPaint, TrailingMarkIsDropped)
{
    EXPECT_EQ(paint(u"x^"), paint(u"x"));
    EXPECT_NE(paint(u"x^2"), paint(u"x"));
}

TEST_F(ScriptPaint, NothingOutsideTheRectangle)
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font;
    font.setPixelSize(36);
    CDC dc(&image, font);
    RECT rect{10, 10, 30, 70};
    DrawScriptText(&dc, CString(u"mmmm^3"), &rect, 0);
    EXPECT_EQ(inkIn(image, 30, 240).top, -1);
    EXPECT_GE(inkIn(image, 10, 30).top, 10);
    DrawScriptText(nullptr, CString(u"m"), &rect, 0);
    DrawScriptText(&dc, CString(u"m"), nullptr, 0);
}

class PadToWidth : public testing::Test {
protected:
    void SetUp() override
    {
        m_font = QFont(QStringLiteral("monospace"));
        m_font.setStyleHint(QFont::TypeWriter);
        m_font.setPixelSize(20);
        if (!QFontInfo(m_font).fixedPitch())
            GTEST_SKIP() << "no fixed-pitch font";
        m_image = QImage(50, 50, QImage::Format_RGB32);
    }
    QString pad(const char16_t* text, int blanks, int mode)
    {
        CDC dc(&m_image, m_font);
        CString s(text);
        PadStringToWidth(&dc, s, blanks, mode);
        return s.toQString();
    }
    QFont m_font;
    QImage m_image;
};

TEST_F(PadToWidth, Table)
{
    EXPECT_EQ(pad(u"ab", 6, 0), QStringLiteral("ab    "));
    EXPECT_EQ(pad(u"ab", 6, 1), QStringLiteral("  ab  "));
    EXPECT_EQ(pad(u"ab", 6, 2), QStringLiteral("  ab  "));
    EXPECT_EQ(pad(u"abc", 6, 1), QStringLiteral(" abc  "));
    EXPECT_EQ(pad(u"abc", 6, 2), QStringLiteral(" abc  "));
    EXPECT_EQ(pad(u"abcdef", 6, 0), QStringLiteral("abcdef"));
    EXPECT_EQ(pad(u"abcdefg", 6, 1), QStringLiteral("abcdefg"));
    EXPECT_EQ(pad(u"", 3, 2), QStringLiteral("   "));
}

TEST_F(PadToWidth, PrintFooterIsCentred)
{
    // Extents are measured, so a fractional advance may cost a blank on either side.
    const QString padded = pad(u"Page: 1 / 12", 30, 2);
    const qsizetype before = padded.indexOf(u'P');
    const qsizetype after = padded.size() - before - 12;
    EXPECT_EQ(padded.mid(before, 12), QStringLiteral("Page: 1 / 12"));
    EXPECT_GE(before, 8);
    EXPECT_LE(std::abs(before - after), 1);
    EXPECT_GE(padded.size(), 29);
}

} // namespace
