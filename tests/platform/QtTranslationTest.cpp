// Qt's own texts follow the interface language: the catalog of the language's Windows locale.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/QtTranslation.h"

namespace {

QString QtText(const char* source)
{
    return QCoreApplication::translate("QPlatformTheme", source);
}

TEST(QtTranslation, LocalesOfWindowsLanguageIds)
{
    struct Case {
        LANGID id;
        const char* locale;
    } cases[] = {
        {2052, "zh_CN"}, {1028, "zh_TW"}, {1033, ""}, {0, ""}, {1041, "ja_JP"}, {1029, "cs_CZ"}, {1058, "uk_UA"},
        {2305, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtLocaleOfLanguage(c.id), QString::fromLatin1(c.locale)) << c.id;
}

TEST(QtTranslation, CatalogFollowsTheLanguage)
{
    ASSERT_TRUE(LoadQtTranslation(2052));
    EXPECT_EQ(QtText("OK"), QString::fromUtf8("确定"));
    EXPECT_EQ(QtText("Cancel"), QString::fromUtf8("取消"));
    ASSERT_TRUE(LoadQtTranslation(1028));
    EXPECT_EQ(QtText("Cancel"), QString::fromUtf8("取消"));
    // German through the language alone (qtbase_de).
    ASSERT_TRUE(LoadQtTranslation(1031));
    EXPECT_EQ(QtText("Cancel"), QStringLiteral("Abbrechen"));
    // English is Qt's own; a language without a catalog leaves Qt's English too.
    EXPECT_FALSE(LoadQtTranslation(1033));
    EXPECT_EQ(QtText("OK"), QStringLiteral("OK"));
    ASSERT_TRUE(LoadQtTranslation(2052));
    EXPECT_FALSE(LoadQtTranslation(1082));
    EXPECT_EQ(QtText("Cancel"), QStringLiteral("Cancel"));
}

} // namespace
