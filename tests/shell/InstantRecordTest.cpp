// Online samples kept and stored: the interval filter over the tick counter, the CH1..CH4
// mapping, and rows read back from a copy of the shipped history database.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "device/DeviceInfo.h"
#include "shell/InstantRecord.h"
#include "support/TempDir.h"

namespace {

// A sample is kept when the ticks since the last kept one reach the interval, the exact interval
// included. The difference is taken modulo 2^32, so the wrap does no harm: 0x388 - 0xFFFFF000 =
// 0x1388 = 5000 is kept, and 0x300 - 0xFFFFF000 = 0x1300 = 4864 is dropped.
TEST(InstantFilterTest, SamplesCloserThanTheIntervalAreDropped)
{
    const struct {
        DWORD lastKept;
        DWORD now;
        DWORD interval;
        bool kept;
    } cases[] = {
        {1000, 5900, 5000, false},           // 4.9 s
        {1000, 6000, 5000, true},            // 5.0 s
        {1000, 9000, 5000, true},            // later
        {1000, 1000, 5000, false},           // the second copy of one sample
        {0xFFFFF000u, 0x00000388u, 5000, true},   // 5.0 s across the wrap after 49.7 days
        {0xFFFFF000u, 0x00000300u, 5000, false},  // 4.864 s across the wrap
        {1000, 1999, 0, false},              // an interval of 0 counts as 1 s
        {1000, 2000, 0, true},
    };
    // The call takes the present tick first and the last kept one second, the reverse of the order
    // in the table.
    for (const auto& c : cases)
        EXPECT_EQ(KeepInstantSample(c.now, c.lastKept, c.interval), c.kept) << c.lastKept << " " << c.now;
}

// Builds a logger whose channels are numbered from 1 to present. The recorded list uses those
// numbers, so {2, 4} marks m_Channels[1] and m_Channels[3] and sets the record count to 2. Its
// entries must lie between 1 and present.
CDeviceInfo Logger(int present, std::initializer_list<int> recorded, const char* identity)
{
    CDeviceInfo info;
    info.m_bChannelCount = static_cast<BYTE>(present);
    for (int c = 0; c < present; ++c)
        info.m_Channels[c].bChannel = static_cast<BYTE>(c + 1);
    for (int c : recorded) {
        info.m_Channels[c - 1].nRecord = 1;
        ++info.m_bRecordChannelCount;
    }
    // Copies no terminator and cuts the text at the size of the field, so an identity may fill it
    // completely.
    std::memcpy(info.m_szIdentity, identity, std::min(std::strlen(identity), sizeof info.m_szIdentity));
    return info;
}

// Values are assigned by their position among the recorded channels, not by channel number: with
// channels 2 and 4 recorded, 21.5 goes to CH1 and 60.25 to CH2. Columns without both a recorded
// channel and a value become 0, and whatever comes after the fourth is left out.
TEST(InstantFilterTest, ChannelsMapToTheFirstFourRecorded)
{
    const struct {
        int present;
        std::initializer_list<int> recorded;
        std::vector<float> values;
        double ch[4];
    } cases[] = {
        {4, {2, 4}, {21.5f, 60.25f}, {21.5, 60.25, 0, 0}},
        {8, {1, 2, 3, 5, 6, 8}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
        {4, {1, 2, 3}, {7, 8}, {7, 8, 0, 0}}, // fewer values than recorded channels
        {2, {1, 2}, {7, 8, 9, 10}, {7, 8, 0, 0}}, // more values than recorded channels
    };
    for (const auto& c : cases) {
        const CDeviceInfo info = Logger(c.present, c.recorded, "X");
        // Left uninitialised on purpose of the check: the zeros expected in unused columns must be
        // written by MapInstantChannels itself.
        double out[4];
        MapInstantChannels(info, static_cast<int>(c.values.size()), c.values.data(), out);
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(out[k], c.ch[k]) << c.present << " CH" << k + 1;
    }
}

// One stored row as read back. The last field joins the SQLite storage types of CH1 and CH4, so
// "realreal" means that both are floating-point numbers and not text.
struct Row {
    std::string time;
    std::string identity;
    double ch[4];
    std::string types;
};

class InstantRowTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_dir.file(QStringLiteral("Tarvo.db"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_BINARY_DIR "/QVare/Tarvo.db"), m_db));
        // QFile::copy carries over the permissions of its source, so a read-only original would
        // give a copy that takes no inserts.
        QFile(m_db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Opens a read-only connection of its own on each call, so it sees what is stored in the file.
    // Sorting by rowid gives the rows in the order of insertion in these tests.
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        sqlite3* db = nullptr;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_EQ(sqlite3_open_v2(m_db.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT DATE_TIME, DEVICE_ID, CH1, CH2, CH3, CH4, typeof(CH1) || typeof(CH4) "
                           "FROM T_RECORDS ORDER BY rowid",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row r;
            r.time = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Read as bytes with an explicit length, so the comparison covers everything stored,
            // including anything beyond the identity.
            r.identity.assign(reinterpret_cast<const char*>(sqlite3_column_blob(s, 1)),
                              static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            for (int k = 0; k < 4; ++k)
                r.ch[k] = sqlite3_column_double(s, 2 + k);
            r.types = reinterpret_cast<const char*>(sqlite3_column_text(s, 6));
            rows.push_back(r);
        }
        // The statement must go before the connection: sqlite3_close refuses to close while a
        // statement is still open.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }

    TempDir m_dir;
    QString m_db;
};

TEST_F(InstantRowTest, ARowHoldsThePlainTimeTheIdentityAndTwoDecimalValues)
{
    const CDeviceInfo info = Logger(4, {2, 4}, "QV-T4 \"cold\" 2026000001");
    const float values[] = {21.456f, -3.004f};
    ASSERT_TRUE(InsertInstantRow(CString(m_db), COleDateTime(2026, 12, 31, 9, 5, 7), info, 2, values));
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].time, "2026-12-31 09:05:07");
    EXPECT_EQ(rows[0].identity, "QV-T4 \"cold\" 2026000001"); // the quote is kept
    EXPECT_DOUBLE_EQ(rows[0].ch[0], 21.46);
    EXPECT_DOUBLE_EQ(rows[0].ch[1], -3.0);
    EXPECT_DOUBLE_EQ(rows[0].ch[2], 0.0);
    EXPECT_DOUBLE_EQ(rows[0].ch[3], 0.0);
    EXPECT_EQ(rows[0].types, "realreal"); // numbers, as the table keeps them
}

TEST_F(InstantRowTest, AnIdentityOfAllThirtyBytesIsReadNoFurther)
{
    CDeviceInfo info = Logger(1, {1}, "");
    std::memset(info.m_szIdentity, 'A', DEVICE_IDENTITY_BYTES); // no terminator in the field
    // A read that ran on into the user name would add a Z to the thirty A's and fail the
    // comparison.
    info.m_szUserName[0] = 'Z';
    const float v = 1.0f;
    ASSERT_TRUE(InsertInstantRow(CString(m_db), COleDateTime(2026, 1, 2, 3, 4, 5), info, 1, &v));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].identity, std::string(30, 'A'));
}

TEST_F(InstantRowTest, ValuesUnderACommaLocaleStillUseAPoint)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE locale";
    const CDeviceInfo info = Logger(1, {1}, "X");
    const float v = 12.345f;
    const BOOL stored = InsertInstantRow(CString(m_db), COleDateTime(2026, 1, 2, 3, 4, 5), info, 1, &v);
    // Restored before the checks: a failing ASSERT leaves the test at once and would pass the
    // German locale on to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(stored);
    // As a float 12.345 is slightly above its decimal value, about 12.3450003, so it rounds up to
    // 12.35.
    EXPECT_DOUBLE_EQ(Rows()[0].ch[0], 12.35);
    EXPECT_EQ(Rows()[0].types, "realreal");
}

// A poll with no values and a null value pointer are both refused with FALSE, and the row count
// proves that neither left a partial row behind.
TEST_F(InstantRowTest, FailedPollsAndMissingTablesStoreNothing)
{
    const CDeviceInfo info = Logger(2, {1, 2}, "X");
    const float values[] = {1.0f, 2.0f};
    EXPECT_FALSE(InsertInstantRow(CString(m_db), COleDateTime(2026, 1, 2, 3, 4, 5), info, 0, values));
    EXPECT_FALSE(InsertInstantRow(CString(m_db), COleDateTime(2026, 1, 2, 3, 4, 5), info, 2, nullptr));
    EXPECT_TRUE(Rows().empty());
    // A database without the table: the sample is lost, nothing else happens.
    const QString empty = m_dir.file(QStringLiteral("Empty.db"));
    EXPECT_FALSE(InsertInstantRow(CString(empty), COleDateTime(2026, 1, 2, 3, 4, 5), info, 2, values));
    // A folder that cannot hold a database.
    EXPECT_FALSE(InsertInstantRow(CString(m_dir.file(QStringLiteral("no/such/dir/Tarvo.db"))),
                                  COleDateTime(2026, 1, 2, 3, 4, 5), info, 2, values));
}

} // namespace
