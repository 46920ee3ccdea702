/*
 * Matches language files on disk to a fixed table of languages and serves texts from the selected
 * file, with the built-in table as fallback. A scan marks the rows that have a file, and
 * SelectLanguageDll accepts only marked rows, so the scan has to come first. The selected library
 * is one atomic handle that LoadLangString reads on each call; null means built-in texts.
 */
#include "foundation/LanguageDll.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "foundation/AppVersion.h"
#include "foundation/ProgramDir.h"
#include "platform/LangLibrary.h"
#include "platform/ProcessReset.h"
#include "platform/WideFormat.h"

// The built-in table is a resource of this static library; make sure it is linked in.
static void initBuiltInStrings()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this helper has to stay outside the
    // anonymous one below.
    Q_INIT_RESOURCE(strings);
}

// Loops stop at the row with LangID 0, so that row must stay last. LANGUAGE_TABLE_ROWS has to
// match the number of rows before it, because markRow uses the row number as an index into a
// vector of that size.
LanguageEntry LanguageTable[LANGUAGE_TABLE_ROWS + 1] = {
    {14337, u"", FALSE, u"ar_AE", 0, {}}, {1069, u"", FALSE, u"ba_BA", 0, {}},
    {1026, u"", FALSE, u"bg_BG", 0, {}},  {1027, u"", FALSE, u"ca_ES", 0, {}},
    {1029, u"", FALSE, u"cz_CZ", 0, {}},  {1030, u"", FALSE, u"da_DK", 0, {}},
    {1031, u"", FALSE, u"de_DE", 0, {}},  {1032, u"", FALSE, u"el_GR", 0, {}},
    {1033, u"english", TRUE, u"en_US", 1252, {}},
    {1034, u"", FALSE, u"es_ES_T", 0, {}}, {2305, u"", FALSE, u"es_AS", 0, {}},
    {2306, u"", FALSE, u"va_ES", 0, {}},  {1061, u"", FALSE, u"et_EE", 0, {}},
    {1065, u"", FALSE, u"fa_IR", 0, {}},  {1035, u"", FALSE, u"fi_FI", 0, {}},
    {1036, u"", FALSE, u"fr_FR", 0, {}},  {1150, u"", FALSE, u"fr_BR", 0, {}},
    {1110, u"", FALSE, u"gl_ES", 0, {}},  {1037, u"", FALSE, u"he_IL", 0, {}},
    {1038, u"", FALSE, u"hu_HU", 0, {}},  {1040, u"", FALSE, u"it_IT", 0, {}},
    {1041, u"", FALSE, u"jp_JP", 0, {}},  {1042, u"", FALSE, u"ko_KR", 0, {}},
    {1063, u"", FALSE, u"lt_LT", 0, {}},  {1062, u"", FALSE, u"lv_LV", 0, {}},
    {1082, u"", FALSE, u"mt_MT", 0, {}},  {1044, u"", FALSE, u"nb_NO", 0, {}},
    {2068, u"", FALSE, u"nn_NO", 0, {}},  {1043, u"", FALSE, u"nl_NL", 0, {}},
    {1045, u"", FALSE, u"pl_PL", 0, {}},  {1046, u"", FALSE, u"pt_BR", 0, {}},
    {2070, u"", FALSE, u"pt_PT", 0, {}},  {1048, u"", FALSE, u"ro_RO", 0, {}},
    {1049, u"", FALSE, u"ru_RU", 0, {}},  {1060, u"", FALSE, u"sl_SI", 0, {}},
    {1052, u"", FALSE, u"sq_AL", 0, {}},  {1053, u"", FALSE, u"sv_SE", 0, {}},
    {1055, u"", FALSE, u"tr_TR", 0, {}},  {1058, u"", FALSE, u"ua_UA", 0, {}},
    {2052, u"chs", FALSE, u"zh_CN", 936, {}},
    {1028, u"cht", FALSE, u"zh_TW", 950, {}},
    {1066, u"", FALSE, u"vi_VN", 0, {}},  {1152, u"", FALSE, u"ug_CN", 0, {}},
    {0, nullptr, FALSE, nullptr, 0, {}},
};

namespace {

const QString kLangSuffix = QStringLiteral(".lang");

// The loaded language file; null while the built-in texts are in use.
std::atomic<HMODULE> g_library{nullptr};
// Set by the first scan; after that only a forced scan or ResetLanguageState leads to another.
bool g_scanned = false;

// The built-in table's resource, and the reset of this state for tests.
void ensureStarted()
{
    static std::once_flag once;
    // Threads that arrive together wait here until the resource is registered, so none of them
    // looks up a text too early.
    std::call_once(once, [] {
        initBuiltInStrings();
        ProcessReset::add([] { ResetLanguageState(); });
    });
}

LanguageEntry* firstRow(LANGID id, bool availableOnly)
{
    for (LanguageEntry* row = LanguageTable; row->LangID != 0; ++row) {
        if (row->LangID == id && (!availableOnly || row->Available))
            return row;
    }
    return nullptr;
}

CString rowFileName(const LanguageEntry& row)
{
    // The name found on disk wins because its case can differ from the table's, which matters on a
    // case-sensitive file system.
    if (!row.FileName.IsEmpty())
        return row.FileName;
    return CString(QString::fromUtf16(row.DllName) + kLangSuffix);
}

CString joinPath(LPCWSTR folder, const CString& name)
{
    // No separator is added, so folder must already end in one, as the results of GetDir and
    // GetLanguageFolder do.
    return CString(QString::fromUtf16(folder ? folder : u"")) + name;
}

// Marks the first row whose DllName matches the base name. found[i] is 0 before a match in
// this scan, 1 after another spelling, 2 after the exact one, which wins.
void markRow(const QFileInfo& file, std::vector<int>& found)
{
    // Only the last extension is removed: "chs.v2.lang" gives "chs.v2", which matches no row.
    const QString base = file.completeBaseName();
    for (size_t i = 0; LanguageTable[i].LangID != 0; ++i) {
        LanguageEntry& row = LanguageTable[i];
        const QString dllName = QString::fromUtf16(row.DllName);
        if (base.compare(dllName, Qt::CaseInsensitive) != 0)
            continue;
        const bool exact = base == dllName;
        row.Available = TRUE;
        // If "Chs.lang" is met first it sets the name and found becomes 1; "chs.lang" then
        // replaces it and found becomes 2, after which no other spelling can take over.
        if (found[i] == 0 || (found[i] == 1 && exact))
            row.FileName = CString(file.fileName());
        found[i] = std::max(found[i], exact ? 2 : 1);
        return;
    }
}

} // namespace

CString LoadLangString(UINT id)
{
    ensureStarted();
    WCHAR builtIn[LANG_STRING_BUFFER] = {};
    // Loaded even when a language file is in use, because this text is both the fallback and the
    // pattern for the argument check.
    LoadStringW(GetModuleHandleW(nullptr), id, builtIn, LANG_STRING_BUFFER);
    WCHAR buffer[LANG_STRING_BUFFER] = {};
    // The handle is read once, so the null test and the call use the same value.
    if (HMODULE library = g_library.load())
        LoadStringW(library, id, buffer, LANG_STRING_BUFFER);
    // Texts are used as format strings: a language file's text must take the same arguments
    // as the program's own, or the program's own is shown.
    if (buffer[0] == u'\0' || WideFormatArgs(buffer) != WideFormatArgs(builtIn))
        return CString(builtIn);
    return CString(buffer);
}

void ScanLanguageDlls(LPCWSTR folder, BOOL force)
{
    ensureStarted();
    if (g_scanned && !force)
        return;
    // Set before the folder is read, so a scan that finds no files also counts as done.
    g_scanned = true;
    QDir dir(QString::fromUtf16(folder ? folder : u""));
    // Sorting by name makes the choice between several inexact spellings repeatable.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kLangSuffix},
                                                  QDir::Files | QDir::Hidden, QDir::Name);
    // Starts at 0 for each scan, so a forced one can replace file names from the scan before; the
    // Available marks are not cleared.
    std::vector<int> found(LANGUAGE_TABLE_ROWS, 0);
    for (const QFileInfo& file : files)
        markRow(file, found);
}

void GetLanguageList(std::vector<WORD>& ids)
{
    // Appends to what ids already holds, and lists languages without a file too.
    for (const LanguageEntry* row = LanguageTable; row->LangID != 0; ++row)
        ids.push_back(row->LangID);
}

BOOL SelectLanguageDll(LPCWSTR folder, LANGID id)
{
    ensureStarted();
    if (id == LANG_BUILT_IN) {
        FreeLanguageDll();
        return TRUE;
    }
    // A language without a marked row is refused here, with the current one still in use.
    const LanguageEntry* row = firstRow(id, true);
    if (!row)
        return FALSE;
    // From here on the old language is gone: if the new file fails the version check or does not
    // load, the built-in texts are shown.
    FreeLanguageDll();
    const CString path = joinPath(folder, rowFileName(*row));
    if (!CheckLanguageDllVersion(path))
        return FALSE;
    HMODULE library = LoadLibraryW(path);
    if (!library)
        return FALSE;
    g_library.store(library);
    return TRUE;
}

BOOL FreeLanguageDll()
{
    // Clearing the handle and taking it is one step, so later lookups fall back to the built-in
    // texts and two callers cannot both free the same library.
    HMODULE library = g_library.exchange(nullptr);
    if (!library || library == GetModuleHandleW(nullptr))
        return FALSE;
    return FreeLibrary(library);
}

bool CheckLanguageDllVersion(LPCWSTR path)
{
    DWORD productVersionMS = 0;
    if (!GetLangFileVersion(path, &productVersionMS, nullptr))
        return false;
    // Both halves must match: 4.2 is 0x00040002, so a 4.3 file with 0x00040003 is refused.
    return productVersionMS == APP_VERSION_WORD;
}

BOOL IsLanguageAvailable(LANGID id, BOOL rescan)
{
    const CString folder = GetLanguageFolder();
    ScanLanguageDlls(folder, rescan);
    // Needs neither a row nor a file, though the scan above has run by now.
    if (id == LANG_BUILT_IN)
        return TRUE;
    const LanguageEntry* row = firstRow(id, true);
    if (!row)
        return FALSE;
    // Applies the same version test as SelectLanguageDll but leaves the language in use unchanged.
    return CheckLanguageDllVersion(joinPath(folder, rowFileName(*row))) ? TRUE : FALSE;
}

CString GetLanguageDllName(LANGID id)
{
    // Takes any row, marked or not, and gives the table's spelling; GetLanguageFileName prefers
    // the one found on disk.
    const LanguageEntry* row = firstRow(id, false);
    return row ? CString(QString::fromUtf16(row->DllName) + kLangSuffix) : CString();
}

CString GetLanguageFileName(LANGID id)
{
    const LanguageEntry* row = firstRow(id, false);
    return row ? rowFileName(*row) : CString();
}

CString GetLanguageFolder()
{
    // Built from the module folder and not through CAppConfigManager, so it also works while that
    // service is being constructed; the result equals its DIR_LANG folder from GetDir.
    CString dir;
    GetModuleDir(dir);
    return dir + u"Lang/";
}

bool IsLanguageDllLoaded()
{
    return g_library.load() != nullptr;
}

void ResetLanguageState()
{
    FreeLanguageDll();
    g_scanned = false;
    for (LanguageEntry* row = LanguageTable; row->LangID != 0; ++row) {
        // Row 1033 is the one that starts as TRUE in the table, so this restores the initial
        // marks.
        row->Available = row->LangID == 1033 ? TRUE : FALSE;
        row->FileName.Empty();
    }
}
