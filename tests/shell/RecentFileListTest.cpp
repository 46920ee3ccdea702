// The recent-file list and its registry form.
#include "shell/CRecentFileList.h"

#include "platform/Registry.h"

#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Exercises a bounded recent-file list in memory and through the registry, with a file-backed
// store in a temporary folder taking the place of the user's own. The fixture points the store at
// that folder before each test and resets it on both sides. The tests fill a list, write it, reset
// the store and read it back through a second list. One test plants raw values under the same key
// to see what reading makes of damaged data.
const CString kProfile(u"Software\\Tarvo\\Q-VARE");

class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("QVARE_REGISTRY_DIR");
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        // Reset only after the variable names the temporary folder, so that the store starts
        // afresh there and not from an earlier test's values.
        RegResetStore();
    }
    void TearDown() override
    {
        RegResetStore();
        qputenv("QVARE_REGISTRY_DIR", m_saved);
    }
    QByteArray userFile() const
    {
        // Reads the hive's file straight from disk, past the registry calls. A file that cannot be
        // opened gives an empty array.
        QFile f(m_dir.file("HKEY_CURRENT_USER.reg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setValue(const CString& name, DWORD type, const QByteArray& data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProfile + u"\\Recent File List", 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The byte count is passed on as given and no terminator is added, so a caller can store
        // text with or without one.
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.constData()),
                       static_cast<DWORD>(data.size()));
        RegCloseKey(key);
    }

    TempDir m_dir;
    QByteArray m_saved;
};

}  // namespace

TEST_F(RecentFileListTest, MostRecentFirstAtMostFourNoDuplicates)
{
    CRecentFileList list(kProfile, 4);
    // The fifth path pushes out the oldest, leaving 5, 4, 3, 2. Adding 3 again moves it to the
    // front instead of repeating it, which gives 3, 5, 4, 2.
    for (const char16_t* path : {u"/d/1.qvd", u"/d/2.qvd", u"/d/3.qvd", u"/d/4.qvd", u"/d/5.qvd", u"/d/3.qvd"})
        list.Add(path);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], CString(u"/d/3.qvd"));
    EXPECT_EQ(list[1], CString(u"/d/5.qvd"));
    EXPECT_EQ(list[2], CString(u"/d/4.qvd"));
    EXPECT_EQ(list[3], CString(u"/d/2.qvd"));
    list.Add(u"");  // ignored
    EXPECT_EQ(list.GetCount(), 4);
    list.Remove(0);
    // Index 9 is past the end and must be ignored. Only the removal of entry 0 shows, so 5 is now
    // first.
    list.Remove(9);
    EXPECT_EQ(list[0], CString(u"/d/5.qvd"));
}

TEST_F(RecentFileListTest, WrittenAsFileOneToFourAndReadBack)
{
    {
        CRecentFileList list(kProfile, 4);
        list.Add(u"/home/u/QVare/Download/older.qvd");
        list.Add(u"/home/u/QVare/Download/新.qvd");
        EXPECT_EQ(list.WriteList(), static_cast<LONG>(ERROR_SUCCESS));
    }
    // The file holds UTF-8: e6 96 b0 is the one character of the newer name. Either line ending is
    // accepted.
    const QByteArray text = userFile();
    EXPECT_TRUE(text.contains("[Software\\Tarvo\\Q-VARE\\Recent File List]\r\n"
                              "\"File1\"=\"/home/u/QVare/Download/\xe6\x96\xb0.qvd\"\r\n"
                              "\"File2\"=\"/home/u/QVare/Download/older.qvd\"") ||
                text.contains("[Software\\Tarvo\\Q-VARE\\Recent File List]\n"
                              "\"File1\"=\"/home/u/QVare/Download/\xe6\x96\xb0.qvd\"\n"
                              "\"File2\"=\"/home/u/QVare/Download/older.qvd\""))
        << text.toStdString();
    RegResetStore();
    CRecentFileList back(kProfile, 4);
    back.ReadList();
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[0], CString(u"/home/u/QVare/Download/新.qvd"));
    EXPECT_EQ(back[1], CString(u"/home/u/QVare/Download/older.qvd"));
}

TEST_F(RecentFileListTest, ShorterListRemovesTheValuesItNoLongerHas)
{
    CRecentFileList list(kProfile, 4);
    list.Add(u"/a");
    list.Add(u"/b");
    list.WriteList();
    // The list was /b, /a, stored as File1 and File2. Without /b, /a moves up to File1, and a
    // File2 left behind would bring it back twice.
    list.Remove(0);
    list.WriteList();
    RegResetStore();
    CRecentFileList back(kProfile, 4);
    back.ReadList();
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back[0], CString(u"/a"));
    EXPECT_FALSE(userFile().contains("File2"));
}

TEST_F(RecentFileListTest, HandEditedValuesAreReadSafely)
{
    // No terminator, a wrong type, an empty text: each is read without trusting the store.
    const QByteArray unterminated(reinterpret_cast<const char*>(u"/x/no-end.qvd"), 13 * 2);
    // The name has 13 UTF-16 units, so 13 * 2 bytes stop just short of the terminator.
    setValue(u"File1", REG_SZ, unterminated);
    setValue(u"File2", REG_DWORD, QByteArray("\x01\x00\x00\x00", 4));
    setValue(u"File3", REG_SZ, QByteArray(2, '\0'));
    setValue(u"File4", REG_SZ, QByteArray(reinterpret_cast<const char*>(u"/y.qvd"), 7 * 2));
    CRecentFileList list(kProfile, 4);
    list.ReadList();
    // File2 and File3 are skipped without ending the read, so File4 becomes entry 1.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], CString(u"/x/no-end.qvd"));
    EXPECT_EQ(list[1], CString(u"/y.qvd"));
}
