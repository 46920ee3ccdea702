#pragma once
// The program's main window: menus, toolbar, status bar with the progress bar, the docked
// property panel, the tabbed document area, the link state and the device events, the
// device commands and device arrival.

#include <QMainWindow>

#include <map>
#include <memory>

#include "chart/CXCurvePreferManager.h"
#include "device/FirewareManager.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CModelessDialogHelper.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "platform/CString.h"
#include "platform/CWndT.h"
#include "shell/EditToolBar.h"
#include "shell/LinkState.h"

class CDeviceMonitor;
class CDocTemplate;
class CCmdUI;
class CFrameWnd;
class CMDIMVDocTemplate;
class CDocument;
class CInstantView;
class CMdiClient;
class CMeterExplorer;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
struct ComPortInfo;

class CMainFrame : public CWndT<QMainWindow> {
public:
    static constexpr int TOOLBAR_ENTRIES = 18;

    CMainFrame();
    ~CMainFrame() override;

    // The creation steps: bars, panel, broadcast registration, device link; FALSE on failure.
    BOOL LoadFrame();

    // Opens a checked document path in a window of its own (the application's filter calls it).
    CDocument* OpenDocument(const CString& path);
    // Documents from downloaded or history records: written to the download folder, then opened.
    BOOL SaveRecordsToFile(UINT count, const float* values, CString* times);
    CDocument* OpenRecordsFile(const CString& path);
    // Finds or opens the multi-view template's frame of these classes (MainFrameDocuments.cpp).
    CFrameWnd* ShowFrame(const CString& viewClass, const CString& frameClass);
    CMDIMVDocTemplate* MultiViewTemplate() const { return m_pMvDocTemplate.get(); }
    // The active document window; NULL when none.
    CFrameWnd* ActiveDocumentFrame() const;
    // The document menu's popups (shown while a document window is active).
    const std::vector<QMenu*>& DocumentMenu() const { return m_docPopups; }

    // Runs the idle-time update of the commands and the status panes.
    void UpdateCommandStates();
    // The key-lock panes from the lock keys' states.
    void UpdateKeyLockPanes();
    BOOL IsCommandEnabled(UINT id) const;
    void RunCommand(UINT id);

    // Device arrival and removal, and the search for a logger port.
    void RegisterUsbNotification();
    BOOL FindLoggerPort(CString& name);
    void OnDeviceChange(UINT event, const ComPortInfo& port);
    void OnLoggerArrival(const CString& name);
    void OnLoggerRemoval(const CString& name);

    // The help file of the current language, in the Lang folder.
    CString HelpFilePath();
    void UpdateRecentFileMenu();
    // The online window's view, null while there is none.
    CInstantView* InstantView() const;

    // For tests and screenshots.
    QAction* Action(UINT id) const;
    CEditToolBar* ToolBar() const { return m_wndToolBar; }
    CMeterExplorer* DeviceBar() const { return m_wndDeviceBar; }
    CMdiClient* MdiClient() const { return m_wndMDIClient; }
    CDeviceMonitor* DeviceMonitor() const { return m_pDeviceMonitor; }
    QProgressBar* ProgressBar() const { return m_wndProgress; }
    QString PaneText(UINT id) const;
    QMenu* Popup(int position) const;
    ToolBarButton* ButtonTable() { return m_Buttons; }

    int LinkState = LS_LOST;
    int m_nLastEvent = 0;
    int m_nLastResult = 0;
    int m_nLinkOption = 0;
    BOOL m_bAutoLink = FALSE;
    HWND m_hInstantView = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnDestroy() override;

private:
    // Bars (MainFrameBars.cpp).
    void CreateMenus();
    QAction* AddCommand(QMenu* menu, UINT id);
    void CreateToolBar();
    std::vector<QIcon> ToolbarImages() const;
    void CreateStatusBar();
    void RetranslateToolbar();
    void RetranslateMenus();
    void SetPrompts();
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    void OnSubWindowActivated();

    // Document windows (MainFrameDocuments.cpp).
    void CreateDocumentMenu();
    void ShowMenuFor(CFrameWnd* child);
    void UpdateFrameTitle();
    BOOL RouteToDocument(UINT id);
    BOOL RouteUpdateToDocument(CCmdUI* ui) const;
    void UpdateDocumentMenu();

    // Device events (MainFrameEvents.cpp).
    void InstallEventHandlers();
    LRESULT OnMeterStepResult(UINT message, WPARAM wParam);
    LRESULT OnMeterWriteResult(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterConfigEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterMsgLinkEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterInstantData(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterDownloadEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterSearchEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnSerialHangUp(WPARAM wParam, LPARAM lParam);
    WPARAM EndResult(WPARAM wParam);
    LRESULT OnTimedMsgBoxResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    void StartAutoDownload(int triesLeft);
    void JobEnded();

    // Interface, settings, help, history, toolbar and recent files (MainFrameSettings.cpp).
    int ExtraCommandEnabled(UINT id) const;
    BOOL RunExtraCommand(UINT id);
    void SetLinkImages(int type);
    void OnSwitchLink();
    void OnUsbLink();
    void OnRs232Link();
    void OnSearchDevice();
    void OnInstantOptions();
    void OnSelectLanguage();
    void OnFilePaths();
    void OnHelpContents();
    void OnHistoryData();
    void OnHistoryCurve();
    void OnCustomizeToolbar();
    void OnOpenRecentFile(UINT id);

    // Online acquisition (MainFrameOnline.cpp).
    void OnInstantStart();
    void OnInstantStop();
    void StopInstantView();
    void CloseInstantWindow();
    CFrameWnd* ShowInstantFrame();
    void RegisterOnlineKind();

    // Commands (MainFrameCommands.cpp).
    void OnConnect();
    void OnDownload();
    void OnStopDevice();
    void OnClearData();
    void OnCancelOperation();
    void OnViewDeviceBar();
    void OnCommOptions();
    void OnAppAbout();
    void OnFileOpen();
    BOOL ConnectEnabled() const;

    // Configure and Alarm (MainFrameConfigure.cpp).
    void OnConfigureDevice();
    void ConfigureDevice();
    void OnAlarmFunction();
    BOOL IsAlarmSupported() const;
    bool StillTheSameLogger(const CFireware* driver, unsigned removals) const;

    CMdiClient* m_wndMDIClient;
    CMeterExplorer* m_wndDeviceBar;
    CSingletonPtr<CAppConfigManager> m_pConfig;
    CSingletonPtr<CFirewareManager> m_pFireware;
    CSingletonPtr<CXCurvePreferManager> m_pCurvePrefer;
    CSingletonPtr<CModelessDialogHelper> m_pDialogs;
    QProgressBar* m_wndProgress = nullptr;
    CSingletonPtr<CMsgBroadcast> m_pBroadcast;

    CEditToolBar* m_wndToolBar = nullptr;
    ToolBarButton m_Buttons[TOOLBAR_ENTRIES];
    std::map<UINT, QAction*> m_actions;
    std::vector<QMenu*> m_popups;  // File, Device, View, Tools, Window, Help
    std::vector<QMenu*> m_docPopups; // the document menu, the same six
    std::map<UINT, QLabel*> m_panes;
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::unique_ptr<CMDIMVDocTemplate> m_pMvDocTemplate;
    CDeviceMonitor* m_pDeviceMonitor = nullptr;
    bool m_bArrivalPending = false;  // an arrival came while a job ran
    unsigned m_nRemovalCount = 0;    // loggers gone since the start
    bool m_bClosing = false;
    HWND m_hRegistered = nullptr;
    std::vector<CString> m_recentShown;
    QAction* m_recentSeparator = nullptr;
};
