#pragma once
// UI strings by id and the language files of the Lang folder.
//
// At most one language file is loaded; LoadLangString looks a text up there first and falls
// back to the program's own (Simplified Chinese) table. Folders end with "/".

#include <vector>

#include "platform/CString.h"
#include "platform/wintypes.h"

constexpr LANGID LANG_BUILT_IN = 2052;
constexpr int LANG_STRING_BUFFER = 500;

struct LanguageEntry {
    WORD LangID;
    LPCWSTR LocaleName;
    BOOL Available;
    LPCWSTR DllName;
    UINT CodePage;
    CString FileName; // the file the scan matched, in its own letter case; empty when none
};

// 43 rows and an all-zero end row.
constexpr int LANGUAGE_TABLE_ROWS = 43;
extern LanguageEntry LanguageTable[LANGUAGE_TABLE_ROWS + 1];

CString LoadLangString(UINT id);
void ScanLanguageDlls(LPCWSTR folder, BOOL force);
void GetLanguageList(std::vector<WORD>& ids);
BOOL SelectLanguageDll(LPCWSTR folder, LANGID id);
BOOL FreeLanguageDll();
bool CheckLanguageDllVersion(LPCWSTR path);
BOOL IsLanguageAvailable(LANGID id, BOOL rescan);
// DllName + ".lang" of the first row with the id; empty when no row has it.
CString GetLanguageDllName(LANGID id);
// The file name the scan found for the first row with the id (its real letter case), else
// the same as GetLanguageDllName.
CString GetLanguageFileName(LANGID id);
// The Lang folder beside the program, with a trailing "/".
CString GetLanguageFolder();
// Whether a language file is loaded now (the built-in texts are in use when not).
bool IsLanguageDllLoaded();

// Back to the start of the run: no file loaded, not scanned, flags as preset (tests).
void ResetLanguageState();
