/*
 * Turns a Windows language id into a locale name and swaps in Qt's catalog for it. One static
 * translator serves all languages: LoadQtTranslation takes it out of the application, loads the
 * new catalog into it and installs it again.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <map>

namespace {

// Static because installTranslator does not take ownership; the object has to live as long as it
// is installed.
QTranslator& Catalog()
{
    static QTranslator translator;
    return translator;
}

} // namespace

QString QtLocaleOfLanguage(LANGID id)
{
    static const std::map<LANGID, const char*> locales = {
        {14337, "ar_AE"}, {1069, "eu_ES"}, {1026, "bg_BG"}, {1027, "ca_ES"}, {1029, "cs_CZ"}, {1030, "da_DK"},
        {1031, "de_DE"},  {1032, "el_GR"}, {1034, "es_ES"}, {1061, "et_EE"}, {1065, "fa_IR"}, {1035, "fi_FI"},
        {1036, "fr_FR"},  {1150, "br_FR"}, {1110, "gl_ES"}, {1037, "he_IL"}, {1038, "hu_HU"}, {1040, "it_IT"},
        {1041, "ja_JP"},  {1042, "ko_KR"}, {1063, "lt_LT"}, {1062, "lv_LV"}, {1082, "mt_MT"}, {1044, "nb_NO"},
        {2068, "nn_NO"},  {1043, "nl_NL"}, {1045, "pl_PL"}, {1046, "pt_BR"}, {2070, "pt_PT"}, {1048, "ro_RO"},
        {1049, "ru_RU"},  {1060, "sl_SI"}, {1052, "sq_AL"}, {1053, "sv_SE"}, {1055, "tr_TR"}, {1058, "uk_UA"},
        {2052, "zh_CN"},  {1028, "zh_TW"}, {1066, "vi_VN"}, {1152, "ug_CN"},
    };
    // The match is exact: 1031 gives "de_DE", while 1033 is not listed and gives an empty string.
    const auto it = locales.find(id);
    return it == locales.end() ? QString() : QString::fromLatin1(it->second);
}

BOOL LoadQtTranslation(LANGID id)
{
    QTranslator& catalog = Catalog();
    // Done before the lookup, so an unknown id or a failed load leaves Qt's built-in English.
    QCoreApplication::removeTranslator(&catalog);
    const QString locale = QtLocaleOfLanguage(id);
    if (locale.isEmpty())
        return FALSE;
    // load() also tries the language without its country ("qtbase_de" for de_DE).
    if (!catalog.load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return FALSE;
    return QCoreApplication::installTranslator(&catalog) ? TRUE : FALSE;
}
