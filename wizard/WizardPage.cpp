/*
 * Gives the wizard pages their common frame and translates Qt's page callbacks into the Wizard97
 * handlers that derived pages override. The constructor sets up the header texts, the picture and
 * an empty body, which derived pages fill. From then on initializePage leads to OnInitDialog,
 * Activate to OnSetActive, and validatePage to OnWizardNext or OnWizardFinish.
 */
#include "wizard/WizardPage.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"

#include "foundation/LanguageDll.h"
#include "wizard/Wiz97.h"
#include "wizard/WizardTexts.h"

namespace {

constexpr UINT IDS_STEP_TITLES = 251;
constexpr UINT IDB_PAGE_PICTURE = 218;

QLabel* PagePicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::number(IDB_PAGE_PICTURE));
    picture->setPixmap(QIcon(QStringLiteral(":/wizard/218.svg")).pixmap(QSize(132, 300)));
    picture->setFixedSize(132, 300);
    picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return picture;
}

} // namespace

CWizardPage::CWizardPage(UINT templateId, UINT subtitleId, const WizardPageArgs& args)
    : m_pInfo(args.info), m_pConfig(args.config), m_nTemplate(templateId), m_nStep(args.step),
      m_pBody(new QWidget(this))
{
    InitWizardResources();
    setObjectName(QString::number(templateId));
    // Steps count from 1 but list items from 0, so step 3 takes item 2.
    setTitle(ListItem(IDS_STEP_TITLES, args.step - 1).toQString());
    setSubTitle(LoadLangString(subtitleId).toQString());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PagePicture(this), 0, Qt::AlignTop);
    layout->addWidget(m_pBody, 1);
}

QFont CWizardPage::ColumnFont()
{
    const QString cjkMono = QStringLiteral("Noto Sans Mono CJK SC");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::hasFamily(cjkMono))
        font.setFamily(cjkMono);
    return font;
}

CDeviceInfo2& CWizardPage::Info2() const
{
    // The cast is unchecked: only pages built with a CDeviceInfo2 may call this.
    return static_cast<CDeviceInfo2&>(*m_pInfo);
}

CDeviceConfig2& CWizardPage::Config2() const
{
    return static_cast<CDeviceConfig2&>(*m_pConfig);
}

QLineEdit* CWizardPage::DigitEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The pattern also matches empty text, so code that reads the edit must cope with no digits at
    // all.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

void CWizardPage::SetWizardButtons(int flags)
{
    if (auto* sheet = qobject_cast<CWiz97*>(wizard()))
        sheet->SetWizardButtons(static_cast<DWORD>(flags));
}

void CWizardPage::Activate()
{
    OnSetActive();
}

void CWizardPage::initializePage()
{
    // Qt calls this again when the user goes back and then forward; the flag keeps the second pass
    // from resetting what was entered.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    OnInitDialog();
}

bool CWizardPage::validatePage()
{
    // The handlers refuse in different ways: OnWizardFinish with FALSE, OnWizardNext with any
    // non-zero value.
    if (isFinalPage())
        return OnWizardFinish() != FALSE;
    return OnWizardNext() == 0;
}
