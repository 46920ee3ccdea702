/*
 * Edits the sampling interval, the autosave switch and the online folder. The controls are filled
 * from the configuration at construction and hold the edits until OK; Validate then corrects or
 * refuses them, and only after it succeeds does SaveSettings write them back. Cancel therefore
 * changes nothing in the configuration.
 */
#include "shell/CInstantOption.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/AppConfigManager.h"
#include "foundation/BrowseFolder.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "platform/MessageBox.h"

CInstantOption::CInstantOption(QWidget* parent) : CWndT<QDialog>(parent)
{
    setObjectName(QString::number(IDD));
    Build();
    OnInitDialog();
}

void CInstantOption::Build()
{
    setFixedSize(380, 150);
    PlaceControl(new QLabel(this), 1137, 12, 16, 150, 24);
    m_pInterval = PlaceControl(new QLineEdit(this), 1001, 168, 16, 90, 24);
    m_pAutoSave = PlaceControl(new QCheckBox(this), 1026, 12, 50, 240, 24);
    PlaceControl(new QLabel(this), 1138, 12, 84, 70, 24);
    m_pFolder = PlaceControl(new QLineEdit(this), 1070, 86, 84, 240, 24);
    auto* browse = PlaceControl(new QPushButton(QStringLiteral("..."), this), 1000, 332, 84, 36, 24);
    auto* ok = PlaceControl(new QPushButton(this), IDOK, 196, 116, 82, 26);
    ok->setDefault(true);
    auto* cancel = PlaceControl(new QPushButton(this), IDCANCEL, 286, 116, 82, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CInstantOption::OnInitDialog()
{
    setWindowTitle(LangText(616));
    findChild<QLabel*>(QStringLiteral("1137"))->setText(LangText(617));
    m_pAutoSave->setText(LangText(618));
    findChild<QLabel*>(QStringLiteral("1138"))->setText(LangText(619));
    findChild<QPushButton*>(QString::number(IDOK))->setText(LangText(240));
    findChild<QPushButton*>(QString::number(IDCANCEL))->setText(LangText(241));
    CSingletonPtr<CAppConfigManager> config;
    m_pInterval->setText(QString::number(static_cast<UINT>(config->InstantSmpFrq)));
    m_pAutoSave->setChecked(config->InstantAutoSave != FALSE);
    CString folder;
    config->GetDir(folder, DIR_ONLINE, FALSE);
    // The field shows the folder without its closing backslash.
    m_pFolder->setText(StripTrailingBackslash(folder).toQString());
}

void CInstantOption::OnBrowse()
{
    CBrowseFolder browser;
    browser.SetFlags(BIF_RETURNONLYFSDIRS, 0);
    browser.SetTitle(LoadLangString(622));
    WCHAR path[BROWSE_PATH_CHARS] = {};
    const int result = browser.Browse(GetSafeHwnd(), path);
    // Result 2 takes the chosen path and result 1 empties the field; any other result leaves the
    // text as it was.
    if (result == 2)
        m_pFolder->setText(QString::fromUtf16(path));
    else if (result == 1)
        m_pFolder->clear();
}

UINT CInstantOption::ParseInterval(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return 0;
    unsigned long long value = 0;
    for (QChar c : digits) {
        // One foreign character rejects the whole text, so 12a, -5 and 1.5 all give 0, while 60
        // with blanks around it gives 60.
        if (c < u'0' || c > u'9')
            return 0;
        // Capping after each digit keeps the 64-bit sum from overflowing however long the text is:
        // 4294967296 ends as 4294967295.
        value = std::min<unsigned long long>(value * 10 + static_cast<unsigned>(c.unicode() - u'0'), 0xFFFFFFFFull);
    }
    return static_cast<UINT>(value);
}

BOOL CInstantOption::Validate()
{
    const UINT interval = ParseInterval(m_pInterval->text());
    // An interval out of range is corrected in the field without a message: empty text or 3
    // becomes 5, and 90000 becomes 86400. The correction remains visible even if the folder check
    // below refuses the dialog.
    if (interval < MIN_INTERVAL)
        m_pInterval->setText(QString::number(MIN_INTERVAL));
    else if (interval > MAX_INTERVAL)
        m_pInterval->setText(QString::number(MAX_INTERVAL));
    // Autosave needs a folder; without autosave an empty one is accepted.
    if (m_pAutoSave->isChecked() && m_pFolder->text().isEmpty()) {
        AfxMessageBox(621, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CInstantOption::SaveSettings()
{
    CSingletonPtr<CAppConfigManager> config;
    // Parses the field again, so it relies on Validate having put a value in range there first.
    config->InstantSmpFrq = static_cast<int>(ParseInterval(m_pInterval->text()));
    config->InstantAutoSave = m_pAutoSave->isChecked() ? TRUE : FALSE;
    config->SetDir(DIR_ONLINE, CString(m_pFolder->text()));
}

void CInstantOption::OnOK()
{
    if (!Validate())
        return;
    SaveSettings();
    // Qualified because the class's accept leads back to OnOK.
    QDialog::accept();
}
