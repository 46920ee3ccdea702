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

namespace {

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
    if (m_HistoryRec.dwRecordTotal == 0) {
        *count = 0;
        return TRUE;
    }
    ParseCounts(m_DeviceInfo2);
    ParseSegments();
    delete[] m_pRecordValues;
    m_pRecordValues = nullptr;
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
    path += u"Tarvo.db";
    return path;
}

BOOL CFireware20::GetHistoryRecords(float** values, unsigned* count, CString** times)
{
    if (!values || !count || !times)
        return FALSE;
    const QByteArray path = HistoryDatabasePath().toQString().toUtf8();
    sqlite3* db = nullptr;
    // Read only: a missing database is not created here.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return FALSE;
    }
    char** table = nullptr;
    int rows = 0;
    int columns = 0;
    if (sqlite3_get_table(db, "SELECT * FROM T_RECORDS ORDER BY DATE_TIME ASC", &table, &rows, &columns, nullptr) !=
        SQLITE_OK) {
        table = nullptr;
        rows = 0;
        columns = 0;
    }
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    ParseSegments();
    const int recorded = m_DeviceInfo2.m_bRecordChannelCount;
    int channelColumn[kHistoryChannelColumns];
    for (int k = 0; k < kHistoryChannelColumns; ++k) {
        const char name[4] = {'C', 'H', static_cast<char>('1' + k), 0};
        channelColumn[k] = table ? ColumnOf(table, columns, name) : -1;
    }
    const int timeColumn = table ? ColumnOf(table, columns, "DATE_TIME") : -1;
    delete[] m_pRecordValues;
    const size_t floats = static_cast<size_t>(rows) * static_cast<size_t>(recorded);
    m_pRecordValues = new (std::nothrow) float[floats ? floats : 1]();
    CString* texts = new (std::nothrow) CString[rows ? rows : 1];
    if (!m_pRecordValues || !texts) {
        delete[] texts;
        sqlite3_free_table(table);
        sqlite3_close(db);
        return FALSE;
    }
    for (int r = 0; r < rows; ++r) {
        char** row = table + static_cast<size_t>(r + 1) * columns;
        for (int j = 0; j < recorded; ++j) {
            const int c = j < kHistoryChannelColumns ? channelColumn[j] : -1;
            m_pRecordValues[static_cast<size_t>(r) * recorded + j] =
                (c >= 0 && row[c]) ? static_cast<float>(std::atof(row[c])) : 0.0f;
        }
        if (timeColumn >= 0 && row[timeColumn])
            texts[r] = CString::FromUtf8(row[timeColumn]);
    }
    sqlite3_free_table(table);
    sqlite3_close(db);
    *count = static_cast<unsigned>(rows);
    *values = m_pRecordValues;
    *times = texts;
    return TRUE;
}
