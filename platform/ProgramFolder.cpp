/*
 * Asks overrideFolder first and exeFolder second; an empty string from either means not found.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString overrideFolder()
{
    const QString named = qEnvironmentVariable("QVARE_PROGRAM_DIR");
    if (named.isEmpty())
        return QString();
    // A relative name is resolved against the current directory.
    const QString absolute = QFileInfo(named).absoluteFilePath();
    QDir().mkpath(absolute);
    return withSlash(absolute);
}

QString exeFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the text is built from the length n.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return QString();
    const QString path = QString::fromLocal8Bit(buffer, static_cast<int>(n));
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    // Keeps the slash: "/opt/app/run" gives "/opt/app/".
    return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace

QString ExecutableFolder()
{
    const QString named = overrideFolder();
    return named.isEmpty() ? exeFolder() : named;
}
