/*
 * Creates uniquely named temporary files next to a target and moves a finished file to its name
 * without replacing another.
 */
#include "platform/FileMove.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int CreateTempBeside(const QByteArray& target, QByteArray* tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = target + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *tempPath = candidate;
            return fd;
        }
        // Only a taken name is worth another try; other errors end the search, with errno left for
        // the caller.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int LinkThenUnlink(const char* from, const char* to)
{
    // link fails with EEXIST when the name is taken, which gives the same no-replace rule as the
    // rename.
    if (::link(from, to) != 0)
        return errno;
    // The name is ours now; a failed removal only leaves the temporary name behind too.
    ::unlink(from);
    return 0;
}

int MoveNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // These two mean the flag or the call is not supported; other errors are real results and go
    // back to the caller.
    if (error == EINVAL || error == ENOSYS)
        return LinkThenUnlink(from, to);
    return error;
}
