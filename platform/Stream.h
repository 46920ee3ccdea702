#pragma once
// IStream-like byte stream with reference counting and HRESULT results.
// A read past the end returns S_OK with fewer bytes; callers check the count.

#include <atomic>

#include "platform/wintypes.h"

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
constexpr DWORD STGC_DEFAULT = 0;

class IStream {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) = 0;
    // The stream's size in bytes (what Stat reports as cbSize).
    virtual HRESULT GetSize(ULONGLONG* size) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;

protected:
    virtual ~IStream() = default;
};

// Reference count for the layer's COM-like objects; starts at 1, deletes itself at 0.
template <typename Base>
class CRefCounted : public Base {
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
};
