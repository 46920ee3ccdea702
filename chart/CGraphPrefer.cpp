/*
 * Edits the chart's display flags and mouse sensitivity. OnInitDialog unpacks the store's bit mask
 * into members and pushes them to the controls; OnOK pulls the controls back and packs the mask
 * again. Both go through DoDataExchange, with the direction chosen by UpdateData's argument.
 */
#include "chart/CGraphPrefer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

#include "chart/CXCurvePreferManager.h"
#include "chart/PageControls.h"
#include "foundation/CSingletonPtr.h"

namespace {

// The first number of each pair is the control id that BuildControls passes to MakeItem, so the
// two must be changed together.
const ControlText kTexts[] = {
    {1123, 606}, {1124, 607}, {1014, 608}, {1015, 609}, {1125, 610},
    {1078, 611}, {1079, 612}, {1080, 613}, {1026, 615}, {1027, 614},
};

}  // namespace

CGraphPrefer::CGraphPrefer(QWidget* parent) : CSAPrefsSubDlg(kTemplateId, parent) {}

void CGraphPrefer::BuildControls()
{
    auto* group = MakeItem<QGroupBox>(this, 1123);
    auto* grid = new QGridLayout(group);
    // Each radio set gets a parent widget of its own. Qt makes radio buttons under one parent
    // exclusive, so with a shared parent a sensitivity choice would clear the display mode.
    auto* modes = new QWidget(group);
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    m_single = MakeItem<QRadioButton>(modes, 1014);
    m_multiple = MakeItem<QRadioButton>(modes, 1015);
    modeRow->addWidget(m_single);
    modeRow->addWidget(m_multiple);
    modeRow->addStretch(1);
    grid->addWidget(MakeItem<QLabel>(group, 1124), 0, 0);
    grid->addWidget(modes, 0, 1);
    auto* senses = new QWidget(group);
    auto* senseRow = new QHBoxLayout(senses);
    senseRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_sense[i] = MakeItem<QRadioButton>(senses, 1078 + i);
        senseRow->addWidget(m_sense[i]);
    }
    senseRow->addStretch(1);
    grid->addWidget(MakeItem<QLabel>(group, 1125), 1, 0);
    grid->addWidget(senses, 1, 1);
    m_sync = MakeItem<QCheckBox>(group, 1026);
    m_tips = MakeItem<QCheckBox>(group, 1027);
    grid->addWidget(m_sync, 2, 0, 1, 2);
    grid->addWidget(m_tips, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->addWidget(group);
    top->addStretch(1);
}

void CGraphPrefer::DoDataExchange(CDataExchange* dx)
{
    // The order in the braces gives the member's value: single is 0, multiple is 1.
    DDX_Radio(dx, {m_single, m_multiple}, m_nDisplayMode);
    DDX_Check(dx, m_sync, m_bSyncMouse);
    DDX_Radio(dx, {m_sense[0], m_sense[1], m_sense[2]}, m_nMouseSensitivity);
    DDX_Check(dx, m_tips, m_bDataTips);
}

BOOL CGraphPrefer::OnInitDialog()
{
    CSingletonPtr<CXCurvePreferManager> store;
    const int d = store->GetDisplayOption();
    m_nDisplayMode = (d & CURVE_DISPLAY_MULTIPLE) ? 1 : 0;
    m_bSyncMouse = (d & CURVE_DISPLAY_SYNC_MOUSE) ? TRUE : FALSE;
    m_bDataTips = (d & CURVE_DISPLAY_DATA_TIPS) ? TRUE : FALSE;
    const BYTE sensitivity = store->GetMouseSensitivity();
    // There are only three buttons, so a stored value above 2 is shown as low (0).
    m_nMouseSensitivity = sensitivity > 2 ? 0 : sensitivity;
    UpdateData(FALSE);
    SetTexts();
    return TRUE;
}

void CGraphPrefer::OnOK()
{
    CSingletonPtr<CXCurvePreferManager> store;
    UpdateData(TRUE);
    // The mask is rebuilt from zero: a new display flag needs a line here and in OnInitDialog, or
    // OK clears it.
    int d = 0;
    if (m_nDisplayMode != 0)
        d |= CURVE_DISPLAY_MULTIPLE;
    if (m_bSyncMouse)
        d |= CURVE_DISPLAY_SYNC_MOUSE;
    if (m_bDataTips)
        d |= CURVE_DISPLAY_DATA_TIPS;
    store->SetDisplayOption(d);
    // With no radio checked the store refuses the value and keeps the old one.
    store->SetMouseSensitivity(static_cast<BYTE>(m_nMouseSensitivity));
}

void CGraphPrefer::SetTexts()
{
    SetControlTexts(this, kTexts, static_cast<int>(std::size(kTexts)), SetControlCaption);
}
