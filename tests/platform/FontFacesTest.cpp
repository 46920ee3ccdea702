// The Windows faces the program asks for resolve to Liberation Sans, with Chinese text in the
// Simplified forms of Noto Sans CJK SC.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include "platform/FontFaces.h"
#include "platform/GdiObjects.h"

namespace {

QStringList GlyphFamilies(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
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
        EXPECT_EQ(QFontInfo(QFont(face)).family(), QStringLiteral("Liberation Sans"));
        const QFont drawn = QFontFromLogFont(LogFontOf(face, -16), &image, QFont());
        EXPECT_EQ(QFontInfo(drawn).family(), QStringLiteral("Liberation Sans"));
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
        const QStringList mixed = GlyphFamilies(drawn, QString::fromUtf8("CH1 温度"));
        EXPECT_TRUE(mixed.contains(QStringLiteral("liberation sans")));
        EXPECT_TRUE(mixed.contains(QStringLiteral("noto sans cjk sc")));
    }
}

TEST(FontFaces, MappingTwiceKeepsOneList)
{
    MapFontFaces();
    MapFontFaces();
    for (const QString& face : MappedFontFaces())
        EXPECT_EQ(QFont::substitutes(face).join(u',').toLower(), FontFaceFamilies().join(u',').toLower());
}

} // namespace
