/*
 * Decides which online samples are kept and writes a kept one to the SQLite history database.
 * InsertInstantRow first maps the sample to the four database channels, then opens the database,
 * inserts one row and closes it again, so no connection is held between samples.
 */
#include "shell/InstantRecord.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "device/DeviceInfo.h"

bool KeepInstantSample(DWORD now, DWORD lastKept, DWORD intervalMs)
{
    const DWORD interval = intervalMs ? intervalMs : 1000;
    // Unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x200 gives 0x300, or 768 ms,
    // enough for an interval of 500 but not for 1000.
    return static_cast<DWORD>(now - lastKept) >= interval;
}

void MapInstantChannels(const CDeviceInfo& info, int count, const float* values, double out[INSTANT_DB_CHANNELS])
{
    // Zeroed first, so that the early return and the channels without a value leave 0 and not
    // garbage.
    std::fill(out, out + INSTANT_DB_CHANNELS, 0.0);
    if (!values)
        return;
    const int present = std::min<int>(info.m_bChannelCount, MAX_CHANNELS);
    const int given = std::min(count, MAX_CHANNELS);
    int next = 0;
    for (int c = 0; c < present && next < given && next < INSTANT_DB_CHANNELS; ++c) {
        // The values are packed: c walks the device's channels, next the values. If only channels
        // 0 and 2 record, values[0] goes to CH1 and values[1] to CH2.
        if (info.m_Channels[c].nRecord) {
            out[next] = values[next];
            ++next;
        }
    }
}

CString InstantTimeText(const COleDateTime& time)
{
    CString text;
    text.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                time.GetMinute(), time.GetSecond());
    return text;
}

namespace {

// Two decimals, always with a point, whatever the locale.
QByteArray TwoDecimals(double value)
{
    // 21.456 becomes "21.46".
    return QByteArray::number(value, 'f', 2);
}

BOOL InsertRow(sqlite3* db, const QByteArray& time, const CDeviceInfo& info, const double channels[])
{
    static const char kSql[] = "INSERT INTO T_RECORDS(DATE_TIME, DEVICE_ID, CH1, CH2, CH3, CH4) "
                               "VALUES(datetime(?1), ?2, ?3, ?4, ?5, ?6)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSql, -1, &statement, nullptr) != SQLITE_OK) {
        // The statement is null after a failed prepare, which sqlite3_finalize accepts.
        sqlite3_finalize(statement);
        return FALSE;
    }
    // The identity is a fixed field of 30 bytes, not always terminated.
    const int idLength = static_cast<int>(strnlen(info.m_szIdentity, DEVICE_IDENTITY_BYTES));
    sqlite3_bind_text(statement, 1, time.constData(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, info.m_szIdentity, idLength, SQLITE_TRANSIENT);
    for (int k = 0; k < INSTANT_DB_CHANNELS; ++k) {
        const QByteArray text = TwoDecimals(channels[k]);
        // SQLITE_TRANSIENT makes SQLite copy the bytes; it must, because text is gone at the end
        // of each pass, before the statement runs.
        sqlite3_bind_text(statement, 3 + k, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // An INSERT yields no rows, so success is SQLITE_DONE and not SQLITE_ROW.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done ? TRUE : FALSE;
}

} // namespace

BOOL InsertInstantRow(const CString& databasePath, const COleDateTime& time, const CDeviceInfo& info, int count,
                      const float* values)
{
    if (count <= 0 || !values)
        return FALSE; // a failed poll stores nothing
    double channels[INSTANT_DB_CHANNELS];
    MapInstantChannels(info, count, values, channels);
    const QByteArray path = databasePath.toQString().toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed too.
        sqlite3_close(db);
        return FALSE;
    }
    const BOOL stored = InsertRow(db, InstantTimeText(time).toQString().toUtf8(), info, channels);
    sqlite3_close(db);
    return stored;
}
