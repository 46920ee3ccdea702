// Second-generation driver: the configuration and alarm-only writes.

#include "device/Fireware20.h"

#include "device/codec/ValueCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

constexpr double kLimitTolerance = 0.0001;

bool LimitsDiffer(float a, float b)
{
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) >= kLimitTolerance;
}

WireDateTime WireOf(const COleDateTime& dt)
{
    return WireDateTime{dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond()};
}

void NotesOf(const CDeviceConfig& config, BYTE* out)
{
    std::memcpy(out, config.m_szUserName, 40);
    std::memcpy(out + 40, config.m_szUserNotes, 40);
}

void NotesOf(const CDeviceInfo& info, BYTE* out)
{
    std::memcpy(out, info.m_szUserName, 40);
    std::memcpy(out + 40, info.m_szUserNotes, 40);
}

} // namespace

void CFireware20::TakeConfig(CDeviceConfig* config)
{
    CDeviceConfig2* config2 = dynamic_cast<CDeviceConfig2*>(config);
    if (config2 && config2 != &m_DeviceConfig2)
        m_DeviceConfig2 = *config2;
}

BOOL CFireware20::AlarmsChanged(const CDeviceConfig2& config, BOOL withRecordSet) const
{
    const int count = std::min<int>(m_DeviceInfo2.m_bChannelCount, MAX_CHANNELS);
    DWORD configRecorded = 0;
    DWORD deviceRecorded = 0;
    BOOL changed = FALSE;
    for (int i = 0; i < count; ++i) {
        const ChannelConfig2& c = config.m_Channels2[i];
        const ChannelInfo2& d = m_DeviceInfo2.m_Channels2[i];
        if ((c.nAlarm != 0) != (d.nAlarm != 0))
            changed = TRUE;
        else if (c.nAlarm && (LimitsDiffer(c.fAlarmLow, d.fAlarmLow) || LimitsDiffer(c.fAlarmHigh, d.fAlarmHigh) ||
                              c.dwAlarmDelay != d.dwAlarmDelay))
            changed = TRUE;
        if (c.nRecord)
            configRecorded += c.bMask;
        if (m_DeviceInfo2.m_Channels[i].nRecord)
            deviceRecorded += m_DeviceInfo2.m_Channels[i].bMask;
    }
    return changed || (withRecordSet && configRecorded != deviceRecorded);
}

void CFireware20::BuildAlarmOut(const CDeviceConfig2& config)
{
    const int count = std::min<int>(m_DeviceInfo2.m_bChannelCount, MAX_CHANNELS);
    m_bAlarmWriteMask = 0;
    for (int i = 0; i < count; ++i) {
        if (config.m_Channels2[i].nAlarm)
            m_bAlarmWriteMask += config.m_Channels2[i].bMask;
    }
    const BYTE firmware = m_DeviceInfo2.m_bFirmwareVer;
    BYTE* out = m_AlarmOut;
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        const ChannelConfig2& c = config.m_Channels2[i];
        if (!c.nAlarm)
            continue;
        const BYTE format = m_DeviceInfo2.m_Channels2[i].bFormat;
        PutLE16(out, std::min<DWORD>(c.dwAlarmDelay, 0xFFFF));
        PutLE24(out + 2, ToUnsigned24(ScaleAlarmWrite(c.fAlarmHigh, PROTOCOL_GEN2, firmware, format)));
        PutLE16(out + 5, ToUnsigned16(ScaleAlarmWrite(c.fAlarmLow, PROTOCOL_GEN2, firmware, format)));
        out += ALARM_RECORD_SIZE_GEN2;
    }
}

BOOL CFireware20::RemoteAlarmChanged(const CDeviceConfig2& config) const
{
    return std::memcmp(&config.m_RemoteAlarm, &m_DeviceInfo2.m_RemoteAlarm, SMS_BLOCK_SIZE) != 0 &&
           m_DeviceInfo2.IsSMSEnabled();
}

BYTE CFireware20::ConfigRecordMask(const CDeviceConfig2& config) const
{
    DWORD mask = 0;
    for (const ChannelConfig2& c : config.m_Channels2) {
        if (c.nRecord)
            mask += c.bMask;
    }
    return static_cast<BYTE>(mask);
}

int CFireware20::WriteConfig(CDeviceConfig* config, int* start)
{
    if (start)
        *start = CONFIG_REFUSED;
    if (IsBusy())
        return 0;
    TakeConfig(config);
    CDeviceConfig2& cfg = m_DeviceConfig2;
    DWORD bits = WF_STOP | WF_CLEAR;
    int alarmsChanged = 0;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        BYTE notes[NOTES_BLOCK_BYTES];
        BYTE current[NOTES_BLOCK_BYTES];
        NotesOf(cfg, notes);
        NotesOf(m_DeviceInfo2, current);
        if (NotesDiffer(notes, current)) {
            std::memcpy(m_NotesOut, notes, NOTES_BLOCK_BYTES);
            bits |= WF_WRITE_NOTES;
        }
        if (AlarmsChanged(cfg, TRUE)) {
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
        BuildRecordConfigOut(cfg, deviceTime, ConfigRecordMask(cfg));
        bits |= WF_WRITE_RECORD_CONFIG | WF_READ_RECORD_CONFIG;
        if (cfg.m_bSetClock && m_DeviceInfo2.HasClock()) {
            EncodeClockBcd(WireOf(cfg.GetDeviceTime()), m_ClockOut);
            bits |= WF_WRITE_CLOCK;
        }
        if (RemoteAlarmChanged(cfg)) {
            std::memcpy(m_SmsOut, &cfg.m_RemoteAlarm, SMS_BLOCK_SIZE);
            bits |= WF_WRITE_SMS;
        }
    }
    const BOOL started = StartJob(bits);
    if (start)
        *start = started ? CONFIG_STARTED : CONFIG_REFUSED;
    return alarmsChanged;
}

BOOL CFireware20::WriteAlarmSettings(CDeviceConfig* config)
{
    if (IsBusy() || !dynamic_cast<CDeviceConfig2*>(config))
        return FALSE;
    TakeConfig(config);
    const CDeviceConfig2& cfg = m_DeviceConfig2;
    DWORD bits = 0;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        if (AlarmsChanged(cfg, FALSE)) {
            BuildAlarmOut(cfg);
            bits |= WF_WRITE_ALARM;
        }
        if (RemoteAlarmChanged(cfg)) {
            std::memcpy(m_SmsOut, &cfg.m_RemoteAlarm, SMS_BLOCK_SIZE);
            bits |= WF_WRITE_SMS;
        }
    }
    if (bits == 0)
        return FALSE;
    return StartJob(bits);
}
