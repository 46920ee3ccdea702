// The built program as a process: single instance and the close on SIGTERM.
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Runs the built program as a child process and judges it from outside: exit code, error output,
// files written and the lock listed in /proc/locks. Each test first calls startFirst, which
// returns once the first copy holds the lock, so a second copy or a signal never comes too early.
// The copies share one runtime folder, while the registry and program folders can differ for each
// copy.
const QString kProgram = QStringLiteral(QVARE_BINARY_DIR "/QVare/QVare");

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kProgram)) << kProgram.toStdString();
        ASSERT_TRUE(QDir().mkpath(runtimeDir()));
        // A runtime folder is meant to be open to its owner alone, so group and others get no
        // rights.
        QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Also runs after a failed assertion, so no program is left behind holding the lock or using
    // the temporary folder.
    void TearDown() override
    {
        for (QProcess* p : {&m_first, &m_second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QString runtimeDir() const { return m_dir.file("runtime"); }
    QString registryDir() const { return m_dir.file("registry"); }
    QString programDir() const { return m_dir.file("program"); }

    // Points the program at folders of the test and keeps it off the real display and settings.
    // The runtime folder is the same for each caller, which is what makes two copies meet at one
    // lock.
    QProcessEnvironment environment(const QString& registry, const QString& program) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir());
        env.insert("QVARE_REGISTRY_DIR", registry);
        env.insert("QVARE_PROGRAM_DIR", program);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QVARE_AUTO_ANSWER", "1");
        return env;
    }

    // Starts the first copy and waits until it holds the single-instance lock.
    void startFirst(const QStringList& arguments = {})
    {
        m_first.setProcessEnvironment(environment(registryDir(), programDir()));
        m_first.start(kProgram, arguments);
        ASSERT_TRUE(m_first.waitForStarted(10000));
        // Watched in /proc/locks: a probe of our own would race the program for the lock.
        QElapsedTimer timer;
        timer.start();
        bool held = false;
        // Ends early if the program dies, so a crash at start does not cost the full ten seconds.
        while (!held && timer.elapsed() < 10000 && m_first.state() == QProcess::Running) {
            held = holdsFlock(m_first.processId());
            if (!held)
                QThread::msleep(20);
        }
        ASSERT_TRUE(held) << "the first copy never took the lock";
    }

    // Looks for a line such as "1: FLOCK ADVISORY WRITE 1234 ...", where field 4 is the process. A
    // waiting process has an extra arrow field, which shifts the others, so it does not count as
    // the holder.
    static bool holdsFlock(qint64 pid)
    {
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 4 && fields[1] == "FLOCK" && fields[3] == "WRITE" && fields[4].toLongLong() == pid)
                return true;
        }
        return false;
    }

    TempDir m_dir;
    QProcess m_first;
    QProcess m_second;
};

}  // namespace

TEST_F(ProgramRunTest, SecondCopyEndsAtOnceWithStatusOneTouchingNothing)
{
    startFirst();
    // The second copy gets folders that do not exist yet, so anything it writes before giving up
    // would show as a new folder.
    const QString otherRegistry = m_dir.file("second-registry");
    const QString otherProgram = m_dir.file("second-program");
    m_second.setProcessEnvironment(environment(otherRegistry, otherProgram));
    QElapsedTimer timer;
    timer.start();
    m_second.start(kProgram, {});
    ASSERT_TRUE(m_second.waitForFinished(10000));
    // Stricter than the wait above: a copy that ends only after some long timeout fails here.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 1);
    EXPECT_TRUE(m_second.readAllStandardError().isEmpty());  // no message, no box
    EXPECT_FALSE(QFileInfo::exists(otherRegistry));
    EXPECT_FALSE(QFileInfo::exists(otherProgram));
    EXPECT_EQ(m_first.state(), QProcess::Running);  // the first copy keeps running
}

TEST_F(ProgramRunTest, SigtermClosesTheProgramAndItsSettingsAreWritten)
{
    // A plain file argument is not opened: no box is asked for (auto answer would report it).
    startFirst({m_dir.file("missing.qvd")});
    ::kill(static_cast<pid_t>(m_first.processId()), SIGTERM);
    ASSERT_TRUE(m_first.waitForFinished(15000));
    EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_first.exitCode(), 0);
    EXPECT_FALSE(m_first.readAllStandardError().contains("auto-answer"));
    QFile user(registryDir() + "/HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_TRUE(user.readAll().contains("[Software\\Tarvo\\Q-VARE\\Recent File List]"));
    QFile machine(registryDir() + "/HKEY_LOCAL_MACHINE.reg");
    ASSERT_TRUE(machine.open(QIODevice::ReadOnly));
    const QByteArray settings = machine.readAll();
    EXPECT_TRUE(settings.contains("[Software\\TARVO\\Q-VARE\\UserConfig]")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("\"LanguageID\"=hex:")) << settings.toStdString();
    // Released in reverse order: the chart preferences are written before the settings.
    const int prefers = settings.indexOf("[Software\\TARVO\\Q-VARE\\CurvePrefer]");
    // indexOf gives -1 for a missing section, and -1 would pass the order check below, so presence
    // is checked first.
    EXPECT_GE(prefers, 0);
    EXPECT_LT(prefers, settings.indexOf("[Software\\TARVO\\Q-VARE\\UserConfig]"));
    // The lock went with the process.
    m_second.setProcessEnvironment(environment(registryDir(), programDir()));
    m_second.start(kProgram, {});
    ASSERT_TRUE(m_second.waitForStarted(10000));
    // Still running after a second means that it got the lock, since a refused copy ends at once
    // with status 1.
    EXPECT_FALSE(m_second.waitForFinished(1000));
    // On Unix this sends SIGTERM, so the second copy must also close in the orderly way, with
    // status 0.
    m_second.terminate();
    ASSERT_TRUE(m_second.waitForFinished(15000));
    EXPECT_EQ(m_second.exitCode(), 0);
}
