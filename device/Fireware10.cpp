// First-generation driver.

#include "device/Fireware10.h"

#include "device/codec/ValueCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

constexpr DWORD kTimeout = 300;
constexpr int kTries = 3;
constexpr DWORD kJobWakeUpPause = 30;
constexpr DWORD kPollWakeUpPause = 90;
constexpr double kLimitTolerance = 0.0001;

bool LimitsDiffer(float a, float b)
{
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) >= kLimitTolerance;
}

} // namespace

CFireware10::CFireware10() : CFireware(PROTOCOL_GEN1, kTimeout, kTries) {}

CFireware10::~CFireware10()
{
    EndJobThread();
}

DWORD CFireware10::LinkCheckPause() const
{
    return kJobWakeUpPause;
}

void CFireware10::WakeUpBeforeJob()
{
    // A skipped property read means the link manager has just talked to the logger.
    if (!m_bSkipPropertyRead)
        m_Exchange.WakeUp(kJobWakeUpPause);
}

void CFireware10::WakeUpBeforePoll()
{
    m_Exchange.WakeUp(kPollWakeUpPause);
}

DWORD CFireware10::PropertyReadBits(DWORD jobBits)
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    if (std::memcmp(m_PropertyBlock + 2, m_DeviceInfo.m_szIdentity, DEVICE_IDENTITY_BYTES) != 0)
        return WF_READ_RECORD_CONFIG | WF_READ_NOTES | WF_READ_CHANNEL_CONFIG | WF_READ_ALARM;
    return (jobBits & WF_DOWNLOAD) ? WF_READ_RECORD_CONFIG : 0;
}

CDeviceInfo* CFireware10::GetDeviceInfo()
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    ParseIdentity(m_DeviceInfo);
    ParseNotes(m_DeviceInfo);
    ParseCounts(m_DeviceInfo);
    ParseModesAndTimes(m_DeviceInfo, FALSE);
    ParseChannels();
    return &m_DeviceInfo;
}

void CFireware10::ParseChannels()
{
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        m_DeviceInfo.m_Channels[i] = ChannelInfo();
        m_DeviceConfig.m_Channels[i].bMask = 0;
        m_DeviceConfig.m_Channels[i].bChannel = 0;
    }
    m_wRecordSize = 0;
    const BYTE present = ChannelMask();
    const BYTE firmware = m_PropertyBlock[0];
    BYTE lastUnit = 0;
    int place = 0;
    int recorded = 0;
    int alarmRecord = 0;
    for (int bit = 0; bit < MAX_CHANNELS; ++bit) {
        const BYTE mask = static_cast<BYTE>(1u << bit);
        if (!(present & mask))
            continue;
        const BYTE* b = m_ChannelBlocks[place];
        ChannelInfo& ch = m_DeviceInfo.m_Channels[place];
        ++place;
        ch.bMask = mask;
        ch.bChannel = static_cast<BYTE>(place);
        m_DeviceConfig.m_Channels[place - 1].bMask = mask;
        m_DeviceConfig.m_Channels[place - 1].bChannel = static_cast<BYTE>(place);
        ch.bType = b[0];
        ch.bUnit = b[1] ? b[1] : lastUnit;
        if (ch.bUnit)
            lastUnit = ch.bUnit;
        ch.bFormat = b[2];
        ch.fRangeHigh = ScaleRangeRead(Signed24(GetLE24(b + 3)), PROTOCOL_GEN1, firmware, ch.bFormat);
        ch.fRangeLow = ScaleRangeRead(Signed16(GetLE16(b + 6)), PROTOCOL_GEN1, firmware, ch.bFormat);
        if (RecordMask() & mask) {
            ch.nRecord = 1;
            ch.bRecordIndex = static_cast<BYTE>(++recorded);
            m_wRecordSize = static_cast<WORD>(m_wRecordSize + SampleWidth(ch.bFormat));
        }
        if ((AlarmMask() & mask) && alarmRecord < MAX_CHANNELS) {
            const BYTE* a = m_AlarmBlocks[alarmRecord++];
            ch.nAlarm = 1;
            ch.fAlarmHigh = ScaleAlarmRead(Signed24(GetLE24(a)), PROTOCOL_GEN1, firmware, ch.bFormat);
            ch.fAlarmLow = ScaleAlarmRead(Signed16(GetLE16(a + 3)), PROTOCOL_GEN1, firmware, ch.bFormat);
        }
    }
}

int CFireware10::RecordedFormats(BYTE* formats) const
{
    int n = 0;
    for (int i = 0; i < m_DeviceInfo.m_bChannelCount && i < MAX_CHANNELS; ++i) {
        if (m_DeviceInfo.m_Channels[i].nRecord)
            formats[n++] = m_DeviceInfo.m_Channels[i].bFormat;
    }
    return n;
}

BOOL CFireware10::AlarmsChanged(const CDeviceConfig& config) const
{
    const int count = std::min<int>(m_DeviceInfo.m_bChannelCount, MAX_CHANNELS);
    for (int i = 0; i < count; ++i) {
        const ChannelConfig& c = config.m_Channels[i];
        const ChannelInfo& d = m_DeviceInfo.m_Channels[i];
        if ((c.nAlarm != 0) != (d.nAlarm != 0))
            return TRUE;
        if (c.nAlarm && (LimitsDiffer(c.fAlarmLow, d.fAlarmLow) || LimitsDiffer(c.fAlarmHigh, d.fAlarmHigh)))
            return TRUE;
    }
    return FALSE;
}

void CFireware10::BuildAlarmOut(const CDeviceConfig& config)
{
    const int count = std::min<int>(m_DeviceInfo.m_bChannelCount, MAX_CHANNELS);
    m_bAlarmWriteMask = 0;
    for (int i = 0; i < count; ++i) {
        if (config.m_Channels[i].nAlarm)
            m_bAlarmWriteMask += config.m_Channels[i].bMask;
    }
    BYTE* out = m_AlarmOut;
    for (const ChannelConfig& c : config.m_Channels) {
        if (!c.nAlarm)
            continue;
        PutLE24(out, ToUnsigned24(ScaleAlarmWrite(c.fAlarmHigh, PROTOCOL_GEN1, 0, 0)));
        PutLE16(out + 3, ToUnsigned16(ScaleAlarmWrite(c.fAlarmLow, PROTOCOL_GEN1, 0, 0)));
        out += ALARM_RECORD_SIZE_GEN1;
    }
}

int CFireware10::WriteConfig(CDeviceConfig* config, int* start)
{
    if (start)
        *start = CONFIG_REFUSED;
    if (IsBusy())
        return 0;
    if (config && config != &m_DeviceConfig)
        m_DeviceConfig = *config;
    CDeviceConfig& cfg = m_DeviceConfig;
    DWORD bits = WF_STOP | WF_CLEAR;
    int alarmsChanged = 0;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        BYTE notes[NOTES_BLOCK_BYTES];
        BYTE current[NOTES_BLOCK_BYTES];
        std::memcpy(notes, cfg.m_szUserName, 40);
        std::memcpy(notes + 40, cfg.m_szUserNotes, 40);
        std::memcpy(current, m_DeviceInfo.m_szUserName, 40);
        std::memcpy(current + 40, m_DeviceInfo.m_szUserNotes, 40);
        if (NotesDiffer(notes, current)) {
            std::memcpy(m_NotesOut, notes, NOTES_BLOCK_BYTES);
            bits |= WF_WRITE_NOTES;
        }
        if (AlarmsChanged(cfg)) {
            BuildAlarmOut(cfg);
            bits |= WF_WRITE_ALARM;
            alarmsChanged = 1;
        }
        const COleDateTime deviceTime = cfg.GetDeviceTime();
        if (!CheckStartTime(cfg, deviceTime)) {
            // A stop that has passed: the logger is left as it is.
            if (start)
                *start = CONFIG_STOP_PASSED;
            return alarmsChanged;
        }
        DWORD recordMask = 0;
        for (const ChannelConfig& c : cfg.m_Channels) {
            if (c.nRecord)
                recordMask += c.bMask;
        }
        BuildRecordConfigOut(cfg, deviceTime, static_cast<BYTE>(recordMask));
        bits |= WF_WRITE_RECORD_CONFIG;
    }
    const BOOL started = StartJob(bits);
    if (start)
        *start = started ? CONFIG_STARTED : CONFIG_REFUSED;
    return alarmsChanged;
}

BYTE CFireware10::DownloadRecords()
{
    DWORD capacity;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        ParseIdentity(m_DeviceInfo);
        ParseChannels();
        FreeRecordsLocked();
        capacity = GetLE24(m_RuntimeInfo);
    }
    return DownloadBlocks(capacity);
}

BOOL CFireware10::GetRecords(float** values, unsigned* count)
{
    if (!values || !count)
        return FALSE;
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    if (m_HistoryRec.dwRecordTotal == 0) {
        *count = 0;
        return TRUE;
    }
    // Tested before the previous values go.
    if (m_HistoryRec.dwBytesCount != m_HistoryRec.dwRecordTotal * m_wRecordSize)
        return FALSE;
    delete[] m_pRecordValues;
    m_pRecordValues = nullptr;
    BYTE formats[MAX_CHANNELS];
    const int recorded = RecordedFormats(formats);
    return ConvertRecords(formats, recorded, values, count);
}

BOOL CFireware10::GetHistoryRecords(float** values, unsigned* count, CString**)
{
    return GetRecords(values, count);
}
