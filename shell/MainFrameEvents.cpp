#include "shell/MainFrame.h"

#include <QProgressBar>
#include <QTimer>

#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/TimedMsgBox.h"
#include "document/DownloadWriter.h"
#include "foundation/LanguageDll.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "shell/CCorvaneApp.h"
#include "shell/CommandIds.h"

namespace {

constexpr int AUTO_DOWNLOAD_TRIES = 100; // 20 ms apart

struct StepMessage {
    UINT message;
    int bit;
};

const StepMessage kReadSteps[] = {
    {WM_METER_READ_PROPERTY_RESULT, 0x100},      {WM_METER_READ_NOTES_RESULT, 0x400},
    {WM_METER_READ_RECORD_CONFIG_RESULT, 0x200}, {WM_METER_READ_CHANNEL_CONFIG_RESULT, 0x800},
    {WM_METER_READ_ALARM_RESULT, 0x1000},        {WM_METER_READ_SMS_RESULT, 0x2000},
    {WM_METER_READ_CLOCK_RESULT, 0x4000},        {WM_METER_READ_SEGMENTS_RESULT, 0x8000},
    {WM_METER_WRITE_RECORD_CONFIG_RESULT, 0x20},
};

const StepMessage kWriteSteps[] = {
    {WM_METER_STOP_RESULT, 0x1},        {WM_METER_CLEAR_RESULT, 0x2},       {WM_METER_WRITE_CLOCK_RESULT, 0x4},
    {WM_METER_WRITE_NOTES_RESULT, 0x8}, {WM_METER_WRITE_ALARM_RESULT, 0x40}, {WM_METER_WRITE_SMS_RESULT, 0x10},
};

int StepBit(const StepMessage* table, size_t count, UINT message)
{
    for (size_t i = 0; i < count; ++i)
        if (table[i].message == message)
            return table[i].bit;
    return 0;
}

} // namespace

void CMainFrame::InstallEventHandlers()
{
    MessageWindow& window = Messages();
    for (const StepMessage& step : kReadSteps)
        window.setHandler(step.message, [this, m = step.message](WPARAM w, LPARAM) { return OnMeterStepResult(m, w); });
    for (const StepMessage& step : kWriteSteps)
        window.setHandler(step.message,
                          [this, m = step.message](WPARAM w, LPARAM l) { return OnMeterWriteResult(m, w, l); });
    OnMessage(WM_METER_CONFIG_END, &CMainFrame::OnMeterConfigEnd);
    OnMessage(WM_METER_ALARM_CONFIG_END, &CMainFrame::OnMeterConfigEnd);
    OnMessage(WM_METER_LINK_END, &CMainFrame::OnMeterMsgLinkEnd);
    OnMessage(WM_METER_INSTANT_DATA, &CMainFrame::OnMeterInstantData);
    OnMessage(WM_METER_DOWNLOAD_END, &CMainFrame::OnMeterDownloadEnd);
    OnMessage(WM_METER_PROGRESS, &CMainFrame::OnMeterProgress);
    OnMessage(WM_METER_SEARCH_END, &CMainFrame::OnMeterSearchEnd);
    OnMessage(WM_SERIAL_HANGUP, &CMainFrame::OnSerialHangUp);
    OnMessage(WM_TIMEDMSGBOX_RESULT, &CMainFrame::OnTimedMsgBoxResult);
    OnMessage(WM_LANGUAGE_CHANGED, &CMainFrame::OnLanguageChanged);
    OnMessage(WM_COMMAND, &CMainFrame::OnCommandMessage);
}

LRESULT CMainFrame::OnCommandMessage(WPARAM wParam, LPARAM)
{
    RunCommand(static_cast<UINT>(wParam & 0xFFFF));
    return 0;
}

LRESULT CMainFrame::OnMeterStepResult(UINT message, WPARAM wParam)
{
    m_nLastEvent = StepBit(kReadSteps, std::size(kReadSteps), message);
    m_nLastResult = static_cast<int>(wParam);
    UpdateCommandStates();
    return 0;
}

LRESULT CMainFrame::OnMeterWriteResult(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_nLastEvent = StepBit(kWriteSteps, std::size(kWriteSteps), message);
    m_nLastResult = static_cast<int>(wParam);
    LinkState = LinkStateStepEnd(LinkState, EndResult(wParam), lParam);
    JobEnded();
    return 0;
}

// A job's success still queued when the logger went has no driver behind it: a failure.
WPARAM CMainFrame::EndResult(WPARAM wParam)
{
    return wParam == 0 && !m_pFireware->GetCurrentFireware() ? FW_ERR_CANCELLED : wParam;
}

LRESULT CMainFrame::OnMeterConfigEnd(WPARAM wParam, LPARAM lParam)
{
    wParam = EndResult(wParam);
    LinkState = LinkStateStepEnd(LinkState, wParam, lParam);
    if (wParam == 0 && lParam == 0)
        ShowTimedMessage(TMB_OK_ONLY, LoadLangString(364), LoadLangString(249), 5, GetSafeHwnd(), 0, this);
    JobEnded();
    return 0;
}

// After a job's last message: an arrival that waited for it runs now.
void CMainFrame::JobEnded()
{
    UpdateCommandStates();
    if (m_bArrivalPending && !(LinkState & LS_BUSY)) {
        m_bArrivalPending = false;
        OnLoggerArrival(CString());
    }
}

LRESULT CMainFrame::OnMeterMsgLinkEnd(WPARAM wParam, LPARAM)
{
    // A link end still queued after a removal has no device behind it: a failure.
    CDeviceInfo* info = wParam == 0 ? m_pFireware->GetDeviceInfo() : nullptr;
    const bool ok = wParam == 0 && info;
    LinkState = LinkStateLinkEnd(LinkState, ok ? 0 : (wParam ? wParam : FW_ERR_CANCELLED));
    m_pDialogs->CloseDialog(CString(u"CUsbArrivalDlg"));
    if (!ok) {
        // A download that failed before its block reads ends here: its box goes too.
        m_pDialogs->CloseDialog(CString(u"CCommDlg"));
        m_wndProgress->setValue(m_wndProgress->minimum());
        JobEnded();
        return 0;
    }
    LinkState = (LinkState & ~(LS_DEVICE_RUNNING | LS_HAS_RECORDS)) | (info->m_bRunning == 1 ? LS_DEVICE_RUNNING : 0) |
                (info->m_dwRecordCount != 0 ? LS_HAS_RECORDS : 0);
    const bool downloadJob = m_nLastEvent == static_cast<int>(WF_DOWNLOAD);
    m_pBroadcast->Broadcast(WM_METER_INFO_UPDATE, 1, 0);
    if (m_nLinkOption == LINK_AUTO_DOWNLOAD && m_bAutoLink && !downloadJob) {
        m_bAutoLink = FALSE;
        QTimer::singleShot(20, this, [this] { StartAutoDownload(AUTO_DOWNLOAD_TRIES); });
    }
    JobEnded();
    return 0;
}

// The automatic download starts once the link job has really ended.
void CMainFrame::StartAutoDownload(int triesLeft)
{
    if (m_bClosing || !(LinkState & LS_LINKED))
        return;
    CFireware* fireware = m_pFireware->GetCurrentFireware();
    if (fireware && fireware->IsBusy() && triesLeft > 0) {
        QTimer::singleShot(20, this, [this, triesLeft] { StartAutoDownload(triesLeft - 1); });
        return;
    }
    OnDownload();
}

LRESULT CMainFrame::OnMeterInstantData(WPARAM wParam, LPARAM lParam)
{
    m_nLastEvent = static_cast<int>(WF_INSTANT);
    m_nLastResult = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (m_hInstantView)
        ::PostMessageW(m_hInstantView, WM_METER_INSTANT_DATA, wParam & 0xFFFF, lParam);
    UpdateCommandStates();
    return 0;
}

LRESULT CMainFrame::OnMeterDownloadEnd(WPARAM wParam, LPARAM lParam)
{
    if (EndResult(wParam) == 0) {
        float* values = nullptr;
        unsigned count = 0;
        if (!m_pFireware->GetRecords(&values, &count))
            AfxMessageBox(363, MB_OK);
        else if (count == 0)
            AfxMessageBox(362, MB_OK);
        else
            SaveRecordsToFile(count, values, nullptr);
        m_pFireware->FreeRecords();
    }
    m_nLastEvent = static_cast<int>(WF_DOWNLOAD);
    m_nLastResult = static_cast<int>(wParam);
    LinkState = LinkStateStepEnd(LinkState, EndResult(wParam), lParam);
    m_pDialogs->CloseDialog(CString(u"CCommDlg"));
    JobEnded();
    return 0;
}

BOOL CMainFrame::SaveRecordsToFile(UINT count, const float* values, CString* times)
{
    CString folder;
    m_pConfig->GetDir(folder, DIR_DOWNLOAD, TRUE);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    CString name;
    name.Format(u"%d_%.2d_%.2d_%.2d_%.2d_%.2d.qvd", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                now.GetMinute(), now.GetSecond());
    const UINT n = count;
    const CString written = WriteDownloadedDocument(m_pFireware->GetDeviceInfo(), folder + name, n, values, times);
    // Nothing written: the open reports the missing file, so no one takes the records for saved.
    return OpenRecordsFile(written) != nullptr;
}

LRESULT CMainFrame::OnMeterProgress(WPARAM wParam, LPARAM lParam)
{
    if (wParam == PROGRESS_START) {
        m_wndProgress->setRange(0, static_cast<int>(std::max<LPARAM>(lParam, 0)));
        m_wndProgress->setValue(0);
    } else if (wParam == PROGRESS_BLOCK) {
        m_wndProgress->setValue(static_cast<int>(lParam));
    } else if (wParam == PROGRESS_FAILED) {
        m_wndProgress->setValue(0);
    }
    return 0;
}

// A search that found nothing starts no connect, whose end would close the arrival box.
LRESULT CMainFrame::OnMeterSearchEnd(WPARAM wParam, LPARAM)
{
    if (wParam == 0)
        m_pDialogs->CloseDialog(CString(u"CUsbArrivalDlg"));
    return 0;
}

// Only OK acts, and only while the command would still be allowed: the box may have
// waited through a removal or another answer.
LRESULT CMainFrame::OnTimedMsgBoxResult(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 1)
        return 0;
    const UINT command = static_cast<UINT>(wParam);
    if (command == ID_CONFIGURE_DEVICE && IsCommandEnabled(command)) {
        ConfigureDevice();
        return 0;
    }
    if ((command != ID_CLEAR_DATA && command != ID_STOP_DEVICE) || !IsCommandEnabled(command))
        return 0;
    const int before = LinkState;
    LinkState = LinkStateJobStarted(LinkState);
    if (!m_pFireware->DoOperation(command == ID_CLEAR_DATA ? OP_CLEAR : OP_STOP))
        LinkState = before; // nothing started
    UpdateCommandStates();
    return 0;
}
