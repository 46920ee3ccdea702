#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead OpenFailure(int err)
{
    return err == ENOENT || err == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
}

// Reads up to limit bytes; false with errno on a failed read.
bool ReadUpTo(int fd, qint64 limit, QByteArray& data)
{
    data.clear();
    char chunk[65536];
    while (data.size() < limit) {
        const qint64 want = std::min<qint64>(sizeof chunk, limit - data.size());
        const ssize_t n = ::read(fd, chunk, static_cast<size_t>(want));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        data.append(chunk, n);
    }
    return true;
}

} // namespace

FileRead ReadRegularFile(const QString& path, QByteArray& data, qint64 maxSize, qint64 readAtMost, int* error)
{
    data.clear();
    if (error)
        *error = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return OpenFailure(errno);
    }
    struct stat st {};
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &st) != 0) {
        if (error)
            *error = errno;
        result = FileRead::Unreadable;
    } else if (!S_ISREG(st.st_mode) || st.st_size > maxSize) {
        result = FileRead::NotRegular;
    } else {
        // One byte more than allowed tells a file that grew past the limit.
        const qint64 limit = readAtMost >= 0 ? std::min(readAtMost, maxSize + 1) : maxSize + 1;
        if (!ReadUpTo(fd, limit, data)) {
            if (error)
                *error = errno;
            result = FileRead::Unreadable;
        } else if (data.size() > maxSize) {
            result = FileRead::NotRegular;
        }
    }
    ::close(fd);
    if (result != FileRead::Ok)
        data.clear();
    return result;
}
