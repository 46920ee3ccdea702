/*
 * Implements a seekable byte stream over a growing buffer, with one position shared by Read, Write
 * and Seek.
 */
#include "platform/MemoryStream.h"

#include <algorithm>
#include <cstring>

HRESULT CMemoryStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (!buffer && count)
        return E_POINTER;
    // With 10 bytes stored and the position at 8, a request for 5 yields 2. At or past the end it
    // yields 0, still with S_OK.
    size_t n = m_pos < m_data.size() ? std::min<size_t>(count, m_data.size() - m_pos) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    if (read)
        *read = static_cast<ULONG>(n);
    return S_OK;
}

HRESULT CMemoryStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer && count)
        return E_POINTER;
    // Tested before the buffer grows, so a refused write leaves data and position unchanged and
    // reports 0 bytes.
    if (m_pos + count > m_writeLimit)
        return STG_E_WRITEFAULT;
    if (m_pos + count > m_data.size())
        m_data.resize(m_pos + count);
    if (count)
        std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos += count;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT CMemoryStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition)
{
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR)
        base = static_cast<LONGLONG>(m_pos);
    else if (origin == STREAM_SEEK_END)
        base = static_cast<LONGLONG>(m_data.size());
    else if (origin != STREAM_SEEK_SET)
        return E_INVALIDARG;
    LONGLONG target = base + move;
    // Only a target before the start is refused; one past the end is accepted, and the buffer
    // grows at the next Write.
    if (target < 0)
        return E_INVALIDARG;
    m_pos = static_cast<size_t>(target);
    if (newPosition)
        *newPosition = static_cast<ULONGLONG>(target);
    return S_OK;
}

HRESULT CMemoryStream::GetSize(ULONGLONG* size)
{
    if (!size)
        return E_POINTER;
    *size = m_data.size();
    return S_OK;
}
