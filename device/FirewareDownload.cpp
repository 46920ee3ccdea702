// The download of records in numbered blocks, and their conversion to values.

#include "device/Fireware.h"

#include "device/codec/ValueCodec.h"

#include <cstring>
#include <mutex>
#include <new>

// Downloads the logger's records in numbered blocks into m_HistoryRec and later decodes the bytes
// to floats. DownloadBlocks asks for the block and record counts, checks them against the record
// size and allocates the buffer; ReadBlocks then appends the blocks in order and reports progress.
// m_DataLock is held for short steps around the shared buffer, not during the exchanges.
// ConvertRecords takes no lock and expects its caller to hold it.
BYTE CFireware::DownloadBlocks(DWORD capacity)
{
    ReplyFrame reply;
    const BYTE counted = Command(CMD_DOWNLOAD, SUB_READ, nullptr, 0, ReplyRule::DownloadCount(), &reply,
                                 EXCHANGE_DOWNLOAD_COUNT);
    if (counted != FW_OK) {
        FreeRecords();
        return counted;
    }
    const DWORD blocks = GetLE16(ReplyData(reply.bytes));
    DWORD records = GetLE32(ReplyData(reply.bytes) + 2);
    if (blocks == 0)
        return FW_OK;
    DWORD recordSize;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        // The count is stored as the logger reported it; the cut to capacity below affects just
        // the local value that sizes the download.
        PutLE32(m_RuntimeInfo + 8, records);
        Info().m_dwRecordCount = records;
        recordSize = m_wRecordSize;
    }
    if (records > capacity)
        records = capacity;
    if (recordSize == 0)
        return FW_ERR_COUNT;
    // A block carries whole records only, and the block count must be the rounded-up quotient. If
    // 10 records fit, 25 records need (25 + 9) / 10 = 3 blocks. The zero test comes first because
    // a record larger than a block would cause a division by zero.
    const DWORD perBlock = MAX_BLOCK_DATA / recordSize;
    if (perBlock == 0 || (records + perBlock - 1) / perBlock != blocks)
        return FW_ERR_COUNT;

    Notify(WM_METER_PROGRESS, PROGRESS_START, static_cast<LPARAM>(blocks));
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        FreeRecordsLocked();
        m_HistoryRec.dwRecordTotal = records;
        m_HistoryRec.dwExpectedBytes = records * recordSize;
        m_HistoryRec.pBuffer = new (std::nothrow) BYTE[m_HistoryRec.dwExpectedBytes ? m_HistoryRec.dwExpectedBytes : 1];
    }
    return ReadBlocks(blocks);
}

BYTE CFireware::ReadBlocks(DWORD blocks)
{
    ReplyFrame reply;
    for (DWORD b = 1; b <= blocks; ++b) {
        DWORD room;
        {
            std::lock_guard<CCriticalSection> guard(m_DataLock);
            // A failed allocation shows up here as no room, and the block is then rejected below.
            room = m_HistoryRec.pBuffer ? m_HistoryRec.dwExpectedBytes - m_HistoryRec.dwBytesCount : 0;
        }
        BYTE result = m_Exchange.ExchangeBlock(static_cast<WORD>(b), room,
                                               Timing(CMD_DOWNLOAD, SUB_READ, EXCHANGE_DOWNLOAD_BLOCK), &reply);
        if (result == FW_OK) {
            std::lock_guard<CCriticalSection> guard(m_DataLock);
            const DWORD length = BlockDataLength(reply.bytes);
            // Tested again because the lock was released during the exchange, when the buffer may
            // have changed.
            if (m_HistoryRec.pBuffer && length <= m_HistoryRec.dwExpectedBytes - m_HistoryRec.dwBytesCount) {
                std::memcpy(m_HistoryRec.pBuffer + m_HistoryRec.dwBytesCount, BlockData(reply.bytes), length);
                m_HistoryRec.dwBytesCount += length;
            } else {
                result = FW_ERR_REPLY;
            }
        }
        // One failed block discards the whole download; earlier blocks are not kept.
        if (result != FW_OK) {
            Notify(WM_METER_PROGRESS, PROGRESS_FAILED, 0);
            FreeRecords();
            return result;
        }
        Notify(WM_METER_PROGRESS, PROGRESS_BLOCK, static_cast<LPARAM>(b));
    }
    return FW_OK;
}

// Fills the array row by row: with 2 recorded channels, channel 1 of record 3 is at index 7. The
// caller must have freed the old m_pRecordValues, since the pointer is overwritten here.
BOOL CFireware::ConvertRecords(const BYTE* formats, int recorded, float** values, unsigned* count)
{
    const DWORD total = m_HistoryRec.dwRecordTotal;
    const DWORD floats = total * static_cast<DWORD>(recorded);
    m_pRecordValues = new (std::nothrow) float[floats ? floats : 1]();
    if (!m_pRecordValues)
        return FALSE;
    const BYTE* p = m_HistoryRec.pBuffer;
    const DWORD bytes = m_HistoryRec.dwBytesCount;
    DWORD pos = 0;
    DWORD out = 0;
    for (DWORD r = 0; r < total; ++r) {
        for (int c = 0; c < recorded; ++c) {
            const DWORD width = static_cast<DWORD>(SampleWidth(formats[c]));
            // Stops before reading past the received bytes; values not filled stay 0 from the
            // initialised allocation.
            if (pos + width > bytes || out >= floats)
                break;
            m_pRecordValues[out++] = DecodeSample(formats[c], p + pos);
            pos += width;
        }
    }
    *count = total;
    *values = m_pRecordValues;
    return TRUE;
}
