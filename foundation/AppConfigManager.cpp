/*
 * Settings are read from the registry when the service is constructed and written back when it is
 * destroyed, so changes made to the public fields in between are saved without an explicit call.
 * Load completes the folder paths from the module directory where the registry gave none, and
 * settles the language last because that step needs the language folder. GetDir adds the closing
 * slash on the way out; the stored paths are used as they are.
 */
#include "foundation/AppConfigManager.h"

#include "foundation/LanguageDll.h"
#include "foundation/ProgramDir.h"
#include "foundation/RegistryHelper.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char16_t* const kProductKey = u"Software\\TARVO\\Q-VARE";

CString UserConfigPath()
{
    CString path;
    path.Format(u"%s\\UserConfig", kProductKey);
    return path;
}

bool ValidIndex(int index)
{
    return index >= 0 && index < DIR_COUNT;
}

} // namespace


CAppConfigManager::CAppConfigManager()
{
    Load();
}

CAppConfigManager::~CAppConfigManager()
{
    Save();
}

void CAppConfigManager::Load()
{
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // If the key cannot be opened, the fields keep their current values and the folders are still
    // completed below.
    if (reg.SetKey(UserConfigPath(), FALSE)) {
        LanguageID = LOWORD(static_cast<DWORD>(reg.ReadInt(u"LanguageID", 0)));
        LinkOption = reg.ReadInt(u"LinkOption", LINK_AUTO_CONNECT);
        Timeouts = reg.ReadInt(u"Timeouts", 300);
        InstantSmpFrq = reg.ReadInt(u"InstantSmpFrq", 5);
        InstantAutoSave = reg.ReadBool(u"InstantAutoSave", FALSE);
        Dirs[DIR_ONLINE] = reg.ReadString(u"InstantDir", u"");
        Dirs[DIR_DOWNLOAD] = reg.ReadString(u"DownloadDir", u"");
    }

    CString program;
    GetModuleDir(program);
    if (Dirs[DIR_DOWNLOAD].IsEmpty())
        Dirs[DIR_DOWNLOAD] = program + u"Download";
    // Unlike the other two folders this one is not configurable: Load sets it each time and Save
    // leaves it out.
    Dirs[DIR_LANG] = program + u"Lang";
    if (Dirs[DIR_ONLINE].IsEmpty())
        Dirs[DIR_ONLINE] = program + u"Online";

    CheckLanguage();
}

void CAppConfigManager::Save()
{
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // One write of the root for all values, at the release.
    reg.HoldRoot();
    if (!reg.SetKey(UserConfigPath(), TRUE))
        return;
    reg.WriteInt(u"LanguageID", static_cast<int>(LanguageID));
    reg.WriteInt(u"LinkOption", LinkOption);
    reg.WriteInt(u"Timeouts", Timeouts);
    reg.WriteInt(u"InstantSmpFrq", InstantSmpFrq);
    reg.WriteBool(u"InstantAutoSave", InstantAutoSave);
    reg.WriteString(u"InstantDir", Dirs[DIR_ONLINE]);
    reg.WriteString(u"DownloadDir", Dirs[DIR_DOWNLOAD]);
    reg.ReleaseRoot();
}

void CAppConfigManager::CheckLanguage()
{
    // Runs while the service is being created: only the language functions that do not
    // ask for this service may be used here.
    CString folder;
    GetDir(folder, DIR_LANG, TRUE);
    ScanLanguageDlls(folder, FALSE);
    // An ID of 0 and a language that cannot be selected both end at the built-in one, and the next
    // Save stores that result.
    if (LanguageID == 0 || !SelectLanguageDll(folder, LanguageID)) {
        SelectLanguageDll(folder, LANG_BUILT_IN);
        LanguageID = LANG_BUILT_IN;
    }
}

void CAppConfigManager::GetDir(CString& dir, int index, BOOL create)
{
    if (!ValidIndex(index)) {
        dir.Empty();
        return;
    }
    const QString folder = Dirs[index].toQString();
    // Tested before any creation, so a folder made just below still reads FALSE until the next
    // GetDir.
    DirExists[index] = !folder.isEmpty() && QFileInfo::exists(folder);
    if (create && !DirExists[index])
        QDir().mkdir(folder);
    dir = Dirs[index] + u"/";
}

void CAppConfigManager::SetDir(int index, LPCWSTR dir)
{
    // A null dir stores an empty path; once that is saved, the next Load puts the default back for
    // the download and online folders.
    if (ValidIndex(index))
        Dirs[index] = CString(dir ? dir : u"");
}
