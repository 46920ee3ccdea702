/*
 * Lets the user pick a link option, a port and a reply timeout. The constructor runs Build, which
 * creates the controls under numeric object names, and then OnInitDialog, which finds them by
 * those names, folds the advanced part away and loads the stored settings. Nothing is written back
 * to the configuration here: OnOK copies the controls into the public members for the caller to
 * read, while Cancel leaves the option, port and timeout as they were loaded.
 */
#include "device/Comset.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "device/FirewareManager.h"
#include "device/SerialPortList.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/DialogControls.h"
#include "foundation/FoldDialog.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "platform/MessageBox.h"
#include "platform/TextFit.h"

namespace {

constexpr int IDC_FOLD_SHORT = 1067;
constexpr int IDC_FOLD_LONG = 1068;


// The comparison is case-sensitive, and one matching substring is enough.
bool MarksUsbLogger(const QString& name)
{
    return name.contains(QLatin1String("Tarvo")) || name.contains(QLatin1String("RB-Tracer")) ||
           name.contains(QLatin1String("CH340"));
}

} // namespace

CComset::CComset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    Build();
    OnInitDialog();
}

void CComset::Build()
{
    setFixedWidth(340);
    resize(340, 240);
    auto* group = PlaceControl(new QGroupBox(this), 1118, 10, 8, 220, 104);
    m_pRadios = new QButtonGroup(this);
    const int ids[] = {1014, 1015, 1078};
    // The button ids 0..2 serve directly as link option values, so the order of ids[] matters.
    // Rows are 26 pixels apart, with tops at 22, 48 and 74.
    for (int i = 0; i < 3; ++i)
        m_pRadios->addButton(PlaceControl(new QRadioButton(group), ids[i], 10, 22 + 26 * i, 205, 22), i);
    PlaceControl(new QPushButton(this), IDOK, 244, 14, 86, 26)->setDefault(true);
    PlaceControl(new QPushButton(this), IDCANCEL, 244, 46, 86, 26);
    m_pAdvanced = PlaceControl(new QPushButton(QStringLiteral(">>"), this), 3, 244, 86, 86, 26);
    PlaceControl(new QFrame(this), IDC_FOLD_SHORT, 10, 122, 320, 2)->setFrameShape(QFrame::HLine);
    PlaceControl(new QLabel(this), 1119, 10, 136, 80, 22);
    m_pDevices = PlaceControl(new QComboBox(this), 1066, 96, 134, 234, 24);
    PlaceControl(new QLabel(this), 1120, 10, 170, 80, 22);
    m_pTimeout = PlaceControl(new QLineEdit(this), 1069, 96, 168, 120, 24);
    PlaceControl(new QFrame(this), IDC_FOLD_LONG, 10, 204, 320, 2)->setFrameShape(QFrame::HLine);
    connect(findChild<QPushButton*>(QString::number(IDOK)), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(findChild<QPushButton*>(QString::number(IDCANCEL)), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
}

void CComset::OnInitDialog()
{
    FoldDialog(this, IDC_FOLD_SHORT, IDC_FOLD_LONG, FALSE);
    FillDeviceCombo();
    CSingletonPtr<CAppConfigManager> config;
    m_nLinkOption = config->LinkOption;
    m_nTimeout = config->Timeouts;
    m_nPort = 0;
    m_nRadio = m_nLinkOption;
    // The cast shows a negative stored value in its unsigned form, -1 as 4294967295, which OnOK
    // would then bring down to 2000.
    m_pTimeout->setText(QString::number(static_cast<UINT>(m_nTimeout)));
    // A stored option outside 0..2 has no button, so none is checked; checkedId() is then -1 and
    // OnOK falls back on option 0.
    if (QAbstractButton* radio = m_pRadios->button(m_nRadio))
        radio->setChecked(true);
    setWindowTitle(LangText(459));
    findChild<QGroupBox*>(QStringLiteral("1118"))->setTitle(LangText(461));
    m_pRadios->button(0)->setText(LangText(462));
    m_pRadios->button(1)->setText(LangText(463));
    m_pRadios->button(2)->setText(LangText(464));
    findChild<QPushButton*>(QString::number(IDOK))->setText(LangText(240));
    findChild<QPushButton*>(QString::number(IDCANCEL))->setText(LangText(241));
    findChild<QLabel*>(QStringLiteral("1119"))->setText(LangText(465));
    findChild<QLabel*>(QStringLiteral("1120"))->setText(LangText(466));
    FitToTexts(this);
}

void CComset::FillDeviceCombo()
{
    m_pDevices->clear();
    // The blank first row carries 0 and is selected at the end, so m_nPort stays 0 unless the user
    // picks a port.
    m_pDevices->addItem(QStringLiteral(" "), 0);
    const bool usb = CSingletonPtr<CFirewareManager>()->IsUsbLink();
    int number = 0;
    for (const ComPortInfo& port : EnumerateComPorts()) {
        const QString name = port.strFriendlyName.toQString();
        const int data = static_cast<int>(GetComPortNumber(port.strFriendlyName));
        // On a USB link just the marked ports are listed, under a numbered caption in place of
        // their own names; otherwise the names containing "COM" are listed as they are. Either way
        // the item data holds the port number that OnOK reads.
        if (usb && MarksUsbLogger(name)) {
            CString item;
            item.Format(LoadLangString(460), ++number);
            m_pDevices->addItem(item.toQString(), data);
        } else if (!usb && name.contains(QLatin1String("COM"))) {
            m_pDevices->addItem(name, data);
        }
    }
    m_pDevices->setCurrentIndex(0);
}

void CComset::OnAdvanced()
{
    // Toggles between 0 and -1, so test this for nonzero and do not compare it with TRUE.
    m_bAdvanced = m_bAdvanced == 0 ? -1 : 0;
    m_pAdvanced->setText(m_bAdvanced ? QStringLiteral("<<") : QStringLiteral(">>"));
    FoldDialog(this, IDC_FOLD_SHORT, IDC_FOLD_LONG, m_bAdvanced ? TRUE : FALSE);
}

int CComset::ClampTimeoutText(const QString& text)
{
    // As strtoul reads it: blanks, an optional sign, digits; a minus wraps.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    quint64 value = 0;
    bool saturated = false;
    // isDigit() accepts digits of other scripts too, hence the limit to ASCII. Reading stops at
    // the first other character: "500ms" gives 500, and text without digits gives 0, which ends up
    // as 200.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + static_cast<quint64>(t[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit value never gets near its own limit.
        if (value > 0xFFFFFFFFull) {
            saturated = true;
            break;
        }
    }
    DWORD number = saturated ? 0xFFFFFFFFu : static_cast<DWORD>(value);
    // A minus wraps modulo 2^32: "-5" becomes 4294967291 and is held to 2000, while "-0" stays 0
    // and gives 200.
    if (negative && number != 0)
        number = static_cast<DWORD>(0u - number);
    if (number < 200)
        return 200;
    if (number > 2000)
        return 2000;
    return static_cast<int>(number);
}

void CComset::OnOK()
{
    m_nRadio = m_pRadios->checkedId();
    m_nLinkOption = m_nRadio >= 0 && m_nRadio <= 2 ? m_nRadio : 0;
    m_nPort = m_pDevices->currentData().toInt();
    m_nTimeout = ClampTimeoutText(m_pTimeout->text());
    // accept() is overridden to call OnOK, so calling it here would recurse without end; done()
    // closes the dialog directly.
    done(QDialog::Accepted);
}
