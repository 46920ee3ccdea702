/*
 * Drives CSerialEx against a real pseudo-terminal: the port opens the slave path while the test
 * sends and receives on the master. The tests cover opening, line settings, direct timed reads,
 * reads buffered by a reader thread, writes, closing and hang-up. The port must be open before
 * Configure sets the line and starts the reader, and ReadBuffered is tested only after that. Many
 * cases also measure elapsed time, since ending at the right moment is part of what they check.
 */
#include "device/SerialEx.h"

#include "platform/FakeClock.h"

#include "PtyPair.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <termios.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// SetUp opens the port but starts no reader thread, so tests of direct reads work without
// Configure. The port is declared after the pair and so is destroyed first, while the master is
// still open.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.IsValid());
        ASSERT_EQ(port.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), 0);
    }

    // The link manager's set-up sequence.
    void Configure()
    {
        ASSERT_EQ(port.SetupByChars(57600, 8, 'N', 1), 0);
        ASSERT_EQ(port.SetFlowControl(0), 0);
        ASSERT_EQ(port.SetEventMask(EV_ERR | EV_BREAK | EV_RXCHAR), 0);
        // The results of the two line calls are not checked, because a pseudo-terminal has no
        // modem lines to set.
        port.SetDtrLine(TRUE);
        port.SetRtsLine(TRUE);
        ASSERT_EQ(port.StartReaderThread(), 0);
    }

    // Waits until the reader thread has buffered what the master sent.
    void Settle() { std::this_thread::sleep_for(150ms); }

    PtyPair pty;
    CSerialEx port;
};

// Adds user and system time of the whole process, so a reader thread that spins shows up here
// although the test thread sleeps.
double CpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

TEST_F(SerialPortTest, OpenSetsRawModeAndClosePortRefusesWork)
{
    EXPECT_TRUE(port.IsOpen());
    termios tio;
    // The settings are read through the master, which on Linux reports those of the slave, so this
    // sees what the open really set.
    ASSERT_EQ(tcgetattr(pty.Master(), &tio), 0);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_EQ(port.QueryEventMask(), EV_BREAK | EV_ERR | EV_RXCHAR);

    EXPECT_EQ(port.Close(), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Close(), 0); // closing twice is harmless
    // Starts at 99 so that the 0 below proves the refused write reset the count.
    DWORD written = 99;
    const BYTE frame[] = {0x53, 0x4F, 0x48};
    EXPECT_EQ(port.WriteBlock(frame, 3, &written), static_cast<int>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(port.GetLastError(), static_cast<int>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(port.SetupByChars(57600, 8, 'N', 1), static_cast<int>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(port.QueryBaudRate(), -1);
    EXPECT_TRUE(pty.ReceiveFor(100).empty());
}

TEST_F(SerialPortTest, ControlCharactersPassUnchanged)
{
    Configure();
    // A terminal that is not raw would act on these: 0x0D and 0x0A can be translated, 0x03 raises
    // an interrupt, 0x11 and 0x13 are flow control, and 0x7F erases.
    const std::vector<BYTE> bytes = Bytes({0x0D, 0x0A, 0x03, 0x11, 0x13, 0x7F, 0x00, 0xFF});
    ASSERT_TRUE(pty.Send(bytes));
    BYTE buf[64];
    ASSERT_EQ(port.ReadBuffered(buf, sizeof buf, 8, 500), 8u);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 8), bytes);
    // Nothing was echoed back to the far end.
    EXPECT_TRUE(pty.ReceiveFor(100).empty());
}

TEST(SerialOpen, MissingDeviceAndPortNumbers)
{
    CSerialEx port;
    EXPECT_EQ(port.OpenByName("/dev/qvare-no-such-port", 0, 0, TRUE), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(port.IsOpen());
    // Port numbers 0, 256 and 97 give the same error as a missing device path, so a caller needs
    // to handle just one code for "no such port".
    EXPECT_EQ(port.OpenPortNumber(0, 0, 0, TRUE), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(port.OpenPortNumber(256, 0, 0, TRUE), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(port.OpenPortNumber(97, 0, 0, TRUE), static_cast<int>(ERROR_FILE_NOT_FOUND));
}

TEST(SerialOpen, NotATerminal)
{
    CSerialEx port;
    // /dev/null exists and can be opened but has no terminal settings, so the error differs from
    // that of a missing device.
    EXPECT_EQ(port.OpenByName("/dev/null", 0, 0, TRUE), static_cast<int>(ERROR_INVALID_FUNCTION));
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialOpen, ByNumberThroughTheEnvironment)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsValid());
    // The blanks around the number and the path must be dropped, or port 200 would not be found.
    const std::string value = " 200 = " + pty.SlavePath() + " ;Test model , 3=/dev/qvare-none";
    setenv("QVARE_COM_PORTS", value.c_str(), 1);
    CSerialEx port;
    EXPECT_EQ(port.OpenPortNumber(200, 0, 0, TRUE), 0);
    EXPECT_TRUE(port.IsOpen());
    // An entry replaces the default ttyS2 of COM3.
    CSerialEx other;
    EXPECT_EQ(other.OpenPortNumber(3, 0, 0, TRUE), static_cast<int>(ERROR_FILE_NOT_FOUND));
    unsetenv("QVARE_COM_PORTS");
}

TEST_F(SerialPortTest, ExclusiveOpen)
{
    CSerialEx second;
    EXPECT_EQ(second.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), static_cast<int>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(second.IsOpen());
    // Reopening the same object closes first, then opens again.
    EXPECT_EQ(port.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), 0);
    // Closing gives up the exclusive hold, so the second object can now open the path it was
    // refused above.
    port.Close();
    EXPECT_EQ(second.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), 0);
}

TEST_F(SerialPortTest, LineFormats)
{
    ASSERT_EQ(port.SetupByChars(57600, 8, 'N', 1), 0);
    EXPECT_EQ(pty.SlaveSpeedConstant(), static_cast<unsigned>(B57600));
    EXPECT_EQ(port.QueryBaudRate(), 57600);
    EXPECT_EQ(port.QueryDataBits(), 8);
    EXPECT_EQ(port.QueryParity(), NOPARITY);
    EXPECT_EQ(port.QueryStopBits(), ONESTOPBIT);

    // Each row changes one value of the accepted 57600 8N1: the speed, the data bits above and
    // below the range, the parity letter, then the stop bits.
    struct Case {
        DWORD baud;
        int bits;
        char parity;
        int stop;
    } refused[] = {
        {12345, 8, 'N', 1}, {57600, 9, 'N', 1}, {57600, 4, 'N', 1}, {57600, 8, 'X', 1}, {57600, 8, 'N', 3},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(port.SetupByChars(c.baud, c.bits, c.parity, c.stop), static_cast<int>(ERROR_INVALID_PARAMETER))
            << c.baud << " " << c.bits << c.parity << c.stop;
        // A refused call must leave the line as it was, so the earlier speed and data bits are
        // checked after every row.
        EXPECT_EQ(pty.SlaveSpeedConstant(), static_cast<unsigned>(B57600));
        EXPECT_EQ(port.QueryDataBits(), 8);
    }

    // A pseudo-terminal keeps 8 data bits without parity whatever is asked;
    // the speed and the stop bits show.
    ASSERT_EQ(port.SetupByChars(115200, 7, 'e', 2), 0);
    EXPECT_EQ(pty.SlaveSpeedConstant(), static_cast<unsigned>(B115200));
    EXPECT_EQ(port.QueryStopBits(), TWOSTOPBITS);
    // Together with the 'e' above, this shows that parity letters are also taken in lower case.
    ASSERT_EQ(port.SetupByChars(9600, 8, 'm', 1), 0);
    EXPECT_EQ(port.QueryStopBits(), ONESTOPBIT);
    EXPECT_EQ(port.QueryBaudRate(), 9600);
    // A rate of the list that termios has no constant for.
    ASSERT_EQ(port.SetupByChars(14400, 8, 'O', 1), 0);
    EXPECT_EQ(port.QueryBaudRate(), 14400);
    // Going back from 14400 must bring the termios constant back too, not just the rate that the
    // port reports.
    ASSERT_EQ(port.SetupByChars(57600, 8, 'N', 1), 0);
    EXPECT_EQ(pty.SlaveSpeedConstant(), static_cast<unsigned>(B57600));
}

TEST_F(SerialPortTest, FlowAndReadModes)
{
    // Bad modes here give E_INVALIDARG, whereas SetupByChars reports ERROR_INVALID_PARAMETER. Flow
    // control takes 0 to 2, so 3 is the first value refused.
    EXPECT_EQ(port.SetFlowControl(3), E_INVALIDARG);
    EXPECT_EQ(port.SetReadMode(2), E_INVALIDARG);
    EXPECT_EQ(port.SetReadMode(1), 0);
    EXPECT_EQ(port.SetFlowControl(2), 0);
    EXPECT_EQ(port.QueryFlowControl(), 2);
    EXPECT_EQ(port.SetFlowControl(1), 0);
    EXPECT_EQ(port.QueryFlowControl(), 1);
    EXPECT_FALSE(port.SetDtrLine(TRUE)); // under handshake
    EXPECT_EQ(port.SetFlowControl(0), 0);
    EXPECT_EQ(port.QueryFlowControl(), 0);
}

TEST_F(SerialPortTest, ModemLinesFailHarmlesslyOnAPseudoTerminal)
{
    // What the two calls return is left open; the rule is that the port stays open and can still
    // write afterwards.
    port.SetDtrLine(TRUE);
    port.SetRtsLine(FALSE);
    EXPECT_TRUE(port.IsOpen());
    DWORD written = 0;
    const BYTE wake[] = {'-', '-', '>'};
    EXPECT_EQ(port.WriteBlock(wake, 3, &written), 0);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(pty.Receive(3, 500), Bytes({'-', '-', '>'}));
}

TEST_F(SerialPortTest, ReadBytesWithTimeout)
{
    BYTE buf[16];
    DWORD got = 7;
    Stopwatch watch;
    EXPECT_EQ(port.ReadBytes(buf, sizeof buf, &got, 200), static_cast<int>(ERROR_TIMEOUT));
    // The lower bound is 10 ms under the 200 ms timeout to allow for timer rounding.
    EXPECT_GE(watch.Ms(), 190);
    EXPECT_LT(watch.Ms(), 600);
    EXPECT_EQ(got, 0u);

    std::thread peer([this] {
        std::this_thread::sleep_for(100ms);
        pty.Send("ACK");
    });
    Stopwatch second;
    // The read must return with the 3 bytes that came, neither waiting for all 16 nor for the 2
    // seconds to pass.
    EXPECT_EQ(port.ReadBytes(buf, sizeof buf, &got, 2000), 0);
    EXPECT_LT(second.Ms(), 1000);
    peer.join();
    EXPECT_EQ(std::vector<BYTE>(buf, buf + got), Bytes({'A', 'C', 'K'}));
}

TEST_F(SerialPortTest, BlockingOnlyWithoutOverlappedIo)
{
    // Reopens the port from SetUp with FALSE as last argument. Timed reads and event waits need
    // overlapped mode and are then refused instead of blocking.
    ASSERT_EQ(port.OpenByName(pty.SlavePath().c_str(), 0, 0, FALSE), 0);
    BYTE buf[4];
    DWORD got = 0;
    EXPECT_EQ(port.ReadBytes(buf, 4, &got, 100), static_cast<int>(ERROR_INVALID_FUNCTION));
    EXPECT_EQ(port.WaitForEvent(100), static_cast<int>(ERROR_INVALID_FUNCTION));
}

TEST_F(SerialPortTest, ReadBufferedCases)
{
    Configure();
    BYTE buf[300];

    Stopwatch tooMuch;
    // Wanting 200 bytes in a buffer of 100 can never succeed, so the call returns 0 at once rather
    // than after its 400 ms.
    EXPECT_EQ(port.ReadBuffered(buf, 100, 200, 400), 0u);
    EXPECT_LT(tooMuch.Ms(), 40);
    EXPECT_EQ(port.ReadBuffered(nullptr, 100, 10, 400), 0u);

    Stopwatch silent;
    EXPECT_EQ(port.ReadBuffered(buf, sizeof buf, 200, 400), 0u);
    EXPECT_GE(silent.Ms(), 400);
    EXPECT_LT(silent.Ms(), 700);

    const std::vector<BYTE> forty = Pattern(40, 1);
    ASSERT_TRUE(pty.Send(forty));
    Stopwatch partial;
    // Only 40 of the 200 wanted bytes come, so the read lasts its full timeout and then hands over
    // what it has.
    ASSERT_EQ(port.ReadBuffered(buf, sizeof buf, 200, 400), 40u);
    EXPECT_GE(partial.Ms(), 400);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 40), forty);

    const std::vector<BYTE> many = Pattern(300, 2);
    ASSERT_TRUE(pty.Send(many));
    // All 300 bytes are buffered before the clock starts, so the first read takes its 200 at once
    // and leaves 100 for the next.
    Settle();
    Stopwatch early;
    ASSERT_EQ(port.ReadBuffered(buf, sizeof buf, 200, 1000), 200u);
    EXPECT_LT(early.Ms(), 400);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 200), std::vector<BYTE>(many.begin(), many.begin() + 200));
    ASSERT_EQ(port.ReadBuffered(buf, sizeof buf, 200, 200), 100u);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 100), std::vector<BYTE>(many.begin() + 200, many.end()));
}

// A full first-generation download block ends its read when its last byte
// comes, not at the next 50 ms look nor one pause after it.
TEST_F(SerialPortTest, ReadBufferedEndsWhenTheWantedCountArrives)
{
    Configure();
    const std::vector<BYTE> block = Pattern(210, 5);
    std::thread peer([this, &block] {
        std::this_thread::sleep_for(10ms);
        pty.Send(std::vector<BYTE>(block.begin(), block.begin() + 100));
        std::this_thread::sleep_for(10ms);
        pty.Send(std::vector<BYTE>(block.begin() + 100, block.end()));
    });
    BYTE buf[300];
    Stopwatch watch;
    const DWORD got = port.ReadBuffered(buf, sizeof buf, 210, 300);
    // Taken before the join, so the time the peer thread needs to end is not counted.
    const long long ms = watch.Ms();
    peer.join();
    ASSERT_EQ(got, 210u);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 210), block);
    // The last 110 bytes leave after two 10 ms sleeps, about 20 ms in, so an end before 15 ms
    // would mean the read did not wait for them.
    EXPECT_GE(ms, 15);
    EXPECT_LT(ms, 80);
}

// A reply short of the wanted count: the bytes that came wake the read, but
// it still ends at its timeout, not a 50 ms step after it.
TEST_F(SerialPortTest, ReadBufferedShortOfTheWantedCountEndsAtItsTimeout)
{
    Configure();
    const std::vector<BYTE> reply = Pattern(40, 6);
    std::thread peer([this, &reply] {
        // Arriving at 35 ms puts the reply off the 50 ms grid. Steps counted from there would fall
        // at 285 and 335 ms, and the second is past the 325 ms limit below.
        std::this_thread::sleep_for(35ms);
        pty.Send(reply);
    });
    BYTE buf[300];
    Stopwatch watch;
    const DWORD got = port.ReadBuffered(buf, sizeof buf, 200, 300);
    const long long ms = watch.Ms();
    peer.join();
    ASSERT_EQ(got, 40u);
    EXPECT_GE(ms, 300);
    EXPECT_LT(ms, 325);
}

TEST_F(SerialPortTest, ReadBufferedStaysBoundedUnderAStoppedTestClock)
{
    Configure();
    // A timeout measured on this clock alone would never run out. Stopwatch uses steady_clock, so
    // the bound below is in real time.
    FakeClock clock; // never advanced
    BYTE buf[16];
    Stopwatch watch;
    EXPECT_EQ(port.ReadBuffered(buf, sizeof buf, 16, 200), 0u);
    EXPECT_LT(watch.Ms(), 600);
}

TEST_F(SerialPortTest, ReceiveBufferKeepsAtMost4096Bytes)
{
    Configure();
    const std::vector<BYTE> first = Pattern(4090, 3);
    const std::vector<BYTE> second = Pattern(10, 99);
    ASSERT_TRUE(pty.Send(first));
    // The reader must have taken all 4090 bytes before the next ones are sent, which needs longer
    // than Settle.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(pty.Send(second));
    Settle();
    std::vector<BYTE> buf(8192);
    // 4090 + 10 is 4 more than the buffer holds, so the first 6 bytes of the second pattern stay
    // and its last 4 are dropped. The seeds tell the two apart: at index 4090 the first pattern
    // would go on with 217, while the second starts with 99.
    ASSERT_EQ(port.ReadBuffered(buf.data(), 8192, 8192, 300), 4096u);
    EXPECT_EQ(std::vector<BYTE>(buf.begin(), buf.begin() + 4090), first);
    EXPECT_EQ(std::vector<BYTE>(buf.begin() + 4090, buf.begin() + 4096),
              std::vector<BYTE>(second.begin(), second.begin() + 6));
}

TEST_F(SerialPortTest, ClearForgetsEarlierBytes)
{
    Configure();
    ASSERT_TRUE(pty.Send("old bytes"));
    // Without this wait, old bytes still on their way could arrive after the clear and be read
    // with the new ones.
    Settle();
    EXPECT_TRUE(port.ClearRxBuffer());
    ASSERT_TRUE(pty.Send("new"));
    BYTE buf[64];
    ASSERT_EQ(port.ReadBuffered(buf, sizeof buf, 64, 300), 3u);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 3), Bytes({'n', 'e', 'w'}));
}

TEST_F(SerialPortTest, WriteBlockReachesTheFarEnd)
{
    Configure();
    const std::vector<BYTE> frame = Bytes({0x53, 0x4F, 0x48, 0x00, 0x08, 0xAA, 0x00, 0x9C});
    DWORD written = 0;
    EXPECT_EQ(port.WriteBlock(frame.data(), static_cast<DWORD>(frame.size()), &written), 0);
    EXPECT_EQ(written, frame.size());
    EXPECT_EQ(pty.Receive(frame.size(), 500), frame);
    // The count pointer is optional: a null one must not stop the frame from going out.
    EXPECT_EQ(port.WriteBlock(frame.data(), static_cast<DWORD>(frame.size()), nullptr), 0);
    EXPECT_EQ(pty.Receive(frame.size(), 500), frame);
}

TEST_F(SerialPortTest, CloseEndsTheWaitingReaderThread)
{
    Configure();
    // Gives the reader time to enter its wait, so that Close has to wake it.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(port.IsReaderRunning());
    Stopwatch watch;
    EXPECT_EQ(port.Close(), 0);
    EXPECT_LT(watch.Ms(), 500);
    EXPECT_FALSE(port.IsReaderRunning());
    // And it starts again on a reopened port.
    ASSERT_EQ(port.OpenByName(pty.SlavePath().c_str(), 0, 0, TRUE), 0);
    Configure();
    ASSERT_TRUE(pty.Send("again"));
    BYTE buf[16];
    EXPECT_EQ(port.ReadBuffered(buf, sizeof buf, 16, 300), 5u);
}

TEST_F(SerialPortTest, CloseWakesAWriterThatCannotDrain)
{
    // Nobody reads the master: the line fills up and the write waits.
    const std::vector<BYTE> big = Pattern(1 << 20, 5);
    // The 10 second limit is far beyond the sleep below, so the abort code can only come from
    // Close and not from the write's own timeout.
    auto writer = std::async(std::launch::async, [this, &big] {
        DWORD written = 0;
        return port.WriteBytes(big.data(), static_cast<DWORD>(big.size()), &written, 10000);
    });
    std::this_thread::sleep_for(200ms);
    Stopwatch watch;
    EXPECT_EQ(port.Close(), 0);
    EXPECT_LT(watch.Ms(), 500);
    EXPECT_EQ(writer.get(), static_cast<int>(ERROR_OPERATION_ABORTED));
}

TEST_F(SerialPortTest, WriteBlockIsBounded)
{
    const std::vector<BYTE> big = Pattern(1 << 20, 6);
    DWORD written = 0;
    Stopwatch watch;
    EXPECT_EQ(port.WriteBlock(big.data(), static_cast<DWORD>(big.size()), &written),
              static_cast<int>(ERROR_TIMEOUT));
    // The 1 MiB block is more than the unread line takes, so the write ends by its limit, with a
    // count above 0 but short of the whole.
    EXPECT_GE(watch.Ms(), static_cast<long long>(CSerialEx::kWriteBlockTimeoutMs) - 50);
    EXPECT_LT(watch.Ms(), static_cast<long long>(CSerialEx::kWriteBlockTimeoutMs) + 500);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, big.size());
}

TEST_F(SerialPortTest, HangUpEndsTheReaderWithoutSpinning)
{
    Configure();
    ASSERT_TRUE(pty.Send("last"));
    Settle();
    // Taken before the hang-up. A reader spinning through the 300 ms sleep alone would use about
    // 0.3 s, more than the 0.2 s allowed.
    const double cpuBefore = CpuSeconds();
    pty.CloseMaster();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(port.IsReaderRunning());
    BYTE buf[16];
    EXPECT_EQ(port.ReadBuffered(buf, sizeof buf, 16, 200), 4u); // what came before stays
    // The 4 bytes were handed over by the read before, so nothing is left for this one.
    EXPECT_EQ(port.ReadBuffered(buf, sizeof buf, 16, 200), 0u);
    EXPECT_LT(CpuSeconds() - cpuBefore, 0.2);
    const BYTE frame[] = {0x53, 0x4F, 0x48};
    EXPECT_NE(port.WriteBlock(frame, 3, nullptr), 0);
    EXPECT_EQ(port.Close(), 0);
}

TEST(SerialErrors, ErrnoMapping)
{
    // The codes are Win32 error numbers, several errno values can share one, and 0 stays 0. On
    // Linux EWOULDBLOCK equals EAGAIN, so both give 5.
    struct Case {
        int err;
        int code;
    } cases[] = {
        {ENOENT, 2}, {ENODEV, 2}, {ENXIO, 2}, {EACCES, 5}, {EBUSY, 5}, {EWOULDBLOCK, 5},
        {EINVAL, 87}, {EIO, 31}, {ETIMEDOUT, 1460}, {EBADF, 6}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win32ErrorFromErrno(c.err), c.code) << c.err;
}
