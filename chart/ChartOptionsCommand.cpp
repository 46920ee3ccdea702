/*
 * Puts together the options dialog, runs it modally and, on IDOK only, passes the stored display
 * option to the target. The pages are locals of the function, so they exist for as long as DoModal
 * runs.
 */
#include "chart/ChartOptionsCommand.h"

#include <algorithm>
#include <memory>

#include "chart/CGraphPrefer.h"
#include "chart/CPreferChDlg.h"
#include "chart/CPreferDialog.h"
#include "chart/CXCurvePreferManager.h"
#include "device/DeviceInfo.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"

namespace {

constexpr UINT IDS_OPTIONS = 490;
constexpr UINT IDS_CHART_OPTIONS = 491;
constexpr UINT IDS_CONTENTS = 492;
constexpr UINT IDS_CHANNEL_N = 493;

}  // namespace

int RunChartOptions(const CDeviceInfo* info, QWidget* parent, CChartOptionsTarget* target)
{
    CPreferDialog dialog(parent);
    CGraphPrefer general;
    CPreferCh1Dlg ch1;
    CPreferCh2Dlg ch2;
    CPreferCh3Dlg ch3;
    CPreferCh4Dlg ch4;
    CPreferCh5Dlg ch5;
    CPreferCh6Dlg ch6;
    CPreferCh7Dlg ch7;
    CPreferCh8Dlg ch8;
    // All eight pages are constructed, but only those passed to AddPage are offered.
    CPreferChannelPage* pages[8] = {&ch1, &ch2, &ch3, &ch4, &ch5, &ch6, &ch7, &ch8};
    dialog.AddPage(&general, LoadLangString(IDS_OPTIONS));
    // The cap keeps the index into m_Channels below MAX_CHANNELS, whatever count the device
    // reports.
    const int count = info ? std::min<int>(info->m_bChannelCount, MAX_CHANNELS) : 0;
    for (int c = 0; c < count; ++c) {
        const ChannelInfo& ch = info->m_Channels[c];
        if (!ch.nRecord)
            continue;
        CString caption;
        caption.Format(LoadLangString(IDS_CHANNEL_N), c + 1);
        // The page follows bChannel and not the loop index: channel 3 takes pages[2]. Numbers
        // outside 1 to 8 get no page.
        if (ch.bChannel >= 1 && ch.bChannel <= 8)
            dialog.AddPage(pages[ch.bChannel - 1], caption, &general);
    }
    dialog.SetDialogTitle(LoadLangString(IDS_CHART_OPTIONS));
    dialog.SetCaptionBarText(LoadLangString(IDS_CONTENTS));
    dialog.m_bValidateOnPageChange = TRUE;
    const int result = dialog.DoModal();
    if (result == IDOK && target) {
        CSingletonPtr<CXCurvePreferManager> store;
        target->ApplyChartOptions(store->GetDisplayOption());
    }
    return result;
}
