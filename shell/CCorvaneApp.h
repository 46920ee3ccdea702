#pragma once
// The program's application object: single instance, start-up, the document-file filter,
// the recent-file list and the About box.

#include "shell/CRecentFileList.h"

#include "platform/CString.h"
#include "platform/wintypes.h"

#include <functional>
#include <memory>

class CMainFrame;
class CDocument;
class CFrameWnd;
class QMainWindow;
class SingleInstanceLock;

constexpr UINT ID_APP_ABOUT = 57664;

class CCorvaneApp {
public:
    // Opens a checked path as a document through the document template; NULL on failure.
    using DocumentOpener = std::function<CDocument*(const CString& path)>;
    // Finds or creates the online template's frame of these view and frame classes.
    using FrameShower = std::function<CFrameWnd*(const CString& viewClass, const CString& frameClass)>;

    CCorvaneApp();
    ~CCorvaneApp();
    CCorvaneApp(const CCorvaneApp&) = delete;
    CCorvaneApp& operator=(const CCorvaneApp&) = delete;

    // The one application object of the run (NULL when none exists).
    static CCorvaneApp* GetApp();

    // The whole run: single instance before the Qt application object exists, start-up,
    // message loop, the main window's destruction, clean-up. 1 for a second copy.
    int Run(int& argc, char** argv);

    BOOL InitInstance();
    int ExitInstance();
    CDocument* OpenDocumentFile(LPCWSTR path);
    // NULL while no online template is set.
    CFrameWnd* ShowFrame(LPCWSTR viewClass, LPCWSTR frameClass);
    void OnAppAbout();
    void GetModuleDir(CString& dir) const;

    void SetDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    void SetFrameShower(FrameShower shower) { m_showFrame = std::move(shower); }
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    QMainWindow* GetMainWnd() const;
    const CString& GetProfileKey() const { return m_profileKey; }
    void SetRegistryKey(LPCWSTR company);
    // The recent-file list of `count` entries, read from the profile.
    void LoadStdProfileSettings(int count);

    DWORD m_dwVersion;

private:
    // FALSE when another copy holds the single-instance lock.
    BOOL ClaimSingleInstance();
    void DestroyMainWindow();

    std::unique_ptr<SingleInstanceLock> m_instanceLock;  // kept for the whole run
    CString m_profileKey;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    CMainFrame* m_pMainWnd = nullptr;
    DocumentOpener m_openDocument;
    FrameShower m_showFrame;
    int m_exitCode = 0;
};
