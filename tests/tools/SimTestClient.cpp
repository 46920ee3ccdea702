/*
 * Plays the computer's end of the wire against a simulated logger and builds the frames and the
 * logger memories the tests work with. The constructor opens a pty, gives the master to the
 * logger's thread and keeps the slave, on which Send writes and Receive collects what comes back;
 * Exchange does both in turn. The memory texts pass through the config parser before a client is
 * made from them.
 */
#include "SimTestClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "tools/simlogger/SimConfig.h"
#include "tools/simlogger/SimPty.h"

Bytes Frame(uint8_t cmd, uint8_t sub, const Bytes& data)
{
    // The length byte holds the low eight bits of the size, so 255 data bytes is the most it can
    // describe.
    return FrameWithLength(cmd, sub, static_cast<uint8_t>(data.size()), data);
}

Bytes FrameWithLength(uint8_t cmd, uint8_t sub, uint8_t length, const Bytes& data)
{
    // The buffer has one spare zero at its end, which is popped before the sum is pushed. For
    // command 0x08, sub-code 0xAA and no data the bytes add up to 0x19C, so the frame ends in
    // 0x9C.
    Bytes f(7 + data.size() + 1, 0);
    const uint8_t head[7] = {0x53, 0x4F, 0x48, 0x00, cmd, sub, length};
    std::copy(head, head + 7, f.begin());
    std::copy(data.begin(), data.end(), f.begin() + 7);
    f.pop_back();
    f.push_back(SumOf(f, 0, f.size() - 1));
    return f;
}

uint8_t SumOf(const Bytes& b, size_t from, size_t to)
{
    unsigned s = 0;
    for (size_t i = from; i <= to && i < b.size(); ++i)
        s += b[i];
    return static_cast<uint8_t>(s);
}

bool ChecksumOk(const Bytes& reply)
{
    // The size test comes first because size() - 2 would wrap on a shorter reply.
    return reply.size() >= 2 && SumOf(reply, 0, reply.size() - 2) == reply.back();
}

uint32_t LE(const Bytes& b, size_t at, int width)
{
    uint32_t v = 0;
    // Goes from the highest byte down: D2 04 00 at width 3 gives 0x0004D2 = 1234. at() throws if
    // the reply is too short.
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | b.at(at + i);
    return v;
}

std::string Hex(const Bytes& b)
{
    std::string s;
    char buf[4];
    for (uint8_t x : b) {
        std::snprintf(buf, sizeof buf, "%02X ", x);
        s += buf;
    }
    return s;
}

SimTestClient::SimTestClient(const simlogger::SimMemory& memory, unsigned baud,
                             const simlogger::SimOptions& options)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    // On a failure here m_slave stays -1 and m_logger null, so a test must check Ok() before it
    // calls Logger().
    if (m_master < 0 || grantpt(m_master) || unlockpt(m_master))
        return;
    m_slavePath = ptsname(m_master);
    m_slave = simlogger::OpenRawSlave(m_slavePath,
                                      baud ? baud : (memory.baud ? memory.baud : 115200));
    if (m_slave < 0)
        return;
    m_logger = std::make_unique<simlogger::SimLogger>(memory, options);
    m_thread = std::make_unique<simlogger::SimLoggerThread>(*m_logger);
    m_thread->Start(m_master);
}

SimTestClient::~SimTestClient()
{
    // The thread works on the master, so it has to stop before either descriptor is closed.
    if (m_thread)
        m_thread->Stop();
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

void SimTestClient::SetBaud(unsigned baud)
{
    simlogger::SetLineBaud(m_slave, baud);
}

void SimTestClient::Send(const Bytes& bytes)
{
    // Drops unread input, so that late bytes of an earlier reply are not taken for the answer to
    // this request.
    tcflush(m_slave, TCIFLUSH);
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(m_slave, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

Bytes SimTestClient::Receive(int quietMs, int limitMs)
{
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
    Bytes out;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
        if (left.count() <= 0)
            break;
        struct pollfd p = {m_slave, POLLIN, 0};
        // The first byte may take up to 300 ms; quietMs counts only from then on. An unanswered
        // request therefore costs 300 ms whatever quietMs is.
        const int wait = out.empty() ? static_cast<int>(std::min<long>(left.count(), 300)) : quietMs;
        if (poll(&p, 1, wait) <= 0)
            break;
        uint8_t buf[512];
        const ssize_t n = read(m_slave, buf, sizeof buf);
        if (n <= 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

Bytes SimTestClient::Exchange(const Bytes& request, int quietMs)
{
    Send(request);
    return Receive(quietMs);
}

namespace {
simlogger::SimMemory Load(const char* text)
{
    simlogger::SimMemory m;
    std::string error;
    // A mistake in a memory text ends the whole test program, as no test could give a meaningful
    // result with it.
    if (!simlogger::SimConfig::LoadText(text, &m, &error)) {
        std::fprintf(stderr, "test memory: %s\n", error.c_str());
        std::abort();
    }
    return m;
}
}  // namespace

simlogger::SimMemory TestMemoryGen2()
{
    return Load(
        "[device]\ngeneration = 2\nfirmware = 0x21\nmodel = ABCDEF\nserial = 0123456789\n"
        "features = display key clock sms\nfeatures2 = rechargeable\n"
        "[notes]\nuser = Alice\nremark = Room 7\n"
        "[record]\ncapacity = 1000\ninterval = 60\nrecords = 81\nbattery = 77\n"
        "start_time = 2026-12-30 10:00:00\nstatus = 16\nmemory_size = 3\n"
        "[clock]\ntime = 2026-12-31 09:30:15\n"
        "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\n"
        "alarm = 1\nalarm_low = -5.5\nalarm_high = 25.3\nalarm_delay = 1800\n"
        "offset = 20\nslope = 0.1\n"
        "[channel2]\ntype = 2\nunit = 3\nformat = 0x18\nrange_low = 0\nrange_high = 100\n"
        "offset = 50\nslope = 1\n"
        "[channel4]\ntype = 5\nunit = 8\nformat = 0x12\nrange_low = 0\nrange_high = 300\n"
        "alarm = 1\nalarm_low = 10\nalarm_high = 200\nalarm_delay = 600\noffset = 100\n"
        "[remote_alarm]\nmode = sms\ndelay = 15\nnumbers = 111, 222, 333\ntext = Hot\n");
}

simlogger::SimMemory TestMemoryGen1()
{
    return Load(
        "[device]\ngeneration = 1\nfirmware = 0x12\nmodel = OLD1\nserial = 9876543210\n"
        "[record]\ncapacity = 500\ninterval = 10\nrecords = 12\n"
        "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -30\nrange_high = 70\n"
        "alarm = 1\nalarm_low = 2.5\nalarm_high = 8\noffset = 4\n"
        "[channel3]\ntype = 2\nunit = 3\nformat = 0x10\nrange_low = 0\nrange_high = 100\n"
        "alarm = 1\nalarm_low = 10\nalarm_high = 90\noffset = 40\n");
}
