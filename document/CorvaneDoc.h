#pragma once
// A logger document: the description of the logger, its records and recording segments,
// loaded from and saved to a compound file.

#include "device/DeviceInfo.h"
#include "document/stream/RecordBlock.h"
#include "platform/Document.h"

class CCorvaneDoc : public COleDocument {
public:
    CCorvaneDoc();
    ~CCorvaneDoc() override;

    void Serialize(CArchive& archive) override;
    BOOL OnSaveDocument(LPCWSTR path) override;
    void SaveToStorage(IStorage* root);

    // Export command (Save As and the dialog bar's Export button).
    void OnFileExport();
    void OnFileSaveAs() { OnFileExport(); }
    void ExportText(LPCWSTR path, BOOL tabSeparated) const;
    void SnapshotActiveChart();

    CDeviceInfo* GetDeviceInfo() const { return m_pDeviceInfo; }
    const RecordBlock& GetRecordBlock() const { return m_Records; }
    const RecordSegmentTable& GetSegmentTable() const { return m_Segments; }
    UINT GetFileVersion() const { return m_nFileVersion; }
    UINT GetDeviceKind() const { return m_nDeviceKind; }

    // Stream readers and writers of the file format; each returns its stream's state.
    static BOOL ProbeFileVersion(IStorage* root, UINT& version);
    HRESULT ReadSummary(IStream* stream);
    HRESULT ReadContents(IStream* stream);
    HRESULT ReadContents2(IStream* stream);
    HRESULT ReadArchive(IStream* stream);
    HRESULT ReadSegments(IStream* stream);
    HRESULT WriteSummary(IStream* stream) const;
    HRESULT WriteContents(IStream* stream) const;
    HRESULT WriteContents2(IStream* stream) const;
    HRESULT WriteArchive(IStream* stream) const;
    HRESULT WriteSegments(IStream* stream) const;

    // Where the time-span report goes after a load; the main window's active frame by default.
    void SetTimeSpanTarget(HWND frame) { m_timeSpanTarget = frame; }

private:
    void LoadFormat1(IStorage* root);
    void LoadFormat2(IStorage* root);
    void LoadFormat3(IStorage* root);
    void LoadSecondStorage(IStorage* storage);
    void FreeRecords();
    void SetDefaultSegment();
    void SendTimeSpan();
    UINT RecordedChannels() const;

    CDeviceInfo* m_pDeviceInfo = nullptr;
    RecordBlock m_Records;
    RecordSegmentTable m_Segments;
    UINT m_nFileVersion = 3;
    UINT m_nDeviceKind = 1;
    HWND m_timeSpanTarget = nullptr;

};
