#include "shell/MainFrame.h"

#include "device/SerialPortList.h"
#include "device/UsbArrivalDlg.h"
#include "platform/MessageBox.h"
#include "shell/DeviceMonitor.h"

namespace {

// The names the port list and the USB search look for.
bool MarksLoggerPort(const QString& name)
{
    return name.contains(QLatin1String("Tarvo")) || name.contains(QLatin1String("RB-Tracer")) ||
           name.contains(QLatin1String("CH340"));
}

// The names an arrival or removal looks for.
bool MarksLoggerDevice(const QString& name)
{
    return name.contains(QLatin1String("Tarvo")) || name.contains(QLatin1String("RB-TRACER")) ||
           name.contains(QLatin1String("CH340"));
}

} // namespace

void CMainFrame::RegisterUsbNotification()
{
    m_pDeviceMonitor = new CDeviceMonitor(this);
    if (!m_pDeviceMonitor->Start([this](UINT event, const ComPortInfo& port) { OnDeviceChange(event, port); }))
        AfxMessageBox(368, MB_OK);
}

BOOL CMainFrame::FindLoggerPort(CString& name)
{
    for (const ComPortInfo& port : EnumerateComPorts()) {
        if (MarksLoggerPort(port.strFriendlyName.toQString())) {
            name = port.strFriendlyName;
            return TRUE;
        }
    }
    return FALSE;
}

void CMainFrame::OnDeviceChange(UINT event, const ComPortInfo& port)
{
    if (!m_pFireware->IsUsbLink() || m_bClosing)
        return;
    if (event == DBT_DEVICEARRIVAL) {
        const QString name = port.strFriendlyName.toQString().isEmpty() ? QStringLiteral("Unknown")
                                                                        : port.strFriendlyName.toQString();
        if (!MarksLoggerDevice(name))
            return;
        m_bAutoLink = TRUE;
        // The search would reopen the port under a running job: it waits for the job's end.
        CFireware* fireware = m_pFireware->GetCurrentFireware();
        if ((LinkState & LS_BUSY) || (fireware && fireware->IsBusy())) {
            m_bArrivalPending = true;
            return;
        }
        OnLoggerArrival(port.strFriendlyName);
        return;
    }
    if (event != DBT_DEVICEREMOVECOMPLETE)
        return;
    // Only the logger's own port counts: another converter going away leaves the link alone.
    const bool linked = m_pFireware->m_bPortOpen.load() != 0 || m_pFireware->GetCurrentFireware() != nullptr;
    if (!linked || port.nPort == 0 || port.nPort != m_pFireware->GetPortNumber())
        return;
    m_bAutoLink = FALSE;
    m_bArrivalPending = false;
    OnLoggerRemoval(port.strFriendlyName);
}

// A line that hung up with no removal event (a pty, a container, a missed event) is
// dropped as a removal would be; a hang-up of an earlier open leaves the port alone.
LRESULT CMainFrame::OnSerialHangUp(WPARAM wParam, LPARAM)
{
    if (!m_pFireware->m_bPortOpen.load() || m_pFireware->GetPortOpenCount() != static_cast<unsigned>(wParam))
        return 0;
    m_bAutoLink = FALSE;
    m_bArrivalPending = false;
    OnLoggerRemoval(CString());
    return 0;
}

void CMainFrame::OnLoggerArrival(const CString&)
{
    if (m_nLinkOption != LINK_MANUAL) {
        const CString name(u"CUsbArrivalDlg");
        if (!m_pDialogs->ActivateDialog(name)) {
            auto* dlg = new CUsbArrivalDlg(this);
            m_pDialogs->AddDialog(name, dlg->GetSafeHwnd());
            m_pDialogs->ActivateDialog(name);
        }
    }
    m_pFireware->StartCommThread(m_nLinkOption != LINK_MANUAL);
}

void CMainFrame::OnLoggerRemoval(const CString&)
{
    ++m_nRemovalCount;
    if (m_pFireware->m_bPortOpen.load()) {
        m_pFireware->Cancel();
        m_pFireware->ClosePort();
    }
    LinkState = LS_LOST;
    UpdateCommandStates();
}
