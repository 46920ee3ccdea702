// Writing side of the compound files: storages and buffered streams over GsfOutfileMSOle,
// written under a temporary name and moved into place when the root is released.

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/CompoundFileImpl.h"
#include "platform/FileMove.h"

using namespace compound;

namespace {

// What every object of one file being written shares.
struct WriteTarget {
    QByteArray finalPath;
    QByteArray tempPath;
    // The sink writes through this FILE but is made with keep_open TRUE, so closing the sink
    // leaves it open and Finish can still sync and close it.
    FILE* file = nullptr;
    GsfOutput* sink = nullptr;
    HRESULT error = S_OK;
    bool replace = false; // STGM_CREATE: the file replaces one of the name

    // Keeps the first failure and drops later ones, which are often only its consequences. Nothing
    // sets the error back to S_OK.
    void Fail(HRESULT hr)
    {
        if (SUCCEEDED(error))
            error = hr;
    }

    // libgsf does not pass on every failed write of the file under it: look at the file.
    void CheckSink()
    {
        // ferror stays set once a write has failed, so a failure in the middle of a stream is
        // still seen when the stream ends.
        if (file && std::ferror(file))
            Fail(STG_E_MEDIUMFULL);
        else if (sink && gsf_output_error(sink))
            Fail(STG_E_WRITEFAULT);
    }

    // Closes the file; moves it over the target when everything went well, else removes it.
    void Finish(GsfOutfile* root)
    {
        // The order matters: closing the root makes libgsf write the file's remaining structures
        // into the sink, so the sink and then the FILE must still be open. The root is null when
        // the outfile could not be made.
        if (root && !gsf_output_close(GSF_OUTPUT(root)))
            Fail(STG_E_WRITEFAULT);
        if (sink && !gsf_output_is_closed(sink) && !gsf_output_close(sink))
            Fail(STG_E_WRITEFAULT);
        if (sink)
            g_object_unref(sink);
        sink = nullptr;
        if (file) {
            // The data goes to disk before the rename, so that after a crash the final name does
            // not stand for unwritten contents. fsync runs only if fflush worked, so errno belongs
            // to the call that failed.
            if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0)
                Fail(FromErrno(errno, STG_E_WRITEFAULT));
            // Runs even after a failed flush, so the descriptor is not leaked.
            if (std::fclose(file) != 0)
                Fail(FromErrno(errno, STG_E_WRITEFAULT));
            file = nullptr;
        }
        if (SUCCEEDED(error))
            MoveIntoPlace();
        // A second test, not an else: MoveIntoPlace may itself fail, and then the temporary file
        // has to go as well.
        if (FAILED(error))
            ::unlink(tempPath.constData());
    }

    // A new file never replaces one that took its name while it was written.
    void MoveIntoPlace()
    {
        if (replace) {
            // rename replaces an existing target in one step, so other processes see either the
            // old file or the complete new one.
            if (std::rename(tempPath.constData(), finalPath.constData()) != 0)
                Fail(FromErrno(errno, STG_E_WRITEFAULT));
            return;
        }
        // The error number comes back as the result here, not through errno. EEXIST is told apart
        // so that the caller can see that the name was taken.
        const int code = MoveNoReplace(tempPath.constData(), finalPath.constData());
        if (code == EEXIST)
            Fail(STG_E_FILEALREADYEXISTS);
        else if (code != 0)
            Fail(FromErrno(code, STG_E_WRITEFAULT));
    }
};

class CWriteStorage;

// The bytes lie in memory until the destructor hands them to the parent's WriteChild, so a caller
// may seek back and overwrite, for example to fill in a length, although the file itself is
// written in one pass.
class CWriteStream : public CRefCounted<IStream> {
public:
    CWriteStream(CWriteStorage* parent, QByteArray name);
    ~CWriteStream() override;

    HRESULT Read(void*, ULONG, ULONG* read) override
    {
        if (read)
            *read = 0;
        return STG_E_ACCESSDENIED;
    }

    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;

    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override
    {
        LONGLONG base = 0;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_pos); break;
        case STREAM_SEEK_END: base = static_cast<LONGLONG>(m_data.size()); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        const LONGLONG target = base + move;
        if (target < 0 || target > static_cast<LONGLONG>(kMaxSize))
            return STG_E_INVALIDFUNCTION;
        // Moving past the end does not change the size; a later Write does. With 10 bytes held, a
        // seek to 100 and a write of 4 give 104 bytes, of which 10 to 99 are zero.
        m_pos = static_cast<size_t>(target);
        if (newPosition)
            *newPosition = m_pos;
        return S_OK;
    }

    HRESULT GetSize(ULONGLONG* size) override
    {
        if (!size)
            return STG_E_INVALIDPOINTER;
        *size = m_data.size();
        return S_OK;
    }

    HRESULT Commit(DWORD) override;

private:
    // A stream of a version-3 compound file holds at most 4 GB.
    static constexpr size_t kMaxSize = 0xFFFFFFFFu;

    // A plain pointer kept valid by the reference taken in the constructor and released in the
    // destructor.
    CWriteStorage* m_parent;
    QByteArray m_name;
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};

// Each child storage or stream holds a reference to its parent, so the root is destroyed after all
// of them, and only then is the file finished. A null m_parent marks the root. All objects of one
// file share the WriteTarget and with it the latched error.
class CWriteStorage : public CRefCounted<IStorage> {
public:
    CWriteStorage(std::shared_ptr<WriteTarget> target, GsfOutfile* dir, CWriteStorage* parent)
        : m_target(std::move(target)), m_dir(dir), m_parent(parent)
    {
        if (m_parent)
            m_parent->AddRef();
    }

    ~CWriteStorage() override
    {
        // Finish closes the root directory itself, since that has to happen before the sink
        // closes; here only the reference is left to drop.
        if (!m_parent) {
            m_target->Finish(m_dir);
            g_object_unref(m_dir);
            return;
        }
        if (!gsf_output_close(GSF_OUTPUT(m_dir)))
            m_target->Fail(STG_E_WRITEFAULT);
        g_object_unref(m_dir);
        // Comes last, because it may destroy the parent and, at the root, finish the file. This
        // storage's directory must be closed by then.
        m_parent->Release();
    }

    HRESULT CreateStream(LPCWSTR name, DWORD mode, DWORD, DWORD, IStream** stream) override
    {
        if (!stream)
            return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        const HRESULT hr = ClaimName(name, mode);
        // Only the name is claimed now; the libgsf child is made in WriteChild when the stream
        // goes. A duplicate is thus refused at once, not after its data has been collected.
        if (SUCCEEDED(hr))
            *stream = new CWriteStream(this, PathText(name).toUtf8());
        return hr;
    }

    HRESULT OpenStream(LPCWSTR, void*, DWORD, DWORD, IStream** stream) override
    {
        if (stream)
            *stream = nullptr;
        return STG_E_ACCESSDENIED;
    }

    HRESULT CreateStorage(LPCWSTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override
    {
        if (!storage)
            return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        HRESULT hr = ClaimName(name, mode);
        if (FAILED(hr))
            return hr;
        // Unlike a stream, a storage needs its libgsf directory (TRUE) at once, because its own
        // children are created in it.
        GsfOutput* child = gsf_outfile_new_child(m_dir, PathText(name).toUtf8().constData(), TRUE);
        if (!child) {
            m_target->Fail(STG_E_WRITEFAULT);
            return STG_E_WRITEFAULT;
        }
        *storage = new CWriteStorage(m_target, GSF_OUTFILE(child), this);
        return S_OK;
    }

    HRESULT OpenStorage(LPCWSTR, IStorage*, DWORD, SNB, DWORD, IStorage** storage) override
    {
        if (storage)
            *storage = nullptr;
        return STG_E_ACCESSDENIED;
    }

    HRESULT Commit(DWORD) override { return m_target->error; }

    WriteTarget& Target() { return *m_target; }
    std::shared_ptr<WriteTarget> Shared() const { return m_target; }

    // Writes one finished stream into this storage; a failure latches in the target.
    void WriteChild(const QByteArray& name, const std::vector<BYTE>& bytes)
    {
        // The file will be removed anyway, so the bytes are dropped.
        if (FAILED(m_target->error))
            return;
        GsfOutput* child = gsf_outfile_new_child(m_dir, name.constData(), FALSE);
        if (!child) {
            m_target->Fail(STG_E_WRITEFAULT);
            return;
        }
        constexpr size_t kChunk = 1 << 20;
        // Writes in pieces of 1 MB: 2621440 bytes go out as 1048576, 1048576 and 524288. An empty
        // stream skips the loop but is still created and closed, so it exists in the file.
        for (size_t done = 0; done < bytes.size(); done += kChunk) {
            const size_t n = std::min(kChunk, bytes.size() - done);
            if (!gsf_output_write(child, n, bytes.data() + done)) {
                m_target->Fail(STG_E_WRITEFAULT);
                break;
            }
        }
        if (!gsf_output_close(child))
            m_target->Fail(STG_E_WRITEFAULT);
        g_object_unref(child);
        m_target->CheckSink();
    }

private:
    // Checks a new child's name and mode and reserves the name. Streams and storages share one
    // set, and names are not given back: after "Data", a request for "DATA" is refused even if the
    // first object is already released. STGM_CREATE makes no difference here.
    HRESULT ClaimName(LPCWSTR name, DWORD mode)
    {
        const QString text = PathText(name);
        if (!IsValidName(text))
            return STG_E_INVALIDNAME;
        if ((mode & 3) == STGM_READ || (mode & STGM_TRANSACTED))
            return STG_E_INVALIDFLAG;
        if (FAILED(m_target->error))
            return m_target->error;
        const QString key = NameKey(text);
        if (m_names.contains(key))
            return STG_E_FILEALREADYEXISTS;
        // Inserted only after the checks pass, so a refused call does not use up the name.
        m_names.insert(key);
        return S_OK;
    }

    std::shared_ptr<WriteTarget> m_target;
    GsfOutfile* m_dir;
    CWriteStorage* m_parent;
    QSet<QString> m_names;
};

CWriteStream::CWriteStream(CWriteStorage* parent, QByteArray name) : m_parent(parent), m_name(std::move(name))
{
    m_parent->AddRef();
}

CWriteStream::~CWriteStream()
{
    // Must come before the Release below, which may destroy the parent. It runs even if nothing
    // was written, which leaves an empty stream.
    m_parent->WriteChild(m_name, m_data);
    m_parent->Release();
}

HRESULT CWriteStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer && count > 0)
        return STG_E_INVALIDPOINTER;
    WriteTarget& target = m_parent->Target();
    // Once any part of the file has failed, further data is refused instead of being collected in
    // memory for nothing.
    if (FAILED(target.error))
        return target.error;
    if (count == 0)
        return S_OK;
    // Subtracting avoids overflow, as count never exceeds kMaxSize. At position 4294967290 a count
    // of 5 just fits, ending at 4294967295; a count of 10 gives a limit of 4294967285 and is
    // refused.
    if (m_pos > kMaxSize - count) {
        // Latched as well as returned: even if the caller ignores the result, no file with a
        // cut-off stream is moved into place.
        target.Fail(STG_E_MEDIUMFULL);
        return STG_E_MEDIUMFULL;
    }
    const size_t end = m_pos + count;
    // Grows only, so overwriting in the middle keeps the bytes behind it. resize fills any gap
    // left by a seek with zeros.
    if (end > m_data.size()) {
        try {
            m_data.resize(end);
        } catch (const std::bad_alloc&) {
            target.Fail(STG_E_INSUFFICIENTMEMORY);
            return STG_E_INSUFFICIENTMEMORY;
        }
    }
    std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos = end;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT CWriteStream::Commit(DWORD)
{
    return m_parent->Target().error;
}

// A new file beside the target, created with the usual permissions (umask applies).
HRESULT CreateTemp(const QByteArray& finalPath, QByteArray* tempPath, FILE** file)
{
    QByteArray candidate;
    const int fd = CreateTempBeside(finalPath, &candidate);
    if (fd < 0)
        return FromErrno(errno, STG_E_WRITEFAULT);
    *file = ::fdopen(fd, "wb");
    // No FILE took over the descriptor, so both it and the new file are cleaned up here. The
    // caller's tempPath is set only on success.
    if (!*file) {
        ::close(fd);
        ::unlink(candidate.constData());
        return STG_E_INSUFFICIENTMEMORY;
    }
    *tempPath = candidate;
    return S_OK;
}

} // namespace

HRESULT StgCreateDocfile(LPCWSTR path, DWORD mode, DWORD reserved, IStorage** root)
{
    (void)reserved;
    if (!root)
        return STG_E_INVALIDPOINTER;
    *root = nullptr;
    const QString text = PathText(path);
    if (text.isEmpty())
        return STG_E_INVALIDNAME;
    if ((mode & 3) == STGM_READ || (mode & STGM_TRANSACTED))
        return STG_E_INVALIDFLAG;
    EnsureGsf();
    auto target = std::make_shared<WriteTarget>();
    target->finalPath = NativePath(text);
    target->replace = (mode & STGM_CREATE) != 0;
    struct stat st {};
    // stat follows links, so the type and permissions are those of the file a link points to.
    const bool exists = ::stat(target->finalPath.constData(), &st) == 0;
    if (exists) {
        if (!(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        // Directories, devices and pipes are refused, as the final rename is meant to replace
        // ordinary files only.
        if (!S_ISREG(st.st_mode))
            return STG_E_ACCESSDENIED;
        // Replace what a link points to, not the link, as writing through it would.
        const QString resolved = QFileInfo(text).canonicalFilePath();
        if (!resolved.isEmpty())
            target->finalPath = NativePath(resolved);
    }
    HRESULT hr = CreateTemp(target->finalPath, &target->tempPath, &target->file);
    // The target itself need not exist, so "not found" while making the temporary file concerns
    // its directory and is reported as a missing path.
    if (FAILED(hr))
        return hr == STG_E_FILENOTFOUND ? STG_E_PATHNOTFOUND : hr;
    // The rename puts a new file in place of the old one, so the old permission bits are copied
    // over first; 07777 leaves out the file type.
    if (exists)
        ::fchmod(fileno(target->file), st.st_mode & 07777);
    target->sink = gsf_output_stdio_new_FILE(target->tempPath.constData(), target->file, TRUE);
    GsfOutfile* outfile = target->sink ? gsf_outfile_msole_new(target->sink) : nullptr;
    if (!outfile) {
        // With the failure latched, Finish closes what was opened, skips the move and removes the
        // temporary file.
        target->Fail(STG_E_WRITEFAULT);
        target->Finish(nullptr);
        return STG_E_WRITEFAULT;
    }
    *root = new CWriteStorage(std::move(target), outfile, nullptr);
    return S_OK;
}

HRESULT StgReleaseCreated(IStorage* root)
{
    // Gives null for a null pointer and for a root opened for reading, which is another class.
    auto* storage = dynamic_cast<CWriteStorage*>(root);
    if (!storage)
        return STG_E_INVALIDPOINTER;
    // Held across the Release, which destroys the storage; the error is final only after Finish
    // has run there.
    const std::shared_ptr<WriteTarget> target = storage->Shared();
    // A child or another holder still has a reference. The caller's own reference is gone all the
    // same, and the file is finished when the last one is released.
    if (storage->Release() != 0)
        return STG_E_ACCESSDENIED; // still in use: the file is not finished
    return target->error;
}
