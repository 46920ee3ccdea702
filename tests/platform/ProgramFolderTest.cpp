// The program folder primitive.
#include "platform/ProgramFolder.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Puts the override variable back after each test. A variable that was set but empty comes back
// unset, which amounts to the same here because an empty override is ignored.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = qgetenv("QVARE_PROGRAM_DIR"); }
    void TearDown() override
    {
        if (m_saved.isEmpty())
            qunsetenv("QVARE_PROGRAM_DIR");
        else
            qputenv("QVARE_PROGRAM_DIR", m_saved);
    }
    QByteArray m_saved;
};

}  // namespace

TEST_F(ProgramFolderTest, WithoutOverrideItIsTheExecutablesFolder)
{
    qunsetenv("QVARE_PROGRAM_DIR");
    const QString folder = ExecutableFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    // canonicalPath resolves links and drops the trailing slash, which is why the slash has its
    // own check.
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

TEST_F(ProgramFolderTest, OverrideGetsOneTrailingSlashAndIsCreated)
{
    TempDir dir;
    // One path lacks the slash and the other has it, and neither folder exists yet, so isDir shows
    // that the call made it, parents included.
    for (const QString& given : {dir.file("a/b"), dir.file("c/")}) {
        qputenv("QVARE_PROGRAM_DIR", given.toUtf8());
        const QString folder = ExecutableFolder();
        EXPECT_TRUE(folder.endsWith('/')) << folder.toStdString();
        EXPECT_FALSE(folder.endsWith("//")) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
}

TEST_F(ProgramFolderTest, EmptyOverrideIsIgnored)
{
    qputenv("QVARE_PROGRAM_DIR", "");
    EXPECT_EQ(QDir(ExecutableFolder()).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}
