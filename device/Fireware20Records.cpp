// Second-generation driver: download, records as values, the history database.

#include "device/Fireware20.h"

#include "device/codec/ValueCodec.h"
#include "foundation/ProgramDir.h"

#include <sqlite3.h>

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <strings.h>

namespace {

// Starts the download of records and hands out values as rows of floats, either from the
// downloaded bytes or from the SQLite history table. GetRecords refreshes counts and segments,
// checks the byte count and lets ConvertRecords decode; GetHistoryRecords runs the query through
// HistoryTable and copies the cells. Both keep their floats in m_pRecordValues under m_DataLock,
// so a call that gets as far as replacing the array invalidates the pointer given out before.
constexpr int kHistoryChannelColumns = 4;
constexpr UINT kProgramDirChars = 260;

// Column of each name in the result's header row, -1 when missing.
int ColumnOf(char** table, int columns, const char* name)
{
    for (int c = 0; c < columns; ++c) {
        if (table[c] && strcasecmp(table[c], name) == 0)
            return c;
    }
    return -1;
}

} // namespace

// ParseChannels has to run before DownloadBlocks, which reads the m_wRecordSize it computes. The
// lock ends with the inner scope, so it is not held here during the slow exchange with the logger.
BYTE CFireware20::DownloadRecords()
{
    DWORD capacity;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        ParseIdentity(m_DeviceInfo2);
        ParseChannels();
        FreeRecordsLocked();
        // The capacity of the record settings this job has just read.
        capacity = GetLE24(m_RuntimeInfo);
    }
    return DownloadBlocks(capacity);
}

BOOL CFireware20::GetRecords(float** values, unsigned* count)
{
    if (!values || !count)
        return FALSE;
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    // With nothing downloaded the call succeeds but leaves *values untouched, so callers must look
    // at the count first.
    if (m_HistoryRec.dwRecordTotal == 0) {
        *count = 0;
        return TRUE;
    }
    // Counts come before segments, because ParseSegments divides up the record count and capacity.
    ParseCounts(m_DeviceInfo2);
    ParseSegments();
    delete[] m_pRecordValues;
    m_pRecordValues = nullptr;
    // Refuses a partial download or one whose record size no longer matches the channels: 100
    // records of 6 bytes must have brought exactly 600 bytes.
    if (m_HistoryRec.dwBytesCount != m_HistoryRec.dwRecordTotal * m_wRecordSize)
        return FALSE;
    BYTE formats[MAX_CHANNELS];
    const int recorded = RecordedFormats(formats);
    return ConvertRecords(formats, recorded, values, count);
}

CString CFireware20::HistoryDatabasePath()
{
    char16_t dir[kProgramDirChars] = {};
    if (!GetProgramDir(dir, kProgramDirChars))
        return CString();
    CString path(dir);
    // The name is appended without a separator, so the directory text has to end with one.
    path += u"Tarvo.db";
    return path;
}

namespace {

// The rows of T_RECORDS in time order, as the table query gives them.
class HistoryTable {
public:
    explicit HistoryTable(sqlite3* db)
    {
        // sqlite3_get_table returns one flat array of strings with the column names as its first
        // row; m_rows does not count that row. The array must be released with sqlite3_free_table,
        // hence the destructor and the deleted copies.
        if (sqlite3_get_table(db, "SELECT * FROM T_RECORDS ORDER BY DATE_TIME ASC", &m_table, &m_rows, &m_columns,
                              nullptr) != SQLITE_OK) {
            m_table = nullptr;
            m_rows = m_columns = 0;
        }
        for (int k = 0; k < kHistoryChannelColumns; ++k) {
            const char name[4] = {'C', 'H', static_cast<char>('1' + k), 0};
            m_channel[k] = Column(name);
        }
        m_time = Column("DATE_TIME");
    }
    ~HistoryTable() { sqlite3_free_table(m_table); }
    HistoryTable(const HistoryTable&) = delete;
    HistoryTable& operator=(const HistoryTable&) = delete;

    int Rows() const { return m_rows; }
    // Recorded channel j of row r: CH1 .. CH4 for the first four, 0 after them and for NULL.
    float Value(int r, int j) const
    {
        const char* cell = j < kHistoryChannelColumns ? Cell(r, m_channel[j]) : nullptr;
        return cell ? static_cast<float>(std::atof(cell)) : 0.0f;
    }
    CString Time(int r) const
    {
        const char* cell = Cell(r, m_time);
        return cell ? CString::FromUtf8(cell) : CString();
    }

private:
    int Column(const char* name) const { return m_table ? ColumnOf(m_table, m_columns, name) : -1; }
    const char* Cell(int r, int c) const
    {
        // The +1 skips the header row: with 6 columns, row 0 and column 2 are at index 8. A
        // missing column (-1) reads like a NULL cell.
        return c < 0 ? nullptr : m_table[static_cast<size_t>(r + 1) * m_columns + c];
    }

    char** m_table = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    int m_channel[kHistoryChannelColumns];
    int m_time;
};

// Rows x recorded values, one text per row; false when memory runs out.
bool ReadHistoryRows(const HistoryTable& table, int recorded, float** values, CString** times)
{
    const int rows = table.Rows();
    // At least one element is allocated even for no rows, so a null pointer means that memory ran
    // out.
    const size_t floats = static_cast<size_t>(rows) * static_cast<size_t>(recorded);
    *values = new (std::nothrow) float[floats ? floats : 1]();
    *times = new (std::nothrow) CString[rows ? rows : 1];
    // If either allocation fails both are released, so the caller gets both arrays or neither.
    if (!*values || !*times) {
        delete[] *values;
        delete[] *times;
        *values = nullptr;
        *times = nullptr;
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < recorded; ++j)
            (*values)[static_cast<size_t>(r) * recorded + j] = table.Value(r, j);
        (*times)[r] = table.Time(r);
    }
    return true;
}

} // namespace

BOOL CFireware20::GetHistoryRecords(float** values, unsigned* count, CString** times)
{
    if (!values || !count || !times)
        return FALSE;
    const QByteArray path = HistoryDatabasePath().toQString().toUtf8();
    sqlite3* db = nullptr;
    // A missing database is made empty: it has no table, so no rows.
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return FALSE;
    }
    BOOL result = FALSE;
    {
        // The query runs before m_DataLock is taken, so database access does not hold up other
        // users of the device data. The scope releases the table before the database closes.
        const HistoryTable table(db);
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        ParseCounts(m_DeviceInfo2);
        ParseSegments();
        delete[] m_pRecordValues;
        m_pRecordValues = nullptr;
        CString* texts = nullptr;
        // The floats stay owned by the driver in m_pRecordValues; the texts are kept nowhere here,
        // so the caller must delete[] them.
        if (ReadHistoryRows(table, m_DeviceInfo2.m_bRecordChannelCount, &m_pRecordValues, &texts)) {
            *count = static_cast<unsigned>(table.Rows());
            *values = m_pRecordValues;
            *times = texts;
            result = TRUE;
        }
    }
    sqlite3_close(db);
    return result;
}
