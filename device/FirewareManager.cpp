// Link manager: port open and close, forwarding to the current driver, and the comm thread.

#include "device/FirewareManager.h"

#include "device/Fireware10.h"
#include "device/Fireware20.h"
#include "device/SerialEx.h"
#include "device/SerialPortList.h"
#include "foundation/TextUtils.h"
#include "foundation/CMsgBroadcast.h"
#include "platform/KernelHandles.h"

#include <mutex>

namespace {

// Finds a logger on the serial ports, chooses the protocol driver that fits it and forwards the
// application's requests to that driver. The comm thread opens candidate ports in turn, and
// SelectFireware probes each opened one by reading the property block; the first that answers
// stays open with its driver in m_pCurFireware. Opening or closing a port clears that pointer, and
// the forwarding methods then report failure or do nothing, except DoOperation, which first tries
// to select a driver. Two manual-reset events carry the cancel request and the end of the thread.
constexpr DWORD kSettleMs = 500;
constexpr int kDrainReads = 10;
constexpr DWORD kDrainBuffer = 3000;
constexpr DWORD kDrainWanted = 2000;
constexpr DWORD kDrainTimeoutMs = 400;

} // namespace

// m_hCommDone starts signalled, so IsCommThreadRunning reports no thread before the first start.
CFirewareManager::CFirewareManager()
    : m_hLinkCancel(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_hCommDone(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      m_Firewares{new CFireware10, new CFireware20}
{
}

CFirewareManager::~CFirewareManager()
{
    // No thread is killed: the search and the probes test the link cancel,
    // every job tests its driver's cancel; then each is waited for.
    SetEvent(m_hLinkCancel);
    m_Firewares[0]->Cancel();
    m_Firewares[1]->Cancel();
    {
        std::lock_guard<std::mutex> guard(m_CommLock);
        if (m_hCommThread.joinable())
            m_hCommThread.join();
    }
    // The pointer is cleared before the drivers are deleted, and the events are closed last
    // because the comm thread, joined above, uses them.
    m_pCurFireware.store(nullptr);
    delete m_Firewares[0];
    delete m_Firewares[1];
    m_Firewares[0] = m_Firewares[1] = nullptr;
    ClosePort();
    CloseHandle(m_hCommDone);
    CloseHandle(m_hLinkCancel);
}

BOOL CFirewareManager::LinkCancelled() const
{
    // A zero timeout just polls. The event is manual-reset, so testing it does not use up the
    // cancel and later tests still see it.
    return WaitForSingleObject(m_hLinkCancel, 0) == WAIT_OBJECT_0;
}

BOOL CFirewareManager::PauseOrCancel(DWORD ms) const
{
    return WaitForSingleObject(m_hLinkCancel, ms) == WAIT_OBJECT_0;
}

// The lock covers opening and line setup, with the reader thread started once the line is
// configured. The result is m_bPortOpen read afresh at the end, so a close during the pause is
// reported as 0.
int CFirewareManager::OpenPort(BYTE port, int baudRate)
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_PortLock);
        m_bPortNumber = port;
        m_nBaudRate = baudRate;
        // A port just opened has no driver: the next operation chooses the protocol again.
        m_pCurFireware.store(nullptr);
        if (g_SerialPort.OpenPortNumber(port, 0, 0, TRUE) != 0) {
            // The attempt has closed any port opened before.
            m_bPortOpen = 0;
            m_bPortNumber = 0;
            m_pCurFireware.store(nullptr);
            return 0;
        }
        m_bPortOpen = 1;
        g_SerialPort.SetupByChars(static_cast<DWORD>(baudRate), 8, 'N', 1);
        g_SerialPort.SetFlowControl(0);
        g_SerialPort.SetEventMask(EV_ERR | EV_BREAK | EV_RXCHAR);
        g_SerialPort.SetDtrLine(TRUE);
        g_SerialPort.SetRtsLine(TRUE);
        g_SerialPort.StartReaderThread();
    }
    // Settling and draining hold no lock: a close meanwhile only ends them early.
    if (PauseOrCancel(kSettleMs))
        return m_bPortOpen;
    // Bytes already waiting on an RS-232 line are discarded, so that they are not taken for the
    // reply to the first command.
    if (!IsUsbLink())
        DrainLine();
    return m_bPortOpen;
}

// Reads and throws away input until a read brings nothing, ten reads are done or the link is
// cancelled.
void CFirewareManager::DrainLine()
{
    BYTE sink[kDrainBuffer];
    for (int i = 0; i < kDrainReads && !LinkCancelled(); ++i) {
        if (g_SerialPort.ReadBuffered(sink, kDrainBuffer, kDrainWanted, kDrainTimeoutMs) == 0)
            break;
    }
}

void CFirewareManager::ClosePort()
{
    std::lock_guard<std::recursive_mutex> guard(m_PortLock);
    if (!m_bPortOpen)
        return;
    g_SerialPort.Close();
    m_bPortOpen = 0;
    // This forgets the port number, so a caller that wants to reopen the same port must save it
    // first, as ProbeUsb does.
    m_bPortNumber = 0;
    m_pCurFireware.store(nullptr);
}

unsigned CFirewareManager::GetPortOpenCount() const
{
    return g_SerialPort.GetOpenCount();
}

int CFirewareManager::SetLinkType(int type)
{
    // Bit 0 marks USB: LINK_USB (1) has it, LINK_RS232 (2) does not. The port is left as it is;
    // the type counts from the next search, open or driver choice.
    m_nLinkType = type;
    return 1;
}

BOOL CFirewareManager::IsCommThreadRunning() const
{
    return WaitForSingleObject(m_hCommDone, 0) != WAIT_OBJECT_0;
}

// Clears an earlier cancel, then waits up to 900 ms for a previous thread. If that thread is still
// busy, nothing is started and it keeps running.
BOOL CFirewareManager::StartCommThread(BOOL connect)
{
    std::lock_guard<std::mutex> guard(m_CommLock);
    ResetEvent(m_hLinkCancel);
    if (m_hCommThread.joinable()) {
        if (WaitForSingleObject(m_hCommDone, COMM_THREAD_WAIT_MS) != WAIT_OBJECT_0)
            return FALSE;
        // It has ended; only its return is left.
        m_hCommThread.join();
    }
    // Reset before the thread exists, so IsCommThreadRunning is true as soon as this returns;
    // inside the thread, the reset could come too late for that.
    ResetEvent(m_hCommDone);
    // The new thread takes ownership of the parameter and deletes it after copying its fields.
    CommParam* param = new CommParam{this, connect};
    m_hCommThread = std::thread(&CFirewareManager::CommThreadProc, param);
    return TRUE;
}

void CFirewareManager::CommThreadProc(CommParam* param)
{
    CFirewareManager* self = param->pManager;
    const BOOL connect = param->bConnect;
    delete param;
    CMsgBroadcast* broadcast = CMsgBroadcast::Instance();
    const BYTE port = self->IsUsbLink() ? self->SearchUsbPorts() : self->SearchComPorts();
    // Sent for an unsuccessful search too, with port 0 meaning that no logger was found.
    broadcast->Broadcast(WM_METER_SEARCH_END, port, 0);
    // A cancelled link (the manager is going) starts no job.
    if (port != 0 && connect && self->m_pCurFireware.load() && !self->LinkCancelled())
        self->DoOperation(OP_CONNECT);
    qCDebug(lcFireware) << "FirewareManager CommThread exit";
    CMsgBroadcast::Release();
    // Signalled as the last step: StartCommThread takes it to mean that joining will not block for
    // long.
    SetEvent(self->m_hCommDone);
}

BYTE CFirewareManager::SearchUsbPorts()
{
    return SearchPorts(TRUE);
}

BYTE CFirewareManager::SearchComPorts()
{
    return SearchPorts(FALSE);
}

// Tries the matching ports in the order listed and returns the first on which a logger answers,
// leaving it open. Returns 0 on a cancel or when none answers.
BYTE CFirewareManager::SearchPorts(BOOL usb)
{
    const std::vector<ComPortInfo> ports = EnumerateComPorts();
    for (const ComPortInfo& info : ports) {
        if (LinkCancelled())
            return 0;
        const CString& name = info.strFriendlyName;
        const bool candidate = usb ? (name.Find(u"Tarvo") >= 0 || name.Find(u"RB-Tracer") >= 0 ||
                                      name.Find(u"CH340") >= 0)
                                   : name.Find(u"COM") >= 0;
        if (!candidate)
            continue;
        const UINT number = GetComPortNumber(name);
        // Port numbers travel as a BYTE with 0 meaning none, so 0 and numbers above 255 are
        // skipped.
        if (number == 0 || number > 255)
            continue;
        if (OpenPort(static_cast<BYTE>(number), BAUD_FAST) && SelectFireware())
            return static_cast<BYTE>(number);
    }
    return 0;
}

// Reads the property block through the first-generation driver, even for a logger that turns out
// to speak the second protocol. If that fails, the port is reopened at the other speed and asked
// once more: after 115200 comes 57600, and after 57600 comes 115200. The block must hold
// PROPERTY_BLOCK_BYTES.
BOOL CFirewareManager::ProbeUsb(BYTE* block)
{
    CFireware* first = m_Firewares[0];
    qCDebug(lcFireware) << "SelectFireware";
    first->ResetCancel();
    if (first->ReadMeterProperty() == FW_OK) {
        qCDebug(lcFireware) << "ReadMeterProperty ok";
    } else {
        // Port and speed are saved before ClosePort, which sets the port number to 0.
        const BYTE port = m_bPortNumber;
        const LONG baud = g_SerialPort.QueryBaudRate();
        ClosePort();
        if (LinkCancelled())
            return FALSE;
        OpenPort(port, baud == BAUD_SLOW ? BAUD_FAST : BAUD_SLOW);
        // OpenPort cuts its settling pause short on a cancel but still returns normally, so the
        // cancel has to be tested here.
        if (LinkCancelled())
            return FALSE;
        first->ResetCancel();
        static const BYTE kFrameStart[3] = {0x53, 0x4F, 0x48};
        first->WriteRaw(kFrameStart, sizeof kFrameStart);
        Sleep(30);
        if (first->ReadMeterProperty() != FW_OK)
            return FALSE;
    }
    first->GetPropertyBlock(block);
    return TRUE;
}

// RS-232 is probed with the second-generation driver alone, at the speed already set.
BOOL CFirewareManager::ProbeRs232(BYTE* block)
{
    CFireware* second = m_Firewares[1];
    second->ResetCancel();
    if (second->ReadMeterProperty() != FW_OK)
        return FALSE;
    second->GetPropertyBlock(block);
    return TRUE;
}

BOOL CFirewareManager::SelectFireware()
{
    // Cleared first, so that a failed probe leaves no driver current.
    m_pCurFireware.store(nullptr);
    if (LinkCancelled())
        return FALSE;
    BYTE block[PROPERTY_BLOCK_BYTES] = {};
    CFireware* chosen = nullptr;
    CFireware20* second = static_cast<CFireware20*>(m_Firewares[1]);
    if (IsUsbLink()) {
        if (!ProbeUsb(block))
            return FALSE;
        CFeature feature;
        // The property block itself tells which protocol the logger speaks, so the driver is
        // chosen after the probe.
        feature.Decode(block);
        if (feature.IsProtocol20()) {
            second->SetRS232Mode(0);
            chosen = second;
        } else {
            chosen = m_Firewares[0];
        }
    } else {
        if (!ProbeRs232(block))
            return FALSE;
        second->SetRS232Mode(1);
        chosen = second;
    }
    // The chosen driver is given the block already read and told to skip its next property read.
    // The pointer is stored last, so another thread that sees the driver finds it prepared.
    chosen->SkipNextPropertyRead();
    chosen->SetPropertyBlock(block);
    m_pCurFireware.store(chosen);
    return TRUE;
}

BOOL CFirewareManager::DoOperation(int operation)
{
    // Covers a port opened directly through OpenPort, which leaves no driver current. The probe
    // runs in the calling thread and can block it for a while.
    if (!m_pCurFireware.load() && m_bPortOpen)
        SelectFireware();
    CFireware* fireware = m_pCurFireware.load();
    if (!fireware)
        return FALSE;
    switch (operation) {
    case OP_CONNECT:
        return fireware->ReadAll();
    case OP_DOWNLOAD:
        return fireware->ReadAndDownload();
    case OP_CLEAR:
        return fireware->StartJob(WF_CLEAR);
    case OP_STOP:
        return fireware->StartJob(WF_STOP);
    default:
        return FALSE;
    }
}

CDeviceInfo* CFirewareManager::GetDeviceInfo()
{
    // The pointer is loaded once, so the null test and the call use the same driver even if the
    // port closes in between.
    CFireware* fireware = m_pCurFireware.load();
    return fireware ? fireware->GetDeviceInfo() : nullptr;
}

CDeviceConfig* CFirewareManager::GetDeviceConfig()
{
    CFireware* fireware = m_pCurFireware.load();
    return fireware ? fireware->GetDeviceConfig() : nullptr;
}

int CFirewareManager::WriteConfig(CDeviceConfig* config)
{
    CFireware* fireware = m_pCurFireware.load();
    // This answer stands when there is no driver; otherwise the driver may replace it through the
    // pointer.
    int start = CONFIG_REFUSED;
    if (fireware)
        fireware->WriteConfig(config, &start);
    return start;
}

BOOL CFirewareManager::WriteAlarmSettings(CDeviceConfig* config)
{
    CFireware* fireware = m_pCurFireware.load();
    return fireware ? fireware->WriteAlarmSettings(config) : FALSE;
}

// Cancels the current driver's job but does not set the link cancel, so a port search goes on.
void CFirewareManager::Cancel()
{
    CFireware* fireware = m_pCurFireware.load();
    if (fireware)
        fireware->Cancel();
}

BOOL CFirewareManager::StartInstant(int seconds)
{
    CFireware* fireware = m_pCurFireware.load();
    return fireware ? fireware->StartInstant(seconds) : FALSE;
}

BOOL CFirewareManager::GetRecords(float** values, unsigned* count)
{
    CFireware* fireware = m_pCurFireware.load();
    if (!values || !fireware)
        return FALSE;
    return fireware->GetRecords(values, count);
}

BOOL CFirewareManager::GetHistoryRecords(float** values, unsigned* count, CString** times)
{
    CFireware* fireware = m_pCurFireware.load();
    if (!values || !fireware)
        return FALSE;
    return fireware->GetHistoryRecords(values, count, times);
}

void CFirewareManager::FreeRecords()
{
    CFireware* fireware = m_pCurFireware.load();
    if (fireware)
        fireware->FreeRecords();
}
