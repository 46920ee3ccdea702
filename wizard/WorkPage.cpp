/*
 * Lets the user set start, stop, interval, display refresh and notes, and writes them to the
 * configuration when the page is left with Next. The constructor only builds and connects
 * controls; OnInitDialog later fills them from the device objects. Each edit runs a handler that
 * corrects the value, then recomputes the duration and, for interval changes, the battery label.
 * CheckParameters guards SaveParameters, so a refused page leaves the configuration untouched. The
 * first-generation page reuses all this and overrides the virtual methods where its rules differ.
 */
#include "wizard/WorkPage.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/DateTimeHelpers.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "wizard/BatteryModel.h"
#include "wizard/DateTimePicker.h"
#include "wizard/DigitText.h"
#include "wizard/NoteBytes.h"
#include "wizard/WizardTexts.h"
#include "wizard/WorkRules.h"

namespace {

constexpr UINT IDS_DURATION = 545;
constexpr UINT IDS_BATTERY = 546;
constexpr UINT IDS_START_NOT_BEFORE_STOP = 537;
constexpr UINT IDS_NO_COUNT = 538;

// The latest start: 0xFFFFFF seconds after the device time; the latest stop: 0xFFFFFFFF.
const COleDateTimeSpan kMaxStartSpan(194, 4, 20, 15);
// 49710 days, 6 hours, 28 minutes and 15 seconds add up to 4294967295 seconds, the largest 32-bit
// count.
const COleDateTimeSpan kMaxStopSpan(49710, 6, 28, 15);

} // namespace

CWizardPage4_V20::CWizardPage4_V20(const WizardPageArgs& args, UINT templateId, bool firstGeneration)
    : CWizardPage(templateId, 536, args), m_bFirstGeneration(firstGeneration)
{
    // Only building happens here. Filling the controls calls virtual methods such as Capacity,
    // which would not reach a derived class during construction, so that waits for OnInitDialog.
    BuildControls();
}

void CWizardPage4_V20::BuildControls()
{
    QWidget* body = Body();
    m_pStart = Named(new QComboBox(body), 1040);
    m_StartPicker = Named(new CDateTimePicker(body), 1045);
    m_pInterval = Named(DigitEdit(body), 1042);
    m_pUnit = Named(new QComboBox(body), 1036);
    m_pStop = Named(new QComboBox(body), 1032);
    m_StopPicker = Named(new CDateTimePicker(body), 1034);
    m_pCount = Named(DigitEdit(body), 1047);
    m_pNote = Named(new QLabel(body), 1199);
    m_pDuration = Named(new QLabel(body), 1048);
    m_pBattery = Named(new QLabel(body), 1049);
    m_pUserName = Named(new QPlainTextEdit(body), 1037);
    m_pRemark = Named(new QPlainTextEdit(body), 1035);
    // These stay null on a first-generation page, and the other methods test m_pFast before using
    // either button.
    m_pFast = nullptr;
    m_pSync = nullptr;
    const QFont fixed = ColumnFont();
    m_pDuration->setFont(fixed);
    m_pBattery->setFont(fixed);
    for (QPlainTextEdit* edit : {m_pUserName, m_pRemark})
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + 12);
    m_pRemark->setReadOnly(!m_bFirstGeneration);
    m_StartPicker->hide();
    m_StopPicker->hide();
    m_pNote->hide();

    auto* grid = new QGridLayout(body);
    grid->addWidget(Named(new QLabel(body), 1081), 0, 0);
    grid->addWidget(m_pStart, 0, 1);
    grid->addWidget(m_StartPicker, 0, 2);
    grid->addWidget(Named(new QLabel(body), 1083), 1, 0);
    grid->addWidget(m_pInterval, 1, 1);
    grid->addWidget(m_pUnit, 1, 2);
    if (!m_bFirstGeneration) {
        m_pFast = Named(new QRadioButton(body), 1197);
        m_pSync = Named(new QRadioButton(body), 1198);
        grid->addWidget(Named(new QLabel(body), 1082), 2, 0);
        grid->addWidget(m_pFast, 2, 1);
        grid->addWidget(m_pSync, 2, 2);
        for (QRadioButton* radio : {m_pFast, m_pSync})
            QObject::connect(radio, &QRadioButton::clicked, this, [this] {
                UpdateDisplayChoice();
                UpdateBatteryLife();
            });
    }
    grid->addWidget(Named(new QLabel(body), 1084), 3, 0);
    grid->addWidget(m_pStop, 3, 1);
    // Picker, count and note share one grid cell; ApplyVisibility shows the one that fits the
    // chosen modes.
    auto* stopRow = new QHBoxLayout;
    stopRow->addWidget(m_StopPicker);
    stopRow->addWidget(m_pCount);
    stopRow->addWidget(m_pNote);
    grid->addLayout(stopRow, 3, 2);
    grid->addWidget(m_pDuration, 4, 0, 1, 3);
    grid->addWidget(m_pBattery, 5, 0, 1, 3);
    grid->addWidget(Named(new QLabel(body), 1088), 6, 0);
    grid->addWidget(m_pUserName, 6, 1, 1, 2);
    grid->addWidget(Named(new QLabel(body), 1087), 7, 0);
    grid->addWidget(m_pRemark, 7, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(8, 1);

    // activated reports only choices made by the user, so code that calls setCurrentIndex has to
    // run the handlers itself. textChanged and dateTimeChanged also report changes made by code.
    QObject::connect(m_pStart, &QComboBox::activated, this, [this] { OnStartModeChanged(); });
    QObject::connect(m_pStop, &QComboBox::activated, this, [this] { OnStopModeChanged(); });
    QObject::connect(m_pUnit, &QComboBox::activated, this, [this] { OnUnitChanged(); });
    QObject::connect(m_pInterval, &QLineEdit::textChanged, this, [this] { OnIntervalChanged(); });
    QObject::connect(m_pCount, &QLineEdit::textChanged, this, [this] { OnCountChanged(); });
    QObject::connect(m_StartPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnStartTimeChanged(); });
    QObject::connect(m_StopPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnStopTimeChanged(); });
}

BOOL CWizardPage4_V20::OnInitDialog()
{
    bHasDisplay = m_pInfo->HasDisplay();
    m_DeviceTime = m_pConfig->GetDeviceTime();
    LocalizeControls();
    // The capacity must be known before InitControls, which already computes the duration label.
    // The device time read above likewise feeds the default times of both pickers.
    m_dwCapacity = Capacity();
    InitControls();
    return TRUE;
}

BOOL CWizardPage4_V20::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_MIDDLE);
    // The capacity is worked out from the configuration, which other pages write into, so it is
    // read again at each activation and the duration follows it.
    m_dwCapacity = Capacity();
    UpdateDuration();
    return TRUE;
}

LRESULT CWizardPage4_V20::OnWizardNext()
{
    // -1 keeps the page open, and nothing has been saved at that point.
    if (!CheckParameters())
        return -1;
    SaveParameters();
    return 0;
}

DWORD CWizardPage4_V20::Capacity() const
{
    return Info2().GetCapacityRecords2(&Config2());
}

void CWizardPage4_V20::LocalizeControls()
{
    const struct {
        UINT id;
        UINT text;
    } captions[] = {{1081, 541}, {1083, 543}, {1082, 542}, {1084, 544}, {1199, 556}, {1088, 547}, {1087, 548}};
    for (const auto& c : captions)
        if (auto* label = Control<QLabel>(c.id))
            label->setText(LangText(c.text));
    if (m_pFast) {
        m_pFast->setText(LangText(512));
        m_pSync->setText(LangText(513));
    }
}

void CWizardPage4_V20::InitControls()
{
    // The mode travels as item data and not as the index, because the manual entry exists only on
    // loggers that support it.
    m_pStart->addItem(LangText(549), START_IMMEDIATE);
    m_pStart->addItem(LangText(551), START_TIMED);
    if (m_pInfo->HasManualStart())
        m_pStart->addItem(LangText(550), START_MANUAL);
    m_pStart->setCurrentIndex(0);
    // The default start is ten minutes after the device time.
    m_StartPicker->SetTime(m_DeviceTime + COleDateTimeSpan(0, 0, 10, 0));
    // The order seconds, minutes, hours, days must match the unit constants, since Unit returns
    // the bare index and UnitFactor looks it up in a table.
    for (UINT id : {247u, 246u, 245u, 244u})
        m_pUnit->addItem(LangText(id));
    m_pUnit->setCurrentIndex(UNIT_MINUTES);
    // This already fires OnIntervalChanged, so the unit has to be selected first for the value to
    // be checked against the right cap.
    m_pInterval->setText(QStringLiteral("5"));
    if (m_pFast) {
        m_pFast->setChecked(false);
        m_pSync->setChecked(true);
        // Without a display the choice is hidden but the buttons still exist, with the synchronous
        // one checked, so saving works the same way.
        if (!bHasDisplay) {
            Control<QLabel>(1082)->hide();
            m_pFast->hide();
            m_pSync->hide();
        }
    }
    for (int mode = STOP_WHEN_FULL; mode <= STOP_BY_COUNT; ++mode)
        m_pStop->addItem(LangText(552 + static_cast<UINT>(mode)), mode);
    m_pStop->setCurrentIndex(0);
    m_StopPicker->SetTime(m_DeviceTime + COleDateTimeSpan(10, 0, 0, 0));
    // The signal takes the logger's count through OnCountChanged, which replaces 0 by the default
    // and limits large values.
    m_pCount->setText(QString::number(m_pInfo->m_dwStopCount));
    m_pDuration->clear();
    CString text;
    m_pInfo->GetUserName(text);
    m_pUserName->setPlainText(text.toQString());
    m_pInfo->GetUserNotes(text);
    m_pRemark->setPlainText(text.toQString());
    // setCurrentIndex did not trigger these handlers, so they are called once to set the
    // visibility and the first duration.
    OnStartModeChanged();
    OnStopModeChanged();
    UpdateBatteryLife();
}

int CWizardPage4_V20::StartMode() const
{
    return m_pStart->currentData().toInt();
}

int CWizardPage4_V20::StopMode() const
{
    return m_pStop->currentData().toInt();
}

int CWizardPage4_V20::Unit() const
{
    return m_pUnit->currentIndex();
}

ULONGLONG CWizardPage4_V20::IntervalSeconds64() const
{
    // The 64-bit form serves the duration and count limits, where the 32-bit form below is what
    // gets saved and estimated.
    return ParseLeadingUInt64(m_pInterval->text()) * UnitFactor(Unit());
}

DWORD CWizardPage4_V20::IntervalSeconds32() const
{
    // The product is formed in 64 bits and then cut to 32. With the value held within its cap
    // nothing is lost: 194 days are 16761600 seconds.
    return static_cast<DWORD>(static_cast<LONGLONG>(ParseLeadingInt32(m_pInterval->text())) * UnitFactor(Unit()));
}

void CWizardPage4_V20::SetTextQuietly(QLineEdit* edit, const QString& text)
{
    // Blocking the signal stops a handler's own correction from calling that handler again; the
    // caller then refreshes the labels itself.
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void CWizardPage4_V20::SelectStopEntry(int index)
{
    // No activated signal follows, so the stop handler does not run from here.
    m_pStop->setCurrentIndex(index);
}

void CWizardPage4_V20::ApplyVisibility()
{
    m_StartPicker->setVisible(StartMode() == START_TIMED);
    m_StopPicker->setVisible(StopMode() == STOP_TIMED);
    m_pCount->setVisible(StopMode() == STOP_BY_COUNT);
    // The note belongs to one combination only: a second-generation logger started manually that
    // records until full.
    m_pNote->setVisible(!m_bFirstGeneration && StartMode() == START_MANUAL && StopMode() == STOP_WHEN_FULL);
}

void CWizardPage4_V20::OnStartModeChanged()
{
    ApplyVisibility();
    UpdateDuration();
}

void CWizardPage4_V20::OnStopModeChanged()
{
    ApplyVisibility();
    UpdateDuration();
}

// Any interval but exactly one second refreshes the display with the recording.
void CWizardPage4_V20::ForceSyncUnlessOneSecond(LONGLONG value)
{
    // The product is 1 only for a value of 1 in seconds; 1 minute gives 60 and forces the
    // synchronous choice.
    if (!m_pFast || value * UnitFactor(Unit()) == 1)
        return;
    m_pSync->setChecked(true);
    m_pFast->setChecked(false);
}

void CWizardPage4_V20::OnIntervalChanged()
{
    const LONGLONG value = ParseLeadingInt32(m_pInterval->text());
    // A value read as 0 becomes 1 at once, and one that is negative or too large becomes the cap
    // of the unit.
    const LONGLONG clamped = ClampIntervalValue(value, Unit(), true);
    if (clamped != value)
        SetTextQuietly(m_pInterval, QString::number(clamped));
    // The display choice is settled before the battery estimate, which reads the fast button.
    ForceSyncUnlessOneSecond(clamped);
    UpdateDuration();
    UpdateDisplayChoice();
    UpdateBatteryLife();
    // The largest count depends on the interval, so a longer interval may have to lower the count.
    OnCountChanged();
}

void CWizardPage4_V20::OnUnitChanged()
{
    // Read as 64 bits: a value beyond 32 bits is above every cap.
    const auto value = static_cast<LONGLONG>(std::min<ULONGLONG>(ParseLeadingUInt64(m_pInterval->text()), 1ull << 40));
    // Here 0 is left alone. A value that was fine in the old unit can exceed the new cap: 300000
    // seconds switched to minutes becomes 279620.
    const LONGLONG clamped = ClampIntervalValue(value, Unit(), false);
    if (clamped != value)
        SetTextQuietly(m_pInterval, QString::number(clamped));
    ForceSyncUnlessOneSecond(clamped);
    UpdateDuration();
    UpdateBatteryLife();
    UpdateDisplayChoice();
    OnCountChanged();
}

void CWizardPage4_V20::UpdateDisplayChoice()
{
    if (!m_pFast)
        return;
    // At a one-second interval both choices refresh each second, and the page shows that as the
    // fast one. Clicking the synchronous button there therefore switches straight back.
    if (Unit() == UNIT_SECONDS && ParseLeadingInt32(m_pInterval->text()) == 1 && m_pSync->isChecked()) {
        m_pSync->setChecked(false);
        m_pFast->setChecked(true);
    }
}

void CWizardPage4_V20::OnCountChanged()
{
    const ULONGLONG count = ParseLeadingUInt64(m_pCount->text());
    // With 5 minutes the interval is 300 seconds, so the count may reach 4294967295 / 300 =
    // 14316557. A count of 0 is replaced by the default before the limit applies.
    const DWORD clamped = ClampStopCount(count, IntervalSeconds64());
    if (clamped != count)
        SetTextQuietly(m_pCount, QString::number(clamped));
    UpdateDuration();
}

void CWizardPage4_V20::OnStartTimeChanged()
{
    // The limit is measured from the device time at this change, not from the time when the page
    // was first shown.
    m_DeviceTime = m_pConfig->GetDeviceTime();
    m_MaxStartTime = m_DeviceTime + kMaxStartSpan;
    if (CompareDateTime(m_StartPicker->GetTime(), m_MaxStartTime) > 0)
        m_StartPicker->SetTime(m_MaxStartTime);
    UpdateDuration();
}

void CWizardPage4_V20::OnStopTimeChanged()
{
    // Same scheme as for the start time, with the larger stop span.
    m_DeviceTime = m_pConfig->GetDeviceTime();
    m_MaxStopTime = m_DeviceTime + kMaxStopSpan;
    if (CompareDateTime(m_StopPicker->GetTime(), m_MaxStopTime) > 0)
        m_StopPicker->SetTime(m_MaxStopTime);
    UpdateDuration();
}

void CWizardPage4_V20::UpdateDuration()
{
    const ULONGLONG value = ParseLeadingUInt64(m_pInterval->text());
    // With no interval there is nothing to multiply, so only the unpadded caption is shown.
    if (value == 0) {
        m_pDuration->setText(LangText(IDS_DURATION));
        return;
    }
    const ULONGLONG seconds = value * UnitFactor(Unit());
    CString parts;
    switch (StopMode()) {
    // The cast widens the product to 64 bits. A capacity of 1000 records at 300 seconds gives
    // 300000 seconds: 3 days, 11 hours and 20 minutes.
    case STOP_WHEN_FULL: parts = DurationPartsText(ULONGLONG(m_dwCapacity) * seconds); break;
    case STOP_TIMED:
        // A length can be given only when both ends are fixed times; with another start mode the
        // part after the heading stays empty.
        if (StartMode() == START_TIMED)
            parts = SpanPartsText(m_StartPicker->GetTime(), m_StopPicker->GetTime());
        break;
    case STOP_BY_COUNT:
        // A count of 0 also leaves just the heading.
        if (const ULONGLONG count = ParseLeadingUInt64(m_pCount->text()))
            parts = DurationPartsText(count * seconds);
        break;
    default: break;
    }
    m_pDuration->setText((PaddedHeading(IDS_DURATION) + parts).toQString());
}

void CWizardPage4_V20::UpdateBatteryLife()
{
    const DWORD seconds = IntervalSeconds32();
    // The fast choice counts as a refresh each second; otherwise the display follows the record
    // interval.
    const DWORD display = m_pFast && m_pFast->isChecked() ? 1 : seconds;
    const BatteryKind kind = BatteryKindOf(m_pInfo->m_Feature);
    CString value;
    // A low battery replaces the number of days by a text, which differs for rechargeable
    // batteries.
    if (IsBatteryLow(kind, m_pInfo->m_bBattery))
        value = LoadLangString(kind == BatteryKind::Rechargeable ? 693 : 540);
    else
        value.Format(u"%u %s", EstimateBatteryDays(kind, m_pInfo->m_bBattery, seconds, display),
                     static_cast<LPCWSTR>(LoadLangString(244)));
    m_pBattery->setText((PaddedHeading(IDS_BATTERY) + value).toQString());
}

bool CWizardPage4_V20::CheckParameters()
{
    // Times are compared only when both modes use them, so a hidden picker cannot block the page.
    // Equal times are refused too.
    if (StartMode() == START_TIMED && StopMode() == STOP_TIMED &&
        CompareDateTime(m_StartPicker->GetTime(), m_StopPicker->GetTime()) >= 0) {
        AfxMessageBox(IDS_START_NOT_BEFORE_STOP, MB_OK);
        return false;
    }
    if (StopMode() == STOP_BY_COUNT && ParseLeadingUInt32(m_pCount->text()) == 0) {
        AfxMessageBox(IDS_NO_COUNT, MB_OK);
        return false;
    }
    return true;
}

void CWizardPage4_V20::SaveCommonParameters(DWORD displayInterval, bool minimumInterval)
{
    CDeviceConfig& config = *m_pConfig;
    config.m_nStartMode = StartMode();
    // Times and count are written only for the mode that uses them; otherwise the configuration
    // keeps its earlier value.
    if (config.m_nStartMode == START_TIMED)
        config.m_StartTime = m_StartPicker->GetTime();
    DWORD record = IntervalSeconds32();
    // A displayInterval of 0 means the same as the record interval.
    DWORD display = displayInterval ? displayInterval : record;
    DWORD count = ParseLeadingUInt32(m_pCount->text());
    // This runs after the display interval is derived, because both may have to be raised, and the
    // count limit depends on the raised record interval.
    if (minimumInterval)
        ApplyMinimumInterval(record, display, count);
    config.m_dwRecordInterval = record;
    config.m_dwDisplayInterval = display;
    config.m_nStopMode = StopMode();
    if (config.m_nStopMode == STOP_TIMED)
        config.m_StopTime = m_StopPicker->GetTime();
    else if (config.m_nStopMode == STOP_BY_COUNT)
        config.m_dwStopCount = count;
    CString loggerText;
    m_pInfo->GetUserName(loggerText);
    SaveNoteField(CString(m_pUserName->toPlainText()), m_pInfo->m_szUserName, loggerText, config.m_szUserName);
    m_pInfo->GetUserNotes(loggerText);
    SaveNoteField(CString(m_pRemark->toPlainText()), m_pInfo->m_szUserNotes, loggerText, config.m_szUserNotes);
}

void CWizardPage4_V20::SaveParameters()
{
    // 1 stands for the fast refresh and 0 for following the record interval.
    SaveCommonParameters(m_pFast && m_pFast->isChecked() ? 1 : 0, m_pInfo->m_Feature.HasMinInterval() != 0);
}

BOOL CWizPage4::OnSetActive()
{
    SetWizardButtons(WIZ_BUTTONS_MIDDLE);
    m_dwCapacity = Capacity();
    return TRUE;
}

DWORD CWizPage4::Capacity() const
{
    // The inherited version casts to second-generation types, which these objects are not, so this
    // override is required.
    return m_pInfo->GetCapacityRecords(m_pConfig);
}

void CWizPage4::OnStartModeChanged()
{
    m_StartPicker->setVisible(StartMode() == START_TIMED);
    // Entry 0 is STOP_WHEN_FULL, the first one InitControls adds, and the only stop mode allowed
    // with a manual start.
    if (StartMode() == START_MANUAL)
        SelectStopEntry(0);
    UpdateDuration();
}

void CWizPage4::OnStopModeChanged()
{
    // The choice is reverted before the visibility is set, so the picker and count follow the
    // final mode and not the rejected one.
    if (StartMode() == START_MANUAL && StopMode() != STOP_WHEN_FULL)
        SelectStopEntry(0);
    m_StopPicker->setVisible(StopMode() == STOP_TIMED);
    m_pCount->setVisible(StopMode() == STOP_BY_COUNT);
    UpdateDuration();
}

void CWizPage4::UpdateBatteryLife()
{
    // This estimate takes the battery and record interval alone, as there is no separate display
    // refresh.
    const BatteryLife1 life = EstimateBatteryLife1(m_pInfo->m_bBattery, IntervalSeconds32());
    const CString value = life.low ? LoadLangString(540) : BatteryLife1Text(life);
    m_pBattery->setText((PaddedHeading(546) + value).toQString());
}

void CWizPage4::SaveParameters()
{
    // The display interval equals the record interval, and no minimum is enforced.
    SaveCommonParameters(0, false);
}
