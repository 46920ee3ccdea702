/*
 * Supplies the main window's behaviour: closing it quits the application, and files dropped on it
 * go to the opener function given at construction.
 */
#include "shell/CBasicMainFrame.h"

#include "foundation/LanguageDll.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

CBasicMainFrame::CBasicMainFrame(FileOpener openFile) : m_openFile(std::move(openFile))
{
    setWindowTitle(LoadLangString(128).toQString());
    setAcceptDrops(true);
    Messages().setDeleteOnDestroy(false);  // the application object owns the frame
}

CBasicMainFrame::~CBasicMainFrame() = default;

void CBasicMainFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();  // the frame's close ends the program, whatever else is open
}

void CBasicMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without URLs is left unaccepted, so no drop follows from it.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CBasicMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses and an empty opener are skipped; each local file gets its own call.
        if (url.isLocalFile() && m_openFile)
            m_openFile(CString(url.toLocalFile()));
    }
    event->acceptProposedAction();
}
