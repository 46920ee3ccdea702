#include "shell/MainFrame.h"

#include "device/DeviceInfo.h"
#include "device/FirewareDefs.h"
#include "device/TimedMsgBox.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "shell/CommandIds.h"
#include "wizard/WizardLauncher.h"

namespace {

constexpr UINT IDS_CONFIGURE_QUESTION = 367;
constexpr UINT IDS_PROMPT_CAPTION = 249;
constexpr UINT IDS_STOP_TIME_PASSED = 61713;
constexpr int kConfigureQuestionSeconds = 10;

} // namespace

void CMainFrame::OnConfigureDevice()
{
    ShowTimedMessage(TMB_QUESTION, LoadLangString(IDS_CONFIGURE_QUESTION), LoadLangString(IDS_PROMPT_CAPTION),
                     kConfigureQuestionSeconds, GetSafeHwnd(), ID_CONFIGURE_DEVICE, this);
}

// The parse behind the rule runs only while no job holds the driver's blocks.
BOOL CMainFrame::IsAlarmSupported() const
{
    CFireware* driver = m_pFireware->GetCurrentFireware();
    if (!driver || driver->IsBusy())
        return FALSE;
    const auto* info = dynamic_cast<const CDeviceInfo2*>(driver->GetDeviceInfo());
    return info && info->HasAlarm();
}

// A logger unplugged (and perhaps another plugged in) while the wizard ran gets nothing.
bool CMainFrame::StillTheSameLogger(const CFireware* driver, unsigned removals) const
{
    return m_pFireware->GetCurrentFireware() == driver && m_nRemovalCount == removals && (LinkState & LS_LINKED);
}

void CMainFrame::ConfigureDevice()
{
    CFireware* driver = m_pFireware->GetCurrentFireware();
    CDeviceInfo* info = m_pFireware->GetDeviceInfo();
    CDeviceConfig* config = m_pFireware->GetDeviceConfig();
    if (!driver || !info || !config)
        return;
    const unsigned removals = m_nRemovalCount;
    if (!RunConfigWizard(info, config, this) || !StillTheSameLogger(driver, removals))
        return;
    const int before = LinkState;
    LinkState = (LinkState & ~LS_LINKED) | LS_BUSY;
    const int start = m_pFireware->WriteConfig(config);
    if (start != CONFIG_STARTED) {
        LinkState = before;
        if (start == CONFIG_STOP_PASSED)
            AfxMessageBox(IDS_STOP_TIME_PASSED, MB_OK);
    }
    UpdateCommandStates();
}

void CMainFrame::OnAlarmFunction()
{
    CFireware* driver = m_pFireware->GetCurrentFireware();
    CDeviceInfo* info = m_pFireware->GetDeviceInfo();
    CDeviceConfig* config = m_pFireware->GetDeviceConfig();
    if (!driver || !dynamic_cast<CDeviceInfo2*>(info) || !config)
        return;
    const unsigned removals = m_nRemovalCount;
    if (!RunAlarmWizard(info, config, this) || !StillTheSameLogger(driver, removals))
        return;
    const int before = LinkState;
    LinkState = (LinkState & ~(LS_BUSY | LS_LINKED)) | LS_BUSY;
    if (!m_pFireware->WriteAlarmSettings(config))
        LinkState = before; // nothing changed: no job, the link stays
    UpdateCommandStates();
}
