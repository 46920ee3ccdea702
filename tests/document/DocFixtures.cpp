/*
 * Builds compound files from a list of streams and reads single streams back as raw bytes, going
 * straight to the storage interfaces instead of through the document classes. Errors come back as
 * false or as an empty vector, which also stands for an absent stream.
 */
#include "DocFixtures.h"

#include <map>

#include "support/ChannelFixtures.h"

void FillTwoChannelGen2(CDeviceInfo2& d)
{
    FillRecordedChannelsGen2(d, 2, 1000, DateTimeParts{2012, 3, 1, 10, 0, 0});
}

bool WriteFixtureFile(const QString& path, const std::vector<FixtureStream>& streams)
{
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(CString(path), 0x1011, 0, &root)))
        return false;
    std::map<std::u16string, IStorage*> storages;
    for (const FixtureStream& f : streams) {
        IStorage* parent = root;
        if (f.storage) {
            // A reference into the map: the storage is created at its first stream and reused for
            // later ones, so entries of one storage need not be adjacent.
            IStorage*& s = storages[f.storage];
            if (!s && FAILED(root->CreateStorage(f.storage, 0x1011, 0, 0, &s)))
                return false;
            parent = s;
        }
        IStream* stream = nullptr;
        if (FAILED(parent->CreateStream(f.name, 0x1011, 0, 0, &stream)))
            return false;
        CIStream out(stream);
        if (f.write)
            f.write(out);
        stream->Release();
    }
    // The child storages are released before the root is committed and closed.
    for (auto& s : storages)
        s.second->Release();
    HRESULT hr = root->Commit(0);
    root->Release();
    return SUCCEEDED(hr);
}

std::vector<BYTE> ReadStreamBytes(const QString& path, const char16_t* storage, const char16_t* name)
{
    std::vector<BYTE> bytes;
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(CString(path), nullptr, 0x10, nullptr, 0, &root)))
        return bytes;
    IStorage* parent = root;
    if (storage && FAILED(root->OpenStorage(storage, nullptr, 0x10, nullptr, 0, &parent))) {
        root->Release();
        return bytes;
    }
    IStream* stream = nullptr;
    if (SUCCEEDED(parent->OpenStream(name, nullptr, 0x10, 0, &stream))) {
        ULONGLONG size = 0;
        stream->GetSize(&size);
        bytes.resize(static_cast<size_t>(size));
        ULONG got = 0;
        stream->Read(bytes.data(), static_cast<ULONG>(size), &got);
        bytes.resize(got);
        stream->Release();
    }
    // parent may be the root itself, which must be released once only.
    if (parent != root)
        parent->Release();
    root->Release();
    return bytes;
}
