/*
 * Opens compound files for reading through libgsf and maps failures to storage result codes.
 * StgOpenStorage checks its arguments, lets OpenSigned test the file type and signature, then
 * hands the open FILE to a gsf input, the input to a gsf infile, and the infile to the root
 * storage it returns. StgIsStorageFile runs the same path and reads the answer from the result
 * code. The helpers in compound handle names, paths and errno values.
 */
#include "platform/CompoundFile.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>

#include "platform/CompoundFileImpl.h"

namespace compound {

void EnsureGsf()
{
    static const bool ready = (gsf_init(), true);
    (void)ready;
}

QString PathText(LPCWSTR path)
{
    return path ? QString::fromUtf16(path) : QString();
}

QByteArray NativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString NameKey(const QString& name)
{
    return name.toUpper();
}

bool IsValidName(const QString& name)
{
    // The format's name field holds 32 UTF-16 units with the terminator, so 31 pass and 32 fail.
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c.unicode() == 0)
            return false;
    return true;
}

HRESULT FromErrno(int error, HRESULT fallback)
{
    switch (error) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return STG_E_ACCESSDENIED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return STG_E_MEDIUMFULL;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return fallback;
    }
}

} // namespace compound

using namespace compound;

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Opens a regular file and checks the compound-file signature; the file is at its start.
HRESULT OpenSigned(const QByteArray& native, FILE** out)
{
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return FromErrno(errno, STG_E_FILENOTFOUND);
    // Checked before fopen, which could block on a pipe with no writer.
    if (!S_ISREG(st.st_mode))
        return STG_E_ACCESSDENIED;
    FILE* file = std::fopen(native.constData(), "rbe");
    if (!file)
        return FromErrno(errno, STG_E_READFAULT);
    unsigned char head[sizeof kSignature] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    if (got != sizeof head || std::memcmp(head, kSignature, sizeof head) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        // Means here that the file exists but is not a compound file; StgIsStorageFile relies on
        // this code.
        return STG_E_FILEALREADYEXISTS;
    }
    *out = file;
    return S_OK;
}

} // namespace

HRESULT StgOpenStorage(LPCWSTR path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved, IStorage** root)
{
    (void)priority;
    (void)exclude;
    (void)reserved;
    if (!root)
        return STG_E_INVALIDPOINTER;
    *root = nullptr;
    const QString text = PathText(path);
    if (text.isEmpty())
        return STG_E_INVALIDNAME;
    // The low two bits hold the access mode; write and read-write are refused.
    if ((mode & 3) != STGM_READ)
        return STG_E_INVALIDFLAG;
    EnsureGsf();
    const QByteArray native = NativePath(text);
    FILE* file = nullptr;
    const HRESULT hr = OpenSigned(native, &file);
    if (FAILED(hr))
        return hr;
    // On success the input owns file and closes it (FALSE: do not keep it open); on failure it is
    // still ours to close.
    GsfInput* input = gsf_input_stdio_new_FILE(native.constData(), file, FALSE);
    if (!input) {
        std::fclose(file);
        return STG_E_READFAULT;
    }
    GError* error = nullptr;
    GsfInfile* infile = gsf_infile_msole_new(input, &error);
    // infile keeps its own reference to the input; without one, this call closes the file.
    g_object_unref(input);
    if (error)
        g_error_free(error);
    if (!infile)
        return STG_E_DOCFILECORRUPT;
    *root = NewReadRoot(infile);
    return S_OK;
}

HRESULT StgIsStorageFile(LPCWSTR path)
{
    IStorage* root = nullptr;
    const HRESULT hr = StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root);
    if (SUCCEEDED(hr)) {
        root->Release();
        return S_OK;
    }
    // S_FALSE also counts as success for SUCCEEDED, so callers have to compare with S_OK.
    if (hr == STG_E_FILEALREADYEXISTS || hr == STG_E_DOCFILECORRUPT)
        return S_FALSE;
    return hr;
}
