#pragma once
// Typed values written to and read from one stream as serialised VARIANTs.
// The first failure latches: later calls do nothing and typed reads give 0.

#include "document/stream/Variant.h"
#include "platform/COleDateTime.h"
#include "platform/Stream.h"

class CIStream {
public:
    explicit CIStream(IStream* stream) : m_stream(stream) {}
    virtual ~CIStream() = default;
    CIStream(const CIStream&) = delete;
    CIStream& operator=(const CIStream&) = delete;

    HRESULT GetState() const { return m_hr; }
    // Marks the stream as broken from outside (a value read makes no sense); latches like a failed read.
    void Fail() { if (SUCCEEDED(m_hr)) m_hr = E_FAIL; }

    CIStream& Write(const VARIANT& value);
    void Read(VARIANT& value);

    CIStream& operator<<(UINT v);
    CIStream& operator<<(int v);
    CIStream& operator<<(long v);
    CIStream& operator<<(short v);
    CIStream& operator<<(BYTE v);
    CIStream& operator<<(float v);
    CIStream& operator<<(const CString& v);
    CIStream& operator<<(const COleDateTime& v);

    CIStream& operator>>(UINT& v);
    CIStream& operator>>(int& v);
    CIStream& operator>>(short& v);
    CIStream& operator>>(BYTE& v);
    CIStream& operator>>(float& v);
    CIStream& operator>>(CString& v);
    CIStream& operator>>(COleDateTime& v);

private:
    HRESULT WriteBytes(const void* data, ULONG count);
    HRESULT ReadBytes(void* data, ULONG count);
    HRESULT ReadText(VARIANT& value);
    HRESULT BytesLeft(ULONGLONG& left);
    // Reads one value whose type must be a fixed-width number; 0 when skipped or failed.
    VARIANT ReadNumber();

    IStream* m_stream;
    HRESULT m_hr = S_OK;
};
