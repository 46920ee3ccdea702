#pragma once
// Names and fixed values of the logger document file (".qvd").

#include "platform/wintypes.h"

inline constexpr const char16_t* DOC_STREAM_VERSION = u"Version";
inline constexpr const char16_t* DOC_STREAM_CONTENTS = u"Contents";
inline constexpr const char16_t* DOC_STORAGE_V1 = u"Corvane Logger";
inline constexpr const char16_t* DOC_STORAGE_V2 = u"RB-Tracer";
inline constexpr const char16_t* DOC_STREAM_SUMMARY = u"Summary";
inline constexpr const char16_t* DOC_STREAM_ARCHIVE = u"Archive";
inline constexpr const char16_t* DOC_STREAM_CONTENTS2 = u"Contents2";
inline constexpr const char16_t* DOC_STREAM_ARCHIVE_V2 = u"Archive V2";
inline constexpr const char16_t* DOC_ROOT_TEXT = u"Tarvo Technology Ltd.";

constexpr UINT DOC_FILE_VERSION = 3;
constexpr UINT DOC_KIND_GEN1 = 1;
constexpr UINT DOC_KIND_GEN2 = 2;

// Create mode of files, storages and streams, and the read mode.
constexpr DWORD DOC_CREATE_MODE = 0x1011; // STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE
constexpr DWORD DOC_READ_MODE = 0x10;     // STGM_SHARE_EXCLUSIVE | STGM_READ

constexpr UINT WM_DOC_TIME_SPAN = 0x1602;
constexpr UINT WM_SAVE_CHART_IMAGE = 0x3507;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT IDC_EXPORT = 1000;
