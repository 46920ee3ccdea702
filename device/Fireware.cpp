// Job machinery of the protocol drivers: start, job thread, online loop, cancel.

#include "device/Fireware.h"

#include "device/SerialEx.h"
#include "device/codec/ValueCodec.h"
#include "foundation/CMsgBroadcast.h"
#include "platform/KernelHandles.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <mutex>

Q_LOGGING_CATEGORY(lcFireware, "qvare.device.fireware", QtWarningMsg)

namespace {

// Ties one job step to the message that reports its result.
struct BitMessage {
    DWORD bit;
    UINT message;
};

// A new job bit needs a row here, or its result goes out as message 0.
constexpr BitMessage kResultMessages[] = {
    {WF_STOP, WM_METER_STOP_RESULT},
    {WF_CLEAR, WM_METER_CLEAR_RESULT},
    {WF_WRITE_CLOCK, WM_METER_WRITE_CLOCK_RESULT},
    {WF_WRITE_NOTES, WM_METER_WRITE_NOTES_RESULT},
    {WF_WRITE_SMS, WM_METER_WRITE_SMS_RESULT},
    {WF_WRITE_RECORD_CONFIG, WM_METER_WRITE_RECORD_CONFIG_RESULT},
    {WF_WRITE_ALARM, WM_METER_WRITE_ALARM_RESULT},
    {WF_READ_PROPERTY, WM_METER_READ_PROPERTY_RESULT},
    {WF_READ_RECORD_CONFIG, WM_METER_READ_RECORD_CONFIG_RESULT},
    {WF_READ_NOTES, WM_METER_READ_NOTES_RESULT},
    {WF_READ_CHANNEL_CONFIG, WM_METER_READ_CHANNEL_CONFIG_RESULT},
    {WF_READ_ALARM, WM_METER_READ_ALARM_RESULT},
    {WF_READ_SMS, WM_METER_READ_SMS_RESULT},
    {WF_READ_CLOCK, WM_METER_READ_CLOCK_RESULT},
    {WF_READ_SEGMENTS, WM_METER_READ_SEGMENTS_RESULT},
    {WF_DOWNLOAD, WM_METER_DOWNLOAD_END},
};

// The step loop ends after this bit, so a step with a higher bit would not run.
constexpr DWORD kLastJobBit = WF_DOWNLOAD;

} // namespace

UINT JobResultMessage(DWORD bit)
{
    for (const BitMessage& m : kResultMessages) {
        if (m.bit == bit)
            return m.message;
    }
    return 0;
}

// m_Exchange takes the raw pointer out of m_pTransport, and members are built in the order of
// their declaration, so m_pTransport has to be declared first. The event is manual-reset: once
// set, it ends each wait on it until ResetCancel.
CFireware::CFireware(int generation, DWORD timeoutMs, int tries)
    : m_dwTimeout(timeoutMs),
      m_nTries(tries),
      m_nGeneration(generation),
      m_nAlarmRecordBytes(generation == PROTOCOL_GEN1 ? ALARM_RECORD_SIZE_GEN1 : ALARM_RECORD_SIZE_GEN2),
      m_pTransport(std::make_unique<CSerialTransport>(g_SerialPort)),
      m_Exchange(m_pTransport.get())
{
    // Never set before a job asks for it, so the link manager's probes run.
    m_hCancelEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_Exchange.SetCancelEvent(m_hCancelEvent);
}

// The assignment destroys the old transport while m_Exchange still points to it, so the new
// pointer must follow at once and no job may be using the exchange.
void CFireware::SetPort(CSerialEx& port)
{
    m_pTransport = std::make_unique<CSerialTransport>(port);
    m_Exchange.SetTransport(m_pTransport.get());
}

CFireware::~CFireware()
{
    // Derived parts are gone by now; the job thread was joined by the derived destructor
    // (see EndJobThread), this is the last guard.
    Cancel();
    JoinJobThread();
    // Records are freed after the join, when the job thread can no longer touch them. The event is
    // closed last because Cancel needs it.
    FreeRecords();
    CloseHandle(m_hCancelEvent);
}

// Leaves the cancel event set, so a caller that goes on using the link must call ResetCancel
// first, as CheckLink does.
void CFireware::EndJobThread()
{
    Cancel();
    JoinJobThread();
}

void CFireware::JoinJobThread()
{
    std::lock_guard<std::mutex> guard(m_ThreadLock);
    // A thread cannot join itself, so a call made on the job thread returns without waiting.
    if (m_hWorkThread.joinable() && m_hWorkThread.get_id() != std::this_thread::get_id())
        m_hWorkThread.join();
}

// Runs on the caller's thread and ends a running job first, since both use the same exchange.
BOOL CFireware::CheckLink()
{
    EndJobThread();
    ResetCancel();
    m_Exchange.WakeUp(LinkCheckPause());
    return ReadMeterProperty() == FW_OK ? TRUE : FALSE;
}

int CFireware::ClearIdentity()
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    // The first two bytes of the block are kept; the rest is cleared.
    std::memset(m_PropertyBlock + 2, 0, PROPERTY_BLOCK_BYTES - 2);
    return 0;
}

void CFireware::GetPropertyBlock(BYTE* out)
{
    if (!out)
        return;
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    std::memcpy(out, m_PropertyBlock, PROPERTY_BLOCK_BYTES);
}

void CFireware::SetPropertyBlock(const BYTE* block)
{
    if (!block)
        return;
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    std::memcpy(m_PropertyBlock, block, PROPERTY_BLOCK_BYTES);
}

// StartJob calls this before it claims the job, so it can run even when StartJob then returns
// FALSE.
DWORD CFireware::PrepareJobBits(DWORD bits)
{
    return bits;
}

BOOL CFireware::StartJob(DWORD bits)
{
    if (bits == 0 || workflag.load() != 0)
        return FALSE;
    const DWORD jobBits = PrepareJobBits(bits);
    DWORD expected = 0;
    // The test above is a quick refusal; this exchange is what decides when two threads start a
    // job at once, because just one of them finds 0.
    if (!workflag.compare_exchange_strong(expected, jobBits))
        return FALSE;
    OnJobStarting();
    // The previous job has cleared workflag; its thread at most posts its end messages.
    Cancel();
    JoinJobThread();
    // Must follow the join: resetting earlier could hide the cancel from the old thread, and not
    // resetting would cancel the new job at once.
    ResetCancel();
    // Taken after JoinJobThread, which locks the same non-recursive mutex itself.
    std::lock_guard<std::mutex> guard(m_ThreadLock);
    m_hWorkThread = std::thread([this] { JobThreadProc(); });
    return TRUE;
}

BOOL CFireware::StartInstant(int seconds)
{
    if (workflag.load() != 0)
        return FALSE;
    OnJobStarting();
    // A zero interval is taken as one second; the wait never goes below 0.
    const long long interval = static_cast<long long>(std::max(seconds, 1)) * 1000 -
                               static_cast<long long>(m_dwTimeout.load());
    // The timeout is taken off the wait: 5 seconds with a timeout of 400 ms wait 4600 ms, and 1
    // second with 1500 ms is raised from -500 to 0.
    m_dwPollInterval = static_cast<DWORD>(std::clamp<long long>(interval, 0, 0x7FFFFFFF));
    return StartJob(WF_INSTANT);
}

int CFireware::ResetCancel()
{
    ResetEvent(m_hCancelEvent);
    return 1;
}

int CFireware::Cancel()
{
    SetEvent(m_hCancelEvent);
    return 1;
}

// With 0 ms this only asks whether a cancel is pending, without waiting.
BOOL CFireware::WaitCancel(DWORD ms) const
{
    return WaitForSingleObject(m_hCancelEvent, ms) == WAIT_OBJECT_0;
}

void CFireware::Notify(UINT message, WPARAM wParam, LPARAM lParam)
{
    CMsgBroadcast* broadcast = CMsgBroadcast::Instance();
    broadcast->Broadcast(message, wParam, lParam);
    CMsgBroadcast::Release();
}

// Runs the steps in rising bit order, so the numeric order of the WF_ constants is the order of
// work. Each result message carries the bits still to do, and the first failure drops them.
void CFireware::JobThreadProc()
{
    const DWORD startedBits = workflag.load();
    DWORD bits = startedBits;
    WakeUpBeforeJob();
    BYTE lastResult = FW_OK;
    if (bits & WF_INSTANT) {
        RunOnlineLoop();
        bits &= ~WF_INSTANT;
    }
    for (DWORD bit = WF_STOP; bits != 0 && bit <= kLastJobBit; bit <<= 1) {
        if (!(bits & bit))
            continue;
        // A step may add bits through the reference, as the property step does. Added bits have to
        // lie above the current one, since the loop does not go back.
        lastResult = RunStep(bit, bits);
        bits &= ~bit;
        Notify(JobResultMessage(bit), lastResult, static_cast<LPARAM>(bits));
        if (lastResult != FW_OK)
            break;
    }
    // Runs while workflag is still set, so no new job can begin before this clean-up is finished.
    OnJobEnd();
    // Cleared before the end messages, so a job started on their arrival is not refused.
    workflag.store(0);
    qCDebug(lcFireware) << "workflag=0";
    PostEndMessages(startedBits, lastResult);
}

// Judges by the bits the job started with, not by those added on the way. A record configuration
// takes precedence over alarm and SMS writes, so a job with both sends one configuration message.
void CFireware::PostEndMessages(DWORD startedBits, BYTE lastResult)
{
    if (startedBits & WF_READ_PROPERTY)
        Notify(WM_METER_LINK_END, lastResult, 0);
    if (startedBits & WF_WRITE_RECORD_CONFIG)
        Notify(WM_METER_CONFIG_END, lastResult, 0);
    else if (m_nGeneration == 2 && (startedBits & (WF_WRITE_ALARM | WF_WRITE_SMS)))
        Notify(WM_METER_ALARM_CONFIG_END, lastResult, 0);
}

BYTE CFireware::RunStep(DWORD bit, DWORD& bits)
{
    switch (bit) {
    case WF_STOP:
        return StopMeter();
    case WF_CLEAR:
        return ClearMeterData();
    case WF_WRITE_NOTES:
        return WriteUserNotes();
    case WF_WRITE_RECORD_CONFIG:
        return WriteRecordConfig();
    case WF_WRITE_ALARM:
        return WriteAlarmConfig();
    case WF_READ_PROPERTY:
        return RunPropertyStep(bits);
    case WF_READ_RECORD_CONFIG:
        return ReadRecordConfig();
    case WF_READ_NOTES:
        return ReadUserNotes();
    case WF_READ_CHANNEL_CONFIG:
        return ReadChannelConfig();
    case WF_READ_ALARM:
        return ReadAlarmConfig();
    case WF_DOWNLOAD:
        return DownloadRecords();
    default:
        // Steps without a case of their own, such as the clock, SMS and segment ones, end up here.
        return RunExtraStep(bit);
    }
}

// Reports an error for any step, which makes JobThreadProc end the job there.
BYTE CFireware::RunExtraStep(DWORD)
{
    return FW_ERR_REPLY;
}

BYTE CFireware::RunPropertyStep(DWORD& bits)
{
    if (m_bSkipPropertyRead) {
        // The flag holds for one job step; the next property step reads from the device again.
        m_bSkipPropertyRead = 0;
        OnSkippedPropertyRead();
    } else {
        const BYTE result = ReadMeterProperty();
        if (result != FW_OK)
            return result;
    }
    // Further reads are added once the property is known, so they run later in the same job.
    bits |= PropertyReadBits(bits);
    return FW_OK;
}

void CFireware::RunOnlineLoop()
{
    for (;;) {
        // Waits before the first reading too, and a cancel during the wait ends the loop without
        // another message.
        if (WaitCancel(m_dwPollInterval))
            return;
        if (m_dwPollInterval > 1000)
            WakeUpBeforePoll();
        const BYTE result = ReadInstantData();
        float* slot;
        BYTE count;
        {
            std::lock_guard<CCriticalSection> guard(m_DataLock);
            count = m_bInstantCount;
            // The message carries a pointer, so the values go into a ring slot that stays
            // unchanged while the next polls fill other slots. A receiver must copy them before
            // INSTANT_SLOTS further polls reuse it.
            slot = m_InstantRing[m_nInstantSlot];
            std::memcpy(slot, m_fInstantValues, sizeof(m_fInstantValues));
            m_nInstantSlot = (m_nInstantSlot + 1) % INSTANT_SLOTS;
        }
        // Sent after failed readings as well, with the result above the low 16 bits: result 2 with
        // 3 values gives 131075.
        Notify(WM_METER_INSTANT_DATA, static_cast<WPARAM>(result) * 65536 + count,
               reinterpret_cast<LPARAM>(slot));
    }
}

void CFireware::FreeRecords()
{
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    FreeRecordsLocked();
}

// The caller must hold m_DataLock. Pointers and counters are reset together, so a second call does
// no harm and no count describes a freed buffer.
void CFireware::FreeRecordsLocked()
{
    delete[] m_HistoryRec.pBuffer;
    m_HistoryRec.pBuffer = nullptr;
    delete[] m_pRecordValues;
    m_pRecordValues = nullptr;
    m_HistoryRec.dwExpectedBytes = 0;
    m_HistoryRec.dwBytesCount = 0;
    m_HistoryRec.dwRecordTotal = 0;
}

// Compares two texts of up to 40 bytes each and ignores what follows a terminator, so leftover
// bytes do not count as a change. A null argument counts as no difference.
int CFireware::NotesDiffer(const BYTE* newNotes, const BYTE* current)
{
    if (!newNotes || !current)
        return 0;
    for (int half = 0; half < 2; ++half) {
        const BYTE* a = newNotes + half * 40;
        const BYTE* b = current + half * 40;
        const size_t la = strnlen(reinterpret_cast<const char*>(a), 40);
        const size_t lb = strnlen(reinterpret_cast<const char*>(b), 40);
        if (la != lb || std::memcmp(a, b, la) != 0)
            return 1;
    }
    return 0;
}

