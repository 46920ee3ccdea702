// Exports that fail must leave a file the user already had as it was.
#include "DocFixtures.h"
#include "support/TempDir.h"
#include "document/ChartSnapshot.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "platform/ModalDialog.h"

#include <QFile>
#include <QDir>
#include <QFileDialog>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A two-channel document of 500 records: its text export is far above 4 KB.
QString WriteLongDocument(const TempDir& dir)
{
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_dwRecordCount = 500;
    std::vector<float> values(1000, 21.5f);
    return WriteDownloadedDocument(&d, CString(dir.file("long.qvd")), 500, values.data(), nullptr).toQString();
}

// Files of this process may not grow past the limit while it is in scope (writes fail with EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The program folder (where the snapshot lives) moved into a scratch folder.
class ProgramDirScope {
public:
    explicit ProgramDirScope(const QString& dir) : m_old(qgetenv("QVARE_PROGRAM_DIR"))
    {
        qputenv("QVARE_PROGRAM_DIR", dir.toUtf8());
    }
    ~ProgramDirScope()
    {
        if (m_old.isEmpty())
            qunsetenv("QVARE_PROGRAM_DIR");
        else
            qputenv("QVARE_PROGRAM_DIR", m_old);
    }

private:
    QByteArray m_old;
};

// Runs the export command with the given file chosen in its dialog.
void ExportTo(CCorvaneDoc& doc, const QString& chosen)
{
    ModalHook previous = SetModalHook([&](QDialog& dialog, ModalRequest&) {
        static_cast<QFileDialog&>(dialog).selectFile(chosen);
        return int(QDialog::Accepted);
    });
    doc.OnCmdMsg(57604);
    SetModalHook(previous);
}

} // namespace

TEST(ReviewFixes, TextExportCutShortByAFullDiskKeepsTheOldFile)
{
    TempDir dir;
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(WriteLongDocument(dir))));
    const QByteArray old = "an older export\r\n";
    for (BOOL tabs : {FALSE, TRUE}) {
        const QString target = dir.file(tabs ? "old.xls" : "old.txt");
        ASSERT_TRUE(WriteBytes(target, old));
        {
            FileSizeLimit limit(4096);
            doc.ExportText(CString(target), tabs);
        }
        EXPECT_EQ(ReadAll(target), old) << tabs;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), tabs ? 3 : 2) << tabs; // no leftovers
    }
    // Without the limit the same export replaces the file.
    doc.ExportText(CString(dir.file("old.txt")), FALSE);
    EXPECT_GT(ReadAll(dir.file("old.txt")).size(), 4096);
}

TEST(ReviewFixes, JpegExportWithoutSnapshotKeepsTheChosenFile)
{
    TempDir dir;
    ProgramDirScope program(dir.file("program"));
    CCorvaneDoc doc;
    ASSERT_FALSE(QFile::exists(ChartSnapshotPath())); // no chart frame is active: no snapshot is written
    const QString target = dir.file("keep.jpg");
    const QByteArray old = "an older picture";
    ASSERT_TRUE(WriteBytes(target, old));
    ExportTo(doc, target);
    EXPECT_EQ(ReadAll(target), old);
}

TEST(ReviewFixes, JpegExportReplacesTheChosenFileWithTheSnapshot)
{
    TempDir dir;
    ProgramDirScope program(dir.file("program"));
    CCorvaneDoc doc;
    const QString snapshot = ChartSnapshotPath();
    const QByteArray picture = "\xFF\xD8 a snapshot";
    ASSERT_TRUE(WriteBytes(snapshot, picture));
    const QString target = dir.file("keep.jpg");
    ASSERT_TRUE(WriteBytes(target, "an older picture"));
    ExportTo(doc, target);
    EXPECT_EQ(ReadAll(target), picture);
    EXPECT_FALSE(QFile::exists(snapshot));
    // A copy that cannot be completed keeps both files.
    const QByteArray big(8192, 'j');
    ASSERT_TRUE(WriteBytes(snapshot, big));
    {
        FileSizeLimit limit(4096);
        ExportTo(doc, target);
    }
    EXPECT_EQ(ReadAll(target), picture);
    EXPECT_EQ(ReadAll(snapshot), big);
}

TEST(ReviewFixes, FreeNameKeepsPercentSignsOfTheFolder)
{
    TempDir dir;
    for (const char* folder : {"100%2 done", "a%1b", "x%3y"}) {
        const QString base = dir.file(QString::fromLatin1(folder));
        ASSERT_TRUE(QDir().mkpath(base));
        ASSERT_TRUE(WriteBytes(base + "/2012_03_01.qvd", "taken"));
        EXPECT_EQ(FreeDocumentName(CString(base + "/2012_03_01.qvd")).toQString(), base + "/2012_03_01_1.qvd")
            << folder;
    }
}
