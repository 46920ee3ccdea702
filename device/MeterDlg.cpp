/*
 * Shows the current logger's description in a property grid and refreshes it on broadcast
 * messages. The constructor binds the handlers, builds the grid and registers the window with
 * CMsgBroadcast. An update message clears the grid and lets the device info fill it through
 * AddSection and AddTextItem, or puts back the blank default rows if there is nothing to show.
 */
#include "device/MeterDlg.h"

#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "device/PropertyGrid.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"

CMeterDlg::CMeterDlg(QWidget* parent) : CWndT<QWidget>(parent)
{
    setObjectName(QString::number(IDD));
    OnMessage(WM_METER_INFO_UPDATE, &CMeterDlg::OnInfoUpdate);
    OnMessage(WM_LANGUAGE_CHANGED, &CMeterDlg::OnLanguageChanged);
    OnInitDialog();
}

CMeterDlg::~CMeterDlg()
{
    // The broadcaster must not keep the handle of a destroyed window.
    Unregister();
}

void CMeterDlg::OnInitDialog()
{
    m_pGrid = new CPropertyGrid(this);
    m_pGrid->setObjectName(QStringLiteral("2"));
    m_pGrid->setGeometry(rect());
    m_pGrid->SetBackColor(RGB(255, 255, 224));
    m_pGrid->SetShadeColor(RGB(0, 187, 94));
    // Has to run before SetTextColor, because it compares the editable colour with the old text
    // colour.
    if (m_pGrid->GetEditableColor() == m_pGrid->GetTextColor())
        m_pGrid->SetEditableColor(RGB(0, 0, 192));
    m_pGrid->SetTextColor(RGB(0, 0, 192));
    m_pGrid->SetTitleColor(RGB(255, 255, 255));
    AddDefaultRows();
    m_hRegistered = GetSafeHwnd();
    CSingletonPtr<CMsgBroadcast>()->Register(m_hRegistered);
}

void CMeterDlg::Unregister()
{
    // Clearing the handle below makes a second call do nothing.
    if (!m_hRegistered)
        return;
    CSingletonPtr<CMsgBroadcast>()->Unregister(m_hRegistered);
    m_hRegistered = nullptr;
}

void CMeterDlg::resizeEvent(QResizeEvent* event)
{
    CWndT<QWidget>::resizeEvent(event);
    if (m_pGrid)
        m_pGrid->setGeometry(rect());
}

CInfoPanelSink::Section CMeterDlg::AddSection(const CString& title)
{
    return m_pGrid->AddSection(title);
}

void CMeterDlg::AddTextItem(Section section, const CString& name, const CString& value)
{
    m_pGrid->AddTextItem(section, name, value, false);
}

void CMeterDlg::AddDefaultRows()
{
    const Section identity = AddSection(LoadLangString(411));
    for (UINT id = 412; id <= 420; ++id)
        AddTextItem(identity, LoadLangString(id), CString());
    const Section settings = AddSection(LoadLangString(421));
    for (UINT id : {422u, 424u, 425u, 429u})
        AddTextItem(settings, LoadLangString(id), CString());
}

LRESULT CMeterDlg::OnInfoUpdate(WPARAM wParam, LPARAM)
{
    m_pGrid->ResetContents();
    if (!wParam) {
        AddDefaultRows();
        return 0;
    }
    CSingletonPtr<CFirewareManager> manager;
    CFireware* fireware = manager->GetCurrentFireware();
    if (!fireware) {
        AddDefaultRows(); // the logger went before the refresh
        return 0;
    }
    // The driver's data lock: a job that starts now does not parse under the fill.
    fireware->DataLock().Lock();
    // FillInfoPanel calls back into this object to add its rows, so the grid is filled while the
    // lock is held.
    if (CDeviceInfo* info = fireware->GetDeviceInfo())
        info->FillInfoPanel(*this);
    else
        AddDefaultRows();
    // A return added between Lock and Unlock would leave the driver's data locked.
    fireware->DataLock().Unlock();
    return 0;
}

LRESULT CMeterDlg::OnLanguageChanged(WPARAM, LPARAM)
{
    // Only blank rows in the new language appear here; values return with the next
    // WM_METER_INFO_UPDATE.
    m_pGrid->ResetContents();
    AddDefaultRows();
    return 0;
}
