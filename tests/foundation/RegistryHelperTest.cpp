#include "foundation/RegistryHelper.h"
#include "platform/Registry.h"

#include "support/TempDir.h"

#include <QFile>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char16_t* W(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

class RegistryHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hadSaved = qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR");
        m_saved = qgetenv("QVARE_REGISTRY_DIR");
        UseFolder(m_tmp.file("reg"));
        ASSERT_TRUE(m_reg.SetRootKey(HKEY_LOCAL_MACHINE));
        ASSERT_TRUE(m_reg.SetKey(u"Software\\Test", TRUE));
    }
    void TearDown() override
    {
        RegResetStore();
        if (m_hadSaved)
            qputenv("QVARE_REGISTRY_DIR", m_saved);
        else
            qunsetenv("QVARE_REGISTRY_DIR");
    }
    void UseFolder(const QString& folder)
    {
        qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(folder));
        RegResetStore();
    }
    // A registry folder that cannot be made: its parent is a file.
    void UseUnwritableFolder()
    {
        const QString blocker = m_tmp.file("blocker");
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        UseFolder(blocker + "/reg");
    }
    // Stores a value directly, as another tool would.
    void Store(const char16_t* name, DWORD type, const QByteArray& data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Test", 0, KEY_WRITE, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.constData()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // The stored type and bytes of a value.
    bool Stored(const char16_t* name, DWORD& type, QByteArray& data)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Test", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        bool ok = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
        data.resize(size);
        ok = ok && RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
                       ERROR_SUCCESS;
        RegCloseKey(key);
        return ok;
    }

    TempDir m_tmp;
    CRegistryHelper m_reg;
    QByteArray m_saved;
    bool m_hadSaved = false;
};

LOGFONTW SampleFont()
{
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = GB2312_CHARSET;
    const char16_t face[] = u"Noto Sans";
    memcpy(lf.lfFaceName, face, sizeof face);
    return lf;
}

QByteArray Bytes(const void* p, int n)
{
    return QByteArray(static_cast<const char*>(p), n);
}

// A font object as the helper expects one.
struct FakeFont {
    LOGFONTW current{};
    bool has = false;
    int deleted = 0;
    BOOL GetLogFont(LOGFONTW* lf) const
    {
        if (!has)
            return FALSE;
        *lf = current;
        return TRUE;
    }
    void DeleteObject()
    {
        ++deleted;
        has = false;
    }
    BOOL CreateFontIndirect(const LOGFONTW* lf)
    {
        current = *lf;
        has = true;
        return TRUE;
    }
};

} // namespace

TEST_F(RegistryHelperTest, EachTypeHasItsStoredFormAndReadsBack)
{
    const LOGFONTW font = SampleFont();
    const COleDateTime when(2012, 3, 5, 8, 7, 6);
    struct Case {
        const char16_t* name;
        std::function<BOOL(CRegistryHelper&)> write;
        DWORD type;
        QByteArray bytes;
        std::function<bool(CRegistryHelper&)> readsBack;
    };
    const std::vector<Case> cases = {
        {u"Int", [](CRegistryHelper& r) { return r.WriteInt(u"Int", 5); }, REG_BINARY, QByteArray::fromHex("05000000"),
         [](CRegistryHelper& r) { return r.ReadInt(u"Int", 7) == 5; }},
        {u"Negative", [](CRegistryHelper& r) { return r.WriteInt(u"Negative", -2); }, REG_BINARY,
         QByteArray::fromHex("feffffff"), [](CRegistryHelper& r) { return r.ReadInt(u"Negative", 7) == -2; }},
        {u"Bool", [](CRegistryHelper& r) { return r.WriteBool(u"Bool", TRUE); }, REG_BINARY,
         QByteArray::fromHex("01000000"), [](CRegistryHelper& r) { return r.ReadBool(u"Bool", FALSE) == TRUE; }},
        {u"Dword", [](CRegistryHelper& r) { return r.WriteDword(u"Dword", 0xDEADBEEF); }, REG_BINARY,
         QByteArray::fromHex("efbeadde"), [](CRegistryHelper& r) { return r.ReadDword(u"Dword", 0) == 0xDEADBEEF; }},
        {u"Color", [](CRegistryHelper& r) { return r.WriteColor(u"Color", RGB(1, 2, 3)); }, REG_BINARY,
         QByteArray::fromHex("01020300"), [](CRegistryHelper& r) { return r.ReadColor(u"Color", 0) == RGB(1, 2, 3); }},
        {u"Double", [](CRegistryHelper& r) { return r.WriteDouble(u"Double", 1.5); }, REG_BINARY,
         QByteArray::fromHex("000000000000f83f"), [](CRegistryHelper& r) { return r.ReadDouble(u"Double", 0) == 1.5; }},
        {u"When", [&](CRegistryHelper& r) { return r.WriteDateTime(u"When", when); }, REG_BINARY,
         Bytes(&when.m_dt, 8) + QByteArray::fromHex("00000000"),
         [&](CRegistryHelper& r) {
             const COleDateTime back = r.ReadDateTime(u"When", COleDateTime());
             return back.m_dt == when.m_dt && back.GetStatus() == COleDateTime::valid;
         }},
        {u"Point", [](CRegistryHelper& r) { return r.WritePoint(u"Point", POINT{1, -1}); }, REG_BINARY,
         QByteArray::fromHex("01000000ffffffff"),
         [](CRegistryHelper& r) {
             POINT p{};
             return r.ReadPoint(u"Point", p) && p.x == 1 && p.y == -1;
         }},
        {u"Size", [](CRegistryHelper& r) { return r.WriteSize(u"Size", SIZE{640, 480}); }, REG_BINARY,
         QByteArray::fromHex("80020000e0010000"),
         [](CRegistryHelper& r) {
             SIZE s{};
             return r.ReadSize(u"Size", s) && s.cx == 640 && s.cy == 480;
         }},
        {u"Rect", [](CRegistryHelper& r) { return r.WriteRect(u"Rect", RECT{1, 2, 3, 4}); }, REG_BINARY,
         QByteArray::fromHex("01000000020000000300000004000000"),
         [](CRegistryHelper& r) {
             RECT rc{};
             return r.ReadRect(u"Rect", rc) && rc.left == 1 && rc.top == 2 && rc.right == 3 && rc.bottom == 4;
         }},
        {u"Font", [&](CRegistryHelper& r) { return r.WriteLogFont(u"Font", font); }, REG_BINARY,
         Bytes(&font, 92),
         [&](CRegistryHelper& r) {
             LOGFONTW lf{};
             return r.ReadLogFont(u"Font", lf) && memcmp(&lf, &font, sizeof lf) == 0;
         }},
        {u"Text", [](CRegistryHelper& r) { return r.WriteString(u"Text", u"a中"); }, REG_SZ,
         QByteArray::fromHex("61002d4e0000"), [](CRegistryHelper& r) { return r.ReadString(u"Text", u"x") == u"a中"; }},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        ASSERT_TRUE(c.write(m_reg)) << name.toStdString();
        DWORD type = 0;
        QByteArray bytes;
        ASSERT_TRUE(Stored(c.name, type, bytes)) << name.toStdString();
        EXPECT_EQ(type, c.type) << name.toStdString();
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex()) << name.toStdString();
        EXPECT_TRUE(c.readsBack(m_reg)) << name.toStdString();
    }
    // And from the file, in a fresh store.
    RegResetStore();
    for (const Case& c : cases)
        EXPECT_TRUE(c.readsBack(m_reg)) << QString::fromUtf16(c.name).toStdString();
}

TEST_F(RegistryHelperTest, ReadsFallBackToTheDefault)
{
    Store(u"Eight", REG_BINARY, QByteArray::fromHex("0100000000000000"));
    Store(u"Two", REG_BINARY, QByteArray::fromHex("0100"));
    Store(u"Dword", REG_DWORD, QByteArray::fromHex("2c010000"));
    Store(u"Expand", REG_EXPAND_SZ, QByteArray::fromHex("250048004f004d00450025000000"));
    Store(u"Binary", REG_BINARY, QByteArray::fromHex("6100000062000000"));

    EXPECT_EQ(m_reg.ReadInt(u"Missing", 7), 7);
    EXPECT_EQ(m_reg.ReadInt(u"Eight", 7), 7);        // larger than an int
    EXPECT_EQ(m_reg.ReadInt(u"Two", 7), 7);          // shorter than an int
    EXPECT_EQ(m_reg.ReadInt(u"Dword", 7), 300);      // the type is not examined
    EXPECT_EQ(m_reg.ReadDouble(u"Eight", 2.5), 4.9406564584124654e-324);
    EXPECT_EQ(m_reg.ReadDouble(u"Dword", 2.5), 2.5);
    EXPECT_EQ(m_reg.ReadString(u"Dword", u"def"), u"def");
    EXPECT_EQ(m_reg.ReadString(u"Binary", u"def"), u"def");
    EXPECT_EQ(m_reg.ReadString(u"Expand", u"def"), u"%HOME%"); // not expanded
    POINT p{9, 9};
    EXPECT_FALSE(m_reg.ReadPoint(u"Dword", p));
    EXPECT_EQ(p.x, 9);

    // A key that does not exist: every read gives its default.
    HKEY key = nullptr;
    ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Test"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Test", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m_reg.ReadDword(u"Dword", 5), 5u);
    EXPECT_EQ(m_reg.ReadString(u"Expand", u"def"), u"def");
    EXPECT_EQ(m_reg.GetLastError(), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    const COleDateTime fallback(2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(m_reg.ReadDateTime(u"When", fallback), fallback);
    EXPECT_FALSE(m_reg.WriteInt(u"Int", 1));
}

TEST_F(RegistryHelperTest, TextLengthLimits)
{
    const QString t254(254, u'a');
    const QString t255(255, u'b');
    EXPECT_TRUE(m_reg.WriteString(u"T254", W(t254)));
    EXPECT_EQ(m_reg.ReadString(u"T254", u"").toQString(), t254);
    EXPECT_FALSE(m_reg.WriteString(u"T255", W(t255)));
    EXPECT_FALSE(m_reg.ValueExists(u"T255"));

    auto zeroEnded = [](const QString& s, bool withZero) {
        QByteArray b(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        if (withZero)
            b.append(2, '\0');
        return b;
    };
    Store(u"S255", REG_SZ, zeroEnded(t255, true));
    Store(u"S256", REG_SZ, zeroEnded(QString(256, u'c'), true));
    Store(u"S256Bare", REG_SZ, zeroEnded(QString(256, u'd'), false));
    Store(u"Bare", REG_SZ, zeroEnded("abc", false));
    Store(u"Inner", REG_SZ, QByteArray::fromHex("610000006200"));
    EXPECT_EQ(m_reg.ReadString(u"S255", u"def").toQString(), t255);
    EXPECT_EQ(m_reg.ReadString(u"S256", u"def"), u"def");
    EXPECT_EQ(m_reg.GetLastError(), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(m_reg.ReadString(u"S256Bare", u"def"), u"def");
    EXPECT_EQ(m_reg.ReadString(u"Bare", u"def"), u"abc");
    EXPECT_EQ(m_reg.ReadString(u"Inner", u"def"), u"a");
}

TEST_F(RegistryHelperTest, RootAndKeySelection)
{
    CRegistryHelper reg;
    EXPECT_EQ(reg.GetRootKey(), HKEY_CURRENT_USER);
    for (uintptr_t bad : {uintptr_t{0x7FFFFFFF}, uintptr_t{0x80000004}, uintptr_t{0}}) {
        EXPECT_FALSE(reg.SetRootKey(reinterpret_cast<HKEY>(bad)));
        EXPECT_EQ(reg.GetRootKey(), HKEY_CURRENT_USER);
    }
    for (HKEY good : {HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        EXPECT_TRUE(reg.SetRootKey(good));
        EXPECT_EQ(reg.GetRootKey(), good);
    }

    // Without create, a missing key fails and the current path stays.
    ASSERT_TRUE(reg.SetKey(u"Software\\Here", TRUE));
    EXPECT_FALSE(reg.SetKey(u"Software\\Missing", FALSE));
    EXPECT_EQ(reg.GetLastError(), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reg.GetCurrentPath(), u"Software\\Here");
    EXPECT_TRUE(reg.SetKey(u"Software\\Here", FALSE));
    EXPECT_EQ(reg.GetLastError(), 0);

    // An empty path addresses the root key itself.
    EXPECT_TRUE(reg.SetKey(u"", FALSE));
    EXPECT_TRUE(reg.GetCurrentPath().IsEmpty());
    EXPECT_TRUE(reg.WriteInt(u"AtRoot", 3));
    EXPECT_EQ(reg.ReadInt(u"AtRoot", 0), 3);
    EXPECT_EQ(reg.GetSubKeyCount(), 1);

    // The other two roots exist only as names.
    EXPECT_TRUE(reg.SetRootKey(HKEY_CLASSES_ROOT));
    EXPECT_FALSE(reg.SetKey(u"Software", FALSE));
    EXPECT_FALSE(reg.SetKey(u"Software", TRUE));
    EXPECT_EQ(reg.ReadInt(u"AtRoot", 8), 8);

    reg.Reset();
    EXPECT_EQ(reg.GetRootKey(), HKEY_CURRENT_USER);
    EXPECT_TRUE(reg.GetCurrentPath().IsEmpty());
}

TEST_F(RegistryHelperTest, KeysValuesAndCounts)
{
    EXPECT_TRUE(m_reg.CreateKey(u"Software\\Test\\Sub"));
    EXPECT_EQ(m_reg.GetCurrentPath(), u"Software\\Test\\Sub");
    EXPECT_TRUE(m_reg.KeyExists(u"Software\\Test\\Sub"));
    EXPECT_FALSE(m_reg.KeyExists(u"Software\\Test\\Sub", HKEY_CURRENT_USER));
    ASSERT_TRUE(m_reg.SetKey(u"Software\\Test", FALSE));
    EXPECT_EQ(m_reg.GetSubKeyCount(), 1);
    EXPECT_EQ(m_reg.GetValueCount(), 0);

    EXPECT_TRUE(m_reg.WriteString(u"Name", u"abc"));
    EXPECT_TRUE(m_reg.ValueExists(u"NAME"));
    EXPECT_EQ(m_reg.GetValueSize(u"Name"), 8);
    EXPECT_EQ(m_reg.GetValueType(u"Name"), REG_SZ);
    EXPECT_EQ(m_reg.GetValueSize(u"None"), -1);
    EXPECT_EQ(m_reg.GetValueType(u"None"), 0u);
    EXPECT_EQ(m_reg.GetLastError(), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(m_reg.GetValueCount(), 1);
    EXPECT_TRUE(m_reg.DeleteValue(u"Name"));
    EXPECT_FALSE(m_reg.DeleteValue(u"Name"));

    EXPECT_TRUE(m_reg.DeleteKey(u"Software\\Nowhere"));
    EXPECT_FALSE(m_reg.DeleteKey(u"Software\\Test")); // has a subkey
    EXPECT_TRUE(m_reg.DeleteKey(u"Software\\Test\\Sub"));
    EXPECT_FALSE(m_reg.KeyExists(u"Software\\Test\\Sub"));
    EXPECT_EQ(m_reg.GetSubKeyCount(), 0);

    ASSERT_TRUE(m_reg.SetKey(u"Software\\Gone", TRUE));
    EXPECT_TRUE(m_reg.DeleteKey(u"Software\\Gone"));
    EXPECT_EQ(m_reg.GetSubKeyCount(), -1);
    EXPECT_EQ(m_reg.GetValueCount(), -1);
}

TEST_F(RegistryHelperTest, FontsGoThroughTheFontObject)
{
    FakeFont font;
    EXPECT_FALSE(m_reg.WriteFont(u"Font", font)); // no current font
    const LOGFONTW sample = SampleFont();
    font.CreateFontIndirect(&sample);
    ASSERT_TRUE(m_reg.WriteFont(u"Font", font));

    FakeFont other;
    EXPECT_FALSE(other.has);
    ASSERT_TRUE(m_reg.ReadFont(u"Font", other));
    EXPECT_EQ(other.deleted, 1);
    EXPECT_EQ(memcmp(&other.current, &font.current, sizeof(LOGFONTW)), 0);

    // A face name without its terminator is cut at 31 characters.
    LOGFONTW full = SampleFont();
    for (char16_t& c : full.lfFaceName)
        c = u'x';
    Store(u"Full", REG_BINARY, Bytes(&full, 92));
    LOGFONTW back{};
    ASSERT_TRUE(m_reg.ReadLogFont(u"Full", back));
    EXPECT_EQ(QString::fromUtf16(back.lfFaceName), QString(31, u'x'));
    EXPECT_FALSE(m_reg.ReadFont(u"Missing", other));
    EXPECT_EQ(other.deleted, 1);
}

TEST_F(RegistryHelperTest, AnUnstorableWriteReturnsFalse)
{
    UseUnwritableFolder();

    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.SetKey(u"Software\\X", TRUE));
    EXPECT_TRUE(reg.GetCurrentPath().IsEmpty());
    EXPECT_FALSE(reg.WriteInt(u"AtRoot", 1));
}

// A store that failed once leaves its root changed, so every later close retries the write;
// opening a key that is there still succeeds and reads what was set.
TEST_F(RegistryHelperTest, AFailedStoreDoesNotFailLaterOpens)
{
    UseUnwritableFolder();

    CRegistryHelper writer;
    writer.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(writer.HoldRoot());
    ASSERT_TRUE(writer.SetKey(u"Software\\Kept", TRUE));
    ASSERT_TRUE(writer.WriteInt(u"Count", 7));
    EXPECT_NE(writer.ReleaseRoot(), ERROR_SUCCESS);

    CRegistryHelper reader;
    reader.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(reader.SetKey(u"Software\\Kept", FALSE));
    EXPECT_EQ(reader.GetCurrentPath(), CString(u"Software\\Kept"));
    EXPECT_EQ(reader.ReadInt(u"Count", -1), 7);
    EXPECT_FALSE(reader.SetKey(u"Software\\Other", TRUE)) << "a new key still reports the failed store";
}

// A held root collects every write into one write of its file, made by the release, which
// reports that write's result.
TEST_F(RegistryHelperTest, AHeldRootIsWrittenOnceAtItsRelease)
{
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    RegResetStore();
    ASSERT_TRUE(reg.HoldRoot());
    ASSERT_TRUE(reg.SetKey(u"Software\\Held", TRUE));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(reg.WriteInt(CString(QStringLiteral("V%1").arg(i)), i));
    EXPECT_EQ(RegStoreWriteCount(), 0u);
    EXPECT_EQ(reg.ReleaseRoot(), ERROR_SUCCESS);
    EXPECT_EQ(RegStoreWriteCount(), 1u);
    EXPECT_EQ(reg.ReleaseRoot(), ERROR_SUCCESS); // nothing held any more
    RegResetStore();
    EXPECT_EQ(reg.ReadInt(u"V19", -1), 19);

    UseUnwritableFolder();
    ASSERT_TRUE(reg.HoldRoot());
    EXPECT_TRUE(reg.SetKey(u"Software\\Held", TRUE));
    EXPECT_TRUE(reg.WriteInt(u"V", 1));
    EXPECT_EQ(reg.ReleaseRoot(), ERROR_PATH_NOT_FOUND);
}
