/*
 * Shows the logger's identity and present settings as a grid of captions and values. One table
 * drives both the creation of the labels and their captions, while the values are looked up by
 * control id and filled in when the dialog is initialised. Activation sets just the wizard
 * buttons, so it does not refresh the values. A derived page can replace the display refresh text.
 */
#include "wizard/SummaryPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "wizard/SummaryTexts.h"
#include "wizard/WizardTexts.h"

namespace {

// Caption id, caption string, value id; in the order of the page.
const struct {
    // The value ids here must match those passed to SetValue, which finds its label by id and does
    // nothing when there is none. The order of the rows is the order on screen, so 1044 comes
    // before 1042.
    UINT caption;
    UINT text;
    UINT value;
} kRows[] = {{1126, 505, 1036}, {1127, 506, 1037}, {1128, 507, 1038}, {1129, 508, 1039}, {1130, 509, 1040},
             {1131, 511, 1041}, {1132, 510, 1044}, {1133, 514, 1042}, {1134, 515, 1043}};

} // namespace

CWizardPage1_V20::CWizardPage1_V20(const WizardPageArgs& args, UINT templateId)
    : CWizardPage(templateId, 504, args)
{
    auto* group = new QGroupBox(Body());
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& r : kRows) {
        grid->addWidget(Named(new QLabel(group), r.caption), row, 0);
        auto* value = Named(new QLabel(group), r.value);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    layout->addStretch(1);
}

BOOL CWizardPage1_V20::OnInitDialog()
{
    ShowDeviceIdentity();
    // Runs after construction, so the virtual DisplayRefreshValue reaches the derived class; a
    // call from the base constructor would not.
    ShowDeviceSettings();
    LocalizeControls();
    return TRUE;
}

BOOL CWizardPage1_V20::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_FIRST);
    return TRUE;
}

void CWizardPage1_V20::SetValue(UINT id, const CString& text)
{
    if (auto* label = Control<QLabel>(id))
        label->setText(text.toQString());
}

void CWizardPage1_V20::ShowDeviceIdentity()
{
    CString text;
    m_pInfo->GetModelName(text);
    SetValue(1036, text);
    m_pInfo->GetSerialNumber(text);
    SetValue(1037, text);
    SetValue(1038, FirmwareText(m_pInfo->m_bFirmwareVer));
}

void CWizardPage1_V20::ShowDeviceSettings()
{
    SetValue(1039, StatusText(m_pInfo->m_nStatus));
    SetValue(1040, CurrentStartModeText(m_pInfo->m_nStartMode));
    SetValue(1041, DisplayRefreshValue());
    SetValue(1044, IntervalText(m_pInfo->m_dwRecordInterval, false));
    SetValue(1042, PartsTimeText(m_pInfo->m_StartTime));
    CString count;
    count.Format(u"%u", m_pInfo->m_dwRecordCount);
    SetValue(1043, count);
}

CString CWizardPage1_V20::DisplayRefreshValue() const
{
    return DisplayRefreshText(m_pInfo->m_dwDisplayInterval);
}

void CWizardPage1_V20::LocalizeControls()
{
    for (const auto& r : kRows)
        if (auto* label = Control<QLabel>(r.caption))
            label->setText(LoadLangString(r.text).toQString());
}

CString CWizPage1::DisplayRefreshValue() const
{
    // Takes the whole device info rather than the interval alone, because a logger without a
    // display shows "*".
    return DisplayRefreshText1(*m_pInfo);
}
