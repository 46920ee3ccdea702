/*
 * Shows the settings gathered by the wizard as one block of text, together with a battery
 * estimate. Each activation and each timeout rebuilds the text from the logger information and the
 * configuration, so changes made on earlier pages appear without any notification. The
 * first-generation subclass replaces only the estimate and the text builder; the timer and display
 * are shared.
 */
#include "wizard/ConfirmPage.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "wizard/BatteryModel.h"
#include "wizard/SummaryTexts.h"

CWizardPage5_V20::CWizardPage5_V20(const WizardPageArgs& args, UINT templateId)
    : CWizardPage(templateId, 557, args), m_pSummary(Named(new QLabel(Body()), 1146)), m_pTimer(new QTimer(this))
{
    m_pSummary->setFont(ColumnFont());
    m_pSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps Qt from interpreting characters in the summary as markup.
    m_pSummary->setTextFormat(Qt::PlainText);
    // Eight sections with their blank lines and up to three numbers.
    m_pSummary->setMinimumHeight(QFontMetrics(m_pSummary->font()).lineSpacing() * 20);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(m_pSummary, 1);
    QObject::connect(m_pTimer, &QTimer::timeout, this, [this] { ShowSummary(); });
}

BOOL CWizardPage5_V20::OnInitDialog()
{
    m_pTimer->start(1000);
    return TRUE;
}

BOOL CWizardPage5_V20::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_LAST);
    ShowSummary();
    return TRUE;
}

QString CWizardPage5_V20::SummaryText() const
{
    return m_pSummary->text();
}

DateTimeParts CWizardPage5_V20::EstimateBatteryLife() const
{
    DateTimeParts life{};
    // Only Day is filled, so a long life is not split: 621 days stays 621.
    life.Day = static_cast<int32_t>(EstimateBatteryDays(BatteryKindOf(m_pInfo->m_Feature), m_pInfo->m_bBattery,
                                                        m_pConfig->m_dwRecordInterval, m_pConfig->m_dwDisplayInterval));
    return life;
}

CString CWizardPage5_V20::BuildSummary() const
{
    // The casts are unchecked and need second-generation objects behind both pointers; CWizPage5
    // overrides this method and passes the base types.
    return BuildConfirmation2(static_cast<const CDeviceInfo2&>(*m_pInfo), static_cast<const CDeviceConfig2&>(*m_pConfig),
                              EstimateBatteryLife());
}

void CWizardPage5_V20::ShowSummary()
{
    m_pSummary->setText(BuildSummary().toQString());
}

DateTimeParts CWizPage5::EstimateBatteryLife() const
{
    // This model depends on the display interval alone. For a low battery the estimate keeps its
    // zero defaults, and the low flag itself is not passed on.
    const BatteryLife1 estimate = EstimateBatteryLife1(m_pInfo->m_bBattery, m_pConfig->m_dwDisplayInterval);
    DateTimeParts life{};
    life.Year = static_cast<int32_t>(estimate.years);
    life.Day = static_cast<int32_t>(estimate.days);
    return life;
}

CString CWizPage5::BuildSummary() const
{
    return BuildConfirmation1(*m_pInfo, *m_pConfig, EstimateBatteryLife());
}
