/*
 * Creates a pseudo-terminal pair, puts the slave side in raw mode and can publish its path as a
 * symbolic link. Open begins with Close and falls back to it when a step fails, so afterwards both
 * descriptors are set or both are -1. LinkTo relies on the slave path that Open stored, and Close
 * removes the link before it closes the pair. OpenRawSlave and SetLineBaud work on a descriptor of
 * the caller's own.
 */
#include "tools/simlogger/SimPty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace simlogger {

namespace {
bool MakeRaw(int fd)
{
    struct termios t;
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // With VMIN and VTIME both 0 a read returns at once, with 0 bytes when nothing is waiting.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

speed_t SpeedCode(unsigned baud)
{
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // B0 stands for a rate outside the table. SetLineBaud refuses it, because setting B0 on a
    // terminal means hang up.
    default: return B0;
    }
}
}  // namespace

SimPty::~SimPty()
{
    Close();
}

bool SimPty::Open(std::string* error)
{
    Close();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0) {
        *error = "cannot name the pseudo-terminal";
        Close();
        return false;
    }
    m_slavePath = name;
    m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0 || !MakeRaw(m_slave)) {
        *error = "cannot set up " + m_slavePath;
        Close();
        return false;
    }
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    return true;
}

bool SimPty::LinkTo(const std::string& path, std::string* error)
{
    struct stat st;
    // lstat sees the link itself, so a link whose target is gone is also found and replaced; stat
    // would miss it and symlink would then fail.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *error = path + " exists and is not a link";
            return false;
        }
        unlink(path.c_str());
    }
    if (symlink(m_slavePath.c_str(), path.c_str()) != 0) {
        *error = "cannot link " + path + ": " + std::strerror(errno);
        return false;
    }
    m_link = path;
    return true;
}

void SimPty::Close()
{
    if (!m_link.empty()) {
        unlink(m_link.c_str());
        m_link.clear();
    }
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
    m_slave = m_master = -1;
}

int OpenRawSlave(const std::string& path, unsigned baud)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!MakeRaw(fd) || !SetLineBaud(fd, baud)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SetLineBaud(int fd, unsigned baud)
{
    const speed_t code = SpeedCode(baud);
    struct termios t;
    if (code == B0 || tcgetattr(fd, &t) != 0)
        return false;
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace simlogger
