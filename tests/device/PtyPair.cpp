/*
 * Opens a non-blocking pseudo-terminal master and moves bytes through it, so a test can play the
 * far end of a serial line. The constructor stores both master and slave path or leaves m_master
 * at -1. Send and Receive combine the non-blocking call with poll, so they sleep while the line is
 * not ready.
 */
#include "PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() : m_master(-1)
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname(fd) == nullptr) {
        ::close(fd);
        return;
    }
    m_slavePath = ::ptsname(fd);
    m_master = fd;
}

PtyPair::~PtyPair()
{
    CloseMaster();
}

void PtyPair::CloseMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool PtyPair::Send(const std::vector<BYTE>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // A full line (EAGAIN) waits up to 2 seconds for room. When false is returned, part of the
        // bytes may already have gone out.
        pollfd p = {m_master, POLLOUT, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
    }
    return true;
}

bool PtyPair::Send(const char* text)
{
    return Send(std::vector<BYTE>(text, text + std::strlen(text)));
}

std::vector<BYTE> PtyPair::Receive(size_t count, int timeoutMs)
{
    std::vector<BYTE> out;
    Stopwatch watch;
    while (out.size() < count) {
        const long long left = timeoutMs - watch.Ms();
        if (left <= 0)
            break;
        pollfd p = {m_master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        BYTE buf[4096];
        const ssize_t n = ::read(m_master, buf, std::min(sizeof buf, count - out.size()));
        if (n > 0)
            out.insert(out.end(), buf, buf + n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return out;
}

std::vector<BYTE> PtyPair::ReceiveFor(int timeoutMs)
{
    // Half the size_t range is a count no test reaches, so the timeout or an error ends the loop.
    return Receive(static_cast<size_t>(-1) / 2, timeoutMs);
}

unsigned PtyPair::SlaveSpeedConstant() const
{
    termios tio;
    // On Linux, asking the master reads the slave's settings. The result is a termios constant
    // such as B57600, not a rate.
    if (::tcgetattr(m_master, &tio) != 0)
        return 0;
    return static_cast<unsigned>(::cfgetospeed(&tio));
}

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(static_cast<BYTE>(v));
    return out;
}

std::vector<BYTE> Pattern(size_t count, int seed)
{
    std::vector<BYTE> out(count);
    // 7 is odd, so the values repeat only after 256 bytes and a lost byte shows: Pattern(40, 1)
    // starts 1, 8, 15.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<BYTE>((i * 7 + static_cast<size_t>(seed)) & 0xFF);
    return out;
}
