/*
 * Asks for a begin and an end time in two pickers and accepts them only in the right order. The
 * constructor builds the controls and fills them through OnInitDialog; DoModal runs the dialog.
 * OnOK copies the pickers back into the two time members, converting through the same pair of
 * functions that the rest of the dialog uses.
 */
#include "document/DateTimeSel.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/DateTimeHelpers.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"

namespace {

constexpr UINT IDC_BEGIN = 1098;
constexpr UINT IDC_END = 1099;
constexpr UINT IDC_BEGIN_LABEL = 1121;
constexpr UINT IDC_END_LABEL = 1122;
const QString kPickerFormat = QStringLiteral("yyyy-MM-dd   HH:mm:ss");

QDateTimeEdit* MakePicker(QWidget* parent, UINT id)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::number(id));
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(kPickerFormat);
    picker->setCalendarPopup(true);
    // Qt's default minimum lies in 1752 and earlier times would be raised to it; year 100 is the
    // earliest that COleDateTime can hold.
    picker->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
    return picker;
}

} // namespace

// The fields are taken over as they stand. UTC has no clock changes, so a time such as 02:30 on a
// spring changeover day stays valid and unshifted. The pickers use the same time spec.
QDateTime ToPickerTime(const COleDateTime& time)
{
    return QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()),
                     QTime(time.GetHour(), time.GetMinute(), time.GetSecond()), Qt::UTC);
}

COleDateTime FromPickerTime(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

CDateTimeSel::CDateTimeSel(const COleDateTime& begin, const COleDateTime& end, QWidget* parent)
    : CWndT<QDialog>(parent), m_cBegin(begin), m_cEnd(end), m_pBegin(MakePicker(this, IDC_BEGIN)),
      m_pEnd(MakePicker(this, IDC_END)), m_pBeginLabel(new QLabel(this)), m_pEndLabel(new QLabel(this)),
      m_pOk(new QPushButton(this)), m_pCancel(new QPushButton(this))
{
    setObjectName(QString::number(IDD_DATETIME_SEL));
    m_pBeginLabel->setObjectName(QString::number(IDC_BEGIN_LABEL));
    m_pEndLabel->setObjectName(QString::number(IDC_END_LABEL));
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pCancel->setObjectName(QStringLiteral("2"));
    m_pOk->setDefault(true);
    auto* grid = new QGridLayout;
    grid->addWidget(m_pBeginLabel, 0, 0);
    grid->addWidget(m_pBegin, 0, 1);
    grid->addWidget(m_pEndLabel, 1, 0);
    grid->addWidget(m_pEnd, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // OK goes through OnOK rather than straight to accept, so the range is checked before the
    // dialog can close.
    QObject::connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    QObject::connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, because it fills controls that must already exist.
    OnInitDialog();
}

void CDateTimeSel::OnInitDialog()
{
    m_pBegin->setDateTime(ToPickerTime(m_cBegin));
    m_pEnd->setDateTime(ToPickerTime(m_cEnd));
    setWindowTitle(LangText(470));
    m_pBeginLabel->setText(LangText(471));
    m_pEndLabel->setText(LangText(472));
    m_pOk->setText(LangText(240));
    m_pCancel->setText(LangText(241));
}

int CDateTimeSel::DoModal()
{
    return RunModal(*this, IDD_DATETIME_SEL);
}

// Equal times pass, giving a range of a single second. When the begin is later, a message appears
// and the dialog stays open. The members are overwritten before the check, so they hold a checked
// range only once the dialog was accepted.
void CDateTimeSel::OnOK()
{
    m_cBegin = FromPickerTime(m_pBegin->dateTime());
    m_cEnd = FromPickerTime(m_pEnd->dateTime());
    if (CompareDateTime(m_cBegin, m_cEnd) <= 0) {
        accept();
        return;
    }
    AfxMessageBox(469, MB_OK);
}
