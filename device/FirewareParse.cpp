// Parsing of the raw blocks shared by both generations, and the record-settings write block.

#include "device/Fireware.h"

#include "device/codec/ValueCodec.h"
#include "foundation/DateTimeHelpers.h"

#include <cstring>

namespace {

// Turns a one-bit flag value into a running number: 0, 1 and 2 stay as they are, 4 gives 3, 16
// gives 4, 64 gives 6. The rest, including 8 and combinations of bits such as 3, fall to 7.
int StatusCode(BYTE raw)
{
    switch (raw) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 16:
        return 4;
    case 32:
        return 5;
    case 64:
        return 6;
    default:
        return 7;
    }
}

DateTimeParts PartsOf(const COleDateTime& dt)
{
    return DateTimeParts{dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond()};
}

WireDateTime WireOf(const COleDateTime& dt)
{
    return WireDateTime{dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond()};
}

COleDateTimeSpan SpanOfSeconds(DWORD seconds)
{
    DateTimeParts parts{};
    SplitSeconds(seconds, parts);
    return COleDateTimeSpan(parts.Day, parts.Hour, parts.Minute, parts.Second);
}

} // namespace

void CFireware::ParseIdentity(CDeviceInfo& info) const
{
    const BYTE* rec = m_RuntimeInfo;
    info.m_bFirmwareVer = m_PropertyBlock[0];
    std::memcpy(info.m_szIdentity, m_PropertyBlock + 2, DEVICE_IDENTITY_BYTES);
    info.m_bRuntimeFlag = rec[12];
    // Values above 128 lose 128, so 130 is stored as 2, while exactly 128 is kept.
    info.m_bMemorySize = rec[13] > 128 ? static_cast<BYTE>(rec[13] - 128) : rec[13];
    info.m_bBattery = rec[38];
    info.m_bChannelCount = static_cast<BYTE>(CountBits(ChannelMask()));
    // Only channels that are present can be recorded.
    info.m_bRecordChannelCount = static_cast<BYTE>(CountBits(RecordMask() & ChannelMask()));
    // Decodes from the text copied above, so it has to come after the memcpy.
    info.m_Feature.DecodeText(info.m_szIdentity);
}

void CFireware::ParseNotes(CDeviceInfo& info) const
{
    std::memcpy(info.m_szUserName, m_NotesBlock, DEVICE_NOTE_BYTES);
    std::memcpy(info.m_szUserNotes, m_NotesBlock + DEVICE_NOTE_BYTES, DEVICE_NOTE_BYTES);
}

void CFireware::ParseCounts(CDeviceInfo& info) const
{
    const BYTE* rec = m_RuntimeInfo;
    info.m_dwCapacity = GetLE24(rec);
    info.m_nStatus = StatusCode(rec[3]);
    // A value above 1 leaves m_bRunning as it was before the call.
    if (rec[4] <= 1)
        info.m_bRunning = rec[4];
    info.m_dwRuntimeValue = GetLE24(rec + 5);
    info.m_dwRecordCount = GetLE32(rec + 8);
}

// The steps depend on each other: the stop parameter can be read only once the stop mode is known,
// and it needs the start time or the record interval decoded before it.
void CFireware::ParseModesAndTimes(CDeviceInfo& info, BOOL stopModeOtherIsFour) const
{
    const BYTE* rec = m_RuntimeInfo;
    info.m_dwRecordInterval = GetLE24(rec + 16);
    info.m_dwDisplayInterval = GetLE24(rec + 28);
    if (rec[19] <= 2)
        info.m_nStartMode = rec[19];
    const WireDateTime start = DecodeStartTimeBcd(rec + 31);
    info.m_StartTime = DateTimeParts{start.nYear, start.nMonth, start.nDay, start.nHour, start.nMinute, start.nSecond};
    // Modes 0 to 3 are taken as they are. A higher value becomes 4 if the caller asks for that,
    // otherwise the earlier m_nStopMode stays and also decides the branch below.
    if (rec[23] <= 3)
        info.m_nStopMode = rec[23];
    else if (stopModeOtherIsFour)
        info.m_nStopMode = 4;
    const DWORD stopParam = GetLE32(rec + 24);
    // For a timed stop the parameter is seconds after the start: start 10:00:00 with 3600 gives a
    // stop at 11:00:00.
    if (info.m_nStopMode == STOP_TIMED) {
        const COleDateTime startTime(start.nYear, start.nMonth, start.nDay, start.nHour, start.nMinute,
                                     start.nSecond);
        info.m_StopTime = PartsOf(startTime + SpanOfSeconds(stopParam));
    } else if (info.m_nStopMode == STOP_BY_COUNT) {
        // Here the parameter is a duration, so 600 with an interval of 10 gives 60 records. A zero
        // interval gives 1 instead of a division by zero.
        info.m_dwStopCount = info.m_dwRecordInterval ? stopParam / info.m_dwRecordInterval : 1;
    }
}

// Changes config: a timed start that is not after deviceTime becomes an immediate one. A timed
// stop that is not after deviceTime gives FALSE, and the start mode may already have been changed
// by then.
BOOL CFireware::CheckStartTime(CDeviceConfig& config, const COleDateTime& deviceTime)
{
    if (config.m_nStartMode == START_TIMED && CompareDateTime(config.m_StartTime, deviceTime) <= 0)
        config.m_nStartMode = START_IMMEDIATE;
    if (config.m_nStopMode == STOP_TIMED && CompareDateTime(config.m_StopTime, deviceTime) <= 0)
        return FALSE;
    return TRUE;
}

void CFireware::BuildRecordConfigOut(const CDeviceConfig& config, const COleDateTime& deviceTime, BYTE recordMask)
{
    BYTE* out = m_RecordConfigOut;
    std::memset(out, 0, RECORD_CONFIG_OUT_BYTES);
    const BOOL timedStart = config.m_nStartMode == START_TIMED;
    const DWORD toStart = timedStart ? static_cast<DWORD>(config.GetSecondsToStart(deviceTime, FALSE)) : 0;
    DWORD stopParam = 0;
    if (config.m_nStopMode == STOP_TIMED) {
        const DWORD toStop = static_cast<DWORD>(config.GetSecondsToStop(deviceTime, FALSE));
        // The stop is sent relative to the start: 60 s to the start and 660 s to the stop give
        // 600. Equal times give 1, not 0. Without a timed start toStart is 0, so the span runs
        // from deviceTime.
        stopParam = (timedStart && toStop == toStart) ? 1 : toStop - toStart;
    } else if (config.m_nStopMode == STOP_BY_COUNT) {
        stopParam = config.GetCountDuration();
    }
    out[0] = recordMask;
    PutLE24(out + 1, config.m_dwRecordInterval);
    out[4] = static_cast<BYTE>(config.m_nStartMode);
    PutLE24(out + 5, toStart);
    out[8] = static_cast<BYTE>(config.m_nStopMode);
    PutLE32(out + 9, stopParam);
    PutLE24(out + 13, config.m_dwDisplayInterval);
    EncodeStartTimeBcd(WireOf(timedStart ? config.m_StartTime : deviceTime), out + 16);
}
