#pragma once
// Reading a data file that may be anything: only a regular file of a bounded size is read,
// and opening never waits (a FIFO or a device is refused, not opened for good).

#include <QByteArray>
#include <QString>

enum class FileRead {
    Ok,         // the bytes were read
    Missing,    // no such file (or a link to nothing)
    NotRegular, // a FIFO, device, folder, ... or larger than the limit
    Unreadable, // there but not readable (permissions, a passing error)
};

constexpr qint64 kMaxDataFileSize = 16 * 1024 * 1024;

// Reads at most readAtMost bytes (all of it when negative) of a regular file of at most
// maxSize bytes. error is the errno of a failure (0 when there is none).
FileRead ReadRegularFile(const QString& path, QByteArray& data, qint64 maxSize = kMaxDataFileSize,
                         qint64 readAtMost = -1, int* error = nullptr);
