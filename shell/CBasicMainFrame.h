#pragma once
// The program's main window until the full frame is built: titled with string 128, holding
// the process-wide services from construction to destruction, in the frame's order, so that
// their closing work (settings) runs at every close. Dropped files are opened.

#include "foundation/AppConfigManager.h"
#include "foundation/CModelessDialogHelper.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"

#include "platform/CString.h"
#include "platform/CWndT.h"

#include <QMainWindow>

#include <functional>

class CBasicMainFrame : public CWndT<QMainWindow> {
    Q_OBJECT
public:
    using FileOpener = std::function<void(const CString& path)>;

    explicit CBasicMainFrame(FileOpener openFile);
    ~CBasicMainFrame() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Services in the frame's order, released in reverse; the link manager and the chart
    // preferences take their places after the configuration.
    CSingletonPtr<CAppConfigManager> m_config;  // first: settings read, language chosen
    CSingletonPtr<CModelessDialogHelper> m_dialogs;
    CSingletonPtr<CMsgBroadcast> m_broadcast;
    FileOpener m_openFile;
};
