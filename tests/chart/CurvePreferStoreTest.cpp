// The chart preference store against a real registry file in a scratch folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

#include "support/TempDir.h"
#include "chart/CXCurvePreferManager.h"
#include "foundation/CSingletonPtr.h"
#include "platform/Registry.h"

namespace {

// A store folder of the test's own, read afresh.
class CurvePreferStore : public ::testing::Test {
protected:
    // The variable is set before the manager and the store are reset, so that what the test reads
    // next comes from its own folder and not from values an earlier test left in memory.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        CSingleton<CXCurvePreferManager>::ResetForTests();
        RegResetStore();
    }
    void TearDown() override
    {
        // The manager goes before the store it saves through, and the variable is removed last,
        // while the scratch folder still exists.
        CSingleton<CXCurvePreferManager>::ResetForTests();
        RegResetStore();
        qunsetenv("QVARE_REGISTRY_DIR");
    }
    QString MachineFile() const { return m_dir.file("HKEY_LOCAL_MACHINE.reg"); }
    // Opening with WriteOnly truncates, so the body replaces the whole file. Call it before the
    // test's first Instance(), or the manager has already loaded its values. A failed ASSERT_TRUE
    // leaves only this helper; the calling test runs on.
    void WriteMachineFile(const QString& body)
    {
        QFile f(MachineFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("Windows Registry Editor Version 5.00\n\n" + body).toUtf8());
    }
    QString ReadMachineFile() const
    {
        QFile f(MachineFile());
        // A missing file reads as an empty string, which satisfies every EXPECT_FALSE on
        // contains(). Pair such a check with a positive one on the same text.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }
    // Drops the last reference, which saves, and forgets what the store had read.
    void SaveAndForget()
    {
        // The order matters: the save goes through the registry store, so it has to be done before
        // the store is reset. After that the next Instance() has only the file to load from.
        CSingleton<CXCurvePreferManager>::Release();
        RegResetStore();
    }
    // EXPECT_TRUE is used because gtest's ASSERT macros need a function returning void. After a
    // failure the caller still gets a default-constructed record.
    static _XCurvePrefer_ Get(CXCurvePreferManager* m, int index)
    {
        _XCurvePrefer_ p;
        EXPECT_TRUE(m->GetCurvePrefer(index, &p));
        return p;
    }

    // gtest destroys the fixture after TearDown, so the folder's path stays usable through both
    // resets.
    TempDir m_dir;
};

const char* const kKey = "[Software\\TARVO\\Q-VARE\\CurvePrefer]\n";

TEST_F(CurvePreferStore, EmptyRegistryGivesTheKeyMissingDefaults)
{
    CXCurvePreferManager* m = CSingleton<CXCurvePreferManager>::Instance();
    // There are two sets of defaults. A missing key gives the set checked here, while a key that
    // is there but lacks a value gives that of the next test: display option 5 against 4,
    // CurveStyle 3 against 1, LineSize 2 against 1.
    EXPECT_EQ(m->GetDisplayOption(), 5);
    EXPECT_EQ(m->GetMouseSensitivity(), 0);
    for (int i = 0; i < 8; ++i) {
        const _XCurvePrefer_ p = Get(m, i);
        EXPECT_EQ(p.CurveStyle, 3);
        EXPECT_TRUE(p.visible);
        EXPECT_EQ(p.CoordinateCriterion, 1);
        EXPECT_EQ(p.CoordinateAuto, 1);
        EXPECT_FLOAT_EQ(p.YAxisUp, 100.0f);
        EXPECT_FLOAT_EQ(p.YAxisLow, -40.0f);
        EXPECT_TRUE(p.Statistics);
        EXPECT_EQ(p.LineStyle, 0);
        EXPECT_EQ(p.LineSize, 2);
        // Colours are COLORREF values, 0x00BBGGRR: 0xFF0000 is blue, 0x8000 a mid green and 0xFF
        // red.
        EXPECT_EQ(p.LineColor, 0xFF0000u);
        EXPECT_EQ(p.MarkerStyle, 0);
        EXPECT_EQ(p.MarkerSize, 2);
        EXPECT_EQ(p.MarkerColor, 0x8000u);
        EXPECT_EQ(p.ExceptionColor, 0xFFu);
        EXPECT_FLOAT_EQ(p.ExceptionH, 100.0f);
        EXPECT_FLOAT_EQ(p.ExceptionL, 0.0f);
    }
    _XCurvePrefer_ untouched;
    // 77 is a marker no default uses. An index outside 0 to 7 must return FALSE and leave the
    // caller's record as it was.
    untouched.LineSize = 77;
    EXPECT_FALSE(m->GetCurvePrefer(8, &untouched));
    EXPECT_FALSE(m->GetCurvePrefer(-1, &untouched));
    EXPECT_EQ(untouched.LineSize, 77);
    CSingleton<CXCurvePreferManager>::Release();
}

TEST_F(CurvePreferStore, EmptyKeysGiveTheValueMissingDefaults)
{
    QString body = kKey;
    for (int n = 1; n <= 8; ++n)
        body += QString("\n[Software\\TARVO\\Q-VARE\\CurvePrefer\\Curve%1]\n").arg(n);
    WriteMachineFile(body + "\n");
    CXCurvePreferManager* m = CSingleton<CXCurvePreferManager>::Instance();
    EXPECT_EQ(m->GetDisplayOption(), 4);
    // Indexes count from 0 and the registry keys from 1, so this record comes from Curve4.
    const _XCurvePrefer_ p = Get(m, 3);
    EXPECT_EQ(p.CurveStyle, 1);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.CoordinateAuto, 0);
    EXPECT_EQ(p.LineSize, 1);
    EXPECT_EQ(p.MarkerSize, 1);
    EXPECT_FLOAT_EQ(p.YAxisUp, 100.0f);
    CSingleton<CXCurvePreferManager>::Release();
}

TEST_F(CurvePreferStore, StoredValuesLoadAsTheyAre)
{
    // 123.456 as a double; CurveStyle 4 (exception colouring only); LineSize missing;
    // a sensitivity of 5 is kept though out of range.
    WriteMachineFile(QString(kKey) +
                     "\"DisplayOption\"=hex:07,00,00,00\n"
                     "\"MouseSensitivity\"=hex:05,00,00,00\n\n"
                     "[Software\\TARVO\\Q-VARE\\CurvePrefer\\Curve2]\n"
                     "\"CurveStyle\"=hex:04,00,00,00\n"
                     "\"YAxisUp\"=hex:77,be,9f,1a,2f,dd,5e,40\n"
                     "\"LineColor\"=hex:ff,00,00,00\n"
                     "\"MarkerSize\"=hex:07,00,00,00\n\n");
    CXCurvePreferManager* m = CSingleton<CXCurvePreferManager>::Instance();
    EXPECT_EQ(m->GetDisplayOption(), 7);
    EXPECT_EQ(m->GetMouseSensitivity(), 5);
    const _XCurvePrefer_ p = Get(m, 1);
    EXPECT_EQ(p.CurveStyle, 4);
    // The file holds no such value: the flag follows CurveStyle. Styles 1 and 3 give TRUE in the
    // tests above, and 4 gives FALSE.
    EXPECT_FALSE(p.visible);
    // An exact comparison works because the stored double is narrowed to float just as the cast
    // does it.
    EXPECT_EQ(p.YAxisUp, static_cast<float>(123.456));
    EXPECT_EQ(p.LineColor, 0xFFu);
    EXPECT_EQ(p.LineSize, 1);
    EXPECT_EQ(p.MarkerSize, 7);
    // Curve1 has no key of its own: the key-missing set.
    EXPECT_EQ(Get(m, 0).LineSize, 2);
    SaveAndForget();

    // The float is saved widened to a double.
    const QString saved = ReadMachineFile();
    // The nearest float to 123.456 is about 123.4560013, so the widened bytes differ from those
    // loaded above. A load and save without any edit therefore changes the stored value.
    double widened = static_cast<float>(123.456);
    unsigned char bytes[8];
    std::memcpy(bytes, &widened, 8);
    QString hex;
    for (int i = 0; i < 8; ++i)
        hex += QString("%1%2").arg(bytes[i], 2, 16, QChar('0')).arg(i < 7 ? "," : "");
    EXPECT_TRUE(saved.contains("\"YAxisUp\"=hex:" + hex)) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"MouseSensitivity\"=hex:05,00,00,00"));
}

TEST_F(CurvePreferStore, SettersAndTheSavedForm)
{
    CXCurvePreferManager* m = CSingleton<CXCurvePreferManager>::Instance();
    // The setter checks the range where loading does not: 3 is refused and the old 0 stays,
    // although a stored 5 was loaded unchanged in the previous test.
    EXPECT_FALSE(m->SetMouseSensitivity(3));
    EXPECT_EQ(m->GetMouseSensitivity(), 0);
    EXPECT_TRUE(m->SetMouseSensitivity(2));
    m->SetDisplayOption(3);
    _XCurvePrefer_ p = Get(m, 0);
    p.LineStyle = 2;
    p.visible = FALSE; // a legend box; never stored
    p.ExceptionL = -12.5f;
    EXPECT_TRUE(m->SetCurvePrefer(0, &p));
    EXPECT_FALSE(m->SetCurvePrefer(-1, &p));
    EXPECT_TRUE(m->SetCurvePrefer(8, &p)); // appended as a ninth record
    EXPECT_TRUE(m->GetCurvePrefer(8, &p));
    SaveAndForget();

    const QString saved = ReadMachineFile();
    EXPECT_TRUE(saved.contains("\"DisplayOption\"=hex:03,00,00,00"));
    EXPECT_TRUE(saved.contains("\"MouseSensitivity\"=hex:02,00,00,00"));
    EXPECT_TRUE(saved.contains("[Software\\TARVO\\Q-VARE\\CurvePrefer\\Curve8]"));
    // Only Curve1 to Curve8 are saved, so the appended ninth record is lost with the manager.
    EXPECT_FALSE(saved.contains("Curve9"));
    EXPECT_FALSE(saved.contains("visible"));
    EXPECT_TRUE(saved.contains("\"LineStyle\"=hex:02,00,00,00"));
    // -12.5 is 0xC029000000000000 as a double, written lowest byte first.
    EXPECT_TRUE(saved.contains("\"ExceptionL\"=hex:00,00,00,00,00,00,29,c0"));

    CXCurvePreferManager* again = CSingleton<CXCurvePreferManager>::Instance();
    const _XCurvePrefer_ back = Get(again, 0);
    EXPECT_EQ(back.LineStyle, 2);
    EXPECT_TRUE(back.visible); // derived from CurveStyle again
    EXPECT_FLOAT_EQ(back.ExceptionL, -12.5f);
    EXPECT_EQ(again->GetDisplayOption(), 3);
    CSingleton<CXCurvePreferManager>::Release();
}

TEST_F(CurvePreferStore, UnwritableFolderKeepsTheValuesInMemory)
{
    const QString folder = m_dir.file("missing/deeper");
    qputenv("QVARE_REGISTRY_DIR", folder.toUtf8());
    QFile blocker(m_dir.file("missing"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // SetUp reset the store under the old folder, so it is reset again once the variable and the
    // blocking file are in place.
    RegResetStore();
    {
        CSingletonPtr<CXCurvePreferManager> ref;
        ref->SetDisplayOption(1);
        EXPECT_EQ(ref->GetDisplayOption(), 1);
    } // the last reference goes and the save fails
    EXPECT_EQ(RegStoreWriteCount(), 0u) << "nothing was written";
    EXPECT_TRUE(QFileInfo(m_dir.file("missing")).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder + "/HKEY_LOCAL_MACHINE.reg"));
    // The save was made: its values reached the registry's memory, only the file failed.
    HKEY key = nullptr;
    // This read has to come before the next RegResetStore(), which drops the only copy of the
    // value.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\TARVO\\Q-VARE\\CurvePrefer", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // Starting from 0 keeps a failed query from passing for the expected 1. The size is in and
    // out: it tells the call how many bytes fit.
    int stored = 0;
    DWORD size = sizeof stored;
    EXPECT_EQ(RegQueryValueExW(key, u"DisplayOption", nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(stored, 1);
    EXPECT_NE(RegCloseKey(key), ERROR_SUCCESS) << "the pending write fails again";
    // The next start finds nothing stored and loads the defaults.
    RegResetStore();
    CSingletonPtr<CXCurvePreferManager> next;
    EXPECT_EQ(next->GetDisplayOption(), 5);
}

// All preferences of a save, eight channel keys included, reach the file in one write.
TEST_F(CurvePreferStore, ASaveWritesTheRootOnce)
{
    // One Instance() is matched by one Release(), which drops the last reference and so triggers
    // the save.
    CSingleton<CXCurvePreferManager>::Instance()->SetDisplayOption(2);
    CSingleton<CXCurvePreferManager>::Release();
    EXPECT_EQ(RegStoreWriteCount(), 1u);
    EXPECT_TRUE(ReadMachineFile().contains("[Software\\TARVO\\Q-VARE\\CurvePrefer\\Curve8]"));
}

} // namespace
