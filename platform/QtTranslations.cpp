/*
 * Replaces the installed translator with a newly loaded one on each call, owned by the application
 * object.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The QPointer turns null when the application deletes the translator as its child, so a later
// call does not delete it twice.
QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

BOOL UseQtTranslations(const QString& localeName)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return FALSE;
    if (QTranslator* old = Installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    auto* translator = new QTranslator(app);
    // Tries shorter names too, such as "qtbase_de" for de_DE.
    if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return FALSE;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return TRUE;
}
