// Reading side of the compound files: storages and streams over GsfInfileMSOle.

#include <algorithm>
#include <cstring>
#include <vector>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include "platform/CompoundFileImpl.h"

using namespace compound;

namespace {

// Owns one reference to the input, dropped in the destructor. The stream keeps its own position in
// m_pos; libgsf's position only matters inside ReadAt, which moves it when the two differ.
class CReadStream : public CRefCounted<IStream> {
public:
    explicit CReadStream(GsfInput* input) : m_input(input) {}
    ~CReadStream() override { g_object_unref(m_input); }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        // Cleared before the checks, so a failing or empty read reports 0 bytes.
        if (read)
            *read = 0;
        if (!buffer && count > 0)
            return STG_E_INVALIDPOINTER;
        const ULONGLONG size = Size();
        if (count == 0 || m_pos >= size)
            return S_OK;
        // Cuts the request to what is left: with a size of 100 and m_pos at 90, a count of 50
        // gives n = 10. As n is at most size - m_pos, a chunk filled for a small read holds all of
        // it.
        const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, size - m_pos));
        // Small reads come from a buffer of the bytes ahead; a chunk that does not read
        // (a damaged chain further on) falls back to reading just what was asked.
        if (n < kChunk && !InBuffer(n))
            FillBuffer(std::min<ULONGLONG>(kChunk, size - m_pos));
        // After a failed fill the buffer is empty, so this test fails and the read goes straight
        // to the input. Reads of 64 KB or more do not fill the buffer either.
        if (InBuffer(n)) {
            std::memcpy(buffer, m_buffer.data() + (m_pos - m_bufferStart), n);
        } else if (!ReadAt(m_pos, n, static_cast<guint8*>(buffer))) {
            return STG_E_READFAULT;
        }
        // Moves only after the bytes have arrived, so a failed read can be repeated from the same
        // place.
        m_pos += n;
        if (read)
            *read = n;
        return S_OK;
    }

    HRESULT Write(const void*, ULONG, ULONG* written) override
    {
        if (written)
            *written = 0;
        return STG_E_ACCESSDENIED;
    }

    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override
    {
        LONGLONG base = 0;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_pos); break;
        case STREAM_SEEK_END: base = static_cast<LONGLONG>(Size()); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        // Checked before adding, because signed overflow is undefined. The base is not negative,
        // so only a positive move can overflow. A position past the end is accepted; Read then
        // gives 0 bytes and S_OK.
        if ((move < 0 && base + move < 0) || (move > 0 && base > INT64_MAX - move))
            return STG_E_INVALIDFUNCTION;
        m_pos = static_cast<ULONGLONG>(base + move);
        if (newPosition)
            *newPosition = m_pos;
        return S_OK;
    }

    HRESULT GetSize(ULONGLONG* size) override
    {
        if (!size)
            return STG_E_INVALIDPOINTER;
        *size = Size();
        return S_OK;
    }

    HRESULT Commit(DWORD) override { return S_OK; }

private:
    ULONGLONG Size() const
    {
        // gsf_off_t is signed: a negative size becomes 0 instead of wrapping to a huge unsigned
        // number.
        const gsf_off_t size = gsf_input_size(m_input);
        return size > 0 ? static_cast<ULONGLONG>(size) : 0;
    }

    GsfInput* m_input;
    static constexpr ULONG kChunk = 64 * 1024;

    bool InBuffer(ULONG n) const
    {
        // The whole range must lie in the window. With 65536 bytes buffered from 65536, a read of
        // 100 at 131000 would end at 131100, past 131072, so it does not count as buffered and
        // Read refills from m_pos.
        return m_pos >= m_bufferStart && m_pos + n <= m_bufferStart + m_buffer.size();
    }

    // A damaged sector chain fails here rather than giving fewer bytes.
    bool ReadAt(ULONGLONG pos, ULONGLONG n, guint8* out)
    {
        // gsf_input_seek returns TRUE on failure, hence no negation here. Reads that follow one
        // another skip the seek.
        if (gsf_input_tell(m_input) != static_cast<gsf_off_t>(pos) &&
            gsf_input_seek(m_input, static_cast<gsf_off_t>(pos), G_SEEK_SET))
            return false;
        return gsf_input_read(m_input, static_cast<size_t>(n), out) != nullptr;
    }

    void FillBuffer(ULONGLONG n)
    {
        m_buffer.resize(static_cast<size_t>(n));
        m_bufferStart = m_pos;
        // The resized buffer holds no file data until this succeeds. Clearing it on failure leaves
        // an empty window, which no read of one byte or more can match.
        if (!ReadAt(m_pos, n, m_buffer.data()))
            m_buffer.clear();
    }

    ULONGLONG m_pos = 0;
    std::vector<guint8> m_buffer;
    ULONGLONG m_bufferStart = 0;
};

class CReadStorage : public CRefCounted<IStorage> {
public:
    // Takes over the caller's reference to dir; the destructor drops it.
    explicit CReadStorage(GsfInfile* dir) : m_dir(dir) {}
    ~CReadStorage() override { g_object_unref(m_dir); }

    HRESULT CreateStream(LPCWSTR, DWORD, DWORD, DWORD, IStream** stream) override
    {
        if (stream)
            *stream = nullptr;
        return STG_E_ACCESSDENIED;
    }

    HRESULT OpenStream(LPCWSTR name, void*, DWORD mode, DWORD, IStream** stream) override
    {
        if (!stream)
            return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        GsfInput* child = nullptr;
        // On success the child's reference passes to the new stream object, which drops it when it
        // goes.
        const HRESULT hr = OpenChild(name, mode, false, &child);
        if (SUCCEEDED(hr))
            *stream = new CReadStream(child);
        return hr;
    }

    HRESULT CreateStorage(LPCWSTR, DWORD, DWORD, DWORD, IStorage** storage) override
    {
        if (storage)
            *storage = nullptr;
        return STG_E_ACCESSDENIED;
    }

    HRESULT OpenStorage(LPCWSTR name, IStorage*, DWORD mode, SNB, DWORD, IStorage** storage) override
    {
        if (!storage)
            return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        GsfInput* child = nullptr;
        const HRESULT hr = OpenChild(name, mode, true, &child);
        if (SUCCEEDED(hr))
            *storage = new CReadStorage(GSF_INFILE(child));
        return hr;
    }

    HRESULT Commit(DWORD) override { return S_OK; }

private:
    static bool IsStorage(GsfInput* child)
    {
        // The type test alone does not decide: libgsf's compound-file streams are GsfInfile
        // objects too, with a child count of -1. An empty storage has 0 and still counts as a
        // storage.
        return GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
    }

    // The first child of that name (any case) and kind. libgsf looks names up with their
    // case, so the children are compared here.
    HRESULT OpenChild(LPCWSTR name, DWORD mode, bool storage, GsfInput** out)
    {
        const QString key = NameKey(PathText(name));
        if (key.isEmpty())
            return STG_E_INVALIDNAME;
        // The low two bits hold the access mode, so sharing flags pass and both writing modes are
        // refused.
        if ((mode & 3) != STGM_READ)
            return STG_E_ACCESSDENIED;
        const int count = gsf_infile_num_children(m_dir);
        bool corrupt = false;
        for (int i = 0; i < count; ++i) {
            const char* childName = gsf_infile_name_by_index(m_dir, i);
            if (!childName || NameKey(QString::fromUtf8(childName)) != key)
                continue;
            GsfInput* child = gsf_infile_child_by_index(m_dir, i);
            if (!child) {
                // An entry with the right name that does not open is only remembered, since a
                // later one may still match. If none does, the caller learns of the damage instead
                // of getting "not found".
                corrupt = true;
                continue;
            }
            if (IsStorage(child) == storage) {
                *out = child;
                return S_OK;
            }
            // Right name but the wrong kind: drop the reference and go on looking.
            g_object_unref(child);
        }
        return corrupt ? STG_E_DOCFILECORRUPT : STG_E_FILENOTFOUND;
    }

    GsfInfile* m_dir;
};

} // namespace

IStorage* compound::NewReadRoot(GsfInfile* infile)
{
    return new CReadStorage(infile);
}
