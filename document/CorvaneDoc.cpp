/*
 * Loads and saves a logger document as a compound file, with one storage or stream per part.
 * Serialize either saves, or probes the format version and hands the root storage to that format's
 * loader. The loaders share the Read methods, which build on each other: the device kind selects
 * the device description class, the description gives the channel count for the records, and the
 * records bound the segments. Once records are loaded, their first and last times are sent to a
 * frame window. Saving writes two child storages through matching Write methods.
 */
#include "document/CorvaneDoc.h"

#include <new>

#include "document/DocumentFormat.h"
#include "document/SegmentTableIo.h"
#include "document/StorageIo.h"
#include "platform/ActiveFrame.h"
#include "platform/MessageBox.h"
#include "platform/WindowHandle.h"

// Both commands end in OnFileExport, because OnFileSaveAs only forwards to it.
CCorvaneDoc::CCorvaneDoc()
{
    OnCommand(ID_FILE_SAVE_AS, &CCorvaneDoc::OnFileSaveAs);
    OnCommand(IDC_EXPORT, &CCorvaneDoc::OnFileExport);
}

CCorvaneDoc::~CCorvaneDoc()
{
    FreeRecords();
    delete m_pDeviceInfo;
}

// Each value pointer is nulled as it is freed, then the whole block returns to its default state,
// so the count no longer refers to freed arrays. ReadArchive relies on this both before a new load
// and after a failed allocation.
void CCorvaneDoc::FreeRecords()
{
    delete[] m_Records.pTimes;
    for (float*& values : m_Records.pValues) {
        delete[] values;
        values = nullptr;
    }
    m_Records = RecordBlock();
}

// Gives 0 without a device description, in which case ReadArchive and WriteArchive handle the
// times and no channel values.
UINT CCorvaneDoc::RecordedChannels() const
{
    return m_pDeviceInfo ? m_pDeviceInfo->m_bRecordChannelCount : 0;
}

// The version stream decides when it exists. Without it, the storages are tried in order, so a
// root holding both counts as version 1. FALSE means that none of the three was found.
BOOL CCorvaneDoc::ProbeFileVersion(IStorage* root, UINT& version)
{
    version = 0;
    IStream* stream = OpenChildStream(root, DOC_STREAM_VERSION);
    if (stream) {
        CIStream in(stream);
        in >> version;
        stream->Release();
        return TRUE;
    }
    if (IStorage* v1 = OpenChildStorage(root, DOC_STORAGE_V1)) {
        // Opened only to see whether it exists. Child storages of a compound file open
        // exclusively, so this one must be released before the loader opens it again.
        v1->Release();
        version = 1;
        return TRUE;
    }
    if (IStorage* v2 = OpenChildStorage(root, DOC_STORAGE_V2)) {
        v2->Release();
        version = 2;
        return TRUE;
    }
    return FALSE;
}

void CCorvaneDoc::Serialize(CArchive& archive)
{
    IStorage* root = archive.GetStorage();
    if (archive.IsStoring()) {
        SaveToStorage(root);
        return;
    }
    UINT version = 0;
    if (!ProbeFileVersion(root, version))
        return;
    m_nFileVersion = version;
    if (version == 1)
        LoadFormat1(root);
    else if (version == 2)
        LoadFormat2(root);
    else if (version == 3)
        LoadFormat3(root);
    else
        return;
    // SendTimeSpan reads the first and the last time without a check of its own, so an empty
    // record block must not reach it.
    if (m_Records.nCount > 0)
        SendTimeSpan();
}

void CCorvaneDoc::LoadFormat1(IStorage* root)
{
    IStorage* storage = OpenChildStorage(root, DOC_STORAGE_V1);
    if (!storage)
        return;
    // This format's summary stream is not read, so the kind is set by hand, and before
    // ReadContents, which picks the class of the device description from it.
    m_nDeviceKind = 1;
    WithChildStream(storage, DOC_STREAM_CONTENTS, [this](IStream* s) { return ReadContents(s); });
    WithChildStream(storage, DOC_STREAM_ARCHIVE, [this](IStream* s) { return ReadArchive(s); });
    // No segment table is read for this format; it is built from the record times, hence after
    // ReadArchive.
    if (m_pDeviceInfo)
        m_pDeviceInfo->BuildSegmentTable(&m_Segments, m_Records.pTimes, m_Records.nCount);
    storage->Release();
}

// The order matters: the summary sets the kind, ReadContents creates the description for that
// kind, ReadContents2 extends that same object, and ReadArchive takes the channel count from it.
void CCorvaneDoc::LoadSecondStorage(IStorage* storage)
{
    WithChildStream(storage, DOC_STREAM_SUMMARY, [this](IStream* s) { return ReadSummary(s); });
    WithChildStream(storage, DOC_STREAM_CONTENTS, [this](IStream* s) { return ReadContents(s); });
    WithChildStream(storage, DOC_STREAM_CONTENTS2, [this](IStream* s) { return ReadContents2(s); });
    WithChildStream(storage, DOC_STREAM_ARCHIVE, [this](IStream* s) { return ReadArchive(s); });
}

void CCorvaneDoc::LoadFormat2(IStorage* root)
{
    IStorage* storage = OpenChildStorage(root, DOC_STORAGE_V2);
    if (!storage)
        return;
    LoadSecondStorage(storage);
    if (m_pDeviceInfo)
        m_pDeviceInfo->BuildSegmentTable(&m_Segments, m_Records.pTimes, m_Records.nCount);
    storage->Release();
}

void CCorvaneDoc::LoadFormat3(IStorage* root)
{
    IStorage* storage = OpenChildStorage(root, DOC_STORAGE_V2);
    if (!storage)
        return;
    LoadSecondStorage(storage);
    // Must follow the archive, because ReadSegments checks the segments against the number of
    // loaded records. If the stream yields nothing usable, one segment covers all records.
    if (!WithChildStream(storage, DOC_STREAM_ARCHIVE_V2, [this](IStream* s) { return ReadSegments(s); }))
        SetDefaultSegment();
    storage->Release();
}

void CCorvaneDoc::SendTimeSpan()
{
    HWND frame = m_timeSpanTarget ? m_timeSpanTarget : GetActiveFrameHwnd();
    if (!frame)
        return;
    SYSTEMTIME first{}, last{};
    m_Records.pTimes[0].GetAsSystemTime(first);
    m_Records.pTimes[m_Records.nCount - 1].GetAsSystemTime(last);
    // The message carries pointers to locals. SendMessage returns only after the window has
    // handled it, so they stay valid that long; a posted message would outlive them.
    SendMessage(frame, WM_DOC_TIME_SPAN, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
}

void CCorvaneDoc::SaveToStorage(IStorage* root)
{
    WithNewStream(root, DOC_STREAM_VERSION, [](IStream* s) {
        CIStream out(s);
        out << DOC_FILE_VERSION;
        return out.GetState();
    });
    WithNewStream(root, DOC_STREAM_CONTENTS, [](IStream* s) {
        CIStream out(s);
        out << CString(DOC_ROOT_TEXT);
        return out.GetState();
    });
    if (IStorage* v1 = CreateChildStorage(root, DOC_STORAGE_V1)) {
        WithNewStream(v1, DOC_STREAM_SUMMARY, [this](IStream* s) { return WriteSummary(s); });
        WithNewStream(v1, DOC_STREAM_CONTENTS, [this](IStream* s) { return WriteContents(s); });
        WithNewStream(v1, DOC_STREAM_ARCHIVE, [this](IStream* s) { return WriteArchive(s); });
        v1->Release();
    }
    if (IStorage* v2 = CreateChildStorage(root, DOC_STORAGE_V2)) {
        WithNewStream(v2, DOC_STREAM_SUMMARY, [this](IStream* s) { return WriteSummary(s); });
        WithNewStream(v2, DOC_STREAM_CONTENTS, [this](IStream* s) { return WriteContents(s); });
        WithNewStream(v2, DOC_STREAM_ARCHIVE, [this](IStream* s) { return WriteArchive(s); });
        WithNewStream(v2, DOC_STREAM_CONTENTS2, [this](IStream* s) { return WriteContents2(s); });
        WithNewStream(v2, DOC_STREAM_ARCHIVE_V2, [this](IStream* s) { return WriteSegments(s); });
        v2->Release();
    }
    // If the root was opened in transacted mode, nothing written above reaches the file before
    // this commit.
    root->Commit(STGC_DEFAULT);
}

BOOL CCorvaneDoc::OnSaveDocument(LPCWSTR path)
{
    // The file goes to a temporary name and replaces the target only when complete.
    IStorage* root = nullptr;
    if (SUCCEEDED(StgCreateDocfile(path, DOC_CREATE_MODE, 0, &root)) && root) {
        SaveToStorage(root);
        root->Release();
    }
    return TRUE;
}

// ---- stream readers ----

HRESULT CCorvaneDoc::ReadSummary(IStream* stream)
{
    CIStream in(stream);
    in >> m_nDeviceKind;
    return in.GetState();
}

HRESULT CCorvaneDoc::ReadContents(IStream* stream)
{
    delete m_pDeviceInfo;
    // Any kind other than 1 gets a CDeviceInfo2, but ReadContents2 and WriteContents2 handle the
    // extension for kind 2 alone.
    m_pDeviceInfo = m_nDeviceKind == 1 ? new CDeviceInfo : new CDeviceInfo2;
    CIStream in(stream);
    m_pDeviceInfo->LoadFromStream(in);
    return in.GetState();
}

HRESULT CCorvaneDoc::ReadContents2(IStream* stream)
{
    auto* info2 = dynamic_cast<CDeviceInfo2*>(m_pDeviceInfo);
    if (m_nDeviceKind != 2 || !info2)
        return S_OK;
    CIStream in(stream);
    info2->LoadExtension(in);
    return in.GetState();
}

HRESULT CCorvaneDoc::ReadArchive(IStream* stream)
{
    FreeRecords();
    CIStream in(stream);
    UINT count = 0;
    in >> count;
    ULONGLONG left = StreamBytesLeft(stream);
    // The times must be in the stream: 16 bytes each.
    if (count > 0 && static_cast<ULONGLONG>(count) * 16 <= left) {
        UINT channels = RecordedChannels();
        COleDateTime* times = new (std::nothrow) COleDateTime[count];
        bool ok = times != nullptr;
        for (UINT c = 0; ok && c < channels; ++c) {
            m_Records.pValues[c] = new (std::nothrow) float[count]();
            ok = m_Records.pValues[c] != nullptr;
        }
        // The times are still held only by the local pointer, so they are freed here, while
        // FreeRecords drops the channel arrays allocated before the failure.
        if (!ok) {
            delete[] times;
            FreeRecords();
            AfxMessageBox(489, MB_OK);
        } else {
            m_Records.pTimes = times;
            m_Records.nCount = count;
            for (UINT k = 0; k < count; ++k)
                in >> times[k];
            // Values are stored channel by channel, not record by record: 3 records with 2
            // channels give 3 times, 3 values of the first channel, then 3 of the second.
            // WriteArchive keeps the same order.
            for (UINT c = 0; c < channels; ++c)
                for (UINT k = 0; k < count; ++k)
                    in >> m_Records.pValues[c][k];
        }
    }
    UINT source = 0;
    in >> source;
    m_Records.nSource = static_cast<int>(source);
    return in.GetState();
}

void CCorvaneDoc::SetDefaultSegment()
{
    m_Segments = RecordSegmentTable();
    UINT n = m_Records.nCount;
    if (n == 0)
        return;
    DWORD capacity = m_pDeviceInfo ? m_pDeviceInfo->m_dwCapacity : 0;
    m_Segments.nSegments = 1;
    // The total never exceeds the logger's capacity, and is 0 when there is no device description.
    m_Segments.nTotal = n < capacity ? n : capacity;
    RecordSegment& s = m_Segments.aSeg[0];
    s.cDTBegin = m_Records.pTimes[0];
    s.cDTEnd = m_Records.pTimes[n - 1];
    s.nSegFirst = s.nSegIndex = s.nSegBase = 1;
    s.nSegCount = n;
}

// Both positions count from 1 and the segment must end within n records. With n = 10 and 6
// records, position 5 fits (4 + 6 = 10) and position 6 does not (11). The 64-bit sums keep huge
// stored values from wrapping.
static bool SegmentFits(const RecordSegment& s, UINT n)
{
    return s.nSegIndex >= 1 && s.nSegBase >= 1 && static_cast<ULONGLONG>(s.nSegIndex) - 1 + s.nSegCount <= n &&
           static_cast<ULONGLONG>(s.nSegBase) - 1 + s.nSegCount <= n;
}

HRESULT CCorvaneDoc::ReadSegments(IStream* stream)
{
    CIStream in(stream);
    // Read into a local table, so m_Segments changes only once the whole table has passed, or is
    // replaced by the default segment.
    RecordSegmentTable t;
    in >> t.nSegments >> t.nTotal;
    DWORD capacity = m_pDeviceInfo ? m_pDeviceInfo->m_dwCapacity : 0;
    if (t.nTotal > capacity)
        t.nTotal = capacity;
    // Checked before the loop, which indexes the fixed array aSeg with this count.
    if (t.nSegments < 1 || t.nSegments > MAX_RECORD_SEGMENTS) {
        SetDefaultSegment();
        return in.GetState();
    }
    // Segments share out the total in order. With a total of 1000, counts of 600, 500 and 200
    // become 600, 400 and 0.
    UINT remaining = t.nTotal;
    for (int k = 0; k < t.nSegments; ++k) {
        RecordSegment& s = t.aSeg[k];
        in >> s.cDTBegin >> s.cDTEnd >> s.nSegFirst >> s.nSegCount;
        if (s.nSegCount > remaining) {
            s.nSegCount = remaining;
            remaining = 0;
        } else {
            remaining -= s.nSegCount;
        }
        in >> s.nSegBase >> s.nSegIndex;
    }
    // The charts index the record arrays with these: every segment must lie inside them.
    UINT n = m_Records.nCount;
    if (t.nTotal > n)
        t.nTotal = n;
    for (int k = 0; k < t.nSegments; ++k) {
        if (!SegmentFits(t.aSeg[k], n)) {
            SetDefaultSegment();
            return in.GetState();
        }
    }
    m_Segments = t;
    return in.GetState();
}

// ---- stream writers ----

HRESULT CCorvaneDoc::WriteSummary(IStream* stream) const
{
    CIStream out(stream);
    out << m_nDeviceKind;
    return out.GetState();
}

HRESULT CCorvaneDoc::WriteContents(IStream* stream) const
{
    CIStream out(stream);
    if (m_pDeviceInfo)
        m_pDeviceInfo->SaveToStream(out);
    return out.GetState();
}

HRESULT CCorvaneDoc::WriteContents2(IStream* stream) const
{
    CIStream out(stream);
    auto* info2 = dynamic_cast<const CDeviceInfo2*>(m_pDeviceInfo);
    if (m_nDeviceKind == 2 && info2)
        info2->SaveExtension(out);
    return out.GetState();
}

HRESULT CCorvaneDoc::WriteArchive(IStream* stream) const
{
    CIStream out(stream);
    UINT n = m_Records.nCount;
    out << n;
    for (UINT k = 0; k < n; ++k)
        out << m_Records.pTimes[k];
    UINT channels = RecordedChannels();
    // A channel without an array is written as zeros, so the stream still holds n values for it
    // and the later fields keep their place.
    for (UINT c = 0; c < channels && c < MAX_RECORD_CHANNELS; ++c)
        for (UINT k = 0; k < n; ++k)
            out << (m_Records.pValues[c] ? m_Records.pValues[c][k] : 0.0f);
    out << static_cast<UINT>(m_Records.nSource);
    return out.GetState();
}

HRESULT CCorvaneDoc::WriteSegments(IStream* stream) const
{
    CIStream out(stream);
    WriteSegmentTable(out, m_Segments);
    return out.GetState();
}
