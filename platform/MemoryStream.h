#pragma once
// A stream over a byte vector, for tests and fuzzing. An optional write limit makes
// writes beyond it fail, as a full disk would.

#include <vector>

#include "platform/Stream.h"

class CMemoryStream : public CRefCounted<IStream> {
public:
    CMemoryStream() = default;
    explicit CMemoryStream(std::vector<BYTE> bytes) : m_data(std::move(bytes)) {}

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override;
    HRESULT GetSize(ULONGLONG* size) override;
    HRESULT Commit(DWORD) override { return S_OK; }

    const std::vector<BYTE>& Bytes() const { return m_data; }
    void SetWriteLimit(size_t limit) { m_writeLimit = limit; }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
    size_t m_writeLimit = static_cast<size_t>(-1);
};
