/*
 * Runs a QWizard as a property sheet whose pages decide which buttons are enabled. When the
 * current page changes, the sheet activates it; button flags arrive as a posted message, are
 * stored, and are applied over QWizard's own states. They are applied again whenever QWizard may
 * have changed the buttons.
 */
#include "wizard/Wiz97.h"

#include <QAbstractButton>
#include <QIcon>

#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "wizard/WizardPage.h"

void InitWizardResources()
{
    // The macro declares an external function, so it has to stand in a function outside any
    // namespace.
    Q_INIT_RESOURCE(wizard);
}

CWiz97::CWiz97(const CString& caption, QWidget* parent) : CWndT<QWizard>(parent)
{
    InitWizardResources();
    OnMessage(PSM_SETWIZBUTTONS, &CWiz97::OnSetWizButtons);
    setObjectName(QStringLiteral("CWiz97"));
    setWindowTitle(caption.toQString());
    SetupWizard97();
    LocalizeButtons();
    QObject::connect(this, &QWizard::currentIdChanged, this, [this](int id) { OnCurrentIdChanged(id); });
}

// Pages are interior pages with a header; the watermark of the original never shows there.
void CWiz97::SetupWizard97()
{
    setWizardStyle(QWizard::ModernStyle);
    // These options make Next and Finish available on all pages, which leaves it to the flags to
    // enable them. Independent pages also keep their contents when the user goes back.
    setOptions(QWizard::IndependentPages | QWizard::HaveFinishButtonOnEarlyPages |
               QWizard::HaveNextButtonOnLastPage);
    setPixmap(QWizard::LogoPixmap, QIcon(QStringLiteral(":/wizard/145.svg")).pixmap(QSize(48, 48)));
}

void CWiz97::LocalizeButtons()
{
    const struct {
        QWizard::WizardButton button;
        UINT id;
        UINT text;
    } buttons[] = {{QWizard::BackButton, ID_WIZBACK, 677},
                   {QWizard::NextButton, ID_WIZNEXT, 678},
                   {QWizard::FinishButton, ID_WIZFINISH, 679},
                   {QWizard::CancelButton, IDCANCEL, 680}};
    for (const auto& b : buttons) {
        setButtonText(b.button, LoadLangString(b.text).toQString());
        // The object name is the decimal control id, so Next is named "12324".
        button(b.button)->setObjectName(QString::number(b.id));
    }
}

void CWiz97::AddPage(CWizardPage* page)
{
    // The sheet becomes the page's parent; m_pages keeps plain pointers in the order of adding.
    addPage(page);
    m_pages.push_back(page);
    // QWizard sets the buttons again on completeChanged, in its slot connected by addPage.
    QObject::connect(page, &QWizardPage::completeChanged, this, [this] { ApplyWizardButtons(); });
}

void CWiz97::SetWizardButtons(DWORD flags)
{
    // Posting instead of applying at once lets QWizard finish its own button update during a page
    // change, which would otherwise overwrite the flags.
    PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

LRESULT CWiz97::OnSetWizButtons(WPARAM, LPARAM flags)
{
    m_nWizButtons = static_cast<int>(flags);
    ApplyWizardButtons();
    return 0;
}

void CWiz97::ApplyWizardButtons()
{
    // Until the first flags arrive, QWizard's states stand.
    if (m_nWizButtons < 0)
        return;
    button(QWizard::BackButton)->setEnabled((m_nWizButtons & PSWIZB_BACK) != 0);
    button(QWizard::NextButton)->setEnabled((m_nWizButtons & PSWIZB_NEXT) != 0);
    button(QWizard::FinishButton)->setEnabled((m_nWizButtons & PSWIZB_FINISH) != 0);
}

CWizardPage* CWiz97::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CWizardPage* CWiz97::CurrentPage() const
{
    return dynamic_cast<CWizardPage*>(currentPage());
}

int CWiz97::DoModal()
{
    return RunModal(*this) == QDialog::Accepted ? static_cast<int>(ID_WIZFINISH) : IDCANCEL;
}

void CWiz97::OnCurrentIdChanged(int id)
{
    // The id is -1 when there is no current page; page() then gives null, the cast stays null and
    // nothing is activated.
    if (auto* wizardPage = dynamic_cast<CWizardPage*>(page(id)))
        wizardPage->Activate();
}
