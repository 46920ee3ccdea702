#pragma once
// The serial port with a reader thread that fills a receive buffer, and the
// three operations of the logger protocol: write a block, collect a reply
// for a bounded time, forget what has arrived.

#include "device/Serial.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

constexpr DWORD RX_BUFFER_SIZE = 4096;

class CSerialEx : public CSerial {
public:
    // A block that cannot be handed to the line within this time fails with
    // ERROR_TIMEOUT, so a stuck line never hangs a job.
    static constexpr DWORD kWriteBlockTimeoutMs = 2000;
    static constexpr DWORD kLockTimeoutMs = 3000;
    static constexpr DWORD kReadPollMs = 50;

    CSerialEx();
    ~CSerialEx() override;

    int Close() override;
    BOOL ClearRxBuffer() override;

    virtual int StartReaderThread();
    virtual int StopReaderThread(DWORD timeoutMs);
    virtual int WriteBlock(const BYTE* data, DWORD length, DWORD* written);
    // Collects up to wanted bytes within the timeout, pausing up to 50 ms
    // between looks at the buffer (on the wait handle when one is given, else
    // until bytes arrive); returns as soon as the wanted count is met, with
    // the number of bytes copied.
    virtual DWORD ReadBuffered(BYTE* buffer, DWORD bufferSize, DWORD wanted, DWORD timeoutMs,
                               HANDLE waitHandle = nullptr);
    virtual void OnCommEvent(DWORD events, DWORD errors);

    BOOL LockBuffer();
    void UnlockBuffer();
    BOOL IsReaderRunning() const { return m_bReaderRunning; }

private:
    int ReaderThreadProc();
    // The line hung up under the open numbered openCount: the windows hear of it.
    static void ReportHangUp(unsigned openCount);
    void AppendReceived(const BYTE* data, DWORD count);
    DWORD TakeReceived(BYTE* out, DWORD wanted);
    unsigned Arrivals();
    // Waits until then for an arrival after the seen one.
    void WaitForArrival(unsigned seen, std::chrono::steady_clock::time_point until);

    std::thread m_readerThread;
    std::atomic<bool> m_bStopRequested;
    std::atomic<bool> m_bReaderRunning;
    std::mutex m_threadLock; // start and stop of the reader thread
    BYTE m_RxBuffer[RX_BUFFER_SIZE];
    DWORD m_nRxCount;
    HANDLE m_hRxMutex; // the named mutex "Tarvo_Serial_Buffer_Mutex", shared by name
    // Counts appends, so that a read wakes when bytes come.
    std::mutex m_arrivalLock;
    std::condition_variable m_arrival;
    unsigned m_nArrivals = 0;
};

// The one port of the program.
extern CSerialEx g_SerialPort;
