#include "shell/CCorvaneApp.h"

#include "shell/CAboutDlg.h"
#include "shell/MainFrame.h"

#include "foundation/AppVersion.h"
#include "foundation/LanguageDll.h"
#include "foundation/MessageText.h"
#include "foundation/ProgramDir.h"

#include "platform/CompoundFile.h"
#include "platform/FontFaces.h"
#include "platform/FrameWnd.h"
#include "platform/LangLibrary.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/NumericLocale.h"
#include "platform/SignalClose.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>

namespace {

constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDS_FILE_MISSING = 480;
constexpr UINT IDS_FILE_BAD_FORMAT = 479;
constexpr int RECENT_FILE_COUNT = 4;
constexpr UINT IDR_MAINFRAME = 128; // the main window's icon

CCorvaneApp* g_app = nullptr;

// A text of the program's own table, whatever language file is loaded: the application's
// name and with it the profile key stay the same in every language.
CString ProgramString(UINT id)
{
    WCHAR buffer[LANG_STRING_BUFFER];
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, buffer, LANG_STRING_BUFFER);
    return CString(buffer, length > 0 ? length : 0);
}

}  // namespace

CCorvaneApp::CCorvaneApp() : m_dwVersion(APP_VERSION_WORD)
{
    g_app = this;
}

CCorvaneApp::~CCorvaneApp()
{
    DestroyMainWindow();
    if (g_app == this)
        g_app = nullptr;
}

CCorvaneApp* CCorvaneApp::GetApp()
{
    return g_app;
}

int CCorvaneApp::Run(int& argc, char** argv)
{
    SignalClose::HoldSignals();
    if (!ClaimSingleInstance())
        return 1;
    QApplication application(argc, argv);
    MapFontFaces();
    UseCNumericLocale();
    InstallMessageTextResolver();
    application.setApplicationName(ProgramString(IDS_APP_TITLE).toQString());
    if (!InitInstance()) {
        DestroyMainWindow();
        ExitInstance();
        return 1;
    }
    // Kept to the end: a signal during the closing work must not cut the settings short.
    SignalClose closer(GetMainWnd());
    m_exitCode = application.exec();
    DestroyMainWindow();
    return ExitInstance();
}

BOOL CCorvaneApp::ClaimSingleInstance()
{
    m_instanceLock = std::make_unique<SingleInstanceLock>("G_NET_TARVO");
    // Only a lock held by another copy stops the start; an unusable lock file does not.
    return m_instanceLock->acquire() == SingleInstanceLock::Result::AlreadyRunning ? FALSE : TRUE;
}

BOOL CCorvaneApp::InitInstance()
{
    // The 3-D controls, shell registration, DDE and the print switches have no
    // counterpart here; a plain file argument is not opened.
    SetRegistryKey(u"Tarvo");
    LoadStdProfileSettings(RECENT_FILE_COUNT);
    m_pMainWnd = new CMainFrame;
    if (!m_pMainWnd->LoadFrame())
        return FALSE;
    QApplication::setWindowIcon(LoadFrameIcon(IDR_MAINFRAME));
    CMainFrame* frame = m_pMainWnd;
    SetDocumentOpener([frame](const CString& path) { return frame->OpenDocument(path); });
    SetFrameShower([frame](const CString& view, const CString& kind) { return frame->ShowFrame(view, kind); });
    m_pMainWnd->showMaximized();
    return TRUE;
}

int CCorvaneApp::ExitInstance()
{
    if (m_recentFiles)
        m_recentFiles->WriteList();
    return m_exitCode;
}

void CCorvaneApp::SetRegistryKey(LPCWSTR company)
{
    m_profileKey = CString(u"Software\\") + company + u"\\" + ProgramString(IDS_APP_TITLE);
}

void CCorvaneApp::LoadStdProfileSettings(int count)
{
    m_recentFiles = std::make_unique<CRecentFileList>(m_profileKey, count);
    m_recentFiles->ReadList();
}

CDocument* CCorvaneApp::OpenDocumentFile(LPCWSTR path)
{
    const QString file = path ? QString::fromUtf16(path) : QString();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        AfxMessageBox(IDS_FILE_MISSING, MB_OK);
        return nullptr;
    }
    if (StgIsStorageFile(path) != S_OK) {
        AfxMessageBox(IDS_FILE_BAD_FORMAT, MB_OK);
        return nullptr;
    }
    CDocument* document = m_openDocument ? m_openDocument(CString(path)) : nullptr;
    if (document && m_recentFiles)
        m_recentFiles->Add(CString(path));
    return document;
}

CFrameWnd* CCorvaneApp::ShowFrame(LPCWSTR viewClass, LPCWSTR frameClass)
{
    return m_showFrame ? m_showFrame(CString(viewClass), CString(frameClass)) : nullptr;
}

void CCorvaneApp::OnAppAbout()
{
    CAboutDlg dialog(GetMainWnd());
    RunModal(dialog, CAboutDlg::IDD);
}

void CCorvaneApp::GetModuleDir(CString& dir) const
{
    ::GetModuleDir(dir);
}

QMainWindow* CCorvaneApp::GetMainWnd() const
{
    return m_pMainWnd;
}

void CCorvaneApp::DestroyMainWindow()
{
    delete m_pMainWnd;  // releases the services: their closing work runs here
    m_pMainWnd = nullptr;
}
