/*
 * Shows the product name and version in a modal-style box with one OK button. The constructor
 * builds every widget under a numeric object name, then calls OnInitDialog, which looks the
 * widgets up by those names to set texts and hide the unused ones.
 */
#include "shell/CAboutDlg.h"

#include "foundation/LanguageDll.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kProductVersion = "4.2.4338.37386";
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    auto* layout = new QVBoxLayout(this);
    for (int id : {1101, 1102, 1103, 1104, 1106, 1105})
        layout->addWidget(AddLabel(id));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("1216"));
    layout->addWidget(icon);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Must stay last: OnInitDialog uses its findChild results unchecked, so each widget it names
    // has to exist by now.
    OnInitDialog();
}

QLabel* CAboutDlg::AddLabel(int id)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(id));
    return label;
}

void CAboutDlg::OnInitDialog()
{
    auto* title = findChild<QLabel*>(QStringLiteral("1101"));
    title->setFont(QFont(QStringLiteral("System"), 24));
    setWindowTitle(QStringLiteral("Q-VARE"));
    title->setText(QStringLiteral("Q-VARE ") + QLatin1String(kProductVersion));
    // Only label 1101 stays visible.
    for (const char* id : {"1102", "1103", "1104", "1105", "1106", "1216"})
        findChild<QWidget*>(QLatin1String(id))->hide();
    findChild<QPushButton*>(QStringLiteral("1"))->setText(LoadLangString(240).toQString());
}
