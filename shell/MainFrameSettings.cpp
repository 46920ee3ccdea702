// The main frame's interface, settings, help, history and toolbar commands, and the recent
// files of the File menu.
#include "shell/MainFrame.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/SearchRS232.h"
#include "foundation/LanguageDll.h"
#include "platform/HelpOpener.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "shell/CCorvaneApp.h"
#include "shell/CCustomizeToolbarDlg.h"
#include "shell/CFolderSelDlg.h"
#include "shell/CInstantOption.h"
#include "shell/CLangSel.h"
#include "shell/CRecentFileList.h"
#include "shell/CommandIds.h"

namespace {

constexpr int RECENT_PROMPTS = 16;

CRecentFileList* RecentFiles()
{
    CCorvaneApp* app = CCorvaneApp::GetApp();
    return app ? app->GetRecentFileList() : nullptr;
}

} // namespace

// -1 for a command these rules do not cover.
int CMainFrame::ExtraCommandEnabled(UINT id) const
{
    const int s = LinkState;
    const bool linked = s & LS_LINKED;
    switch (id) {
    case ID_SWITCH_LINK:
    case ID_USB_LINK:
    case ID_RS232_LINK:
    case ID_CUSTOMIZE:
    case ID_INSTANT_OPTIONS:
    case ID_SWITCH_LANGUAGE:
    case ID_FILE_PATHS:
    case ID_HELP_CONTENTS:
        return TRUE;
    case ID_SEARCH_DEVICE:
        // The search reopens the port: not under a running job.
        return !m_pFireware->IsUsbLink() && !(s & LS_BUSY);
    case ID_INSTANT_START:
    case ID_HISTORY_DATA:
    case ID_HISTORY_CURVE:
        return linked;
    case ID_INSTANT_STOP:
        return (m_nLastEvent & static_cast<int>(WF_INSTANT)) && (s & LS_BUSY);
    default:
        break;
    }
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
        const CRecentFileList* recent = RecentFiles();
        return recent && static_cast<int>(id - ID_FILE_MRU_FIRST) < recent->GetCount();
    }
    return -1;
}

BOOL CMainFrame::RunExtraCommand(UINT id)
{
    switch (id) {
    case ID_SWITCH_LINK: OnSwitchLink(); break;
    case ID_USB_LINK: OnUsbLink(); break;
    case ID_RS232_LINK: OnRs232Link(); break;
    case ID_SEARCH_DEVICE: OnSearchDevice(); break;
    case ID_CUSTOMIZE: OnCustomizeToolbar(); break;
    case ID_INSTANT_OPTIONS: OnInstantOptions(); break;
    case ID_SWITCH_LANGUAGE: OnSelectLanguage(); break;
    case ID_FILE_PATHS: OnFilePaths(); break;
    case ID_HELP_CONTENTS: OnHelpContents(); break;
    case ID_HISTORY_DATA: OnHistoryData(); break;
    case ID_HISTORY_CURVE: OnHistoryCurve(); break;
    case ID_INSTANT_START: OnInstantStart(); break;
    case ID_INSTANT_STOP: OnInstantStop(); break;
    default:
        if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
            OnOpenRecentFile(id);
            break;
        }
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::SetLinkImages(int type)
{
    m_pFireware->SetLinkType(type);
    m_wndToolBar->SetImages(ToolbarImages());
}

// The toolbar's switch drops a connected logger as if it had been unplugged.
void CMainFrame::OnSwitchLink()
{
    SetLinkImages(m_pFireware->IsUsbLink() ? LINK_RS232 : LINK_USB);
    if (m_pFireware->GetCurrentFireware())
        OnLoggerRemoval(CString());
}

void CMainFrame::OnUsbLink()
{
    if (!m_pFireware->IsUsbLink())
        SetLinkImages(LINK_USB);
}

void CMainFrame::OnRs232Link()
{
    if (m_pFireware->IsUsbLink())
        SetLinkImages(LINK_RS232);
}

void CMainFrame::OnSearchDevice()
{
    CSearchRS232 dialog(this);
    if (RunModal(dialog, CSearchRS232::IDD) == QDialog::Accepted && dialog.m_nResult != 0)
        m_bAutoLink = TRUE;
}

void CMainFrame::OnInstantOptions()
{
    CInstantOption dialog(this);
    RunModal(dialog, CInstantOption::IDD);
}

void CMainFrame::OnSelectLanguage()
{
    CLangSel dialog(this);
    RunModal(dialog, CLangSel::IDD);
}

void CMainFrame::OnFilePaths()
{
    CFolderSelDlg dialog(this);
    RunModal(dialog, CFolderSelDlg::IDD);
}

// The help file is named after the current language's library; a missing one opens nothing.
CString CMainFrame::HelpFilePath()
{
    CString name = GetLanguageDllName(m_pConfig->LanguageID);
    const int dot = name.Find(u'.');
    if (dot >= 0)
        name = name.Left(dot);
    CString folder;
    m_pConfig->GetDir(folder, DIR_LANG, FALSE);
    return folder + name + u".chm";
}

void CMainFrame::OnHelpContents()
{
    const CString path = HelpFilePath();
    if (QFileInfo(path.toQString()).isFile())
        OpenHelpFile(path.toQString());
}

void CMainFrame::OnHistoryData()
{
    float* values = nullptr;
    unsigned count = 0;
    CString* times = nullptr;
    if (!m_pFireware->GetHistoryRecords(&values, &count, &times)) {
        AfxMessageBox(363, MB_OK);
        return;
    }
    if (count == 0) {
        delete[] times;
        AfxMessageBox(362, MB_OK);
        return;
    }
    SaveRecordsToFile(count, values, times); // the writer takes over the texts
}

void CMainFrame::OnHistoryCurve() {}

void CMainFrame::OnCustomizeToolbar()
{
    CCustomizeToolbarDlg dialog(m_wndToolBar, this);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    m_wndToolBar->SetLayout(dialog.Layout());
    m_wndToolBar->SaveState();
    RetranslateToolbar();
}

void CMainFrame::OnOpenRecentFile(UINT id)
{
    CRecentFileList* recent = RecentFiles();
    const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    if (!recent || index >= recent->GetCount())
        return;
    const CString path = (*recent)[index];
    if (!OpenRecordsFile(path))
        recent->Remove(index); // a file that no longer opens leaves the list
    UpdateRecentFileMenu();
}

// The entries "&1 name" ... and a separator before Exit, in the main File menu and in the
// document menu's, rebuilt when the list changed. Both menus show the same actions.
void CMainFrame::UpdateRecentFileMenu()
{
    const CRecentFileList* recent = RecentFiles();
    std::vector<CString> files;
    for (int i = 0; recent && i < recent->GetCount() && i < RECENT_PROMPTS; ++i)
        files.push_back((*recent)[i]);
    if (files == m_recentShown && (m_recentSeparator != nullptr) == !files.empty())
        return;
    m_recentShown = files;
    std::vector<QMenu*> menus{Popup(1)};
    if (!m_docPopups.empty())
        menus.push_back(m_docPopups.front());
    for (QMenu* menu : menus)
        for (UINT id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id)
            if (QAction* action = Action(id))
                menu->removeAction(action);
    delete m_recentSeparator; // leaves every menu it is in
    m_recentSeparator = nullptr;
    if (files.empty())
        return;
    std::vector<QAction*> entries;
    for (size_t i = 0; i < files.size(); ++i) {
        const UINT id = ID_FILE_MRU_FIRST + static_cast<UINT>(i);
        QAction* action = AddCommand(nullptr, id);
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i].toQString()).fileName()));
        action->setStatusTip(LoadLangString(IDS_RECENT_PROMPT_FIRST + static_cast<UINT>(i)).toQString());
        entries.push_back(action);
    }
    m_recentSeparator = new QAction(this);
    m_recentSeparator->setSeparator(true);
    entries.push_back(m_recentSeparator);
    for (QMenu* menu : menus) {
        QAction* before = nullptr;
        for (QAction* action : menu->actions())
            if (action->data().toUInt() == ID_APP_EXIT)
                before = action;
        menu->insertActions(before, QList<QAction*>(entries.begin(), entries.end()));
    }
}
