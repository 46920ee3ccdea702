/*
 * Lets the user edit the remote alarm and stores it in the configuration's block. Each activation
 * copies the logger's block into the configuration and fills the controls from it; the radio
 * buttons then decide which edits are enabled and which are emptied. Next and Finish both take a
 * snapshot of the controls as a form, check it and write it into the configuration. The check and
 * the write are static and work on the form alone, so they need no widgets. The delay edit
 * corrects itself whenever its text changes, including changes made by the code.
 */
#include "wizard/RemoteAlarmPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "wizard/DigitText.h"

namespace {

constexpr UINT kNumberIds[3] = {1001, 1002, 1003};
constexpr UINT kNumberLabelIds[3] = {1202, 1203, 1204};
constexpr int kTextChars = 10;
constexpr int kCallNumberBytes = 36;
constexpr LONG kMaxDelay = 255;

void SaveMessageText(const CString& text, RemoteAlarmSettings& block)
{
    auto* bytes = reinterpret_cast<BYTE*>(&block);
    // Clears bytes 39 to 63 before the length and text are written, so a shorter text leaves no
    // rest of a longer one behind.
    std::memset(bytes + 39, 0, 64 - 39);
    const int n = std::min(text.GetLength(), REMOTE_ALARM_MAX_TEXT);
    block.bTextLength = static_cast<BYTE>(n);
    for (int i = 0; i < n; ++i) {
        const WCHAR c = text.GetAt(i);
        // Each UTF-16 unit is stored high byte first: U+4E2D becomes 4E 2D.
        block.abText[2 * i] = static_cast<BYTE>(c >> 8);
        block.abText[2 * i + 1] = static_cast<BYTE>(c & 0xFF);
    }
}

} // namespace

CWizardPage6_V20::CWizardPage6_V20(const WizardPageArgs& args)
    : CWizardPage(696, 683, args), bLastPage(args.bLastPage)
{
    auto* group = Named(new QGroupBox(Body()), 1201);
    m_pOff = Named(new QRadioButton(group), 1078);
    m_pCall = Named(new QRadioButton(group), 1014);
    m_pSms = Named(new QRadioButton(group), 1015);
    auto* radios = new QButtonGroup(this);
    auto* modes = new QHBoxLayout(group);
    for (QRadioButton* radio : {m_pOff, m_pCall, m_pSms}) {
        radios->addButton(radio);
        modes->addWidget(radio);
        // The clicked signal comes from the user and not from setChecked, so LoadAlarmSettings can
        // select a radio button without starting an update halfway; it calls UpdateAlarmControls
        // itself at the end.
        QObject::connect(radio, &QRadioButton::clicked, this, [this] { UpdateAlarmControls(); });
    }
    auto* grid = new QGridLayout;
    grid->addWidget(Named(new QLabel(Body()), 1212), 0, 0);
    m_pDelay = Named(DigitEdit(Body()), 1209);
    grid->addWidget(m_pDelay, 0, 1);
    grid->addWidget(Named(new QLabel(Body()), 1211), 0, 2);
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(Named(new QLabel(Body()), kNumberLabelIds[k]), k + 1, 0);
        m_pNumbers[k] = Named(DigitEdit(Body()), kNumberIds[k]);
        grid->addWidget(m_pNumbers[k], k + 1, 1);
    }
    grid->addWidget(Named(new QLabel(Body()), 1205), 4, 0);
    m_pText = Named(new QLineEdit(Body()), 1215);
    grid->addWidget(m_pText, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    layout->addLayout(grid);
    layout->addStretch(1);
    QObject::connect(m_pDelay, &QLineEdit::textChanged, this, [this] { OnDelayChanged(); });
}

BOOL CWizardPage6_V20::OnSetActive()
{
    SetWizardButtons(bLastPage ? WIZ_BUTTONS_LAST : WIZ_BUTTONS_MIDDLE);
    LocalizeControls();
    // Loading at each activation means that returning to this page shows the logger's settings
    // again, not what was entered before.
    LoadAlarmSettings();
    return TRUE;
}

LRESULT CWizardPage6_V20::OnWizardNext()
{
    // -1 keeps the wizard on this page and 0 lets it go on.
    return CheckAndSave() ? 0 : -1;
}

BOOL CWizardPage6_V20::OnWizardFinish()
{
    return CheckAndSave() ? TRUE : FALSE;
}

void CWizardPage6_V20::LocalizeControls()
{
    Control<QGroupBox>(1201)->setTitle(LoadLangString(684).toQString());
    m_pOff->setText(LoadLangString(687).toQString());
    m_pCall->setText(LoadLangString(686).toQString());
    m_pSms->setText(LoadLangString(685).toQString());
    Control<QLabel>(1212)->setText(LoadLangString(688).toQString());
    Control<QLabel>(1211)->setText(LoadLangString(246).toQString());
    for (int k = 0; k < 3; ++k) {
        CString caption;
        caption.Format(u"%s %d", static_cast<LPCWSTR>(LoadLangString(689)), k + 1);
        Control<QLabel>(kNumberLabelIds[k])->setText(caption.toQString());
    }
    Control<QLabel>(1205)->setText(LoadLangString(548).toQString());
}

// Setting a text notifies as a change even when the text stays the same.
void CWizardPage6_V20::SetField(QLineEdit* edit, const CString& text, bool enabled)
{
    // The text is set before the enabled state, which works on a disabled edit too, since
    // disabling blocks user input but not setText.
    edit->setText(text.toQString());
    if (edit == m_pDelay)
        OnDelayChanged();
    edit->setEnabled(enabled);
}

void CWizardPage6_V20::LoadAlarmSettings()
{
    const CDeviceInfo2& info = Info2();
    CDeviceConfig2& config = Config2();
    bool anyAlarm = false;
    // The alarm flags come from the configuration being edited, not from the logger's current
    // settings. The channel count is bounded by MAX_CHANNELS so that the index stays within the
    // limit.
    for (int i = 0; i < std::min<int>(info.m_bChannelCount, MAX_CHANNELS); ++i)
        anyAlarm = anyAlarm || config.m_Channels2[i].nAlarm;
    // Starting from a full copy matters because SaveAlarmSettings rewrites only the parts its mode
    // uses; the other bytes keep the logger's values.
    config.m_RemoteAlarm = info.m_RemoteAlarm;
    const RemoteAlarmSettings& block = info.m_RemoteAlarm;
    // Without an alarm on a channel, or without SMS support, off is the one choice left, and all
    // edits are emptied and disabled.
    if (!anyAlarm || !info.IsSMSEnabled()) {
        m_pCall->setEnabled(false);
        m_pSms->setEnabled(false);
        m_pOff->setEnabled(true);
        m_pOff->setChecked(true);
        for (QLineEdit* edit : {m_pNumbers[0], m_pNumbers[1], m_pNumbers[2], m_pDelay, m_pText})
            SetField(edit, CString(), false);
        return;
    }
    // An earlier activation may have disabled the radio buttons, so they are enabled again here.
    for (QRadioButton* radio : {m_pOff, m_pCall, m_pSms})
        radio->setEnabled(true);
    CString delay;
    delay.Format(u"%d", static_cast<int>(block.bDelay));
    if (block.bMode == REMOTE_ALARM_CALL) {
        m_pCall->setChecked(true);
        SetField(m_pDelay, delay, true);
        // In call mode the number area is read as one string up to its first zero; in SMS mode it
        // is read slot by slot.
        SetField(m_pNumbers[0], TextFromBytes(block.szNumbers, sizeof block.szNumbers), true);
        SetField(m_pNumbers[1], CString(), false);
        SetField(m_pNumbers[2], CString(), false);
        SetField(m_pText, CString(), false);
    } else if (block.bMode == REMOTE_ALARM_SMS) {
        m_pSms->setChecked(true);
        SetField(m_pDelay, delay, true);
        for (int k = 0; k < 3; ++k)
            SetField(m_pNumbers[k], CString(), true);
        // The count comes from the logger and is bounded by the three edits; edits beyond it stay
        // empty.
        for (int k = 0; k < std::min<int>(block.bNumberCount, 3); ++k)
            m_pNumbers[k]->setText(TextFromBytes(block.Number(k), REMOTE_ALARM_NUMBER_SLOT).toQString());
        if (info.m_bSmsText)
            m_pText->setText(block.GetText().toQString().left(kTextChars));
    } else {
        // An unknown mode is shown as off too.
        m_pOff->setChecked(true);
    }
    // Brings the enabled states in line with the selected radio button, for instance disabling the
    // message text when the logger has no text feature.
    UpdateAlarmControls();
}

void CWizardPage6_V20::UpdateAlarmControls()
{
    const bool smsText = Info2().m_bSmsText != 0;
    if (m_pOff->isChecked()) {
        // The edit does not stay at "0": setting it runs OnDelayChanged, which turns it into "1".
        // That is also the delay saved with the off mode.
        SetField(m_pDelay, CString(u"0"), false);
        for (QLineEdit* edit : {m_pNumbers[0], m_pNumbers[1], m_pNumbers[2], m_pText})
            SetField(edit, CString(), false);
    } else if (m_pCall->isChecked()) {
        // The first number and the delay keep their texts here, so switching between call and SMS
        // does not lose them. Switching to off empties the number.
        m_pNumbers[0]->setEnabled(true);
        m_pDelay->setEnabled(true);
        for (QLineEdit* edit : {m_pNumbers[1], m_pNumbers[2], m_pText})
            SetField(edit, CString(), false);
    } else if (m_pSms->isChecked()) {
        for (QLineEdit* edit : {m_pNumbers[0], m_pNumbers[1], m_pNumbers[2], m_pDelay})
            edit->setEnabled(true);
        m_pText->setEnabled(smsText);
    }
}

void CWizardPage6_V20::OnDelayChanged()
{
    CString corrected;
    // The rule applies while typing: emptying the edit puts "1" there at once, and typing 300
    // gives 255.
    if (!DelayCorrection(CString(m_pDelay->text()), corrected))
        return;
    // Keeps the corrected text from raising textChanged and entering this slot again.
    const QSignalBlocker blocker(m_pDelay);
    m_pDelay->setText(corrected.toQString());
}

RemoteAlarmForm CWizardPage6_V20::Form() const
{
    RemoteAlarmForm form;
    // With no radio button checked the mode stays REMOTE_FORM_NONE.
    if (m_pOff->isChecked())
        form.mode = REMOTE_ALARM_OFF;
    else if (m_pCall->isChecked())
        form.mode = REMOTE_ALARM_CALL;
    else if (m_pSms->isChecked())
        form.mode = REMOTE_ALARM_SMS;
    form.delay = CString(m_pDelay->text());
    for (int k = 0; k < 3; ++k)
        form.numbers[k] = CString(m_pNumbers[k]->text());
    form.text = CString(m_pText->text());
    return form;
}

bool CWizardPage6_V20::CheckAndSave()
{
    const RemoteAlarmForm form = Form();
    if (!CheckAlarmSettings(form))
        return false;
    const CDeviceInfo2& info = Info2();
    // Reached only after a passed check, so a refused form leaves the configuration's block as it
    // was.
    SaveAlarmSettings(form, info.m_bSmsText != 0, info.IsSMSEnabled() != 0, Config2().m_RemoteAlarm);
    return true;
}

bool CWizardPage6_V20::CheckAlarmSettings(const RemoteAlarmForm& form)
{
    if (form.mode == REMOTE_ALARM_OFF)
        return true;
    if (ParseLeadingInt32(form.delay.toQString()) > kMaxDelay)
        return false;
    if (form.mode == REMOTE_ALARM_CALL)
        return !form.numbers[0].IsEmpty();
    // One number in any of the three edits is enough, because saving closes the gaps.
    if (form.mode == REMOTE_ALARM_SMS)
        return !form.numbers[0].IsEmpty() || !form.numbers[1].IsEmpty() || !form.numbers[2].IsEmpty();
    // A form without a mode passes; saving it then changes nothing but the delay.
    return true;
}

void CWizardPage6_V20::SaveAlarmSettings(const RemoteAlarmForm& form, bool smsText, bool smsEnabled,
                                         RemoteAlarmSettings& block)
{
    if (form.mode == REMOTE_ALARM_OFF) {
        block.bMode = REMOTE_ALARM_OFF;
        block.bNumberCount = 0;
        std::memset(block.szNumbers, 0, sizeof block.szNumbers);
    } else if (form.mode == REMOTE_ALARM_CALL) {
        block.bMode = REMOTE_ALARM_CALL;
        // TextToBytes zeroes the field before writing, so no memset is needed in this branch. A
        // number that does not convert leaves a count of 0.
        block.bNumberCount = TextToBytes(form.numbers[0], block.szNumbers, kCallNumberBytes) ? 1 : 0;
    } else if (form.mode == REMOTE_ALARM_SMS) {
        block.bMode = REMOTE_ALARM_SMS;
        std::memset(block.szNumbers, 0, sizeof block.szNumbers);
        int written = 0;
        for (const CString& number : form.numbers) {
            // The slot follows the numbers written, not the edit's position. With the edits "",
            // "123" and "456", the numbers land in slots 0 and 1 and the count is 2; a failed
            // conversion leaves its slot zero for the next number.
            char* slot = block.szNumbers + written * REMOTE_ALARM_NUMBER_SLOT;
            if (TextToBytes(number, slot, REMOTE_ALARM_NUMBER_SLOT))
                ++written;
        }
        block.bNumberCount = static_cast<BYTE>(written);
        // Otherwise the message bytes already in the block stay untouched.
        if (smsText && smsEnabled)
            SaveMessageText(form.text, block);
    }
    block.bDelay = static_cast<BYTE>(ParseLeadingInt32(form.delay.toQString()) & 0xFF);
}

