/*
 * Passes each transport call straight to the serial port object, which is held by reference and
 * must outlive the transport.
 */
#include "device/FrameTransport.h"

#include "device/SerialEx.h"

BOOL CSerialTransport::ClearRxBuffer()
{
    return m_port.ClearRxBuffer();
}

int CSerialTransport::WriteBlock(const BYTE* data, DWORD length, DWORD* written)
{
    return m_port.WriteBlock(data, length, written);
}

DWORD CSerialTransport::ReadBuffered(BYTE* buffer, DWORD bufferSize, DWORD wanted, DWORD timeoutMs)
{
    return m_port.ReadBuffered(buffer, bufferSize, wanted, timeoutMs);
}
