/*
 * Sets up the main window, opens record files in it and takes it down in order. The constructor
 * creates the document templates and publishes the MDI area and the active-window lookup to the
 * rest of the program; LoadFrame then builds the visible parts, joins the broadcast list and looks
 * for a connected logger. On closing, device work stops before the documents go, and the
 * destructor withdraws what the constructor published.
 */
#include "shell/MainFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QUrl>

#include "device/DialogMessages.h"
#include "device/MeterExplorer.h"
#include "chart/CorvaneView.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/MvDocTemplate.h"
#include "foundation/LanguageDll.h"
#include "platform/ActiveFrame.h"
#include "platform/DocTemplate.h"
#include "platform/MDIChildWnd.h"
#include "shell/CCorvaneApp.h"
#include "shell/DeviceMonitor.h"
#include "shell/MdiClient.h"

namespace {

constexpr UINT IDR_DOCTYPE = 129;

} // namespace

// The services come in their fixed order: configuration first (settings, language), then
// the link manager, the chart preferences, the dialog registry and the broadcast list.
CMainFrame::CMainFrame()
    : m_wndMDIClient(new CMdiClient(this)), m_wndDeviceBar(new CMeterExplorer)
{
    Messages().setDeleteOnDestroy(false); // the application object owns the frame
    setObjectName(QStringLiteral("128"));
    setWindowTitle(LoadLangString(128).toQString());
    setAcceptDrops(true);
    m_pDocTemplate = std::make_unique<CMultiDocTemplate>(IDR_DOCTYPE, [] { return new CCorvaneDoc; },
                                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CCorvaneView));
    m_pMvDocTemplate = std::make_unique<CMDIMVDocTemplate>(IDR_DOCTYPE, [] { return new CCorvaneDoc; }, TRUE);
    RegisterOnlineKind();
    SetMDIClientArea(m_wndMDIClient);
    // The lookup captures this frame, so the destructor replaces it with an empty one before the
    // frame is gone. It returns the widget inside the active subwindow, or null when none is
    // active.
    SetActiveFrameProvider([this]() -> HWND {
        QMdiSubWindow* sub = m_wndMDIClient->activeSubWindow();
        return sub ? HwndOf(sub->widget()) : nullptr;
    });
}

CMainFrame::~CMainFrame()
{
    // Must come before the subwindows are deleted: each deletion removes a child of the viewport,
    // and eventFilter would update the title of a frame being destroyed.
    m_wndMDIClient->viewport()->removeEventFilter(this);
    SetActiveFrameProvider({});
    SetMDIClientArea(nullptr);
    // Document windows go while their template lives.
    for (QMdiSubWindow* sub : m_wndMDIClient->subWindowList())
        delete sub;
    // Runs the pending deletions now; left to the event loop, they would come after the templates,
    // which are members, have been destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed documents
    // OnDestroy clears the handle after unregistering, so the frame is not taken off the list
    // twice.
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
    m_pDialogs->DestroyAll();
}

BOOL CMainFrame::LoadFrame()
{
    setCentralWidget(m_wndMDIClient);
    QObject::connect(m_wndMDIClient, &QMdiArea::subWindowActivated, this, [this] { OnSubWindowActivated(); });
    m_wndMDIClient->viewport()->installEventFilter(this); // a closed window leaves it
    CreateMenus();
    CreateDocumentMenu();
    CreateStatusBar();
    CreateToolBar();
    if (!m_wndDeviceBar->Create(LoadLangString(358), this, CMeterExplorer::IDC))
        return FALSE;
    addDockWidget(Qt::LeftDockWidgetArea, m_wndDeviceBar);
    resizeDocks({m_wndDeviceBar}, {300}, Qt::Horizontal);
    m_wndDeviceBar->StyleDispl(0x8001);
    InstallEventHandlers();
    m_hRegistered = GetSafeHwnd();
    // Registered before the broadcast at the end of this method, so that the frame is on the list
    // by then.
    m_pBroadcast->Register(m_hRegistered);
    m_nLinkOption = m_pConfig->LinkOption;
    m_pFireware->SetLinkType(LINK_USB);
    RegisterUsbNotification();
    CString name;
    // A logger that is already plugged in is linked at once, unless the link option is LINK_MANUAL
    // or higher. The search also fills in the name that OnLoggerArrival needs.
    if (FindLoggerPort(name) && m_nLinkOption < LINK_MANUAL) {
        m_bAutoLink = TRUE;
        OnLoggerArrival(name);
    }
    // The same message that CLangSel sends after a switch, so texts are set at start-up by the
    // same path as on a later change.
    m_pBroadcast->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    UpdateCommandStates();
    return TRUE;
}

CDocument* CMainFrame::OpenDocument(const CString& path)
{
    CDocument* document = m_pDocTemplate->OpenDocumentFile(path);
    UpdateFrameTitle(); // the new window was activated before it had its title
    return document;
}

CDocument* CMainFrame::OpenRecordsFile(const CString& path)
{
    // With an application object the file goes through its own open routine; without one the frame
    // opens it directly.
    if (CCorvaneApp* app = CCorvaneApp::GetApp())
        return app->OpenDocumentFile(path);
    return OpenDocument(path);
}

// Whatever job runs is cancelled and the port closed (the link manager then joins its
// threads when it is released), before the documents close.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Set before the first step, so that code run by the steps below can already see it.
    m_bClosing = true;
    m_pFireware->Cancel();
    StopInstantView();
    m_pFireware->ClosePort();
    m_wndToolBar->SaveState();
    CloseInstantWindow();
    m_wndMDIClient->closeAllSubWindows();
    event->accept();
    // Without an application object, closing the frame leaves the event loop running.
    if (CCorvaneApp::GetApp())
        QCoreApplication::quit();
}

void CMainFrame::OnDestroy()
{
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
    m_hRegistered = nullptr;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A subwindow is a child of the viewport, so its removal is the sign that a document window
    // has gone and the title may be out of date.
    if (event->type() == QEvent::ChildRemoved && watched == m_wndMDIClient->viewport())
        UpdateFrameTitle();
    return CWndT<QMainWindow>::eventFilter(watched, event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts any URLs here; dropEvent later opens the local files among them and skips the rest.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenRecordsFile(CString(url.toLocalFile()));
    event->acceptProposedAction();
}
