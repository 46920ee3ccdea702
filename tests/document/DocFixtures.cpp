#include "DocFixtures.h"

#include <map>

void FillTwoChannelGen2(CDeviceInfo2& d)
{
    const char id[] = "TR-42U\x31\x30\x30\x30" "0123456789";
    std::memcpy(d.m_szIdentity, id, sizeof id - 1);
    d.m_bFirmwareVer = 0x21;
    d.m_dwCapacity = 1000;
    d.m_bChannelCount = 2;
    d.m_bRecordChannelCount = 2;
    d.m_dwRecordInterval = 60;
    d.m_StartTime = DateTimeParts{2012, 3, 1, 10, 0, 0};
    for (int i = 0; i < 2; ++i) {
        ChannelInfo2& c = d.m_Channels2[i];
        c.bChannel = static_cast<BYTE>(i + 1);
        c.bRecordIndex = static_cast<BYTE>(i + 1);
        c.bType = 1;
        c.bUnit = 1;
        c.bFormat = 0x11;
        c.fRangeLow = -40;
        c.fRangeHigh = 85;
        c.nRecord = 1;
    }
    d.CopyChannelsFromSecond();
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
    if (parent != root)
        parent->Release();
    root->Release();
    return bytes;
}
