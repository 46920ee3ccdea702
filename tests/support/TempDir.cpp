/*
 * Builds the folder template whose XXXXXX QTemporaryDir replaces with unique characters.
 */
#include "TempDir.h"

#include <QDir>

QString TempDir::QDir_tempPattern()
{
    return QDir::tempPath() + QStringLiteral("/qvare-test-XXXXXX");
}
