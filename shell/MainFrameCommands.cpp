/*
 * Carries out the frame's device, option and file commands. Device jobs follow one pattern:
 * LinkState is set to busy, DoOperation is called, and the earlier state comes back if the job is
 * refused. Stop and Clear put a question first, and the communication options may reopen the port
 * as well as store settings. RunCommand calls these methods after its enabled check, so most of
 * them do not repeat it.
 */
#include "shell/MainFrame.h"

#include <QFileDialog>

#include "device/CommDlg.h"
#include "device/Comset.h"
#include "device/MeterExplorer.h"
#include "device/TimedMsgBox.h"
#include "foundation/LanguageDll.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "shell/CAboutDlg.h"
#include "shell/CCorvaneApp.h"
#include "shell/CommandIds.h"

namespace {

// The open dialog's filters: the document type's filter in the current language (the fourth
// part of its document string), then all files, "*" so that names without a dot show too.
QStringList OpenFilters(UINT docStringId)
{
    QStringList filters;
    // Sections count from 0: "a\nb\nc\nd" gives "d", and a string with fewer parts gives an empty
    // filter, which is left out.
    const QString docType = LoadLangString(docStringId).toQString().section(u'\n', 3, 3);
    if (!docType.isEmpty())
        filters << docType;
    filters << QFileDialog::tr("All Files (*)");
    return filters;
}

} // namespace

// A manual link opens its port without choosing a driver: Connect is open then too.
BOOL CMainFrame::ConnectEnabled() const
{
    return m_pFireware->GetCurrentFireware() != nullptr || m_pFireware->m_bPortOpen.load() != 0;
}

void CMainFrame::OnConnect()
{
    if (!m_pFireware->m_bPortOpen.load())
        return;
    // Kept because a refused job must leave no busy flag behind, which would keep Cancel enabled
    // with nothing to cancel.
    const int before = LinkState;
    LinkState = LinkStateJobStarted(LinkState);
    if (!m_pFireware->DoOperation(OP_CONNECT))
        LinkState = before;
}

void CMainFrame::OnDownload()
{
    const int before = LinkState;
    // Swaps linked and lost for busy and leaves the other flags, such as LS_HAS_RECORDS, as they
    // were.
    LinkState = (LinkState & ~(LS_BUSY | LS_LINKED | LS_LOST)) | LS_BUSY;
    if (!m_pFireware->DoOperation(OP_DOWNLOAD)) {
        LinkState = before; // no job, no progress box
        UpdateCommandStates();
        return;
    }
    const CString name(u"CCommDlg");
    // One progress box at a time, found by its name. A new one is also registered for the
    // broadcasts.
    if (!m_pDialogs->ActivateDialog(name)) {
        auto* dlg = new CCommDlg(GetSafeHwnd(), this);
        m_pDialogs->AddDialog(name, dlg->GetSafeHwnd());
        m_pBroadcast->Register(dlg->GetSafeHwnd());
        m_pDialogs->ActivateDialog(name);
    }
    UpdateCommandStates();
}

void CMainFrame::OnStopDevice()
{
    // Starts no device operation: it only puts the question, with the command id passed along.
    ShowTimedMessage(TMB_QUESTION, LoadLangString(359), LoadLangString(249), 5, GetSafeHwnd(), ID_STOP_DEVICE, this);
}

void CMainFrame::OnClearData()
{
    ShowTimedMessage(TMB_QUESTION, LoadLangString(361), LoadLangString(249), 5, GetSafeHwnd(), ID_CLEAR_DATA, this);
}

void CMainFrame::OnCancelOperation()
{
    m_pFireware->Cancel();
    LinkState = LinkStateCancelled(LinkState);
}

void CMainFrame::OnViewDeviceBar()
{
    if (m_wndDeviceBar->isHidden())
        m_wndDeviceBar->show();
}

void CMainFrame::OnCommOptions()
{
    CComset dialog(this);
    if (RunModal(dialog, CComset::IDD) != QDialog::Accepted)
        return;
    m_nLinkOption = dialog.m_nLinkOption;
    // Options from 3 up hold for this run only and are not stored.
    if (m_nLinkOption < 3)
        m_pConfig->LinkOption = m_nLinkOption;
    m_pConfig->Timeouts = dialog.m_nTimeout;
    // The port is not touched under a running job.
    if (dialog.m_nLinkOption != LINK_MANUAL || (LinkState & LS_BUSY))
        return;
    // With port 3 open and 5 chosen, 3 is closed before 5 is opened. Choosing 0 closes the open
    // port and opens none.
    if (m_pFireware->m_bPortOpen.load() && m_pFireware->GetPortNumber() != dialog.m_nPort)
        m_pFireware->ClosePort();
    if (dialog.m_nPort == 0)
        return;
    const int baud = m_pFireware->IsUsbLink() ? CFirewareManager::BAUD_SLOW : CFirewareManager::BAUD_FAST;
    if (!m_pFireware->OpenPort(static_cast<BYTE>(dialog.m_nPort), baud))
        AfxMessageBox(366, MB_OK);
}

void CMainFrame::OnAppAbout()
{
    if (CCorvaneApp* app = CCorvaneApp::GetApp()) {
        app->OnAppAbout();
        return;
    }
    CAboutDlg dialog(this);
    RunModal(dialog, CAboutDlg::IDD);
}

void CMainFrame::OnFileOpen()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(OpenFilters(m_pDocTemplate->GetResourceId()));
    CString folder;
    m_pConfig->GetDir(folder, DIR_DOWNLOAD, FALSE);
    dialog.setDirectory(folder.toQString());
    // A cancelled dialog opens nothing; the emptiness test guards first() below.
    if (RunFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenRecordsFile(CString(dialog.selectedFiles().first()));
}
