// The qvare-simlogger program: its own pty, the link, the request log, the
// fault switches, pacing and the end on SIGTERM.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "SimTestClient.h"
#include "support/TempDir.h"
#include "tools/simlogger/SimPty.h"
#include "tools/simlogger/SimPtyLogger.h"

namespace {

QString ProgramPath()
{
    // The folder is a string literal from the build, joined to the rest at compile time; it has to
    // stay a literal for this to compile.
    return QStringLiteral(QVARE_BINARY_DIR "/tools/simlogger/qvare-simlogger");
}

// Collects bytes until the line falls quiet and returns what has come, empty if nothing did. It
// knows nothing of frames, so a pause longer than quietMs inside a reply would split it.
Bytes ReadReply(int fd, int quietMs = 100)
{
    Bytes out;
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        // Up to a second for the first byte, then quietMs for each further piece. A timeout and a
        // poll error both end the loop.
        if (poll(&p, 1, out.empty() ? 1000 : quietMs) <= 0)
            break;
        uint8_t buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

void WriteAll(int fd, const Bytes& b)
{
    // A failed ASSERT returns from this helper alone, and needs it to return void; the calling
    // test goes on to its next line.
    ASSERT_EQ(write(fd, b.data(), b.size()), static_cast<ssize_t>(b.size()));
}

TEST(SimProgram, PlaysOnItsOwnPtyLogsRequestsAndEndsOnSigterm)
{
    // Skipped rather than failed, so the tests can also run in a build without the program.
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    TempDir dir;
    const QString link = dir.file("logger.tty");
    const QString log = dir.file("requests.log");
    QProcess p;
    p.start(ProgramPath(), {"--config", QVARE_SOURCE_DIR "/tools/simlogger/examples/gen2-4ch.ini",
                            "--link", link, "--log", log, "--fault", "badsum@READ_NOTES#1"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(5000));
    // The first line of output is the path of the slave. It also shows that the program has set up
    // its pty, so the link can be checked next.
    const QString slave = QString::fromUtf8(p.readLine()).trimmed();
    EXPECT_TRUE(slave.startsWith("/dev/pts/")) << slave.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(link), slave);

    const int fd = simlogger::OpenRawSlave(link.toStdString(), 115200);
    ASSERT_GE(fd, 0);
    WriteAll(fd, {0x2D, 0x2D, 0x3E});
    // The pause sets the wake-up bytes apart from the request, which the log must list as separate
    // entries.
    usleep(150000);
    WriteAll(fd, Frame(0x02, 0x55));
    EXPECT_EQ(ReadReply(fd).size(), 40u);
    WriteAll(fd, Frame(0x05, 0x55));
    // The fault is bound to the first READ_NOTES; the same request after the reopening must get a
    // right checksum.
    EXPECT_FALSE(ChecksumOk(ReadReply(fd)));
    // The port closed and opened again, as the baud fallback does. A pty
    // keeps the exclusive-use flag after the close, so the logger clears it.
    ASSERT_EQ(ioctl(fd, TIOCEXCL), 0);
    // Gives the logger, another process, time to notice the flag and clear it.
    usleep(100000);
    // Starts at a value that is neither set nor clear, so the 0 expected below must have been
    // written by the ioctl.
    int exclusive = -1;
    ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    close(fd);
    const int again = simlogger::OpenRawSlave(link.toStdString(), 115200);
    ASSERT_GE(again, 0);
    WriteAll(again, Frame(0x05, 0x55));
    EXPECT_TRUE(ChecksumOk(ReadReply(again)));
    close(again);

    kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(3000));
    // A normal exit with code 0 means the program handled the signal; a process ended by the
    // signal itself would count as crashed. The link being gone shows that it tidied up.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(link));

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // One wake-up, which has no number, and three numbered requests. The fields are separated by
    // tabs: number, name, bytes in hex and note, so a line without a note ends in a tab.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "-\tWAKEUP\t2D 2D 3E\t");
    EXPECT_EQ(lines[1], "1\tREAD_PROPERTY\t53 4F 48 00 02 55 00 41\t");
    EXPECT_EQ(lines[2], "2\tREAD_NOTES\t53 4F 48 00 05 55 00 44\tfault=badsum@READ_NOTES#1");
    EXPECT_EQ(lines[3], "3\tREAD_NOTES\t53 4F 48 00 05 55 00 44\t");
}

TEST(SimProgram, SigusrOnePressesTheStartKey)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    QProcess p;
    p.start(ProgramPath(), {"--config", QVARE_SOURCE_DIR "/tools/simlogger/examples/gen2-manual.ini"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(5000));
    const std::string slave = QString::fromUtf8(p.readLine()).trimmed().toStdString();
    const int fd = simlogger::OpenRawSlave(slave, 115200);
    ASSERT_GE(fd, 0);
    WriteAll(fd, Frame(0x06, 0x55));
    // The data starts at byte 7, so this is its fifth byte: 0 while waiting, 1 once recording.
    EXPECT_EQ(ReadReply(fd).at(7 + 4), 0);  // waits for the key
    kill(static_cast<pid_t>(p.processId()), SIGUSR1);
    // The signal is handled in the other process at its own time, so the next request must not
    // follow at once.
    usleep(200000);
    WriteAll(fd, Frame(0x06, 0x55));
    EXPECT_EQ(ReadReply(fd).at(7 + 4), 1);
    WriteAll(fd, Frame(0x01, 0x55));
    // The example file starts with three segments; pressing the key adds one.
    EXPECT_EQ(ReadReply(fd).at(7), 4);  // a fourth segment
    close(fd);
    kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(3000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("start key pressed"));
}

TEST(SimProgram, BadSwitchesAndFilesEndWithAnError)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    // An unknown fault kind, a missing settings file and an unknown switch: each must end the
    // program with code 2 and a message on the error output.
    const QStringList cases[] = {{"--fault", "loud"}, {"--config", "/nonexistent.ini"}, {"--what"}};
    for (const QStringList& args : cases) {
        QProcess p;
        p.start(ProgramPath(), args);
        ASSERT_TRUE(p.waitForFinished(3000));
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(p.readAllStandardError().isEmpty());
    }
}

TEST(SimPtyLogger, PlaysOnItsOwnPtyInProcess)
{
    simlogger::SimPtyLogger sim(TestMemoryGen2());
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const int fd = simlogger::OpenRawSlave(sim.SlavePath(), 115200);
    ASSERT_GE(fd, 0);
    WriteAll(fd, Frame(0x0E, 0x55));
    EXPECT_EQ(ReadReply(fd).size(), 14u);
    close(fd);
    // Asserted so that the next line has an entry to read.
    ASSERT_EQ(sim.Logger().Log().Requests().size(), 1u);
    EXPECT_EQ(sim.Logger().Log().Requests()[0].name, "READ_CLOCK");
}

// User and system time of the whole process in milliseconds, which takes in the logger's thread as
// well as the test's.
double CpuMs()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// While no slave is open, poll on a Linux pty master returns at once with a hang-up, so a plain
// poll loop would spin. The test measures processor time in that state and checks that the logger
// still answers after a reopening.
TEST(SimLoggerRun, WaitsQuietlyWhileNoSlaveIsOpen)
{
    // O_NOCTTY keeps the pty from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied into a string, as ptsname returns a buffer that a later call may overwrite.
    const std::string slave = ptsname(master);
    simlogger::SimLogger logger(TestMemoryGen2());
    simlogger::SimLoggerThread thread(logger);
    thread.Start(master);
    for (int round = 0; round < 2; ++round) {
        const int fd = simlogger::OpenRawSlave(slave, 115200);
        ASSERT_GE(fd, 0);
        WriteAll(fd, Frame(0x02, 0x55));
        EXPECT_EQ(ReadReply(fd).size(), 40u) << round;
        close(fd);
        const double before = CpuMs();
        usleep(400000);
        // A spinning thread would use close to the full 400 ms of the sleep; 150 leaves room for
        // other work in the process.
        EXPECT_LT(CpuMs() - before, 150.0) << "busy while the port is closed";
    }
    // The thread is stopped before the master is closed, since it works on that descriptor.
    EXPECT_EQ(thread.Stop(), 0);
    close(master);
}

TEST(SimPacing, ReplyDelayHoldsEveryReply)
{
    simlogger::SimOptions slow;
    slow.replyDelayMs = 120;
    SimTestClient client(TestMemoryGen2(), 0, slow);
    ASSERT_TRUE(client.Ok());
    const auto start = std::chrono::steady_clock::now();
    client.Send(Frame(0x02, 0x55));
    const Bytes r = client.Receive(5, 1000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.size(), 40u);
    // A lower bound alone, because a busy machine may add any delay on top.
    EXPECT_GE(ms, 120);
}

TEST(SimPacing, RepliesTakeTheLineTime)
{
    simlogger::SimOptions paced;
    paced.pace = true;
    simlogger::SimMemory m = TestMemoryGen1();
    m.recordCount = 120;  // full blocks of 210 bytes
    SimTestClient client(m, 57600, paced);
    ASSERT_TRUE(client.Ok());
    const Bytes next{0x53, 0x4F, 0x48, 0x00, 0x0B, 0x55, 0x00, 0x4A};
    // Takes the count reply outside the measurement, so the timed request brings a full block.
    client.Exchange(next);
    const auto start = std::chrono::steady_clock::now();
    client.Send(next);
    Bytes got;
    // Paced bytes can arrive in several pieces, so they are gathered until the frame is complete
    // or nothing more comes.
    while (got.size() < 210) {
        const Bytes part = client.Receive(5, 1000);
        if (part.empty())
            break;
        got.insert(got.end(), part.begin(), part.end());
    }
    const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start).count() / 1000.0;
    ASSERT_EQ(got.size(), 210u);
    // A byte takes ten bits on the line with its start and stop bits, so 210 bytes are 2100 bits
    // at 57600 baud. The 1 ms taken off allows for timing tolerance.
    EXPECT_GE(ms, 210 * 10 * 1000.0 / 57600 - 1);  // 36.5 ms
}

}  // namespace
