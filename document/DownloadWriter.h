#pragma once
// A finished download (or a read of history records) becomes a new document file.

#include "device/DeviceInfo.h"
#include "platform/CString.h"
#include "platform/Stream.h"

// A free name for a new document: the path itself, else "<base>_1.qvd", "<base>_2.qvd" ...
CString FreeDocumentName(const CString& path);

// Writes a new document from the description and N x R values (record by record). times is
// null for records downloaded from a logger, else an array of N texts "y-m-d h:m:s", which
// the writer takes over and frees. Never replaces an existing file; returns the path it
// wrote, empty when nothing was written.
CString WriteDownloadedDocument(CDeviceInfo* info, const CString& path, const UINT& count, const float* values,
                                CString* times);

// "Archive" streams: computed times and source code 1, or the given times and source code 2.
HRESULT WriteArchiveFromDevice(IStream* stream, const CDeviceInfo* info, const float* values, UINT count);
HRESULT WriteArchiveFromText(IStream* stream, const CDeviceInfo* info, const float* values, UINT count,
                             const CString* times);

// A history time text; an impossible date gives an invalid date-time.
COleDateTime ParseRecordTime(const CString& text);
// Whether the description gets the derived power channel.
bool QualifiesForPowerChannel(const CDeviceInfo* info);
