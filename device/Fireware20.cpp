// Second-generation driver: construction, job parts and the steps of its own.

#include "device/Fireware20.h"

#include "device/codec/ValueCodec.h"
#include "foundation/AppConfigManager.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr DWORD kTimeoutBeforeFirstJob = 400;
constexpr int kTries = 5;
constexpr DWORD kJobWakeUpPause = 100;
constexpr DWORD kPollWakeUpPause = 300;
constexpr int kMinTimeout = 200;
constexpr int kMaxTimeout = 2000;

} // namespace

CFireware20::CFireware20() : CFireware(PROTOCOL_GEN2, kTimeoutBeforeFirstJob, kTries) {}

CFireware20::~CFireware20()
{
    EndJobThread();
}

DWORD CFireware20::PrepareJobBits(DWORD bits)
{
    if (bits & WF_DOWNLOAD) {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        if (m_DeviceInfo2.m_nStartMode == START_MANUAL && m_DeviceInfo2.m_nStopMode == STOP_WHEN_FULL)
            bits |= WF_READ_SEGMENTS;
        // Runs read for an earlier download (or another logger) do not date these records.
        if (!(bits & WF_READ_SEGMENTS))
            m_Inconsecutive.bValidCount = 0;
    }
    return bits;
}

void CFireware20::OnJobStarting()
{
    CAppConfigManager* config = CAppConfigManager::Instance();
    const int timeout = std::clamp(config->Timeouts, kMinTimeout, kMaxTimeout);
    CAppConfigManager::Release();
    m_dwTimeout.store(static_cast<DWORD>(timeout));
}

DWORD CFireware20::LinkCheckPause() const
{
    return kJobWakeUpPause;
}

void CFireware20::WakeUpBeforeJob()
{
    if (!m_bRS232Mode)
        m_Exchange.WakeUp(kJobWakeUpPause);
}

void CFireware20::WakeUpBeforePoll()
{
    m_Exchange.WakeUp(kPollWakeUpPause);
}

void CFireware20::OnSkippedPropertyRead()
{
    // On RS232 the read is still sent; its result does not count.
    if (m_bRS232Mode)
        ReadMeterProperty();
}

DWORD CFireware20::PropertyReadBits(DWORD)
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    CFeature& feature = m_DeviceInfo2.m_Feature;
    feature.Decode(m_PropertyBlock);
    DWORD bits = WF_READ_RECORD_CONFIG | WF_READ_NOTES | WF_READ_CHANNEL_CONFIG;
    if (feature.HasAlarm())
        bits |= WF_READ_ALARM;
    if (feature.HasClock())
        bits |= WF_READ_CLOCK;
    if (feature.IsSMSEnabled()) {
        qCDebug(lcFireware) << "CMD_READ_SMS";
        bits |= WF_READ_SMS;
    }
    return bits;
}

BYTE CFireware20::RunExtraStep(DWORD bit)
{
    switch (bit) {
    case WF_WRITE_CLOCK:
        return WriteClock();
    case WF_WRITE_SMS:
        return WriteSMSConfig();
    case WF_READ_SMS:
        return ReadSMSConfig();
    case WF_READ_CLOCK:
        return ReadClock();
    case WF_READ_SEGMENTS:
        return ReadRecordSegments();
    default:
        return CFireware::RunExtraStep(bit);
    }
}

BYTE CFireware20::ReadUserNotes()
{
    const BYTE result = CFireware::ReadUserNotes();
    qCDebug(lcFireware, "ReadUserNotes %u", static_cast<unsigned>(result));
    return result;
}

BYTE CFireware20::ReadSMSConfig()
{
    ReplyFrame reply;
    const BYTE result = Command(CMD_READ_SMS, SUB_READ, nullptr, 0, ReplyRule::Sms(), &reply);
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    m_DeviceInfo2.m_bSmsText = reply.nLength == SMS_LONG_REPLY_SIZE ? 1 : 0;
    if (result == FW_OK)
        CopySmsReply(reply.bytes, reply.nLength, m_SmsBlock);
    qCDebug(lcFireware) << "exit reamsms";
    return result;
}

BYTE CFireware20::ReadClock()
{
    qCDebug(lcFireware) << "pre into readclock";
    ReplyFrame reply;
    const BYTE result = Command(CMD_READ_CLOCK, SUB_READ, nullptr, 0, ReplyRule::Clock(), &reply);
    if (result == FW_OK) {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        std::memcpy(m_ClockBlock, ReplyData(reply.bytes), CLOCK_BLOCK_BYTES);
        m_DeviceInfo2.m_dwClockTick = GetTickCount();
    }
    return result;
}

BYTE CFireware20::ReadRecordSegments()
{
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        m_Inconsecutive.bValidCount = 0;
    }
    ReplyFrame reply;
    const BYTE result = Command(CMD_READ_SEGMENTS, SUB_READ, nullptr, 0, ReplyRule::Segments(), &reply);
    if (result != FW_OK)
        return result;
    // Only the entries that came, at most six.
    const int entries = SegmentEntryCount(reply.bytes, reply.nLength);
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    std::memcpy(m_Inconsecutive.aEntries, ReplyData(reply.bytes) + 1, static_cast<size_t>(entries) * SEGMENT_ENTRY_BYTES);
    m_Inconsecutive.bValidCount = static_cast<BYTE>(entries);
    return FW_OK;
}

BYTE CFireware20::WriteSMSConfig()
{
    ReplyFrame reply;
    return Command(CMD_WRITE_SMS, SUB_WRITE, m_SmsOut, SMS_BLOCK_SIZE, ReplyRule::Ack(CMD_WRITE_SMS, SUB_WRITE),
                   &reply);
}

BYTE CFireware20::WriteClock()
{
    ReplyFrame reply;
    return Command(CMD_WRITE_CLOCK, SUB_WRITE, m_ClockOut, CLOCK_BLOCK_BYTES,
                   ReplyRule::Ack(CMD_WRITE_CLOCK, SUB_WRITE), &reply);
}
