// The single-instance lock against a second process.
#include "platform/SingleInstance.h"

#include "support/TempDir.h"

#include <QByteArray>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The flag is needed beside the value because qgetenv() gives an empty array both for an
        // unset variable and for an empty one. TearDown() uses it to choose between restoring and
        // unsetting.
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        m_had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // What a fresh process gets from acquire().
    static SingleInstanceLock::Result acquireInChild(const std::string& name)
    {
        // The child inherits the changed environment and so looks for its lock in the same
        // temporary folder.
        const pid_t pid = fork();
        if (pid == 0) {
            SingleInstanceLock lock(name);
            // The enum value travels back as the exit status. _exit() skips destructors and exit
            // handlers, so the child does not run the test program's own clean-up; the kernel
            // closes its files.
            _exit(static_cast<int>(lock.acquire()));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return static_cast<SingleInstanceLock::Result>(WEXITSTATUS(status));
    }

    TempDir m_dir;
    QByteArray m_saved;
    bool m_had = false;
};

}  // namespace

TEST_F(SingleInstanceTest, SecondProcessSeesTheLockAndItDiesWithTheHolder)
{
    SingleInstanceLock lock;
    EXPECT_EQ(lock.lockFilePath(), (m_dir.path() + "/G_NET_TARVO").toStdString());
    ASSERT_EQ(lock.acquire(), SingleInstanceLock::Result::Acquired);
    EXPECT_EQ(acquireInChild("G_NET_TARVO"), SingleInstanceLock::Result::AlreadyRunning);
    // The lock object still exists here, so it is release() and not the destructor that lets the
    // next child in.
    lock.release();
    EXPECT_EQ(acquireInChild("G_NET_TARVO"), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, LockHeldByAChildThatWasKilledIsFree)
{
    // The pipe orders the two processes: the parent blocks in read() until the child has tried to
    // take the lock and sent '1' or '0'.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        SingleInstanceLock lock;
        const char ok = lock.acquire() == SingleInstanceLock::Result::Acquired ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // Keeps the child alive, and the lock with it, until the parent kills it.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    SingleInstanceLock mine;
    EXPECT_EQ(mine.acquire(), SingleInstanceLock::Result::AlreadyRunning);
    kill(pid, SIGKILL);
    // Waiting for the child makes sure it has ended before the next acquire(); kill() alone only
    // sends the signal.
    waitpid(pid, nullptr, 0);
    // The same object is asked again: an earlier AlreadyRunning does not stick.
    EXPECT_EQ(mine.acquire(), SingleInstanceLock::Result::Acquired);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(SingleInstanceTest, AnUnusableLockFileLetsTheProgramStart)
{
    // A folder in place of the lock file, and a missing runtime folder.
    ASSERT_EQ(mkdir((m_dir.path() + "/G_NET_TARVO").toUtf8().constData(), 0700), 0);
    // The folder exists under the lock file's own name, so the path cannot be opened as a lock
    // file. The answer is Unavailable and not AlreadyRunning, which keeps the two cases apart for
    // the caller.
    SingleInstanceLock blocked;
    EXPECT_EQ(blocked.acquire(), SingleInstanceLock::Result::Unavailable);
    qputenv("XDG_RUNTIME_DIR", (m_dir.path() + "/missing").toUtf8());
    SingleInstanceLock missing;
    EXPECT_EQ(missing.acquire(), SingleInstanceLock::Result::Unavailable);
}

TEST_F(SingleInstanceTest, WithoutRuntimeFolderTheTempFolderNameCarriesTheUser)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_dir.path().toUtf8());
    SingleInstanceLock lock;
    // The user id is added only in this fallback: for user 1000 the name ends in "-1000", while
    // the runtime folder uses the bare name.
    EXPECT_EQ(lock.lockFilePath(), (m_dir.path() + "/G_NET_TARVO-" + QString::number(getuid())).toStdString());
    EXPECT_EQ(lock.acquire(), SingleInstanceLock::Result::Acquired);
    EXPECT_EQ(acquireInChild("G_NET_TARVO"), SingleInstanceLock::Result::AlreadyRunning);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
}

TEST_F(SingleInstanceTest, ASymlinkInPlaceOfTheLockFileIsNotFollowed)
{
    // The link's target is not created, so the link dangles. If acquire() followed it and created
    // the file, the access() check at the end would find it.
    const QString target = m_dir.file("elsewhere");
    ASSERT_EQ(symlink(target.toUtf8().constData(), (m_dir.path() + "/G_NET_TARVO").toUtf8().constData()), 0);
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(), SingleInstanceLock::Result::Unavailable);
    EXPECT_NE(access(target.toUtf8().constData(), F_OK), 0);
}
