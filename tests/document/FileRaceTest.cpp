// Files that appear at a name while the program writes it: the download never replaces
// them and takes the next free name; the snapshot never writes through them.
#include "DocFixtures.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "document/JpegWriter.h"
#include "support/TempDir.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Creates a file at the target name as soon as the writer's temporary file appears
// beside it, that is after the writer has found the name free.
class Planter {
public:
    Planter(const QString& folder, const QString& target) : m_target(target)
    {
        m_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE);
        m_thread = std::thread([this] { Run(); });
    }
    ~Planter()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Planted() const { return m_planted; }

private:
    void Run()
    {
        alignas(inotify_event) char buffer[4096];
        while (!m_stop && !m_planted) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && QByteArray(e->name).contains(".~") && !m_planted)
                    m_planted = PutFileBytes(m_target, "planted");
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

    QString m_target;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_planted{false};
    std::thread m_thread;
};

TEST(FileRace, ADownloadNeverReplacesAFileMadeWhileItIsWrittenAndTakesTheNextName)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    // Enough records that the write takes a while after its temporary file appears.
    const UINT n = 400000;
    d.m_dwRecordCount = n;
    d.m_dwCapacity = n;
    std::vector<float> values(static_cast<size_t>(n) * 2, 1.5f);
    const QString target = dir.file("d.qvd");
    CString written;
    bool planted = false;
    {
        Planter planter(dir.path(), target);
        written = WriteDownloadedDocument(&d, CString(target), n, values.data(), nullptr);
        planted = planter.Planted();
    }
    ASSERT_TRUE(planted);
    EXPECT_EQ(GetFileBytes(target), "planted");
    EXPECT_EQ(QFileInfo(written.toQString()).fileName(), QStringLiteral("d_1.qvd"));
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(written));
    EXPECT_EQ(doc.GetRecordBlock().nCount, n);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST(FileRace, TheSnapshotWritesNoFileALinkAtItsNamePointsTo)
{
    TempDir dir;
    const QString victim = dir.file("victim.txt");
    ASSERT_TRUE(PutFileBytes(victim, "keep me"));
    const QString path = dir.file("20261231.jpg");
    ASSERT_EQ(QFile::link(victim, path), true);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(SaveJpeg(image, path));
    EXPECT_EQ(GetFileBytes(victim), "keep me");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(GetFileBytes(path).startsWith("\xFF\xD8"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

} // namespace
