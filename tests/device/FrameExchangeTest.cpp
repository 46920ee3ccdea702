/*
 * Checks how CFrameExchange sends request frames, judges the replies and repeats failed tries. The
 * FrameExchangeTest cases run over a pseudo-terminal pair: the exchange writes through a serial
 * port, while a ScriptedPeer on its own thread cuts the bytes into wake-ups and requests, logs
 * them with their times and answers request i with the i-th scripted reply. The FrameExchangeSteps
 * cases that run an exchange put a RecordingTransport in place of the line, so the order, sizes
 * and timeouts of the calls can be compared as text. The frame builders at the top serve both
 * groups.
 */
#include "device/FrameExchange.h"
#include "device/SerialEx.h"

#include "device/codec/ValueCodec.h"
#include "platform/KernelHandles.h"

#include "PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <cstring>
#include <functional>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The time for one try. It is short so that three silent tries take about half a second, yet far
// above the 10 ms the peer waits before it answers.
constexpr DWORD kTryMs = 150;

// Appends the checksum, the low byte of the sum of all bytes before it. For 53 4F 48 00 02 55 00
// the sum is 0x141, so 0x41 is added.
std::vector<BYTE> Framed(std::vector<BYTE> f)
{
    unsigned sum = 0;
    for (BYTE b : f)
        sum += b;
    f.push_back(static_cast<BYTE>(sum));
    return f;
}

// Builds a command reply: a 7-byte head ending in the length, the data, then the checksum, so 32
// data bytes make 40 in all. A lengthByte of zero or more replaces the true length. The checksum
// is taken afterwards and still fits, so such a frame can be refused for its length alone.
std::vector<BYTE> Reply(BYTE command, BYTE sub, const std::vector<BYTE>& data, int lengthByte = -1)
{
    std::vector<BYTE> f = {'A', 'C', 'K', 0x00, command, sub,
                           static_cast<BYTE>(lengthByte < 0 ? data.size() : lengthByte)};
    f.insert(f.end(), data.begin(), data.end());
    return Framed(f);
}

// A block reply has a 9-byte head, since a little-endian block number stands before the length.
// With 200 data bytes the frame is 9 + 200 + 1 = 210 bytes, the number several read sizes below
// are built on.
std::vector<BYTE> Block(WORD number, const std::vector<BYTE>& data)
{
    std::vector<BYTE> f = {'A', 'C', 'K', 0x00, CMD_DOWNLOAD, SUB_READ, static_cast<BYTE>(number & 0xFF),
                           static_cast<BYTE>(number >> 8), static_cast<BYTE>(data.size())};
    f.insert(f.end(), data.begin(), data.end());
    return Framed(f);
}

std::vector<BYTE> Corrupt(std::vector<BYTE> f)
{
    // Flipping bits with a constant other than zero always changes the checksum, whatever it was.
    // The frame must not be empty.
    f.back() = static_cast<BYTE>(f.back() ^ 0x5A);
    return f;
}

std::vector<BYTE> Join(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    std::vector<BYTE> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The far end of the line: reads what the program sends, splits it into
// wake-ups and request frames, and answers each request from a script.
class ScriptedPeer {
public:
    struct Received {
        std::vector<BYTE> bytes;
        bool bWakeUp;
        long long nMs;
    };
    using Responder = std::function<std::vector<BYTE>(const std::vector<BYTE>& request, int index)>;

    ScriptedPeer(PtyPair& pty, Responder responder) : m_pty(pty), m_responder(std::move(responder))
    {
        // The thread starts in the constructor body, after all members are initialised, because
        // Run uses them at once.
        m_thread = std::thread([this] { Run(); });
    }
    // The thread sees the flag after at most one poll timeout, apart from a reply under way.
    // Joining here means a peer that goes out of scope no longer reads the line, so the next one
    // can take over.
    ~ScriptedPeer()
    {
        m_stop = true;
        m_thread.join();
    }

    std::vector<Received> Log()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }
    // Works on the copy from Log, so the lock is not held while filtering.
    std::vector<Received> Requests()
    {
        std::vector<Received> out;
        for (const Received& r : Log()) {
            if (!r.bWakeUp)
                out.push_back(r);
        }
        return out;
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd p = {m_pty.Master(), POLLIN, 0};
            // The 20 ms limit lets the loop look at m_stop even when nothing arrives.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            BYTE buf[512];
            // One read may bring part of a frame or several at once, so bytes are collected in
            // m_pending and cut up by Parse. Only the peer's own thread touches that buffer, which
            // is why it needs no lock.
            const ssize_t n = ::read(m_pty.Master(), buf, sizeof buf);
            if (n > 0)
                m_pending.insert(m_pending.end(), buf, buf + n);
            Parse();
        }
    }

    // Takes whole wake-ups and requests off the front of the buffer until what is left is empty or
    // unfinished. An unfinished item stays there for the next read.
    void Parse()
    {
        for (;;) {
            if (StartsWith({0x2D, 0x2D, 0x3E})) {
                Record(std::vector<BYTE>(m_pending.begin(), m_pending.begin() + 3), true);
                m_pending.erase(m_pending.begin(), m_pending.begin() + 3);
                continue;
            }
            if (StartsWith({'S', 'O', 'H'})) {
                if (m_pending.size() < 7)
                    return;
                // Seven bytes of head, the data length from byte 6, and one checksum byte: a
                // request without data is 8 bytes long.
                const size_t total = 8u + m_pending[6];
                if (m_pending.size() < total)
                    return;
                const std::vector<BYTE> request(m_pending.begin(), m_pending.begin() + total);
                m_pending.erase(m_pending.begin(), m_pending.begin() + total);
                const int index = Record(request, false);
                const std::vector<BYTE> reply = m_responder(request, index);
                if (!reply.empty()) {
                    std::this_thread::sleep_for(10ms);
                    m_pty.Send(reply);
                }
                continue;
            }
            // One or two bytes that could still begin a wake-up or a request are kept. Anything
            // else loses its first byte, and the search goes on from the next one.
            if (m_pending.empty() || IsPrefix())
                return;
            m_pending.erase(m_pending.begin());
        }
    }

    bool StartsWith(std::initializer_list<BYTE> head) const
    {
        return m_pending.size() >= head.size() && std::equal(head.begin(), head.end(), m_pending.begin());
    }

    // Three or more bytes were already compared in full by StartsWith, so only shorter rests can
    // be a prefix. That limit also keeps the comparisons inside the two 3-byte arrays.
    bool IsPrefix() const
    {
        static const BYTE soh[] = {'S', 'O', 'H'};
        static const BYTE wake[] = {0x2D, 0x2D, 0x3E};
        if (m_pending.size() >= 3)
            return false;
        return std::equal(m_pending.begin(), m_pending.end(), soh) ||
               std::equal(m_pending.begin(), m_pending.end(), wake);
    }

    // Logs the item and returns the zero-based number of the latest request. Wake-ups are left out
    // of the count, so they do not shift which scripted reply a request gets.
    int Record(const std::vector<BYTE>& bytes, bool wake)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.push_back({bytes, wake, m_watch.Ms()});
        int requests = 0;
        for (const Received& r : m_log)
            requests += r.bWakeUp ? 0 : 1;
        return requests - 1;
    }

    PtyPair& m_pty;
    Responder m_responder;
    std::vector<BYTE> m_pending;
    std::mutex m_lock;
    std::vector<Received> m_log;
    // Set by the test's thread and read by the peer's, hence atomic.
    std::atomic<bool> m_stop{false};
    Stopwatch m_watch;
    std::thread m_thread;
};

// The answer for try i of a scripted exchange; empty is silence.
ScriptedPeer::Responder Script(std::vector<std::vector<BYTE>> replies)
{
    // The script is captured by copy, since the responder is called after Script has returned.
    // Requests past its end get an empty reply, which the peer does not send.
    return [replies](const std::vector<BYTE>&, int index) {
        return index < static_cast<int>(replies.size()) ? replies[static_cast<size_t>(index)] : std::vector<BYTE>();
    };
}

class FrameExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.IsValid());
        ASSERT_EQ(port.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), 0);
        ASSERT_EQ(port.SetupByChars(57600, 8, 'N', 1), 0);
        ASSERT_EQ(port.StartReaderThread(), 0);
    }

    // Timing for three first-generation tries of kTryMs each.
    static ExchangeTiming Gen1(BYTE command, BYTE sub, ExchangeKind kind = EXCHANGE_COMMAND)
    {
        return ExchangeTiming::For(PROTOCOL_GEN1, command, sub, kind, kTryMs, 3);
    }

    // The order matters: the transport refers to the port and the exchange to the transport, so
    // each must be built after, and destroyed before, the one it uses.
    PtyPair pty;
    CSerialEx port;
    CSerialTransport transport{port};
    CFrameExchange exchange{&transport};
    ReplyFrame reply;
};

// The 32 bytes match the 0x20 that the rule below demands; changing one without the other makes
// good replies fail.
const std::vector<BYTE> kPropertyData = Pattern(32, 21);
const ReplyRule kPropertyRule = ReplyRule::Fixed(CMD_READ_PROPERTY, SUB_READ, 0x20);

} // namespace

TEST_F(FrameExchangeTest, GoodReplyOnTheFirstTry)
{
    const std::vector<BYTE> good = Reply(CMD_READ_PROPERTY, SUB_READ, kPropertyData);
    ScriptedPeer peer(pty, Script({good}));
    Stopwatch watch;
    ASSERT_EQ(exchange.Command(CMD_READ_PROPERTY, SUB_READ, nullptr, 0, kPropertyRule,
                               Gen1(CMD_READ_PROPERTY, SUB_READ), &reply),
              FW_OK);
    // The read waits out its time: wanted is more than any reply.
    EXPECT_GE(watch.Ms(), static_cast<long long>(kTryMs));
    EXPECT_EQ(std::vector<BYTE>(reply.bytes, reply.bytes + reply.nLength), good);
    EXPECT_EQ(std::vector<BYTE>(ReplyData(reply.bytes), ReplyData(reply.bytes) + 32), kPropertyData);
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The request has no data, so its length byte is 0 and the eighth byte is the checksum.
    EXPECT_EQ(requests[0].bytes, Bytes({0x53, 0x4F, 0x48, 0, 0x02, 0x55, 0, 0x41}));
}

TEST_F(FrameExchangeTest, TriesAndResults)
{
    const std::vector<BYTE> good = Reply(CMD_READ_PROPERTY, SUB_READ, kPropertyData);
    const std::vector<BYTE> wrongL = Reply(CMD_READ_PROPERTY, SUB_READ, kPropertyData, 0x1F);
    // Only the checksum byte is missing. Such a reply counts as one that did not arrive in time,
    // not as a wrong one.
    const std::vector<BYTE> shortReply(good.begin(), good.end() - 1);
    const std::vector<BYTE> ack = Reply(CMD_STOP, SUB_WRITE, {ACK_ACCEPTED});
    const std::vector<BYTE> nak = Reply(CMD_STOP, SUB_WRITE, {0x15});
    const std::vector<BYTE> none;
    // Each case lists the reply to every try, the final result and the number of requests sent.
    // When all tries fail, the last one decides: a bad checksum, silence and then a wrong length
    // give FW_ERR_REPLY, not a timeout.
    struct Case {
        const char* what;
        BYTE command;
        BYTE sub;
        ReplyRule rule;
        std::vector<std::vector<BYTE>> script;
        BYTE expected;
        size_t requests;
    } cases[] = {
        {"checksum, then good", CMD_READ_PROPERTY, SUB_READ, kPropertyRule, {Corrupt(good), good}, FW_OK, 2},
        {"silence", CMD_READ_PROPERTY, SUB_READ, kPropertyRule, {}, FW_ERR_TIMEOUT, 3},
        {"short replies", CMD_READ_PROPERTY, SUB_READ, kPropertyRule, {shortReply, shortReply, shortReply},
         FW_ERR_TIMEOUT, 3},
        {"garbage before, then good", CMD_READ_PROPERTY, SUB_READ, kPropertyRule,
         {Join(Bytes({0x00, 0x7E}), good), good}, FW_OK, 2},
        {"wrong length byte", CMD_READ_PROPERTY, SUB_READ, kPropertyRule, {wrongL, wrongL, wrongL}, FW_ERR_REPLY, 3},
        {"last try decides", CMD_READ_PROPERTY, SUB_READ, kPropertyRule, {Corrupt(good), none, wrongL},
         FW_ERR_REPLY, 3},
        {"nak is retried", CMD_STOP, SUB_WRITE, ReplyRule::Ack(CMD_STOP, SUB_WRITE), {nak, ack}, FW_OK, 2},
        {"nak to the end", CMD_STOP, SUB_WRITE, ReplyRule::Ack(CMD_STOP, SUB_WRITE), {nak, nak, nak}, FW_ERR_NAK,
         3},
    };
    for (const Case& c : cases) {
        // A new peer for each case starts its request count at zero again, so the script begins
        // with its first reply.
        ScriptedPeer peer(pty, Script(c.script));
        EXPECT_EQ(exchange.Command(c.command, c.sub, nullptr, 0, c.rule, Gen1(c.command, c.sub), &reply), c.expected)
            << c.what;
        // Gives the peer's thread time to log the last request, and any surplus one, before they
        // are counted.
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(peer.Requests().size(), c.requests) << c.what;
    }
}

TEST_F(FrameExchangeTest, BytesFromBeforeTheRequestAreNotJudged)
{
    ASSERT_TRUE(pty.Send(Bytes({0x41, 0x43, 0x4B, 0x00, 0x13})));
    // Lets the stray bytes reach the port's receive buffer before the exchange begins. If they
    // stayed in front of the reply they would spoil the first try, and the single request expected
    // below would become two.
    std::this_thread::sleep_for(150ms);
    ScriptedPeer peer(pty, Script({Reply(CMD_READ_PROPERTY, SUB_READ, kPropertyData)}));
    EXPECT_EQ(exchange.Command(CMD_READ_PROPERTY, SUB_READ, nullptr, 0, kPropertyRule,
                               Gen1(CMD_READ_PROPERTY, SUB_READ), &reply),
              FW_OK);
    EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST_F(FrameExchangeTest, CancelBeforeAndDuringATry)
{
    // A manual-reset event stays set however often it is checked, until ResetEvent clears it for
    // the second part.
    HANDLE cancel = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    exchange.SetCancelEvent(cancel);
    {
        SetEvent(cancel);
        ScriptedPeer peer(pty, Script({}));
        EXPECT_EQ(exchange.Command(CMD_READ_PROPERTY, SUB_READ, nullptr, 0, kPropertyRule,
                                   Gen1(CMD_READ_PROPERTY, SUB_READ), &reply),
                  FW_ERR_CANCELLED);
        // Waits before looking at the log, so that a request sent by mistake would have had time
        // to show up.
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(peer.Log().empty()); // nothing was sent
    }
    {
        ResetEvent(cancel);
        ScriptedPeer peer(pty, Script({}));
        std::thread canceller([cancel] {
            // 60 ms falls inside the first try of 150 ms, after its request has gone out.
            std::this_thread::sleep_for(60ms);
            SetEvent(cancel);
        });
        Stopwatch watch;
        EXPECT_EQ(exchange.Command(CMD_READ_PROPERTY, SUB_READ, nullptr, 0, kPropertyRule,
                                   Gen1(CMD_READ_PROPERTY, SUB_READ), &reply),
                  FW_ERR_CANCELLED);
        canceller.join();
        // The try under way ran to its end; no second request followed.
        EXPECT_GE(watch.Ms(), static_cast<long long>(kTryMs));
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(peer.Requests().size(), 1u);
    }
    // Without an event nothing is ever cancelled.
    exchange.SetCancelEvent(nullptr);
    EXPECT_FALSE(exchange.IsCancelled());
    // The exchange gave up the event above, so it no longer holds the handle being closed.
    CloseHandle(cancel);
}

TEST_F(FrameExchangeTest, WakeUpComesFirstAndItsPauseIsKept)
{
    // The wake-up is not counted as a request, so the first scripted reply goes to the stop
    // command.
    ScriptedPeer peer(pty, Script({Reply(CMD_STOP, SUB_WRITE, {ACK_ACCEPTED})}));
    exchange.WakeUp(100);
    EXPECT_EQ(exchange.Command(CMD_STOP, SUB_WRITE, nullptr, 0, ReplyRule::Ack(CMD_STOP, SUB_WRITE),
                               Gen1(CMD_STOP, SUB_WRITE), &reply),
              FW_OK);
    const auto log = peer.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].bWakeUp);
    EXPECT_EQ(log[0].bytes, Bytes({'-', '-', '>'}));
    EXPECT_FALSE(log[1].bWakeUp);
    // The times are taken when the peer's thread gets to the bytes, so 10 ms of the 100 ms pause
    // are allowed for its delays.
    EXPECT_GE(log[1].nMs - log[0].nMs, 90);
}

// The sub code of a repeated block request depends on the try before it: SUB_WRITE after a reply
// that was refused, SUB_READ after silence. So garbled, silence, good gives READ, WRITE, READ,
// while three wrong block numbers give READ, WRITE, WRITE.
TEST_F(FrameExchangeTest, DownloadBlockSubCodes)
{
    const std::vector<BYTE> data = Pattern(200, 31);
    const std::vector<BYTE> good = Block(4, data);
    const std::vector<BYTE> empty = Block(4, {});
    struct Case {
        const char* what;
        std::vector<std::vector<BYTE>> script;
        // The number of bytes still to come. A block of 200 is refused when only 150 are left,
        // even though its frame is sound.
        DWORD room;
        BYTE expected;
        std::vector<BYTE> subs;
    } cases[] = {
        {"good at once", {good}, 200, FW_OK, {SUB_READ}},
        {"garbled, silence, good", {Corrupt(good), {}, good}, 200, FW_OK, {SUB_READ, SUB_WRITE, SUB_READ}},
        {"empty block asked again", {empty, good}, 200, FW_OK, {SUB_READ, SUB_WRITE}},
        {"wrong block number", {Block(5, data), Block(5, data), Block(5, data)}, 200, FW_ERR_REPLY,
         {SUB_READ, SUB_WRITE, SUB_WRITE}},
        {"more than is left", {good, good, good}, 150, FW_ERR_REPLY, {SUB_READ, SUB_WRITE, SUB_WRITE}},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer(pty, Script(c.script));
        const ExchangeTiming timing = Gen1(CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK);
        EXPECT_EQ(exchange.ExchangeBlock(4, c.room, timing, &reply), c.expected) << c.what;
        std::this_thread::sleep_for(30ms);
        std::vector<BYTE> subs;
        for (const auto& r : peer.Requests()) {
            EXPECT_EQ(r.bytes.size(), 8u) << c.what;
            EXPECT_EQ(r.bytes[4], CMD_DOWNLOAD) << c.what;
            subs.push_back(r.bytes[5]);
        }
        EXPECT_EQ(subs, c.subs) << c.what;
        if (c.expected == FW_OK) {
            EXPECT_EQ(std::vector<BYTE>(BlockData(reply.bytes), BlockData(reply.bytes) + 200), data) << c.what;
        }
    }
}

TEST_F(FrameExchangeTest, FullFirstGenerationBlockEndsTheReadEarly)
{
    ScriptedPeer peer(pty, Script({Block(1, Pattern(200, 3))}));
    const ExchangeTiming timing =
        ExchangeTiming::For(PROTOCOL_GEN1, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 2000, 3);
    Stopwatch watch;
    // The 210 bytes of the full block are exactly what this read wants, so it returns at once
    // instead of waiting out the 2000 ms.
    EXPECT_EQ(exchange.ExchangeBlock(1, 200, timing, &reply), FW_OK);
    EXPECT_LT(watch.Ms(), 1000);
}

namespace {

// A stand-in transport that records the order of the steps.
class RecordingTransport : public IFrameTransport {
public:
    BOOL ClearRxBuffer() override
    {
        steps.push_back("clear");
        return TRUE;
    }
    // Notes the bytes even when the write is set to fail, so a test can see what was attempted;
    // the count is then reported as 0.
    int WriteBlock(const BYTE* data, DWORD length, DWORD* count) override
    {
        steps.push_back("write");
        written.emplace_back(data, data + length);
        if (count)
            *count = writeResult == 0 ? length : 0;
        return writeResult;
    }
    // Returns at once without waiting and notes its arguments as "read size/wanted timeout".
    DWORD ReadBuffered(BYTE* buffer, DWORD size, DWORD wanted, DWORD timeoutMs) override
    {
        steps.push_back("read " + std::to_string(size) + "/" + std::to_string(wanted) + " " +
                        std::to_string(timeoutMs));
        if (!reads.empty()) {
            // The queued bytes replace the standing reply, so once the queue is empty the last
            // entry is returned again on each further read.
            reply = reads.front();
            reads.pop_front();
        }
        const std::vector<BYTE>& r = reply;
        // Limited by both the buffer size and the wanted count, so the copy stays inside the
        // caller's buffer.
        const DWORD n = std::min<DWORD>(static_cast<DWORD>(r.size()), std::min(size, wanted));
        if (n > 0)
            std::memcpy(buffer, r.data(), n);
        return n;
    }

    std::vector<std::string> steps;
    std::vector<std::vector<BYTE>> written;
    std::vector<BYTE> reply;
    std::deque<std::vector<BYTE>> reads; // one for each read while any are left, then reply
    int writeResult = 0;
};

} // namespace

// With no reply set, every try is silent, and all five must clear, write and read in that order.
// Clearing before writing matters: the other way round could throw away the start of the reply.
TEST(FrameExchangeSteps, ClearWriteReadInEveryTry)
{
    RecordingTransport fake;
    CFrameExchange exchange(&fake);
    ReplyFrame reply;
    const ExchangeTiming timing = ExchangeTiming::For(PROTOCOL_GEN2, CMD_READ_RECORD_CONFIG, SUB_READ,
                                                      EXCHANGE_COMMAND, 250, 5);
    EXPECT_EQ(exchange.Command(CMD_READ_RECORD_CONFIG, SUB_READ, nullptr, 0,
                               ReplyRule::Fixed(CMD_READ_RECORD_CONFIG, SUB_READ, 39), timing, &reply),
              FW_ERR_TIMEOUT);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("clear");
        expected.push_back("write");
        expected.push_back("read 300/100 250");
    }
    EXPECT_EQ(fake.steps, expected);
    ASSERT_EQ(fake.written.size(), 5u);
    EXPECT_EQ(fake.written[0], Bytes({0x53, 0x4F, 0x48, 0, 0x06, 0x55, 0, 0x45}));
}

// A request that never left is a failed try: nothing that arrives is judged as its reply,
// and a block request is sent again as it was.
TEST(FrameExchangeSteps, ATryWhoseRequestWasNotWrittenFails)
{
    RecordingTransport fake;
    fake.writeResult = ERROR_GEN_FAILURE;
    // A perfectly good block lies ready, so the exchange would succeed if it read after the failed
    // write. The expected steps therefore hold no read at all.
    fake.reply = Block(1, Pattern(200, 5));
    CFrameExchange exchange(&fake);
    ReplyFrame reply;
    const ExchangeTiming block =
        ExchangeTiming::For(PROTOCOL_GEN2, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 300, 5);
    EXPECT_EQ(exchange.ExchangeBlock(1, 200, block, &reply), FW_ERR_TIMEOUT);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("clear");
        expected.push_back("write");
    }
    EXPECT_EQ(fake.steps, expected);
    for (const std::vector<BYTE>& request : fake.written)
        EXPECT_EQ(request[5], SUB_READ);

    // Only the step list is emptied, so the same expected list can be used for the command.
    fake.steps.clear();
    fake.reply = Reply(CMD_STOP, SUB_WRITE, {ACK_ACCEPTED});
    const ExchangeTiming stop = ExchangeTiming::For(PROTOCOL_GEN2, CMD_STOP, SUB_WRITE, EXCHANGE_COMMAND, 300, 5);
    EXPECT_EQ(exchange.Command(CMD_STOP, SUB_WRITE, nullptr, 0, ReplyRule::Ack(CMD_STOP, SUB_WRITE), stop, &reply),
              FW_ERR_TIMEOUT);
    EXPECT_EQ(fake.steps, expected);
}

// A block reply missing or cut short when its window closes is read on for the bytes it
// lacks by its own length byte; bytes that are no block reply are judged at once.
TEST(FrameExchangeSteps, ABlockReplyUnderWayIsReadOnOthersAreJudgedAtOnce)
{
    const std::vector<BYTE> block = Block(3, Pattern(200, 9));
    const ExchangeTiming timing =
        ExchangeTiming::For(PROTOCOL_GEN2, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 300, 5);
    // The follow-up sizes come from the 210-byte frame. After 100 bytes, 110 are missing and 300
    // of the 400-byte buffer are free. After silence the 9-byte head is read first, because it
    // holds the length, then the remaining 201 bytes into the 391 left. Garbage gets no further
    // read and costs a whole new try.
    struct Case {
        const char* what;
        std::deque<std::vector<BYTE>> reads;
        std::vector<std::string> steps;
    } cases[] = {
        {"cut after 100 bytes",
         {std::vector<BYTE>(block.begin(), block.begin() + 100), std::vector<BYTE>(block.begin() + 100, block.end())},
         {"clear", "write", "read 400/400 300", "read 300/110 1000"}},
        {"silence, then the reply",
         {{}, std::vector<BYTE>(block.begin(), block.begin() + 9), std::vector<BYTE>(block.begin() + 9, block.end())},
         {"clear", "write", "read 400/400 300", "read 400/9 1000", "read 391/201 1000"}},
        {"garbage first",
         {Join({0xA5, 0x5A, 0xFF, 0x00}, std::vector<BYTE>(block.begin(), block.begin() + 50)), block},
         {"clear", "write", "read 400/400 300", "clear", "write", "read 400/400 300"}},
    };
    for (const Case& c : cases) {
        RecordingTransport fake;
        fake.reads = c.reads;
        CFrameExchange exchange(&fake);
        ReplyFrame reply;
        EXPECT_EQ(exchange.ExchangeBlock(3, 200, timing, &reply), FW_OK) << c.what;
        EXPECT_EQ(fake.steps, c.steps) << c.what;
    }
}

// Before the first clear, stray bytes are read for up to 1000 ms and thrown away. The fake returns
// the complete reply to that read too, and the exchange must still write its request and judge
// only the later read.
TEST(FrameExchangeSteps, NotesOfTheSecondGenerationReadStrayBytesFirst)
{
    RecordingTransport fake;
    fake.reply = Reply(CMD_READ_NOTES, SUB_READ, Pattern(80, 2));
    CFrameExchange exchange(&fake);
    ReplyFrame reply;
    const ExchangeTiming timing =
        ExchangeTiming::For(PROTOCOL_GEN2, CMD_READ_NOTES, SUB_READ, EXCHANGE_COMMAND, 300, 5);
    EXPECT_EQ(timing.dwPauseAfterWrite, 200u);
    EXPECT_EQ(exchange.Command(CMD_READ_NOTES, SUB_READ, nullptr, 0, ReplyRule::Fixed(CMD_READ_NOTES, SUB_READ, 80),
                               timing, &reply),
              FW_OK);
    const std::vector<std::string> expected = {"read 300/100 1000", "clear", "write", "read 300/200 300"};
    EXPECT_EQ(fake.steps, expected);
}

TEST(FrameExchangeSteps, TimingPerGeneration)
{
    // A pointer to the static function, to keep the rows of the table short.
    const auto For = &ExchangeTiming::For;
    // The numbers in each row are the tries, the pause before and after writing, the buffer size
    // and the wanted bytes. First-generation current values take one try whatever number is passed
    // in, and a first-generation block wants 210 bytes, one full frame.
    struct Case {
        const char* what;
        ExchangeTiming t;
        int tries;
        DWORD before;
        DWORD after;
        DWORD buffer;
        DWORD wanted;
    } cases[] = {
        {"gen1 property", For(PROTOCOL_GEN1, CMD_READ_PROPERTY, SUB_READ, EXCHANGE_COMMAND, 300, 3), 3, 0,
         30, 200, 200},
        {"gen1 instant", For(PROTOCOL_GEN1, CMD_READ_INSTANT, SUB_READ, EXCHANGE_COMMAND, 300, 3), 1, 0,
         0, 200, 200},
        {"gen1 count", For(PROTOCOL_GEN1, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_COUNT, 300, 3), 3, 0,
         0, 200, 200},
        {"gen1 block", For(PROTOCOL_GEN1, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 300, 3), 3, 30,
         0, 300, 210},
        {"gen2 property", For(PROTOCOL_GEN2, CMD_READ_PROPERTY, SUB_READ, EXCHANGE_COMMAND, 400, 5), 5, 0,
         0, 300, 200},
        {"gen2 instant", For(PROTOCOL_GEN2, CMD_READ_INSTANT, SUB_READ, EXCHANGE_COMMAND, 400, 5), 5, 0,
         0, 200, 200},
        {"gen2 notes write", For(PROTOCOL_GEN2, CMD_WRITE_NOTES, SUB_WRITE, EXCHANGE_COMMAND, 400, 5), 5,
         0, 0, 200, 200},
        {"gen2 sms", For(PROTOCOL_GEN2, CMD_READ_SMS, SUB_READ, EXCHANGE_COMMAND, 400, 5), 5, 0, 0, 300,
         200},
        {"gen2 segments", For(PROTOCOL_GEN2, CMD_READ_SEGMENTS, SUB_READ, EXCHANGE_COMMAND, 400, 5), 5, 0,
         0, 200, 200},
        {"gen2 block", For(PROTOCOL_GEN2, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 400, 5), 5, 0,
         0, 400, 400},
        // The tries are the driver's; the first generation's current values still take one.
        {"gen1 property, 2 tries", For(PROTOCOL_GEN1, CMD_READ_PROPERTY, SUB_READ, EXCHANGE_COMMAND, 300, 2),
         2, 0, 30, 200, 200},
        {"gen1 instant, 2 tries", For(PROTOCOL_GEN1, CMD_READ_INSTANT, SUB_READ, EXCHANGE_COMMAND, 300, 2),
         1, 0, 0, 200, 200},
        {"gen2 block, 2 tries", For(PROTOCOL_GEN2, CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK, 400, 2),
         2, 0, 0, 400, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t.nTries, c.tries) << c.what;
        EXPECT_EQ(c.t.dwPauseBeforeWrite, c.before) << c.what;
        EXPECT_EQ(c.t.dwPauseAfterWrite, c.after) << c.what;
        EXPECT_EQ(c.t.dwBufferSize, c.buffer) << c.what;
        EXPECT_EQ(c.t.dwWanted, c.wanted) << c.what;
        // None of these rows reads ahead of the request; the second generation's notes, tested
        // above, do.
        EXPECT_EQ(c.t.dwPreReadMs, 0u) << c.what;
    }
}
