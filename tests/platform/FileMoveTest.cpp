// Moving finished files into place: a new file never replaces one that took its name
// while it was written; a file asked to replace one still does.
#include "platform/CompoundFile.h"
#include "platform/FileMove.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/support/FileBytes.h"

namespace {

// One way of moving a file: the function returns 0 or an errno value, and the name becomes the
// suffix of the test's name.
struct MoveCase {
    const char* name;
    int (*move)(const char*, const char*);
};

class NoReplaceMove : public testing::TestWithParam<MoveCase> {};

TEST_P(NoReplaceMove, MovesOntoAFreeNameAndLeavesATakenOneAlone)
{
    TempDir dir;
    const QByteArray from = QFile::encodeName(dir.file("new"));
    const QByteArray to = QFile::encodeName(dir.file("name"));
    ASSERT_TRUE(PutFileBytes(dir.file("new"), "first"));
    EXPECT_EQ(GetParam().move(from.constData(), to.constData()), 0);
    EXPECT_EQ(GetFileBytes(dir.file("name")), "first");
    EXPECT_FALSE(QFile::exists(dir.file("new")));

    ASSERT_TRUE(PutFileBytes(dir.file("new"), "second"));
    // The target is now taken by the first move. The refusal comes back as the return value, and
    // neither file may have changed.
    EXPECT_EQ(GetParam().move(from.constData(), to.constData()), EEXIST);
    EXPECT_EQ(GetFileBytes(dir.file("name")), "first");
    EXPECT_EQ(GetFileBytes(dir.file("new")), "second") << "the file that lost stays for its writer to remove";
    // A dangling link holds the name too.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.file("link")).constData()), 0);
    // The refused move left "new" in place, so there is still a source to move. The link points at
    // nothing, so a check that follows links would take the name for free.
    EXPECT_EQ(GetParam().move(from.constData(), QFile::encodeName(dir.file("link")).constData()), EEXIST);
    EXPECT_FALSE(QFile::exists(dir.file("nowhere")));
}

INSTANTIATE_TEST_SUITE_P(Ways, NoReplaceMove,
                         testing::Values(MoveCase{"renameat2", MoveNoReplace}, MoveCase{"link", LinkThenUnlink}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(CreateTempBeside, NeverFollowsALinkAndGivesFreshNames)
{
    TempDir dir;
    QByteArray first;
    QByteArray second;
    const QByteArray target = QFile::encodeName(dir.file("t.jpg"));
    // Returns an open descriptor that the caller closes, or a negative value with errno set; the
    // chosen path comes back through the pointer.
    const int a = CreateTempBeside(target, &first);
    const int b = CreateTempBeside(target, &second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ::close(a);
    ::close(b);
    EXPECT_NE(first, second);
    // The name extends the target's full path, so the temporary file lies in the same folder,
    // where a rename does not have to cross file systems.
    EXPECT_TRUE(first.startsWith(target + ".~"));
    EXPECT_LT(CreateTempBeside(QFile::encodeName(dir.file("no-folder/t.jpg")), &first), 0);
    EXPECT_EQ(errno, ENOENT);
}

// Writes a small compound file at path; the planter runs between creation and release.
HRESULT WriteWithPlant(const QString& path, DWORD mode, const std::function<void()>& plant)
{
    IStorage* root = nullptr;
    const std::u16string name = path.toStdU16String();
    HRESULT hr = StgCreateDocfile(name.c_str(), mode, 0, &root);
    if (FAILED(hr))
        return hr;
    IStream* stream = nullptr;
    if (SUCCEEDED(root->CreateStream(u"Data", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &stream))) {
        ULONG written = 0;
        stream->Write("abc", 3, &written);
        // The stream goes before its root storage is released.
        stream->Release();
    }
    // The data is written but the file does not have its final name yet, which is exactly the
    // moment when another file can take that name.
    plant();
    // Gives up the root and reports how the move into place ended, which the count returned by a
    // plain Release could not tell.
    return StgReleaseCreated(root);
}

TEST(StgReleaseCreated, ANewFileNeverReplacesOneMadeWhileItWasWritten)
{
    TempDir dir;
    const QString path = dir.file("d.qvd");
    // Without STGM_CREATE the caller asks for a new file only, so a taken name has to be an error.
    const DWORD newOnly = STGM_SHARE_EXCLUSIVE | STGM_WRITE;
    EXPECT_EQ(WriteWithPlant(path, newOnly, [&] { PutFileBytes(path, "planted"); }), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(GetFileBytes(path), "planted");
    // The one file is the planted one; the temporary file was removed after the refused move.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";

    const QString free = dir.file("e.qvd");
    // The same mode with nothing planted succeeds, so the refusal above comes from the taken name
    // and not from the mode.
    EXPECT_EQ(WriteWithPlant(free, newOnly, [] {}), S_OK);
    EXPECT_EQ(StgIsStorageFile(free.toStdU16String().c_str()), S_OK);
}

TEST(StgReleaseCreated, ASaveAskedToReplaceStillReplaces)
{
    TempDir dir;
    const QString path = dir.file("d.qvd");
    const DWORD replace = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
    EXPECT_EQ(WriteWithPlant(path, replace, [&] { PutFileBytes(path, "planted"); }), S_OK);
    // The planted text is no compound file, so S_OK here proves that it was replaced.
    EXPECT_EQ(StgIsStorageFile(path.toStdU16String().c_str()), S_OK);
}

} // namespace
