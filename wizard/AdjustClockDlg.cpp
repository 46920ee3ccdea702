/*
 * Builds a modal-style dialog around a date-time picker, with OK and Cancel buttons. The start
 * time goes into m_Time and from there into the picker; only OnOK copies the picker's value back,
 * so after Cancel m_Time still holds the start time.
 */
#include "wizard/AdjustClockDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "wizard/DateTimePicker.h"

CAdjustClockDlg::CAdjustClockDlg(const COleDateTime& start, QWidget* parent)
    : QDialog(parent), m_Time(start), m_Picker(new CDateTimePicker), m_pGroup(new QGroupBox(this)),
      m_pOk(new QPushButton(this)), m_pCancel(new QPushButton(this))
{
    setObjectName(QString::number(IDD));
    m_Picker->setObjectName(QStringLiteral("1029"));
    m_pGroup->setObjectName(QStringLiteral("1196"));
    m_pOk->setObjectName(QString::number(IDOK));
    m_pCancel->setObjectName(QString::number(IDCANCEL));
    auto* groupLayout = new QVBoxLayout(m_pGroup);
    // The picker was created without a parent; adding it to the group's layout makes the group its
    // owner.
    groupLayout->addWidget(m_Picker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGroup);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    // OK goes through OnOK so the time is fetched first, while Cancel goes straight to reject.
    QObject::connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    QObject::connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_Picker->SetTime(m_Time);
    LocalizeControls();
}

void CAdjustClockDlg::LocalizeControls()
{
    setWindowTitle(LoadLangString(681).toQString());
    m_pGroup->setTitle(LoadLangString(682).toQString());
    m_pOk->setText(LoadLangString(240).toQString());
    m_pCancel->setText(LoadLangString(241).toQString());
}

void CAdjustClockDlg::OnOK()
{
    // Read before accept, which closes the dialog and reports the result.
    m_Time = m_Picker->GetTime();
    accept();
}
