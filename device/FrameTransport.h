#pragma once
// The three port operations the protocol exchange needs, so that the
// exchange runs on the serial port or on a stand-in.

#include "platform/wintypes.h"

class CSerialEx;

class IFrameTransport {
public:
    virtual ~IFrameTransport() = default;
    virtual BOOL ClearRxBuffer() = 0;
    virtual int WriteBlock(const BYTE* data, DWORD length, DWORD* written) = 0;
    virtual DWORD ReadBuffered(BYTE* buffer, DWORD bufferSize, DWORD wanted, DWORD timeoutMs) = 0;
};

// The exchange over a serial port with its reader thread.
class CSerialTransport : public IFrameTransport {
public:
    explicit CSerialTransport(CSerialEx& port) : m_port(port) {}
    BOOL ClearRxBuffer() override;
    int WriteBlock(const BYTE* data, DWORD length, DWORD* written) override;
    DWORD ReadBuffered(BYTE* buffer, DWORD bufferSize, DWORD wanted, DWORD timeoutMs) override;

private:
    CSerialEx& m_port;
};
