#include "device/SerialEx.h"

#include "device/FirewareDefs.h"
#include "foundation/CMsgBroadcast.h"
#include "platform/KernelHandles.h"

#include <algorithm>
#include <chrono>
#include <cstring>

CSerialEx g_SerialPort;

namespace {

// The wait of ReadBuffered is timed on the monotonic clock itself, not on the
// replaceable test clock, so it stays bounded whatever clock a test installs.
using ReadClock = std::chrono::steady_clock;

DWORD MsSince(ReadClock::time_point start)
{
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(ReadClock::now() - start).count());
}

constexpr DWORD kReadChunk = 512;
constexpr DWORD kByteReadTimeoutMs = 1000;

} // namespace

CSerialEx::CSerialEx()
    : m_bStopRequested(false), m_bReaderRunning(false), m_nRxCount(0),
      m_hRxMutex(CreateMutexW(nullptr, FALSE, u"Tarvo_Serial_Buffer_Mutex"))
{
}

CSerialEx::~CSerialEx()
{
    CSerialEx::Close();
    if (m_hRxMutex != nullptr)
        CloseHandle(m_hRxMutex);
}

int CSerialEx::Close()
{
    StopReaderThread(INFINITE);
    return CSerial::Close();
}

int CSerialEx::StartReaderThread()
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (m_readerThread.joinable()) {
        if (m_bReaderRunning)
            return 0;
        m_readerThread.join(); // ended by itself on a hang-up
    }
    m_bStopRequested = false;
    m_bReaderRunning = true;
    m_readerThread = std::thread([this] { ReaderThreadProc(); });
    return 0;
}

int CSerialEx::StopReaderThread(DWORD /*timeoutMs*/)
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (!m_readerThread.joinable())
        return 0;
    m_bStopRequested = true;
    // Re-applying the mask completes the pending event wait. Every wait of the
    // thread is woken or bounded, so the join is short and nothing it uses is
    // freed under it.
    SetEventMask(m_dwEventMask);
    m_readerThread.join();
    return 0;
}

int CSerialEx::ReaderThreadProc()
{
    const unsigned openCount = GetOpenCount();
    int result = 0;
    while (!m_bStopRequested) {
        const int code = WaitForEvent(INFINITE);
        if (code != 0) {
            result = code; // closed or hung up: end rather than spin
            if (code == ERROR_GEN_FAILURE && !m_bStopRequested)
                ReportHangUp(openCount);
            break;
        }
        if (m_bStopRequested)
            break;
        const DWORD events = TakeEvents();
        const DWORD errors = TakeCommError();
        if (events != 0)
            OnCommEvent(events, errors);
    }
    m_bReaderRunning = false;
    return result;
}

void CSerialEx::ReportHangUp(unsigned openCount)
{
    CMsgBroadcast* broadcast = CMsgBroadcast::Instance();
    broadcast->Broadcast(WM_SERIAL_HANGUP, openCount, 0);
    CMsgBroadcast::Release();
}

void CSerialEx::OnCommEvent(DWORD events, DWORD /*errors*/)
{
    if (!(events & EV_RXCHAR))
        return; // breaks and line errors are only traced
    DWORD queued = QueuedBytes();
    BYTE chunk[kReadChunk];
    do {
        const DWORD want = queued > 0 ? std::min(queued, kReadChunk) : kReadChunk;
        DWORD got = 0;
        ReadBytes(chunk, want, &got, queued > 0 ? kByteReadTimeoutMs : 0);
        if (got == 0)
            break;
        AppendReceived(chunk, got);
        queued = queued > got ? queued - got : 0;
    } while (queued > 0);
}

void CSerialEx::AppendReceived(const BYTE* data, DWORD count)
{
    if (!LockBuffer())
        return;
    if (m_nRxCount <= RX_BUFFER_SIZE) {
        const DWORD room = RX_BUFFER_SIZE - m_nRxCount;
        const DWORD n = std::min(count, room); // the rest is dropped
        std::memcpy(m_RxBuffer + m_nRxCount, data, n);
        m_nRxCount += n;
    }
    UnlockBuffer();
    {
        std::lock_guard<std::mutex> guard(m_arrivalLock);
        ++m_nArrivals;
    }
    m_arrival.notify_all();
}

unsigned CSerialEx::Arrivals()
{
    std::lock_guard<std::mutex> guard(m_arrivalLock);
    return m_nArrivals;
}

void CSerialEx::WaitForArrival(unsigned seen, std::chrono::steady_clock::time_point until)
{
    std::unique_lock<std::mutex> lock(m_arrivalLock);
    m_arrival.wait_until(lock, until, [&] { return m_nArrivals != seen; });
}

DWORD CSerialEx::TakeReceived(BYTE* out, DWORD wanted)
{
    const DWORD n = std::min(m_nRxCount, wanted);
    std::memcpy(out, m_RxBuffer, n);
    std::memmove(m_RxBuffer, m_RxBuffer + n, m_nRxCount - n);
    m_nRxCount -= n;
    return n;
}

BOOL CSerialEx::ClearRxBuffer()
{
    if (!LockBuffer())
        return FALSE;
    m_nRxCount = 0;
    UnlockBuffer();
    return TRUE;
}

int CSerialEx::WriteBlock(const BYTE* data, DWORD length, DWORD* written)
{
    return WriteBytes(data, length, written, kWriteBlockTimeoutMs);
}

DWORD CSerialEx::ReadBuffered(BYTE* buffer, DWORD bufferSize, DWORD wanted, DWORD timeoutMs, HANDLE waitHandle)
{
    if (buffer == nullptr || wanted > bufferSize)
        return 0;
    const bool useHandle = waitHandle != nullptr && waitHandle != INVALID_HANDLE_VALUE;
    const ReadClock::time_point start = ReadClock::now();
    DWORD taken = 0;
    DWORD elapsed = 0;
    while (elapsed < timeoutMs && taken < wanted) {
        // Taken before the look, so bytes that come after it end the wait.
        const unsigned seen = Arrivals();
        if (LockBuffer()) {
            taken += TakeReceived(buffer + taken, wanted - taken);
            UnlockBuffer();
        }
        if (taken >= wanted)
            break;
        if (useHandle) {
            WaitForSingleObject(waitHandle, kReadPollMs);
        } else {
            // Bytes end the wait early; the looks stay on the 50 ms steps.
            const DWORD step = (elapsed / kReadPollMs + 1) * kReadPollMs;
            WaitForArrival(seen, start + std::chrono::milliseconds(step));
        }
        elapsed = MsSince(start);
    }
    return taken;
}

BOOL CSerialEx::LockBuffer()
{
    return WaitForSingleObject(m_hRxMutex, kLockTimeoutMs) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

void CSerialEx::UnlockBuffer()
{
    ReleaseMutex(m_hRxMutex);
}
