#include "device/Serial.h"

#include "device/ComPortMap.h"
#include "device/SerialBaud.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr long long kNoDeadline = -1;

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long DeadlineAfter(DWORD timeoutMs)
{
    return timeoutMs == INFINITE ? kNoDeadline : NowMs() + timeoutMs;
}

// Milliseconds left for poll(2): -1 waits for ever, 0 means the time is up.
int PollWait(long long deadline)
{
    if (deadline == kNoDeadline)
        return -1;
    const long long left = deadline - NowMs();
    if (left <= 0)
        return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

struct BaudEntry {
    DWORD baud;
    speed_t speed; // B0 when termios has no constant for it
};

const BaudEntry kBauds[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {14400, B0},       {19200, B19200},   {38400, B38400},
    {56000, B0},       {57600, B57600},   {115200, B115200}, {128000, B0},      {256000, B0},
};

const BaudEntry* FindBaud(DWORD baud)
{
    for (const BaudEntry& e : kBauds) {
        if (e.baud == baud)
            return &e;
    }
    return nullptr;
}

tcflag_t SizeFlag(BYTE byteSize)
{
    switch (byteSize) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

bool ValidLineFormat(DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits)
{
    if (FindBaud(baud) == nullptr || byteSize < 5 || byteSize > 8 || parity > SPACEPARITY)
        return false;
    if (stopBits == ONE5STOPBITS)
        return byteSize == 5;
    return stopBits == ONESTOPBIT || stopBits == TWOSTOPBITS;
}

void SetParityFlags(termios* tio, BYTE parity)
{
    tio->c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (parity) {
    case ODDPARITY:
        tio->c_cflag |= PARENB | PARODD;
        break;
    case EVENPARITY:
        tio->c_cflag |= PARENB;
        break;
    case MARKPARITY:
        tio->c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case SPACEPARITY:
        tio->c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
}

void DrainPipe(int fd)
{
    char sink[64];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
}

void Poke(int fd)
{
    const char one = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] ssize_t n = ::write(fd, &one, 1);
}

void CloseFd(int* fd)
{
    if (*fd >= 0)
        ::close(*fd);
    *fd = -1;
}

} // namespace

int Win32ErrorFromErrno(int err)
{
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
        return ERROR_ACCESS_DENIED;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EIO:
        return ERROR_GEN_FAILURE;
    case ETIMEDOUT:
        return ERROR_TIMEOUT;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOTTY:
        return ERROR_INVALID_FUNCTION;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

CSerial::CSerial()
    : m_nLastError(0), m_dwEvents(0), m_dwEventMask(0), m_fd(-1), m_wakePipe{-1, -1},
      m_closePipe{-1, -1}, m_bClosing(false), m_nFlowMode(0), m_nReadMode(0), m_bOverlapped(FALSE)
{
}

CSerial::~CSerial()
{
    CSerial::Close();
}

int CSerial::Fail(int code)
{
    m_nLastError = code;
    return code;
}

int CSerial::Succeed()
{
    m_nLastError = 0;
    return 0;
}

bool CSerial::Usable() const
{
    return m_fd >= 0 && !m_bClosing;
}

BOOL CSerial::IsOpen()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    return Usable() ? TRUE : FALSE;
}

int CSerial::CheckTimeoutRule(DWORD timeoutMs) const
{
    // A port opened without overlapped I/O only blocks.
    return (!m_bOverlapped && timeoutMs != INFINITE) ? ERROR_INVALID_FUNCTION : 0;
}

int CSerial::OpenPortNumber(int port, DWORD inQueue, DWORD outQueue, BOOL overlapped)
{
    const std::string path =
        (port >= 1 && port <= CComPortMap::kMaxPort) ? CComPortMap::PathOf(port) : std::string();
    if (path.empty()) {
        if (IsOpen())
            Close();
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    return OpenByName(path.c_str(), inQueue, outQueue, overlapped);
}

int CSerial::OpenByName(const char* path, DWORD /*inQueue*/, DWORD /*outQueue*/, BOOL overlapped)
{
    m_nLastError = 0;
    if (IsOpen()) {
        Close();
        if (IsOpen())
            return Fail(ERROR_ALREADY_INITIALIZED);
    }
    if (path == nullptr || *path == 0)
        return Fail(ERROR_FILE_NOT_FOUND);
    std::lock_guard<std::mutex> guard(m_openCloseLock);
    const int code = OpenDescriptor(path, overlapped);
    if (code != 0)
        return Fail(code);
    SetEventMask(EV_BREAK | EV_ERR | EV_RXCHAR);
    SetReadMode(0);
    return Succeed();
}

int CSerial::OpenDescriptor(const char* path, BOOL overlapped)
{
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Win32ErrorFromErrno(errno);
    // flock decides who owns the port; TIOCEXCL keeps other opens out where it can.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? ERROR_ACCESS_DENIED : Win32ErrorFromErrno(err);
    }
    ::ioctl(fd, TIOCEXCL);
    const int rawCode = ApplyRawMode(fd);
    int wake[2] = {-1, -1};
    int closing[2] = {-1, -1};
    if (rawCode != 0 || ::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0 ||
        ::pipe2(closing, O_NONBLOCK | O_CLOEXEC) != 0) {
        const int code = rawCode != 0 ? rawCode : Win32ErrorFromErrno(errno);
        CloseFd(&wake[0]);
        CloseFd(&wake[1]);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return code;
    }
    std::unique_lock<std::shared_mutex> lock(m_fdLock);
    m_fd = fd;
    m_wakePipe[0] = wake[0];
    m_wakePipe[1] = wake[1];
    m_closePipe[0] = closing[0];
    m_closePipe[1] = closing[1];
    m_bClosing = false;
    m_dwEvents = 0;
    m_bOverlapped = overlapped;
    m_nFlowMode = 0;
    ++m_nOpenCount;
    return 0;
}

int CSerial::ApplyRawMode(int fd)
{
    termios tio;
    if (::tcgetattr(fd, &tio) != 0)
        return Win32ErrorFromErrno(errno);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD | CS8;
    tio.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return Win32ErrorFromErrno(errno);
    return 0;
}

int CSerial::Close()
{
    m_nLastError = 0;
    std::lock_guard<std::mutex> guard(m_openCloseLock);
    if (m_fd < 0)
        return 0;
    // Wake every wait on the port, then wait for the users to leave.
    m_bClosing = true;
    Poke(m_closePipe[1]);
    std::unique_lock<std::shared_mutex> lock(m_fdLock);
    CloseDescriptors();
    m_bClosing = false;
    return 0;
}

void CSerial::CloseDescriptors()
{
    ::ioctl(m_fd, TIOCNXCL);
    CloseFd(&m_fd);
    CloseFd(&m_wakePipe[0]);
    CloseFd(&m_wakePipe[1]);
    CloseFd(&m_closePipe[0]);
    CloseFd(&m_closePipe[1]);
}

int CSerial::SetupByChars(DWORD baud, int dataBits, char parity, int stopBits)
{
    DWORD rate = FindBaud(baud) != nullptr ? baud : static_cast<DWORD>(-1);
    const BYTE size = (dataBits >= 5 && dataBits <= 8) ? static_cast<BYTE>(dataBits) : 255;
    BYTE parityCode = 255;
    switch (parity) {
    case 'N':
    case 'n':
        parityCode = NOPARITY;
        break;
    case 'O':
    case 'o':
        parityCode = ODDPARITY;
        break;
    case 'E':
    case 'e':
        parityCode = EVENPARITY;
        break;
    case 'M':
    case 'm':
        parityCode = MARKPARITY;
        break;
    case 'S':
    case 's':
        parityCode = SPACEPARITY;
        break;
    default:
        break;
    }
    const BYTE stop = stopBits == 1 ? ONESTOPBIT : (stopBits == 2 ? TWOSTOPBITS : 255);
    return SetLineFormat(rate, size, parityCode, stop);
}

int CSerial::SetLineFormat(DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    // Checked before the line is touched, so a refused format keeps the old one.
    if (!ValidLineFormat(baud, byteSize, parity, stopBits))
        return Fail(ERROR_INVALID_PARAMETER);
    termios tio;
    if (::tcgetattr(m_fd, &tio) != 0)
        return Fail(Win32ErrorFromErrno(errno));
    tio.c_cflag = (tio.c_cflag & ~(CSIZE | CSTOPB)) | SizeFlag(byteSize);
    if (stopBits != ONESTOPBIT)
        tio.c_cflag |= CSTOPB;
    SetParityFlags(&tio, parity);
    const BaudEntry* entry = FindBaud(baud);
    if (entry->speed != B0) {
        ::cfsetispeed(&tio, entry->speed);
        ::cfsetospeed(&tio, entry->speed);
    }
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return Fail(Win32ErrorFromErrno(errno));
    if (entry->speed == B0) {
        const int err = SetArbitraryBaud(m_fd, baud);
        if (err != 0)
            return Fail(Win32ErrorFromErrno(err));
    }
    return Succeed();
}

int CSerial::SetEventMask(DWORD mask)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    m_dwEventMask = mask;
    Poke(m_wakePipe[1]);
    return Succeed();
}

int CSerial::WaitForEvent(DWORD timeoutMs)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    if (CheckTimeoutRule(timeoutMs) != 0)
        return Fail(ERROR_INVALID_FUNCTION);
    const long long deadline = DeadlineAfter(timeoutMs);
    const short rx = (m_dwEventMask & EV_RXCHAR) ? POLLIN : 0;
    for (;;) {
        pollfd fds[3] = {{m_fd, rx, 0}, {m_wakePipe[0], POLLIN, 0}, {m_closePipe[0], POLLIN, 0}};
        const int r = ::poll(fds, 3, PollWait(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return Fail(Win32ErrorFromErrno(errno));
        if (r == 0)
            return Fail(ERROR_TIMEOUT);
        if (fds[2].revents != 0)
            return Fail(ERROR_OPERATION_ABORTED);
        if (fds[1].revents != 0) {
            DrainPipe(m_wakePipe[0]);
            return Succeed();
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
            return Fail(ERROR_GEN_FAILURE);
        if (fds[0].revents & POLLIN) {
            m_dwEvents |= EV_RXCHAR;
            return Succeed();
        }
    }
}

int CSerial::SetFlowControl(int mode)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    if (mode < 0 || mode > 2)
        return Fail(E_INVALIDARG);
    termios tio;
    if (::tcgetattr(m_fd, &tio) != 0)
        return Fail(Win32ErrorFromErrno(errno));
    tio.c_cflag &= ~CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (mode == 1)
        tio.c_cflag |= CRTSCTS;
    if (mode == 2)
        tio.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return Fail(Win32ErrorFromErrno(errno));
    m_nFlowMode = mode;
    return Succeed();
}

int CSerial::SetReadMode(int mode)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    if (mode != 0 && mode != 1)
        return Fail(E_INVALIDARG);
    // Reads are polled with their own timeouts; the line itself never blocks.
    m_nReadMode = mode;
    return Succeed();
}

LONG CSerial::QueryBaudRate()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    DWORD baud = 0;
    if (!Usable() || QueryArbitraryBaud(m_fd, &baud) != 0)
        return -1;
    return static_cast<LONG>(baud);
}

int CSerial::QueryDataBits()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    termios tio;
    if (!Usable() || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

int CSerial::QueryParity()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    termios tio;
    if (!Usable() || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    if (!(tio.c_cflag & PARENB))
        return NOPARITY;
    const bool odd = tio.c_cflag & PARODD;
    if (tio.c_cflag & CMSPAR)
        return odd ? MARKPARITY : SPACEPARITY;
    return odd ? ODDPARITY : EVENPARITY;
}

int CSerial::QueryStopBits()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    termios tio;
    if (!Usable() || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    if (!(tio.c_cflag & CSTOPB))
        return ONESTOPBIT;
    return (tio.c_cflag & CSIZE) == CS5 ? ONE5STOPBITS : TWOSTOPBITS;
}

int CSerial::QueryFlowControl()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    termios tio;
    if (!Usable() || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    if (tio.c_cflag & CRTSCTS)
        return 1;
    if (tio.c_iflag & (IXON | IXOFF))
        return 2;
    return 0;
}

DWORD CSerial::QueryEventMask()
{
    return m_dwEventMask;
}

BOOL CSerial::ClearRxBuffer()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable()) {
        Fail(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (::tcflush(m_fd, TCIFLUSH) != 0) {
        Fail(Win32ErrorFromErrno(errno));
        return FALSE;
    }
    Succeed();
    return TRUE;
}

int CSerial::WriteText(const char* text, DWORD* written, DWORD timeoutMs)
{
    const DWORD length = text != nullptr ? static_cast<DWORD>(std::strlen(text)) : 0;
    return WriteBytes(reinterpret_cast<const BYTE*>(text), length, written, timeoutMs);
}

int CSerial::WriteBytes(const BYTE* data, DWORD length, DWORD* written, DWORD timeoutMs)
{
    if (written != nullptr)
        *written = 0;
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    if (CheckTimeoutRule(timeoutMs) != 0)
        return Fail(ERROR_INVALID_FUNCTION);
    if (data == nullptr && length > 0)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    const int code = WriteAll(data, length, &done, DeadlineAfter(timeoutMs));
    if (written != nullptr)
        *written = done;
    return code == 0 ? Succeed() : Fail(code);
}

int CSerial::WriteAll(const BYTE* data, DWORD length, DWORD* written, long long deadline)
{
    while (*written < length) {
        const ssize_t n = ::write(m_fd, data + *written, length - *written);
        if (n > 0) {
            *written += static_cast<DWORD>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Win32ErrorFromErrno(errno);
        const int wait = PollWait(deadline);
        if (wait == 0)
            return ERROR_TIMEOUT;
        pollfd fds[2] = {{m_fd, POLLOUT, 0}, {m_closePipe[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, wait);
        if (r < 0 && errno != EINTR)
            return Win32ErrorFromErrno(errno);
        if (r > 0 && fds[1].revents != 0)
            return ERROR_OPERATION_ABORTED;
        if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)))
            return ERROR_GEN_FAILURE;
    }
    return 0;
}

int CSerial::ReadBytes(BYTE* buffer, DWORD length, DWORD* read, DWORD timeoutMs)
{
    if (read != nullptr)
        *read = 0;
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable())
        return Fail(ERROR_INVALID_HANDLE);
    if (CheckTimeoutRule(timeoutMs) != 0)
        return Fail(ERROR_INVALID_FUNCTION);
    if (buffer == nullptr && length > 0)
        return Fail(ERROR_INVALID_PARAMETER);
    if (length == 0)
        return Succeed();
    DWORD got = 0;
    const int code = ReadSome(buffer, length, &got, DeadlineAfter(timeoutMs));
    if (read != nullptr)
        *read = got;
    return code == 0 ? Succeed() : Fail(code);
}

int CSerial::ReadSome(BYTE* buffer, DWORD length, DWORD* read, long long deadline)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, length);
        if (n > 0) {
            *read = static_cast<DWORD>(n);
            return 0;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Win32ErrorFromErrno(errno);
        const int wait = PollWait(deadline);
        if (wait == 0)
            return ERROR_TIMEOUT;
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_closePipe[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, wait);
        if (r < 0 && errno != EINTR)
            return Win32ErrorFromErrno(errno);
        if (r > 0 && fds[1].revents != 0)
            return ERROR_OPERATION_ABORTED;
        if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            // A hung-up line reads as end of file for ever.
            const ssize_t last = ::read(m_fd, buffer, length);
            if (last > 0) {
                *read = static_cast<DWORD>(last);
                return 0;
            }
            return ERROR_GEN_FAILURE;
        }
    }
}

BOOL CSerial::SetDtrLine(BOOL on)
{
    return SetModemLine(TIOCM_DTR, on);
}

BOOL CSerial::SetRtsLine(BOOL on)
{
    return SetModemLine(TIOCM_RTS, on);
}

BOOL CSerial::SetModemLine(int line, BOOL on)
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    if (!Usable() || m_nFlowMode == 1)
        return FALSE;
    int bits = line;
    if (::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) {
        Fail(Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD CSerial::TakeEvents()
{
    return m_dwEvents.exchange(0) & m_dwEventMask;
}

DWORD CSerial::TakeCommError()
{
    // termios reports no line errors apart from the data.
    return 0;
}

DWORD CSerial::QueuedBytes()
{
    std::shared_lock<std::shared_mutex> lock(m_fdLock);
    int count = 0;
    if (!Usable() || ::ioctl(m_fd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<DWORD>(count);
}
