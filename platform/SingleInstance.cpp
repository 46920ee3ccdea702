#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(std::string name) : m_name(std::move(name)) {}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

std::string SingleInstanceLock::lockFilePath() const
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/" + m_name;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? tmp : "/tmp";
    return folder + "/" + m_name + "-" + std::to_string(getuid());
}

SingleInstanceLock::Result SingleInstanceLock::acquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    const std::string path = lockFilePath();
    // No symlinks, and only a file of our own: a shared temp folder must not let
    // another user hold our lock.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return Result::Unavailable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_fd = fd;
        return Result::Acquired;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? Result::AlreadyRunning : Result::Unavailable;
}

void SingleInstanceLock::release()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}
