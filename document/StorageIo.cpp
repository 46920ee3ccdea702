/*
 * Opens and creates children of a compound-file storage. The functions that return a pointer hand
 * over a reference the caller must release. The With functions hold the stream only while the
 * callback runs.
 */
#include "document/StorageIo.h"

#include "document/DocumentFormat.h"

IStream* OpenChildStream(IStorage* parent, LPCWSTR name)
{
    IStream* stream = nullptr;
    if (!parent || FAILED(parent->OpenStream(name, nullptr, DOC_READ_MODE, 0, &stream)))
        return nullptr;
    return stream;
}

IStorage* OpenChildStorage(IStorage* parent, LPCWSTR name)
{
    IStorage* storage = nullptr;
    if (!parent || FAILED(parent->OpenStorage(name, nullptr, DOC_READ_MODE, nullptr, 0, &storage)))
        return nullptr;
    return storage;
}

IStorage* CreateChildStorage(IStorage* parent, LPCWSTR name)
{
    IStorage* storage = nullptr;
    if (!parent || FAILED(parent->CreateStorage(name, DOC_CREATE_MODE, 0, 0, &storage)))
        return nullptr;
    return storage;
}

BOOL WithChildStream(IStorage* parent, LPCWSTR name, const std::function<HRESULT(IStream*)>& reader)
{
    IStream* stream = OpenChildStream(parent, name);
    if (!stream)
        return FALSE;
    // The reader's result is not passed on: TRUE means only that the stream was there.
    reader(stream);
    stream->Release();
    return TRUE;
}

HRESULT WithNewStream(IStorage* parent, LPCWSTR name, const std::function<HRESULT(IStream*)>& writer)
{
    IStream* stream = nullptr;
    HRESULT hr = parent ? parent->CreateStream(name, DOC_CREATE_MODE, 0, 0, &stream) : E_POINTER;
    if (FAILED(hr) || !stream)
        return FAILED(hr) ? hr : E_FAIL;
    hr = writer(stream);
    stream->Release();
    // The parent is committed even after a failed write, but the writer's error takes precedence
    // over the commit's result.
    HRESULT commit = parent->Commit(STGC_DEFAULT);
    return FAILED(hr) ? hr : commit;
}

ULONGLONG StreamBytesLeft(IStream* stream)
{
    ULONGLONG size = 0, pos = 0;
    if (!stream || FAILED(stream->GetSize(&size)) || FAILED(stream->Seek(0, STREAM_SEEK_CUR, &pos)))
        return 0;
    // A position can lie past the end; for size 10 and position 12 the unsigned difference would
    // wrap to a huge number.
    return size > pos ? size - pos : 0;
}
