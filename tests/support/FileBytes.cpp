/*
 * Writes and reads whole files; a short write counts as failure, and a file opened for writing is
 * truncated.
 */
#include "FileBytes.h"

#include <QFile>

bool PutFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray GetFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
