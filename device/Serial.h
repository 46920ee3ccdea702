#pragma once
// One serial port over termios, with Win32 result codes.

#include "platform/wintypes.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

// Event bits of the event mask.
constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_BREAK = 0x0040;
constexpr DWORD EV_ERR = 0x0080;

// Parity and stop-bit codes of the line format.
constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;
constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;

// errno of a failed call as a Win32 error code.
int Win32ErrorFromErrno(int err);

class CSerial {
public:
    CSerial();
    virtual ~CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // Every operation returns the Win32 code it also stores in m_nLastError;
    // on a closed port that is ERROR_INVALID_HANDLE.
    virtual int OpenByName(const char* path, DWORD inQueue, DWORD outQueue, BOOL overlapped);
    virtual int OpenPortNumber(int port, DWORD inQueue, DWORD outQueue, BOOL overlapped);
    virtual int Close();
    virtual int SetupByChars(DWORD baud, int dataBits, char parity, int stopBits);
    virtual int SetLineFormat(DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits);
    virtual int SetEventMask(DWORD mask);
    // Waits for a masked event; re-applying the mask completes the wait
    // with no event. A hung-up line gives ERROR_GEN_FAILURE.
    virtual int WaitForEvent(DWORD timeoutMs);
    virtual int SetFlowControl(int mode);
    virtual int SetReadMode(int mode);
    virtual LONG QueryBaudRate();
    virtual int QueryDataBits();
    virtual int QueryParity();
    virtual int QueryStopBits();
    virtual int QueryFlowControl();
    virtual DWORD QueryEventMask();
    virtual BOOL ClearRxBuffer();
    virtual int WriteText(const char* text, DWORD* written, DWORD timeoutMs);
    virtual int WriteBytes(const BYTE* data, DWORD length, DWORD* written, DWORD timeoutMs);
    // Waits up to the timeout for data and reads what is there, up to length.
    virtual int ReadBytes(BYTE* buffer, DWORD length, DWORD* read, DWORD timeoutMs);

    BOOL SetDtrLine(BOOL on);
    BOOL SetRtsLine(BOOL on);
    DWORD TakeEvents();
    DWORD TakeCommError();

    BOOL IsOpen();
    int GetLastError() const { return m_nLastError; }
    // Counts the successful opens, so that news about one open is not taken for a later one.
    unsigned GetOpenCount() const { return m_nOpenCount; }

protected:
    // Bytes waiting in the driver's input queue.
    DWORD QueuedBytes();

    std::atomic<int> m_nLastError;
    std::atomic<DWORD> m_dwEvents;
    std::atomic<DWORD> m_dwEventMask;

private:
    int Fail(int code);
    int Succeed();
    int ApplyRawMode(int fd);
    int OpenDescriptor(const char* path, BOOL overlapped);
    void CloseDescriptors();
    bool Usable() const;
    int CheckTimeoutRule(DWORD timeoutMs) const;
    int ReadSome(BYTE* buffer, DWORD length, DWORD* read, long long deadline);
    int WriteAll(const BYTE* data, DWORD length, DWORD* written, long long deadline);
    BOOL SetModemLine(int line, BOOL on);

    std::mutex m_openCloseLock; // one open or close at a time
    std::shared_mutex m_fdLock; // shared for I/O, exclusive to swap the descriptors
    int m_fd;
    int m_wakePipe[2];  // a re-applied event mask wakes the event wait
    int m_closePipe[2]; // readable while the port is being closed
    std::atomic<bool> m_bClosing;
    std::atomic<int> m_nFlowMode;
    std::atomic<int> m_nReadMode;
    std::atomic<unsigned> m_nOpenCount{0};
    BOOL m_bOverlapped;
};
