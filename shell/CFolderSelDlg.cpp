/*
 * Lets the user replace the configured download folder. OnInitDialog shows the folder in use,
 * OnBrowse records and displays a new choice, and the configuration is written only when OnOK
 * runs, so Cancel leaves it untouched.
 */
#include "shell/CFolderSelDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "foundation/AppConfigManager.h"
#include "foundation/BrowseFolder.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "shell/CStaticFilespec.h"

CFolderSelDlg::CFolderSelDlg(QWidget* parent) : CWndT<QDialog>(parent)
{
    setObjectName(QString::number(IDD));
    Build();
    // Texts and the path are set on controls that Build has just created, so the order matters.
    OnInitDialog();
}

void CFolderSelDlg::Build()
{
    setFixedSize(420, 112);
    PlaceControl(new QLabel(this), 1213, 12, 16, 80, 24);
    m_pPath = PlaceControl(new CStaticFilespec(this), 1214, 96, 16, 270, 24);
    m_pPath->setFrameShape(QFrame::StyledPanel);
    m_pPath->setFrameShadow(QFrame::Sunken);
    auto* browse = PlaceControl(new QPushButton(QStringLiteral("..."), this), 1000, 372, 16, 36, 24);
    auto* ok = PlaceControl(new QPushButton(this), IDOK, 236, 74, 82, 26);
    ok->setDefault(true);
    auto* cancel = PlaceControl(new QPushButton(this), IDCANCEL, 326, 74, 82, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CFolderSelDlg::OnInitDialog()
{
    setWindowTitle(LangText(707));
    findChild<QLabel*>(QStringLiteral("1213"))->setText(LangText(708));
    findChild<QPushButton*>(QString::number(IDOK))->setText(LangText(240));
    findChild<QPushButton*>(QString::number(IDCANCEL))->setText(LangText(241));
    CSingletonPtr<CAppConfigManager> config;
    CString folder;
    config->GetDir(folder, DIR_DOWNLOAD, TRUE);
    m_strCurrent = folder.Left(folder.GetLength() - 1);
    m_pPath->SetPath(m_strCurrent.toQString());
}

void CFolderSelDlg::OnBrowse()
{
    CBrowseFolder browser;
    browser.SetFlags(BIF_NEWDIALOGSTYLE, 0);
    browser.SetTitle(LoadLangString(709));
    WCHAR path[BROWSE_PATH_CHARS] = {};
    const int result = browser.Browse(GetSafeHwnd(), path);
    // Only result 2 delivers a path; any other result, or an empty path, keeps the earlier choice.
    const CString chosen = result == 2 ? CString(path) : CString();
    if (chosen.IsEmpty())
        return;
    m_strFolder = chosen;
    m_pPath->SetPath(chosen.toQString());
}

void CFolderSelDlg::OnOK()
{
    // Nothing is written when no folder was chosen or the choice equals the one shown at opening.
    if (!m_strFolder.IsEmpty() && m_strFolder != m_strCurrent) {
        CSingletonPtr<CAppConfigManager> config;
        config->SetDir(DIR_DOWNLOAD, m_strFolder);
    }
    // The qualified call is needed: the class's own accept calls OnOK, so an unqualified one would
    // recurse without end.
    QDialog::accept();
}
