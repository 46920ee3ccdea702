/*
 * Builds the page sequences of the configuration and alarm wizards and runs them modally. Both
 * runs go through RunSheet, which makes a fresh sheet, lets the passed function add its pages and
 * turns the closing code into TRUE or FALSE. The pages receive the caller's info and config
 * pointers, so both objects must outlive the modal run. The device generation picks the
 * configuration sequence, and the channel count decides whether a second channel page joins in.
 */
#include "wizard/WizardLauncher.h"

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "wizard/ChannelPage.h"
#include "wizard/ClockPage.h"
#include "wizard/ConfirmPage.h"
#include "wizard/RemoteAlarmPage.h"
#include "wizard/SummaryPage.h"
#include "wizard/Wiz97.h"
#include "wizard/WorkPage.h"

namespace {

constexpr UINT IDS_WIZARD_CAPTION = 360;
constexpr int kSecondChannelPageFrom = 5;

WizardPageArgs Args(int step, CDeviceInfo* info, CDeviceConfig* config, int lastPage = 0)
{
    return WizardPageArgs{step, info, config, lastPage};
}

BOOL RunSheet(void (*addPages)(CWiz97&, CDeviceInfo*, CDeviceConfig*), CDeviceInfo* info, CDeviceConfig* config,
              QWidget* parent)
{
    CWiz97 sheet(LoadLangString(IDS_WIZARD_CAPTION), parent);
    addPages(sheet, info, config);
    // Only ID_WIZFINISH counts as finished; any other closing code gives FALSE.
    return sheet.DoModal() == static_cast<int>(ID_WIZFINISH);
}

} // namespace

bool IsSecondGeneration(const CDeviceInfo* info, const CDeviceConfig* config)
{
    // One second-generation object is enough. dynamic_cast turns a null pointer into null, so a
    // null argument does not count as second generation.
    return dynamic_cast<const CDeviceInfo2*>(info) != nullptr || dynamic_cast<const CDeviceConfig2*>(config) != nullptr;
}

void AddConfigPages(CWiz97& sheet, CDeviceInfo* info, CDeviceConfig* config)
{
    if (!IsSecondGeneration(info, config)) {
        sheet.AddPage(new CWizPage1(Args(1, info, config)));
        sheet.AddPage(new CWizPage2(Args(2, info, config)));
        sheet.AddPage(new CWizPage3(Args(3, info, config)));
        sheet.AddPage(new CWizPage4(Args(4, info, config)));
        sheet.AddPage(new CWizPage5(Args(5, info, config)));
        return;
    }
    sheet.AddPage(new CWizardPage1_V20(Args(1, info, config)));
    sheet.AddPage(new CWizardPage2_V20(Args(2, info, config)));
    sheet.AddPage(new CWizardPage3_V20(Args(3, info, config)));
    // The extra channel page repeats step 3, so both show the same header title and the next page
    // is step 4 with or without it.
    if (info->m_bChannelCount >= kSecondChannelPageFrom)
        sheet.AddPage(new CWizardPage3_2_V20(Args(3, info, config)));
    sheet.AddPage(new CWizardPage6_V20(Args(4, info, config, 0)));
    sheet.AddPage(new CWizardPage4_V20(Args(5, info, config)));
    sheet.AddPage(new CWizardPage5_V20(Args(6, info, config)));
}

void AddAlarmPages(CWiz97& sheet, CDeviceInfo* info, CDeviceConfig* config)
{
    // Steps start at 2 here, so the header titles begin with the second item of the title list.
    auto* first = new CWizardPage3_V20(Args(2, info, config));
    first->bAlarmOnly = 1;
    sheet.AddPage(first);
    if (info->m_bChannelCount >= kSecondChannelPageFrom) {
        auto* second = new CWizardPage3_2_V20(Args(2, info, config));
        second->bAlarmOnly = 1;
        sheet.AddPage(second);
    }
    sheet.AddPage(new CWizardPage6_V20(Args(3, info, config, 1)));
}

BOOL RunConfigWizard(CDeviceInfo* info, CDeviceConfig* config, QWidget* parent)
{
    return RunSheet(&AddConfigPages, info, config, parent);
}

BOOL RunAlarmWizard(CDeviceInfo* info, CDeviceConfig* config, QWidget* parent)
{
    return RunSheet(&AddAlarmPages, info, config, parent);
}
