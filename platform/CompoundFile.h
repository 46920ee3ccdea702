#pragma once
// Compound files (OLE structured storage) over libgsf, with an IStorage-like interface.
//
// Writing: StgCreateDocfile gives the root; storages and streams are created under it. A
// stream keeps its bytes until its last Release, then goes into the file in one piece; a
// storage is closed at its last Release, after its children. The file is written under a
// temporary name beside the target and moved into place when the root's last reference
// goes, so a failed write leaves no partial file; without STGM_CREATE the move never
// replaces a file that took the name meanwhile. The first failure latches: later streams are
// not written, and every Commit reports it.
//
// Reading: StgOpenStorage gives the root; children are found by name ignoring case, as
// compound files compare names. A read past the end of a stream gives fewer bytes.
//
// Objects are used on one thread; they hold no lock.

#include "platform/Stream.h"
#include "platform/wintypes.h"

// Access and creation modes.
constexpr DWORD STGM_READ = 0x00000000;
constexpr DWORD STGM_WRITE = 0x00000001;
constexpr DWORD STGM_READWRITE = 0x00000002;
constexpr DWORD STGM_SHARE_DENY_NONE = 0x00000040;
constexpr DWORD STGM_SHARE_DENY_READ = 0x00000030;
constexpr DWORD STGM_SHARE_DENY_WRITE = 0x00000020;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
constexpr DWORD STGM_FAILIFTHERE = 0x00000000;
constexpr DWORD STGM_CREATE = 0x00001000;
constexpr DWORD STGM_DIRECT = 0x00000000;
constexpr DWORD STGM_TRANSACTED = 0x00010000;

// Storage results beyond those of wintypes.h.
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

using SNB = LPWSTR*;

class IStorage {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // STG_E_FILEALREADYEXISTS when the storage already has a child of that name (any case);
    // STG_E_INVALIDNAME for an empty name, one over 31 characters or one holding / \ : !.
    virtual HRESULT CreateStream(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                 IStream** stream) = 0;
    // STG_E_FILENOTFOUND when there is no stream of that name (any case).
    virtual HRESULT OpenStream(LPCWSTR name, void* reserved1, DWORD mode, DWORD reserved2,
                               IStream** stream) = 0;
    virtual HRESULT CreateStorage(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                  IStorage** storage) = 0;
    virtual HRESULT OpenStorage(LPCWSTR name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                                IStorage** storage) = 0;
    // Direct mode: nothing to commit; the result is the file's latched state.
    virtual HRESULT Commit(DWORD flags) = 0;

protected:
    virtual ~IStorage() = default;
};

// A new compound file. Without STGM_CREATE an existing file is STG_E_FILEALREADYEXISTS.
// The mode must ask for writing; transacted mode is not offered (STG_E_INVALIDFLAG).
HRESULT StgCreateDocfile(LPCWSTR path, DWORD mode, DWORD reserved, IStorage** root);
// Releases the last reference to a root from StgCreateDocfile, which finishes the file,
// and gives its fate: S_OK when it is in place under its name; without STGM_CREATE,
// STG_E_FILEALREADYEXISTS when another file took the name while it was written (that
// file stays, this one is gone); else the first failure of the write.
HRESULT StgReleaseCreated(IStorage* root);
// An existing compound file, for reading only (a writing mode is STG_E_INVALIDFLAG). A file
// that is not a compound file is STG_E_FILEALREADYEXISTS, one whose structure libgsf
// refuses STG_E_DOCFILECORRUPT, a missing one STG_E_FILENOTFOUND.
HRESULT StgOpenStorage(LPCWSTR path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                       IStorage** root);
// S_OK for a compound file that opens, S_FALSE for any other file, STG_E_FILENOTFOUND
// when there is none.
HRESULT StgIsStorageFile(LPCWSTR path);
