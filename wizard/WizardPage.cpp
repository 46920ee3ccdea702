#include "wizard/WizardPage.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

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

void CWizardPage::Activate()
{
    OnSetActive();
}

void CWizardPage::initializePage()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    OnInitDialog();
}

bool CWizardPage::validatePage()
{
    if (isFinalPage())
        return OnWizardFinish() != FALSE;
    return OnWizardNext() == 0;
}
