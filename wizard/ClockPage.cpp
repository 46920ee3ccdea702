/*
 * Displays a running clock and lets the user replace it through a dialog. A timer redraws the
 * label from the page's ClockChoice, which does the time arithmetic, so a late or missed timeout
 * does not make the clock drift. Next hands the choice to the configuration through a virtual
 * call, which lets the first generation store it differently.
 */
#include "wizard/ClockPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "platform/ModalDialog.h"
#include "wizard/AdjustClockDlg.h"
#include "wizard/WizardTexts.h"

namespace {

constexpr int kTickMs = 1000;

} // namespace

CWizardPage2_V20::CWizardPage2_V20(const WizardPageArgs& args, UINT templateId)
    : CWizardPage(templateId, 523, args), m_pTime(nullptr), m_pTimer(new QTimer(this))
{
    auto* group = Named(new QGroupBox(Body()), 1135);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Named(new QLabel(group), 1136), 0, 0);
    m_pTime = Named(new QLabel(group), 1029);
    m_pTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pTime->setAlignment(Qt::AlignCenter);
    m_pTime->setMinimumWidth(200);
    grid->addWidget(m_pTime, 0, 1);
    auto* adjust = Named(new QPushButton(group), 1000);
    grid->addWidget(adjust, 0, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    layout->addStretch(1);
    QObject::connect(adjust, &QPushButton::clicked, this, [this] { OnAdjustClock(); });
    QObject::connect(m_pTimer, &QTimer::timeout, this, [this] { ShowClock(); });
}

BOOL CWizardPage2_V20::OnInitDialog()
{
    LocalizeControls();
    // Runs before the timer starts, so an invalid logger clock is already replaced when the first
    // timeout draws the label.
    ApplyInvalidClockRule();
    m_pTimer->start(kTickMs);
    return TRUE;
}

BOOL CWizardPage2_V20::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_MIDDLE);
    // Draws at once, since the next timeout may be up to a second away.
    ShowClock();
    return TRUE;
}

LRESULT CWizardPage2_V20::OnWizardNext()
{
    SaveClock();
    return 0;
}

void CWizardPage2_V20::ShowClock()
{
    m_pTime->setText(ClockText(m_Choice.Shown(*m_pInfo)).toQString());
}

void CWizardPage2_V20::OnAdjustClock()
{
    // The dialog starts from the logger's time, even when the user has already picked another one.
    CAdjustClockDlg dialog(m_pInfo->GetDeviceTime(), this);
    if (RunModal(dialog, CAdjustClockDlg::IDD) != QDialog::Accepted)
        return;
    // Counting starts when the dialog has closed, so time spent in it is not added. Cancelling
    // leaves an earlier choice untouched.
    m_Choice.Adjust(dialog.m_Time);
    ShowClock();
}

void CWizardPage2_V20::LocalizeControls()
{
    Control<QGroupBox>(1135)->setTitle(LoadLangString(524).toQString());
    Control<QLabel>(1136)->setText(LoadLangString(525).toQString());
    Control<QPushButton>(1000)->setText(LoadLangString(526).toQString());
}
