// The Windows faces the program asks for resolve to Liberation Sans, with Chinese text in the
// Simplified forms of Noto Sans CJK SC.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QTextLayout>

#include "platform/FontFaces.h"
#include "platform/GdiObjects.h"

namespace {

// Gives the families that really draw the text, one entry per glyph run, in lower case. QFontInfo
// names only the main family, whereas a fallback font for some of the characters shows up here as
// a run of its own.
QStringList GlyphFamilies(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    // A QTextLayout has no glyph runs until a line has been created between beginLayout and
    // endLayout.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    return families;
}

LOGFONTW LogFontOf(const QString& face, LONG height)
{
    // Zeroed first, so the face name is terminated wherever the copy stops. The loop copies at
    // most LF_FACESIZE - 1 characters, that is 31 of 32, and cuts a longer name.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = 500;
    for (int i = 0; i < face.size() && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = face.at(i).unicode();
    return lf;
}

TEST(FontFaces, EachWindowsFaceResolvesToLiberationSans)
{
    QImage image(10, 10, QImage::Format_RGB32);
    for (const QString& face : MappedFontFaces()) {
        SCOPED_TRACE(face.toStdString());
        // The face is checked by both ways in: a QFont made from its name, and below a LOGFONTW of
        // the same name.
        EXPECT_EQ(QFontInfo(QFont(face)).family(), QStringLiteral("Liberation Sans"));
        const QFont drawn = QFontFromLogFont(LogFontOf(face, -16), &image, QFont());
        EXPECT_EQ(QFontInfo(drawn).family(), QStringLiteral("Liberation Sans"));
        // A single entry means that no digit or punctuation mark fell back to another font.
        EXPECT_EQ(GlyphFamilies(drawn, QStringLiteral("24-05-01 10:00:00")),
                  QStringList{QStringLiteral("liberation sans")});
    }
}

TEST(FontFaces, ChineseTextTakesTheSimplifiedForms)
{
    QImage image(10, 10, QImage::Format_RGB32);
    for (const QString& face : MappedFontFaces()) {
        SCOPED_TRACE(face.toStdString());
        const QFont drawn = QFontFromLogFont(LogFontOf(face, -16), &image, QFont());
        EXPECT_EQ(GlyphFamilies(drawn, QString::fromUtf8("温度直")),
                  QStringList{QStringLiteral("noto sans cjk sc")});
        // Mixed text is split into runs by font. Only the presence of both families is checked,
        // not the number or order of the runs.
        const QStringList mixed = GlyphFamilies(drawn, QString::fromUtf8("CH1 温度"));
        EXPECT_TRUE(mixed.contains(QStringLiteral("liberation sans")));
        EXPECT_TRUE(mixed.contains(QStringLiteral("noto sans cjk sc")));
    }
}

// The locale picks fontconfig's CJK fallback (Traditional forms under zh_TW, Japanese under
// ja_JP); the mapped faces keep the Simplified ones whatever it is.
TEST(FontFaces, ChineseTextTakesTheSimplifiedFormsInEveryLocale)
{
    for (const char* locale : {"zh_TW.UTF-8", "ja_JP.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        // Runs this same program again in a process of its own, so that the locale is in force
        // from its start.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        // LC_ALL overrides LANG and the other LC_ variables, so settings inherited from the caller
        // cannot win.
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        child.setProcessEnvironment(env);
        // The filter is the full name of one test, so the child does not run this test and start
        // children in turn.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FontFaces.ChineseTextTakesTheSimplifiedForms")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // An exit code of 0 is also what a filter that matches nothing gives, so the summary must
        // say that one test passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

// The document area's product name asks for "System".
TEST(FontFaces, TheSystemFaceIsMappedWithTheOthers)
{
    EXPECT_TRUE(MappedFontFaces().contains(QStringLiteral("System")));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("System"), 90)).family(), QStringLiteral("Liberation Sans"));
}

TEST(FontFaces, MappingTwiceKeepsOneList)
{
    MapFontFaces();
    MapFontFaces();
    // A mapping that appended on each call would give the families twice here. Both sides are
    // lowered, so letter case does not count.
    for (const QString& face : MappedFontFaces())
        EXPECT_EQ(QFont::substitutes(face).join(u',').toLower(), FontFaceFamilies().join(u',').toLower());
}

} // namespace
