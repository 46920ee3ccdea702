#pragma once
// The user's settings and the program's three folders for the whole run: read from the
// machine-wide registry when the service is created, written back when it is released.

#include "foundation/CSingleton.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

constexpr int DIR_DOWNLOAD = 0;
constexpr int DIR_ONLINE = 1;
constexpr int DIR_LANG = 2;
constexpr int DIR_COUNT = 3;

constexpr int LINK_AUTO_CONNECT = 0;
constexpr int LINK_AUTO_DOWNLOAD = 1;
constexpr int LINK_MANUAL = 2;

class CAppConfigManager : public CSingleton<CAppConfigManager> {
public:
    CAppConfigManager();
    ~CAppConfigManager() override;
    CAppConfigManager(const CAppConfigManager&) = delete;
    CAppConfigManager& operator=(const CAppConfigManager&) = delete;

    void Load();
    void Save();
    void CheckLanguage();
    // The folder followed by "/", whether or not it exists; records the answer in DirExists
    // and, with create, makes a missing folder (one level).
    void GetDir(CString& dir, int index, BOOL create);
    void SetDir(int index, LPCWSTR dir);

    WORD LanguageID = 0;
    int LinkOption = LINK_AUTO_CONNECT;
    int Timeouts = 300;
    int InstantSmpFrq = 5;
    BOOL InstantAutoSave = FALSE;
    CString Dirs[DIR_COUNT];
    BOOL DirExists[DIR_COUNT] = {FALSE, FALSE, FALSE};
};

