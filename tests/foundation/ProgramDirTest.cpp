#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <string>

#include "foundation/ProgramDir.h"
#include "support/TempDir.h"

namespace {

class ProgramDirTest : public testing::Test {
protected:
    void TearDown() override { qunsetenv("QVARE_PROGRAM_DIR"); }
    TempDir m_dir;
};

TEST_F(ProgramDirTest, NamedFolderWithOrWithoutSlashIsCreated)
{
    const QString folder = m_dir.path() + QStringLiteral("/prog");
    for (const QString& named : {folder, folder + u'/'}) {
        qputenv("QVARE_PROGRAM_DIR", named.toUtf8());
        CString dir;
        GetModuleDir(dir);
        EXPECT_EQ(dir.toQString(), folder + u'/');
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
}

TEST_F(ProgramDirTest, BufferSizes)
{
    const QString folder = m_dir.path() + u'/';
    qputenv("QVARE_PROGRAM_DIR", folder.toUtf8());
    const UINT exact = static_cast<UINT>(folder.size()) + 1;
    std::u16string out(exact + 4, u'#');
    EXPECT_EQ(GetProgramDir(out.data(), exact - 1), FALSE);
    EXPECT_EQ(GetProgramDir(nullptr, exact), FALSE);
    EXPECT_EQ(GetProgramDir(out.data(), 0), FALSE);
    ASSERT_EQ(GetProgramDir(out.data(), exact), TRUE);
    EXPECT_EQ(QString::fromUtf16(out.c_str()), folder);
}

TEST_F(ProgramDirTest, ExecutableFolderWithoutOverride)
{
    qunsetenv("QVARE_PROGRAM_DIR");
    CString dir;
    GetModuleDir(dir);
    EXPECT_TRUE(dir.toQString().endsWith(u'/'));
    EXPECT_EQ(QDir(dir.toQString()).canonicalPath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

} // namespace
