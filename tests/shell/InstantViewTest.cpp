// The online view by itself, on a clock of the test's own: which samples it keeps, what it
// takes at the start, and that a sample without a connected logger stores no row.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

#include <sqlite3.h>

#include "device/FirewareDefs.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "platform/FakeClock.h"
#include "platform/ProcessReset.h"
#include "shell/CInstantView.h"
#include "support/TempDir.h"

namespace {

// Each test gets its own registry folder, program folder and clock. The view is driven by messages
// alone, and whether it kept a sample is read from its last sample time.
class InstantViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are set before the reset and before the configuration is created, so that
        // everything made afterwards uses the temporary folders.
        qputenv("QVARE_REGISTRY_DIR", m_registry.path().toUtf8());
        qputenv("QVARE_PROGRAM_DIR", m_program.path().toUtf8());
        ProcessReset::runAll();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_BINARY_DIR "/QVare/Tarvo.db"), m_program.file("Tarvo.db")));
        QFile(m_program.file("Tarvo.db")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_config = std::make_unique<CSingletonPtr<CAppConfigManager>>();
        // The clock gets its start values before the view exists, so no reading of the real time
        // can slip in.
        m_clock.setTick(1000);
        m_clock.setLocalTime(2026, 12, 31, 12, 0, 0);
        m_view = std::make_unique<CInstantView>();
        m_view->resize(600, 400);
        m_view->OnInitialUpdate();
    }
    void TearDown() override
    {
        // Taken down in reverse: the view goes first because it works with the configuration, and
        // the variables are removed after the reset.
        m_view.reset();
        m_config.reset();
        ProcessReset::runAll();
        qunsetenv("QVARE_REGISTRY_DIR");
        qunsetenv("QVARE_PROGRAM_DIR");
    }
    // The settings are written before the message because the view takes them over when it starts.
    void StartAt(int seconds, BOOL autosave)
    {
        (*m_config)->InstantSmpFrq = seconds;
        (*m_config)->InstantAutoSave = autosave;
        m_view->SendMessage(WM_INSTANT_START, 1, 0);
    }
    // A sample ms after the previous one; whether the view kept it.
    bool SampleAfter(DWORD ms, WPARAM wParam = 2)
    {
        m_clock.advance(ms);
        m_second = (m_second + 1) % 60;
        m_clock.setLocalTime(2026, 12, 31, 12, 1, static_cast<WORD>(m_second));
        const COleDateTime before = m_view->GetLastSampleTime();
        m_view->SendMessage(WM_METER_INSTANT_DATA, wParam, reinterpret_cast<LPARAM>(m_values));
        return m_view->GetLastSampleTime() != before;
    }
    int Rows() const
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_program.file("Tarvo.db").toUtf8().constData(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM T_RECORDS", -1, &s, nullptr);
        sqlite3_step(s);
        const int n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }

    TempDir m_registry;
    TempDir m_program;
    FakeClock m_clock;
    std::unique_ptr<CSingletonPtr<CAppConfigManager>> m_config;
    std::unique_ptr<CInstantView> m_view;
    float m_values[2] = {1.5f, 2.5f};
    int m_second = 0;
};

// The 30 seconds of the setting come back as 30000 ms, and the online folder gains a closing
// slash.
TEST_F(InstantViewTest, StartTakesTheSettingsAndTheChartFillsTheView)
{
    (*m_config)->SetDir(DIR_ONLINE, u"/srv/online");
    StartAt(30, TRUE);
    EXPECT_TRUE(m_view->IsRunning());
    EXPECT_EQ(m_view->GetInterval(), 30000u);
    EXPECT_TRUE(m_view->IsAutoSave());
    EXPECT_EQ(m_view->GetOnlineFolder(), CString(u"/srv/online/"));
    EXPECT_EQ(m_view->Chart()->objectName(), QStringLiteral("33"));
    EXPECT_EQ(m_view->Chart()->size(), QSize(600, 400));
    m_view->SendMessage(WM_INSTANT_STOP, 0, 0);
    EXPECT_FALSE(m_view->IsRunning());
}

// The start counts as the first reference, so 4900 + 100 ms is the first kept sample. Dropped
// samples do not move the reference: 4999 + 1 is kept too. After the jump to 2^32 - 2001 the
// counter wraps, and 5000 ms later it stands at 2999.
TEST_F(InstantViewTest, OnlySamplesAnIntervalApartAreKept)
{
    StartAt(5, FALSE);
    EXPECT_FALSE(SampleAfter(4900)); // 4.9 s after the start
    EXPECT_TRUE(SampleAfter(100));   // 5.0 s
    EXPECT_FALSE(SampleAfter(0));    // the second copy of the same sample
    EXPECT_FALSE(SampleAfter(4999));
    EXPECT_TRUE(SampleAfter(1));
    m_clock.setTick(0xFFFFFFFFu - 2000); // the tick counter wraps after 49.7 days
    EXPECT_TRUE(SampleAfter(0));
    EXPECT_FALSE(SampleAfter(4000));
    EXPECT_TRUE(SampleAfter(1000));
}

TEST_F(InstantViewTest, AnIntervalOfZeroOrLessCountsAsOneSecond)
{
    // The negative value matters because -5 read as an unsigned interval would be so long that no
    // sample would pass.
    for (int seconds : {0, -5}) {
        StartAt(seconds, FALSE);
        EXPECT_FALSE(SampleAfter(999)) << seconds;
        EXPECT_TRUE(SampleAfter(1)) << seconds;
        EXPECT_FALSE(SampleAfter(0)) << seconds;
    }
}

TEST_F(InstantViewTest, WithoutAConnectedLoggerNoRowIsStored)
{
    // Autosave is on, so the missing logger is what keeps the rows out.
    StartAt(5, TRUE);
    EXPECT_TRUE(SampleAfter(5000));
    // A failed poll, with the error in the high word and no values in the low word, still moves
    // the last sample time.
    EXPECT_TRUE(SampleAfter(5000, (FW_ERR_REPLY << 16) | 0));
    EXPECT_EQ(Rows(), 0);
}

} // namespace
