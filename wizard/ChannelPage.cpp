/*
 * Shows up to four channels of a logger per page and turns the user's choices into configuration
 * entries. Initialization copies the logger's values into controls built beforehand, click
 * handlers keep dependent controls in step, and Next checks everything before storing anything.
 * The base class drives this sequence, while subclasses replace the hooks that read the logger,
 * apply the rules and write the configuration. Channel numbers start at 1 throughout, and only
 * array accesses subtract an offset. The page for channels 5 to 8 relies on the first page having
 * stored its choices already.
 */
#include "wizard/ChannelPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "platform/MessageBox.h"
#include "wizard/ChannelRules.h"
#include "wizard/WizardTexts.h"

namespace {

constexpr UINT IDS_NO_RECORD = 528;
constexpr UINT IDS_BAD_LIMITS = 529;
constexpr UINT IDS_DELAY_UNITS = 250;

// group, record, alarm, upper label, upper edit, lower label, lower edit, delay label, delay list
constexpr UINT kIds[MAX_CHANNELS][9] = {
    {1051, 1050, 1065, 1066, 1054, 1067, 1055, 1147, 1154}, {1056, 1027, 1068, 1057, 1003, 1058, 1004, 1149, 1155},
    {1059, 1028, 1069, 1060, 1005, 1061, 1006, 1151, 1156}, {1062, 1029, 1070, 1063, 1007, 1064, 1008, 1153, 1157},
    {1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168}, {1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177},
    {1178, 1179, 1180, 1181, 1182, 1183, 1184, 1185, 1186}, {1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195}};

// The two tables run parallel to the seconds in ChannelRules.cpp: index 1 is "10 " with unit entry
// 1 for 600 seconds, and index 4 is "2 " with unit entry 2 for 7200. A new choice has to be added
// to all of them in the same position.
CString DelayChoiceText(int index)
{
    static const char* const amounts[kDelayChoices] = {"", "10 ", "30 ", "1 ", "2 "};
    static const int units[kDelayChoices] = {0, 1, 1, 2, 2};
    return CString(QString::fromLatin1(amounts[index])) + ListItem(IDS_DELAY_UNITS, units[index]);
}

} // namespace

// Builds all four control groups whatever the logger has, because LoadChannel later reveals only
// the present ones. The groups fill two columns row by row, so k = 3 lands in row 1, column 1.
CChannelPage::CChannelPage(UINT templateId, int firstChannel, bool withDelay, const WizardPageArgs& args)
    : CWizardPage(templateId, 527, args), m_nFirst(firstChannel), m_bWithDelay(withDelay), m_controls{}
{
    auto* grid = new QGridLayout(Body());
    for (int k = 0; k < kChannelsPerPage; ++k) {
        BuildChannel(m_nFirst + k, Body());
        grid->addWidget(m_controls[k].group, k / 2, k % 2);
    }
    // The empty third row takes the spare height, which keeps the groups together at the top.
    grid->setRowStretch(2, 1);
}

void CChannelPage::BuildChannel(int channel, QWidget* parent)
{
    const UINT* ids = kIds[channel - 1];
    Controls& c = Of(channel);
    c.group = Named(new QGroupBox(parent), ids[0]);
    auto* grid = new QGridLayout(c.group);
    c.record = Named(new QCheckBox(c.group), ids[1]);
    c.alarm = Named(new QCheckBox(c.group), ids[2]);
    c.upperLabel = Named(new QLabel(c.group), ids[3]);
    c.upper = Named(new QLineEdit(c.group), ids[4]);
    c.lowerLabel = Named(new QLabel(c.group), ids[5]);
    c.lower = Named(new QLineEdit(c.group), ids[6]);
    grid->addWidget(c.record, 0, 0);
    grid->addWidget(c.alarm, 0, 1);
    grid->addWidget(c.upperLabel, 1, 0);
    grid->addWidget(c.upper, 1, 1);
    grid->addWidget(c.lowerLabel, 2, 0);
    grid->addWidget(c.lower, 2, 1);
    // The delay controls stay out of this list because they are null on pages without a delay;
    // they are hidden inside the branch below instead.
    QWidget* all[] = {c.group, c.record, c.alarm, c.upperLabel, c.upper, c.lowerLabel, c.lower};
    c.delayLabel = nullptr;
    c.delay = nullptr;
    if (m_bWithDelay) {
        c.delayLabel = Named(new QLabel(c.group), ids[7]);
        c.delay = Named(new QComboBox(c.group), ids[8]);
        grid->addWidget(c.delayLabel, 3, 0);
        grid->addWidget(c.delay, 3, 1);
        c.delayLabel->hide();
        c.delay->hide();
        c.delay->setEnabled(false);
    }
    for (QWidget* w : all)
        w->hide();
    for (QWidget* w : {static_cast<QWidget*>(c.record), static_cast<QWidget*>(c.alarm),
                       static_cast<QWidget*>(c.upper), static_cast<QWidget*>(c.lower)})
        w->setEnabled(false);
    // The clicked signal comes from the user's action and not from setChecked, so loading values
    // does not run these handlers. It also means a handler that unchecks a box must update the
    // dependent controls itself.
    QObject::connect(c.record, &QCheckBox::clicked, this, [this, channel] { OnRecordClicked(channel); });
    QObject::connect(c.alarm, &QCheckBox::clicked, this, [this, channel] { OnAlarmClicked(channel); });
}

int CChannelPage::ChannelCount() const
{
    // The clamp keeps Present from accepting a channel number beyond the rows of kIds, even if the
    // logger reports a larger count.
    return std::min<int>(m_pInfo->m_bChannelCount, MAX_CHANNELS);
}

BOOL CChannelPage::OnInitDialog()
{
    // Must be set before LoadChannels, which uses it to decide whether the alarm, limit and delay
    // controls become usable.
    bHasAlarm = m_pInfo->HasAlarm();
    LoadChannels();
    LocalizeControls();
    return TRUE;
}

BOOL CChannelPage::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_MIDDLE);
    return TRUE;
}

LRESULT CChannelPage::OnWizardNext()
{
    // A failed check returns -1 before SaveChannels runs, so the configuration keeps what it held
    // and the wizard stays on this page.
    if (!CheckChannels())
        return -1;
    SaveChannels();
    return 0;
}

LoggerChannel CChannelPage::Logger(int channel) const
{
    const ChannelInfo2& c = Info2().m_Channels2[channel - 1];
    // The values are matched to LoggerChannel by position, so the order here must follow the
    // declaration of that struct.
    return {c.bMask, c.bFormat, c.fRangeLow, c.fRangeHigh, c.fAlarmLow, c.fAlarmHigh, c.dwAlarmDelay, c.nRecord,
            c.nAlarm};
}

void CChannelPage::LoadChannels()
{
    for (int n = m_nFirst; n < m_nFirst + kChannelsPerPage; ++n)
        if (Present(n))
            LoadChannel(n);
}

// Normally the box starts checked and editable, whatever the logger's own record flag says. With
// bAlarmOnly set, it shows the logger's flag and is locked.
void CChannelPage::LoadRecordBox(int channel, const LoggerChannel& logger)
{
    Controls& c = Of(channel);
    c.record->setChecked(bAlarmOnly ? logger.nRecord != 0 : true);
    c.record->setEnabled(!bAlarmOnly);
}

CString CChannelPage::LimitText(const LoggerChannel& logger, float value) const
{
    CString text;
    FormatValue(text, logger.bFormat & 7, value);
    return text;
}

void CChannelPage::LoadChannel(int channel)
{
    const LoggerChannel logger = Logger(channel);
    Controls& c = Of(channel);
    c.group->show();
    LoadRecordBox(channel, logger);
    c.record->show();
    c.alarm->setEnabled(bHasAlarm != 0);
    c.alarm->setChecked(bHasAlarm && logger.nAlarm);
    c.alarm->show();
    for (QWidget* w : {static_cast<QWidget*>(c.upperLabel), static_cast<QWidget*>(c.upper),
                       static_cast<QWidget*>(c.lowerLabel), static_cast<QWidget*>(c.lower)})
        w->show();
    // The limits are filled in only for an active alarm. Otherwise the edits stay blank, which
    // ReadLimit turns into 0 on saving.
    const bool limits = logger.nAlarm && bHasAlarm;
    if (limits) {
        c.upper->setText(LimitText(logger, logger.fAlarmHigh).toQString());
        c.lower->setText(LimitText(logger, logger.fAlarmLow).toQString());
    }
    c.upper->setEnabled(limits);
    c.lower->setEnabled(limits);
    if (!c.delay)
        return;
    c.delayLabel->show();
    c.delay->show();
    if (bHasAlarm) {
        // Each entry carries its seconds as item data, so SaveChannel can read the delay without
        // converting an index. Without alarm support the list stays empty, its index is -1, and a
        // delay of 0 is saved.
        for (int i = 0; i < kDelayChoices; ++i)
            c.delay->addItem(DelayChoiceText(i).toQString(), static_cast<uint>(DelaySeconds(i)));
        c.delay->setCurrentIndex(DelayIndex(logger.dwAlarmDelay));
        c.delay->setEnabled(logger.nAlarm != 0);
    }
}

void CChannelPage::LocalizeControls()
{
    for (int n = m_nFirst; n < m_nFirst + kChannelsPerPage; ++n) {
        Controls& c = Of(n);
        CString title;
        title.Format(static_cast<LPCWSTR>(LoadLangString(532)), n);
        c.group->setTitle(title.toQString());
        c.record->setText(LoadLangString(531).toQString());
        c.alarm->setText(LoadLangString(530).toQString());
        c.upperLabel->setText(LoadLangString(533).toQString());
        c.lowerLabel->setText(LoadLangString(534).toQString());
        if (c.delayLabel)
            c.delayLabel->setText(LoadLangString(535).toQString());
    }
}

// A channel that is not recorded cannot have an alarm, so unchecking clears the alarm and disables
// everything that depends on it. Checking again only makes the alarm box available; the limits
// stay disabled until the user clicks the alarm, though their text is kept.
void CChannelPage::OnRecordClicked(int channel)
{
    Controls& c = Of(channel);
    if (c.record->isChecked()) {
        if (bHasAlarm)
            c.alarm->setEnabled(true);
        return;
    }
    c.alarm->setChecked(false);
    c.alarm->setEnabled(false);
    c.upper->setEnabled(false);
    c.lower->setEnabled(false);
    if (c.delay)
        c.delay->setEnabled(false);
}

void CChannelPage::OnAlarmClicked(int channel)
{
    Controls& c = Of(channel);
    const bool on = c.alarm->isChecked();
    c.upper->setEnabled(on);
    c.lower->setEnabled(on);
    if (c.delay)
        c.delay->setEnabled(on);
}

bool CChannelPage::CheckLimits(int channel)
{
    Controls& c = Of(channel);
    // Without an alarm the limit texts are not examined, so blank or reversed limits do not block
    // the page.
    if (!c.alarm->isChecked())
        return true;
    const LoggerChannel logger = Logger(channel);
    if (LimitsAccepted(ReadLimit(c.upper->text()), ReadLimit(c.lower->text()), logger.fRangeLow, logger.fRangeHigh))
        return true;
    AfxMessageBox(IDS_BAD_LIMITS, MB_OK);
    return false;
}

// Looks over the whole page for a recorded channel first, then checks limits channel by channel
// and stops at the first failure, so the user gets one message at a time. The second loop ends at
// the first absent channel; a page with no present channel passes without a message.
bool CChannelPage::CheckRecordedAndLimits(bool recordedRule)
{
    bool anyRecorded = false;
    for (int n = m_nFirst; n < m_nFirst + kChannelsPerPage; ++n)
        anyRecorded = anyRecorded || (Present(n) && Of(n).record->isChecked());
    for (int n = m_nFirst; n < m_nFirst + kChannelsPerPage && Present(n); ++n) {
        if (recordedRule && !anyRecorded) {
            AfxMessageBox(IDS_NO_RECORD, MB_OK);
            return false;
        }
        if (!CheckLimits(n))
            return false;
    }
    return true;
}

// With more than four channels the recorded-channel rule waits for the second page, which sees
// all eight record flags; the limits are checked here all the same.
bool CChannelPage::CheckChannels()
{
    return CheckRecordedAndLimits(ChannelCount() <= kChannelsPerPage);
}

// Limits are stored even when the alarm is off, and a page without a delay list stores 0 for the
// delay.
void CChannelPage::SaveChannel(int channel)
{
    Controls& c = Of(channel);
    DWORD delay = 0;
    if (c.delay && c.delay->currentIndex() >= 0)
        delay = c.delay->currentData().toUInt();
    StoreChannel(channel, c.record->isChecked() ? 1 : 0, c.alarm->isChecked() ? 1 : 0, ReadLimit(c.upper->text()),
                 ReadLimit(c.lower->text()), delay);
}

void CChannelPage::SaveChannels()
{
    // Clears the flags of channels on both pages, so choices stored for channels 5 to 8 on an
    // earlier pass are dropped until the second page stores them again. This has to come before
    // the loop, or it would wipe the new values.
    ClearConfigChannels();
    for (int n = m_nFirst; n < m_nFirst + kChannelsPerPage && Present(n); ++n)
        SaveChannel(n);
}

// Resets only the record and alarm flags; limits and delays keep their old values until
// StoreChannel overwrites them.
void CChannelPage::ClearConfigChannels()
{
    for (ChannelConfig2& c : Config2().m_Channels2) {
        c.nRecord = 0;
        c.nAlarm = 0;
    }
}

void CChannelPage::StoreChannel(int channel, int record, int alarm, float high, float low, DWORD delay)
{
    ChannelConfig2& c = Config2().m_Channels2[channel - 1];
    c.nRecord = record;
    c.nAlarm = alarm;
    c.fAlarmHigh = high;
    c.fAlarmLow = low;
    c.dwAlarmDelay = delay;
}

BYTE CChannelPage::ConfigRecordedMask(int first, int last) const
{
    BYTE mask = 0;
    for (int n = first; n <= last; ++n) {
        const ChannelConfig2& c = Config2().m_Channels2[n - 1];
        if (c.nRecord)
            mask = static_cast<BYTE>(mask + c.bMask);
    }
    return mask;
}

// Joins the first page's stored record flags with this page's check boxes, which are not in the
// configuration yet. If only channel 6 is checked, the stored part is 0 and ChannelBit(6) adds 32,
// so the rule is met. Only whether the total is zero matters.
bool CWizardPage3_2_V20::CheckChannels()
{
    int total = ConfigRecordedMask(1, kChannelsPerPage);
    for (int n = FirstChannel(); n < FirstChannel() + kChannelsPerPage && Present(n); ++n)
        if (Of(n).record->isChecked())
            total += ChannelBit(n);
    if (total == 0) {
        AfxMessageBox(IDS_NO_RECORD, MB_OK);
        return false;
    }
    for (int n = FirstChannel(); n < FirstChannel() + kChannelsPerPage && Present(n); ++n)
        if (!CheckLimits(n))
            return false;
    return true;
}

// Unlike the base version this does not clear the configuration first, since that would erase the
// choices stored for channels 1 to 4.
void CWizardPage3_2_V20::SaveChannels()
{
    for (int n = FirstChannel(); n < FirstChannel() + kChannelsPerPage && Present(n); ++n)
        SaveChannel(n);
}

LoggerChannel CWizPage3::Logger(int channel) const
{
    const ChannelInfo& c = m_pInfo->m_Channels[channel - 1];
    return {c.bMask, c.bFormat, c.fRangeLow, c.fRangeHigh, c.fAlarmLow, c.fAlarmHigh, 0, c.nRecord, c.nAlarm};
}

void CWizPage3::LoadRecordBox(int channel, const LoggerChannel&)
{
    Of(channel).record->setChecked(true);
    Of(channel).record->setEnabled(false);
}

// The text is also what SaveChannel reads back, so a limit of 25.04 is shown and stored as 25.0.
CString CWizPage3::LimitText(const LoggerChannel&, float value) const
{
    CString text;
    text.Format(u"%.1f", static_cast<double>(value));
    return text;
}

bool CWizPage3::CheckChannels()
{
    // The recorded-channel rule applies at any channel count here, because no second page follows
    // to take it over.
    return CheckRecordedAndLimits(true);
}

// Channels above the page's four keep being recorded with the logger's alarm settings.
void CWizPage3::SaveChannels()
{
    ClearConfigChannels();
    for (int n = 1; n <= ChannelCount(); ++n) {
        // Of must not be called for a channel above four, since the page has no controls for it;
        // those channels take their values from the logger.
        if (n <= kChannelsPerPage) {
            SaveChannel(n);
            continue;
        }
        const LoggerChannel logger = Logger(n);
        StoreChannel(n, 1, logger.nAlarm, logger.fAlarmHigh, logger.fAlarmLow, 0);
    }
}

void CWizPage3::ClearConfigChannels()
{
    for (ChannelConfig& c : m_pConfig->m_Channels) {
        c.nRecord = 0;
        c.nAlarm = 0;
    }
}

void CWizPage3::StoreChannel(int channel, int record, int alarm, float high, float low, DWORD)
{
    ChannelConfig& c = m_pConfig->m_Channels[channel - 1];
    c.nRecord = record;
    c.nAlarm = alarm;
    c.fAlarmHigh = high;
    c.fAlarmLow = low;
}

