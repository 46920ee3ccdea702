/*
 * Plays a logger on a terminal descriptor, one request at a time. Run reads bytes, lets the
 * scanner split them and passes requests to HandleRequest, which checks the line rate, picks
 * faults, brings the memory up to date and has Dispatch build the answer; faults then alter that
 * answer before Send writes it. m_lock guards memory, faults and the download session against
 * calls from other threads, and is released before sleeping and sending. Download keeps its
 * position between requests until another command or a wake-up ends the session.
 */
#include "tools/simlogger/SimLogger.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace simlogger {

namespace {
using Clock = std::chrono::steady_clock;

const int kIdleMs = 100;
const int kDefaultStallMs = 600;

struct CommandName {
    uint8_t cmd, sub;
    const char* name;
};

// Download requests are absent because their names depend on the session; NameOf works them out.
const CommandName kCommands[] = {
    {0x01, kSubRead, "READ_SEGMENTS"},        {0x02, kSubRead, "READ_PROPERTY"},
    {0x03, kSubRead, "READ_CHANNEL"},         {0x05, kSubRead, "READ_NOTES"},
    {0x05, kSubWrite, "WRITE_NOTES"},         {0x06, kSubRead, "READ_RECORD_CONFIG"},
    {0x06, kSubWrite, "WRITE_RECORD_CONFIG"}, {0x07, kSubRead, "READ_ALARM"},
    {0x07, kSubWrite, "WRITE_ALARM"},         {0x08, kSubWrite, "STOP"},
    {0x09, kSubClear, "CLEAR"},               {0x0A, kSubRead, "READ_INSTANT"},
    {0x0E, kSubRead, "READ_CLOCK"},           {0x0E, kSubWrite, "WRITE_CLOCK"},
    {0x11, kSubRead, "READ_SMS"},             {0x11, kSubWrite, "WRITE_SMS"},
};

bool SecondGenerationOnly(uint8_t cmd)
{
    return cmd == 0x01 || cmd == 0x0E || cmd == 0x11;
}

}  // namespace

unsigned LineBaud(int fd)
{
    struct termios t;
    if (tcgetattr(fd, &t) != 0)
        return 0;
    static const struct {
        speed_t code;
        unsigned rate;
    } rates[] = {{B110, 110},       {B300, 300},       {B600, 600},       {B1200, 1200},
                 {B2400, 2400},     {B4800, 4800},     {B9600, 9600},     {B19200, 19200},
                 {B38400, 38400},   {B57600, 57600},   {B115200, 115200}, {B230400, 230400},
                 {B460800, 460800}, {B921600, 921600}};
    const speed_t s = cfgetospeed(&t);
    for (const auto& r : rates)
        if (r.code == s)
            return r.rate;
    return 1;  // a rate outside the list
}

SimLogger::SimLogger(const SimMemory& memory, const SimOptions& options)
    : m_mem(memory), m_options(options)
{
}

bool SimLogger::AddFault(const std::string& spec, std::string* error)
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_faults.Add(spec, error);
}

void SimLogger::ClearFaults()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_faults = FaultPlan();
}

SimMemory SimLogger::Memory() const
{
    std::lock_guard<std::mutex> g(m_lock);
    SimMemory copy = m_mem;
    // The records due by now are added to the copy alone; the logger's own count moves with its
    // next request or key press.
    copy.Advance();
    return copy;
}

bool SimLogger::PressKey()
{
    std::lock_guard<std::mutex> g(m_lock);
    // A run that has met its stop condition is closed first; otherwise the key would be refused as
    // if recording still went on.
    m_mem.Advance();
    return m_mem.PressKey();
}

void SimLogger::EditMemory(const std::function<void(SimMemory&)>& edit)
{
    std::lock_guard<std::mutex> g(m_lock);
    // The callback runs under the lock, which is not recursive, so it must not call a method of
    // this logger that takes the lock.
    edit(m_mem);
}

int SimLogger::Run(int fd, const std::atomic<bool>& stop)
{
    const int oldFlags = fcntl(fd, F_GETFL);
    if (oldFlags < 0)
        return errno;
    fcntl(fd, F_SETFL, oldFlags | O_NONBLOCK);
    m_stop = &stop;
    int generation;
    {
        std::lock_guard<std::mutex> g(m_lock);
        generation = m_mem.generation;
    }
    // The generation is read once, so a later edit of it does not reach the scanner until Run
    // starts again.
    RequestScanner scanner(generation == 1);
    auto lastByte = Clock::now();
    int result = 0;
    while (!stop.load()) {
        if (m_options.slaveFd >= 0)
            ioctl(m_options.slaveFd, TIOCNXCL);
        struct pollfd p = {fd, POLLIN, 0};
        const int n = poll(&p, 1, 20);
        if (n < 0 && errno != EINTR) {
            result = errno;
            break;
        }
        // POLLIN is tested first so that bytes left by a peer that has closed are still read.
        if (n > 0 && (p.revents & POLLIN)) {
            uint8_t buf[512];
            const ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0) {
                scanner.Feed(buf, static_cast<size_t>(got));
                lastByte = Clock::now();
            } else if (got < 0 && errno == EIO) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // no peer
            } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
                result = errno;
                break;
            }
        } else if (n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            if (p.revents & POLLNVAL) {
                result = EBADF;
                break;
            }
            // poll returns at once while a hang-up lasts, so the pause keeps the loop from
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // no peer yet
        }
        const bool idle = Clock::now() - lastByte >= std::chrono::milliseconds(kIdleMs);
        ScanEvent ev;
        while (scanner.Next(&ev, idle)) {
            if (ev.kind == ScanEvent::kNoise)
                HandleNoise(ev.noise);
            else
                HandleRequest(fd, ev.request);
        }
    }
    fcntl(fd, F_SETFL, oldFlags);
    m_stop = nullptr;
    return result;
}

void SimLogger::HandleNoise(const Bytes& noise)
{
    static const Bytes wake{0x2D, 0x2D, 0x3E};
    LogEntry e;
    e.bytes = noise;
    e.name = noise == wake ? "WAKEUP" : "NOISE";
    bool hasWake = false;
    // Writing i + 3 avoids the unsigned wrap of size - 3 on shorter noise. A wake-up among other
    // bytes still closes the download, though the entry is named NOISE.
    for (size_t i = 0; i + 3 <= noise.size(); ++i)
        hasWake = hasWake || (noise[i] == 0x2D && noise[i + 1] == 0x2D && noise[i + 2] == 0x3E);
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (hasWake && m_session) {
            m_session = false;
            e.note = "download closed";
        }
    }
    m_log.Add(e);
}

std::string SimLogger::NameOf(const Request& r) const
{
    if (r.cmd == 0x0B) {
        if (r.sub == kSubWrite)
            return "DOWNLOAD_AGAIN";
        // Same test as in Download, made before Dispatch moves the session, so the name tells what
        // this request will get.
        if (r.sub == kSubRead)
            return m_session && m_block < m_blocks ? "DOWNLOAD_NEXT" : "DOWNLOAD_COUNT";
        return "UNKNOWN";
    }
    for (const CommandName& c : kCommands)
        if (c.cmd == r.cmd && c.sub == r.sub)
            return c.name;
    return "UNKNOWN";
}

void SimLogger::HandleRequest(int fd, const Request& r)
{
    LogEntry e;
    e.bytes = r.raw;
    Answer a;
    int delayMs;
    {
        std::lock_guard<std::mutex> g(m_lock);
        e.seq = ++m_seq;
        e.name = NameOf(r);
        delayMs = m_options.replyDelayMs;
        const unsigned baud = LineBaud(fd);
        m_lineBaud = baud;
        // A memory baud of 0 accepts any rate, and 0 from LineBaud leaves nothing to compare. A
        // mismatch uses up a sequence number but is not counted against the faults.
        if (m_mem.baud && baud && baud != m_mem.baud) {
            e.note = "ignored: line at " + std::to_string(baud) + " baud";
            m_log.Add(e);
            return;
        }
        const std::vector<FaultSpec> faults = m_faults.Match(r.cmd, e.name);
        // Silent is looked for before Dispatch, so memory and download session stay as they were;
        // a lost reply is dropped only after the request has taken effect.
        for (const FaultSpec& f : faults)
            if (f.kind == FaultKind::kSilent) {
                e.note = "fault=" + f.text;
                m_log.Add(e);
                return;
            }
        m_mem.Advance();
        a = Dispatch(r);
        // Faults act in the order they were added, each on the result of the one before: trim
        // after badsum makes the checksum right again, while badsum after trim leaves it wrong. A
        // lost reply ends the loop.
        for (const FaultSpec& f : faults) {
            if (!a.send)
                break;
            if (f.kind == FaultKind::kLost)
                a.send = false;
            if (f.kind == FaultKind::kStall)
                delayMs += f.arg < 0 ? kDefaultStallMs : f.arg;
            a.bytes = ApplyFault(f, r, std::move(a.bytes));
            a.note += (a.note.empty() ? "" : " ") + ("fault=" + f.text);
        }
        e.note = a.note;
    }
    m_log.Add(e);
    if (!a.send)
        return;
    // The lock is free from here, so other threads can use the logger during the wait, and Send
    // can take the lock itself. No input is read meanwhile, so later requests queue.
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    Send(fd, a.bytes, *m_stop);
}

SimLogger::Answer SimLogger::WriteAnswer(const Request& r, bool accepted) const
{
    Answer a;
    a.send = true;
    a.bytes = BuildAck(r.cmd, r.sub, accepted ? kAckAccepted : kAckRefused);
    if (!accepted)
        a.note = "refused";
    return a;
}

SimLogger::Answer SimLogger::Dispatch(const Request& r)
{
    // An answer with send unset means silence on the line. Unknown commands, absent channels and
    // second-generation commands on a first-generation logger get this, not a refusal.
    Answer none;
    if (r.cmd == 0x0B)
        return Download(r);
    // Every command but 0x0B ends the download, even one that is then refused or unknown, and the
    // next download read counts anew.
    m_session = false;
    if (m_mem.generation == 1 && SecondGenerationOnly(r.cmd)) {
        none.note = "not a first-generation command";
        return none;
    }
    Answer a;
    a.send = true;
    switch (r.cmd << 8 | r.sub) {
    case 0x0155:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.SegmentData());
        return a;
    case 0x0255:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.PropertyBlock());
        return a;
    case 0x0355: {
        // Places count the present channels from 1: with channel mask 0x05, place 2 is bit 2. The
        // reply repeats the place before the channel block.
        const int bit = r.data.size() == 1 ? m_mem.BitOfPlace(r.data[0]) : -1;
        if (bit < 0) {
            none.note = "no such channel";
            return none;
        }
        Bytes data{r.data[0]};
        const Bytes block = m_mem.ChannelBlock(bit);
        data.insert(data.end(), block.begin(), block.end());
        a.bytes = BuildReply(r.cmd, r.sub, data);
        a.note = "channel bit " + std::to_string(bit);
        return a;
    }
    case 0x0555:
        a.bytes = BuildReply(r.cmd, r.sub, Bytes(m_mem.notes, m_mem.notes + 80));
        return a;
    case 0x05AA:
        return WriteAnswer(r, m_mem.WriteNotes(r.data));
    case 0x0655:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.RecordSettingsBlock());
        return a;
    case 0x06AA:
        return WriteAnswer(r, m_mem.WriteRecordSettings(r.data));
    case 0x0755:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.AlarmData());
        return a;
    case 0x07AA:
        return WriteAnswer(r, m_mem.WriteAlarms(r.data));
    case 0x08AA:
        m_mem.Stop();
        return WriteAnswer(r, true);
    case 0x0999:
        m_mem.Clear();
        return WriteAnswer(r, true);
    case 0x0A55:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.InstantRecord());
        return a;
    case 0x0E55:
        a.bytes = BuildReply(r.cmd, r.sub, m_mem.ClockBlock());
        return a;
    case 0x0EAA:
        return WriteAnswer(r, m_mem.WriteClock(r.data));
    case 0x1155:
        return RemoteAlarmReply(r);
    case 0x11AA:
        return WriteAnswer(r, m_mem.WriteRemoteAlarm(r.data));
    default:
        none.note = "unknown command";
        return none;
    }
}

SimLogger::Answer SimLogger::RemoteAlarmReply(const Request& r) const
{
    Answer a;
    a.send = true;
    const int n = m_mem.remoteAlarm[2];
    // Each entry takes 12 bytes after 3 leading ones, so a count of 2 gives 27. The long form
    // announces 27 but carries all 64 bytes; the short form carries just 27, and is capped at 255
    // for counts above 21.
    const int length = 12 * n + 3;
    if (m_mem.smsText) {
        a.bytes = BuildReplyWithLengthByte(r.cmd, r.sub, static_cast<uint8_t>(length),
                                           Bytes(m_mem.remoteAlarm, m_mem.remoteAlarm + 64));
        a.note = "long form";
        return a;
    }
    Bytes data(m_mem.remoteAlarm, m_mem.remoteAlarm + 64);
    data.resize(length > 255 ? 255 : length, 0);
    a.bytes = BuildReply(r.cmd, r.sub, data);
    a.note = "short form";
    return a;
}

SimLogger::Answer SimLogger::Download(const Request& r)
{
    Answer a;
    // A read opens a session when none is open or its last block has been reached. With 3 blocks
    // the first read counts, the next three bring blocks 1 to 3, and the fifth counts again.
    const bool counting = r.sub == kSubRead && !(m_session && m_block < m_blocks);
    if (counting) {
        m_blocks = m_mem.BlockCount();
        // First record and count are fixed here, so records stored during the download do not
        // shift its blocks.
        m_sessionFirst = m_mem.OldestServedRecord();
        m_sessionCount = m_mem.ServedRecords();
        m_block = 0;
        m_session = m_blocks > 0;
        m_cutSent = false;
        m_cutAfter = -1;
        // An empty download opens no session, so it does not use up a number that a cut could ask
        // for.
        if (m_session)
            m_cutAfter = m_faults.CutAfter(++m_sessions);
        Bytes data(6, 0);
        PutLE(&data[0], static_cast<uint32_t>(m_blocks), 2);
        PutLE(&data[2], m_mem.recordCount, 4);
        a.send = true;
        a.bytes = BuildReply(0x0B, kSubRead, data);
        a.note = std::to_string(m_blocks) + " blocks, " + std::to_string(m_mem.recordCount)
                 + " records";
        return a;
    }
    if (r.sub == kSubRead)
        ++m_block;
    else if (!m_session || m_block == 0) {
        a.note = "no block to send again";
        return a;
    }
    a.note = "block " + std::to_string(m_block) + "/" + std::to_string(m_blocks);
    // With cut:2, blocks 1 and 2 go out whole, block 3 stops at half its frame and the later ones
    // bring silence. Reads still advance m_block, so after the last block a read is answered with
    // a new count.
    if (m_cutAfter >= 0 && m_block > m_cutAfter) {
        if (m_cutSent) {
            a.note += " cut";
            return a;
        }
        m_cutSent = true;
        a.note += " cut here";
        Bytes frame = BuildDownloadBlock(r.sub, static_cast<uint16_t>(m_block),
                                         m_mem.RecordsOfBlock(m_block, m_sessionFirst, m_sessionCount));
        frame.resize(frame.size() / 2);
        a.send = true;
        a.bytes = frame;
        return a;
    }
    a.send = true;
    a.bytes = BuildDownloadBlock(r.sub, static_cast<uint16_t>(m_block),
                                 m_mem.RecordsOfBlock(m_block, m_sessionFirst, m_sessionCount));
    return a;
}

Bytes SimLogger::Oversize(const Request& r, const Bytes& reply, int length) const
{
    // The entry count in data[2] must agree with the length, so the reply is rebuilt from memory:
    // the default 6 entries make 12 * 6 + 3 = 75 bytes, the first 39 from the table and the rest
    // zero. A length of 50 comes down to 39.
    if (r.cmd == 0x11 && r.sub == kSubRead) {
        const int n = length < 0 ? 6 : (length - 3) / 12;
        Bytes data(m_mem.remoteAlarm, m_mem.remoteAlarm + 39);
        data[2] = static_cast<uint8_t>(n);
        data.resize(12 * n + 3, 0);
        return BuildReply(r.cmd, r.sub, data);
    }
    // The block number moves the length byte from 6 to 8. The count reply shares cmd 0x0B but
    // keeps it at 6, in a frame of 7 + 6 + 1 = 14 bytes.
    const bool block = r.cmd == 0x0B && reply.size() >= 10 && reply.size() != 14;
    const size_t lengthAt = block ? 8 : 6;
    if (reply.size() <= lengthAt + 1)
        return reply;
    const int want = length < 0 ? 255 : length;
    const int have = reply[lengthAt];
    if (want <= have)
        return reply;
    Bytes out(reply.begin(), reply.end() - 1);
    out[lengthAt] = static_cast<uint8_t>(want);
    out.resize(out.size() + (want - have), 0);
    out.push_back(Sum8(out.data(), out.size()));
    return out;
}

Bytes SimLogger::Trim(const Request& r, const Bytes& reply, int drop) const
{
    // A download block has its length byte after the block number.
    const bool block = r.cmd == 0x0B && reply.size() >= 10 && reply.size() != 14;
    const size_t lengthAt = block ? 8 : 6;
    if (reply.size() <= lengthAt + 1)
        return reply;
    const int have = reply[lengthAt];
    // The cut is limited to the announced data, so the header is kept: 200 data bytes with drop 10
    // leave 190, and a drop of 500 removes 200.
    const int cut = drop < 0 ? 1 : (drop > have ? have : drop);
    Bytes out(reply.begin(), reply.end() - 1 - cut);
    out[lengthAt] = static_cast<uint8_t>(have - cut);
    out.push_back(Sum8(out.data(), out.size()));
    return out;
}

Bytes SimLogger::ApplyFault(const FaultSpec& f, const Request& r, Bytes reply) const
{
    switch (f.kind) {
    case FaultKind::kBadChecksum:
        if (!reply.empty())
            reply.back() = static_cast<uint8_t>(reply.back() + 1);
        return reply;
    case FaultKind::kShort: {
        const size_t drop = f.arg < 0 ? 1 : static_cast<size_t>(f.arg);
        reply.resize(drop >= reply.size() ? 1 : reply.size() - drop);
        return reply;
    }
    case FaultKind::kNak:
        return BuildAck(r.cmd, r.sub, kAckRefused);
    case FaultKind::kGarbage: {
        static const uint8_t pattern[] = {0xA5, 0x5A, 0xFF, 0x00};
        const int n = f.arg < 0 ? 4 : f.arg;
        Bytes out;
        for (int i = 0; i < n; ++i)
            out.push_back(pattern[i % 4]);
        out.insert(out.end(), reply.begin(), reply.end());
        return out;
    }
    case FaultKind::kOversize:
        return Oversize(r, reply, f.arg);
    case FaultKind::kTrim:
        return Trim(r, reply, f.arg);
    case FaultKind::kPoke:
        // The index counts from the start of the frame and cannot reach the checksum. As the sum
        // is made right again, poke:6=0 gives a plain reply a length byte of 0 under a matching
        // checksum.
        if (static_cast<size_t>(f.arg) + 1 < reply.size()) {
            reply[f.arg] = static_cast<uint8_t>(f.pokeValue);
            reply.back() = Sum8(reply.data(), reply.size() - 1);
        }
        return reply;
    // Silent, lost, stall and cut are carried out in HandleRequest and Download, not on the bytes.
    default:
        return reply;
    }
}

void SimLogger::Send(int fd, const Bytes& bytes, const std::atomic<bool>& stop) const
{
    unsigned baud;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // The 0 and 1 of LineBaud are not usable rates, so the memory's rate or 115200 steps in,
        // which also keeps the divisions below from dividing by 0.
        baud = m_lineBaud > 1 ? m_lineBaud : (m_mem.baud ? m_mem.baud : 115200);
    }
    const auto start = Clock::now();
    const size_t chunk = m_options.pace ? 16 : bytes.size();
    size_t sent = 0;
    while (sent < bytes.size() && !stop.load()) {
        if (m_options.pace) {
            // Ten bits a byte: after 96 bytes at 9600 baud the next chunk is due 100000
            // microseconds after start. Counting from start keeps late wake-ups from adding up.
            const auto due = start + std::chrono::microseconds(10000000ull * sent / baud);
            std::this_thread::sleep_until(due);
        }
        const size_t want = std::min(chunk, bytes.size() - sent);
        const ssize_t n = write(fd, bytes.data() + sent, want);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // A full queue is waited on for 20 ms at most, so stop is noticed soon.
        struct pollfd p = {fd, POLLOUT, 0};
        poll(&p, 1, 20);
    }
    if (m_options.pace)
        std::this_thread::sleep_until(start
                                      + std::chrono::microseconds(10000000ull * bytes.size() / baud));
}

}  // namespace simlogger
