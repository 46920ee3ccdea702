// The pages with real widgets on device objects of our own: the change cascade of the work
// parameters, the channel rules, the remote-alarm page, the clock dialog and the page sequences.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/LanguageDll.h"
#include "platform/FakeClock.h"
#include "platform/UiRecorder.h"
#include "wizard/AdjustClockDlg.h"
#include "wizard/DateTimePicker.h"
#include "wizard/Wiz97.h"
#include "wizard/WizardTexts.h"
#include "wizard/WizardLauncher.h"
#include "wizard/WizardPage.h"

namespace {

// Texts that come from the language resources are looked up by id, as an expectation, so a
// reworded resource does not break a test. The durations and step titles below are literals and do
// depend on the wording.
QString S(UINT id)
{
    return LoadLangString(id).toQString();
}

// The flags the sheet's real Back, Next and Finish show, once posted messages are in.
int RealButtons(CWiz97& sheet)
{
    // Button changes can arrive through the event queue. Without this flush the flags would be
    // read before a posted update has reached the sheet.
    QCoreApplication::sendPostedEvents();
    int flags = 0;
    if (sheet.button(QWizard::BackButton)->isEnabled())
        flags |= PSWIZB_BACK;
    if (sheet.button(QWizard::NextButton)->isEnabled())
        flags |= PSWIZB_NEXT;
    // One of the two Finish flags is set in each result, so a disabled Finish button still leaves
    // a mark and a comparison with the page's flags covers it.
    flags |= sheet.button(QWizard::FinishButton)->isEnabled() ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH;
    return flags;
}

// Bits for the features argument of Logger(), which lands in spec[3]. The features2 argument lands
// in spec[2] and has its own meaning for the same values: there 0x04 is the minimum interval and
// 0x08 the rechargeable battery.
constexpr BYTE kDisplay = 0x02, kKey = 0x04, kClock = 0x08, kNoAlarm = 0x20, kSms = 0x40;

// A second-generation logger with a fixed capacity.
class TestInfo : public CDeviceInfo2 {
public:
    // The config is ignored, so the record count does not shrink or grow with the channels a test
    // records. That keeps the expected durations a plain product of capacity and interval.
    DWORD GetCapacityRecords2(const CDeviceConfig2*) const override { return capacity; }
    DWORD capacity = 10000;
};

// Fixture that opens a real sheet on a made-up logger. A test adjusts info, calls Open(), walks
// with GoTo(), works the controls of the current page by their resource ids and then checks what
// sheet->next() has saved in config. Info stands for what the logger reported and config for what
// will be sent to it.
class PagesTest : public testing::Test {
protected:
    // The PC clock says 9:00 and the logger 10:00 at the same tick, 50000, so an expected time
    // shows which of the two clocks a page used.
    void SetUp() override
    {
        clock.setTick(50000);
        clock.setLocalTime(2026, 12, 31, 9, 0, 0);
        Logger(4, kDisplay | kKey | kClock | kSms);
    }
    // Can be called again after SetUp() to change the model, but before Open(), since the pages
    // are built from these values. It rewrites the entries below the channel count and clears
    // nothing else: alarms set by a test stay, and so do the entries above a smaller count.
    void Logger(int channels, BYTE features, BYTE features2 = 0)
    {
        info.m_bChannelCount = static_cast<BYTE>(channels);
        info.m_Feature.spec[3] = static_cast<BYTE>(0x01 | features);
        info.m_Feature.spec[2] = features2;
        info.m_bBattery = 80;
        info.m_ClockTime = COleDateTime(2026, 12, 31, 10, 0, 0);
        // Equal to the fake clock's tick, so no time has passed since the logger's clock was read.
        // Advancing the fake clock by 10000 makes the logger's time 10 seconds later.
        info.m_dwClockTick = 50000;
        for (int i = 0; i < channels; ++i) {
            ChannelInfo2& c = info.m_Channels2[i];
            // One bit per channel, while bChannel counts from 1: index 2 gets mask 0x04 and
            // channel number 3.
            c.bMask = static_cast<BYTE>(1 << i);
            c.bChannel = static_cast<BYTE>(i + 1);
            c.bFormat = 0x11;
            c.fRangeLow = 0;
            c.fRangeHigh = 100;
            c.nRecord = 1;
            config.m_Channels2[i].bMask = c.bMask;
            config.m_Channels2[i].bChannel = c.bChannel;
            // The first-generation table gets the same channels, so the two tables of this one
            // object agree whichever of them is read.
            info.m_Channels[i].bMask = c.bMask;
            info.m_Channels[i].bChannel = c.bChannel;
            info.m_Channels[i].nRecord = 1;
            info.m_Channels[i].bFormat = 0x11;
            info.m_Channels[i].fRangeHigh = 100;
        }
        std::strcpy(info.m_szUserName, "Cold store 3");
    }
    // Replaces a sheet that is already open, but keeps info and config, so values saved by the
    // earlier sheet are still in config. The sheet has to be shown because QWizard enters its
    // first page at that point; before it there is no current page to work on.
    void Open(bool alarmOnly = false)
    {
        sheet = std::make_unique<CWiz97>(CString(u"test"));
        if (alarmOnly)
            AddAlarmPages(*sheet, &info, &config);
        else
            AddConfigPages(*sheet, &info, &config);
        sheet->show();
    }
    // Walks forward only, and each step is a real Next: the pages passed on the way check their
    // input and save to config. A page that refuses leaves the walk where it is, so the loop is
    // bounded; 8 steps are more than the longest sequence of 7 pages needs. The assertion ends
    // this helper, not the calling test.
    void GoTo(UINT templateId)
    {
        for (int i = 0; i < 8 && Page()->TemplateId() != templateId; ++i)
            sheet->next();
        ASSERT_EQ(Page()->TemplateId(), templateId);
    }
    CWizardPage* Page() const { return sheet->CurrentPage(); }
    int Buttons() const { return RealButtons(*sheet); }
    // Finds a control by its object name, which is the resource id in decimal. The search covers
    // the current page alone, and ids such as 1029 occur on several pages with different types, so
    // go to the right page first. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    template <class T>
    T* C(UINT id) const
    {
        T* control = Page()->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    QString Text(UINT id) const { return C<QLineEdit>(id)->text(); }
    // setText() emits textChanged but not textEdited, so the corrections seen in these tests run
    // on the whole new text at once, not key by key.
    void Type(UINT id, const QString& text) const { C<QLineEdit>(id)->setText(text); }
    // Choosing an entry in code makes QComboBox emit currentIndexChanged but not activated, which
    // it keeps for the user's choice. The second call supplies that signal, so handlers on either
    // one run as they would for a click.
    void Pick(UINT id, int index) const
    {
        C<QComboBox>(id)->setCurrentIndex(index);
        emit C<QComboBox>(id)->activated(index);
    }

    FakeClock clock;
    UiRecorder ui;
    TestInfo info;
    CDeviceConfig2 config;
    // Declared last so that it is destroyed first: its pages keep pointers to info and config and
    // must not outlive them.
    std::unique_ptr<CWiz97> sheet;
};

// The cap is 0xFFFFFF = 16777215 seconds, divided by the unit and rounded down: 279620 minutes
// (16777215 / 60) or 194 days (16777215 / 86400). The page starts in minutes, which is why the
// first cap applies before a unit is picked.
TEST_F(PagesTest, IntervalEditKeepsItsValueInsideTheUnitCaps)
{
    Open();
    GoTo(232);
    Type(1042, QString());
    EXPECT_EQ(Text(1042), QStringLiteral("1"));
    Type(1042, QStringLiteral("300000"));
    EXPECT_EQ(Text(1042), QStringLiteral("279620"));
    Type(1042, QStringLiteral("300"));
    // A change of unit checks the value again: 300 was fine as minutes but is over the cap of 194
    // as days.
    Pick(1036, 3); // days
    EXPECT_EQ(Text(1042), QStringLiteral("194"));
    Type(1042, QStringLiteral("99999999999"));
    EXPECT_EQ(Text(1042), QStringLiteral("194")) << "a huge value becomes the cap, not 1";
    Pick(1036, 0);
    Type(1042, QStringLiteral("16777216"));
    EXPECT_EQ(Text(1042), QStringLiteral("16777215"));
}

TEST_F(PagesTest, OneSecondMeansFastRefresh)
{
    Open();
    GoTo(232);
    auto* fast = C<QRadioButton>(1197);
    auto* sync = C<QRadioButton>(1198);
    Pick(1036, 0);
    Type(1042, QStringLiteral("1"));
    EXPECT_TRUE(fast->isChecked());
    // At an interval of 1 s the other choice does not hold. The click is undone by the page, so
    // the button must be tested after it and not just for being enabled.
    sync->click();
    EXPECT_TRUE(fast->isChecked()) << "the check goes back to fast";
    Type(1042, QStringLiteral("2"));
    EXPECT_TRUE(sync->isChecked());
    fast->click();
    EXPECT_TRUE(fast->isChecked()) << "fast may be picked for 2 s";
    sheet->next();
    // The fast choice is stored as a display interval of 1 s, independent of the 2 s record
    // interval.
    EXPECT_EQ(config.m_dwRecordInterval, 2u);
    EXPECT_EQ(config.m_dwDisplayInterval, 1u);
}

TEST_F(PagesTest, CountAndTimesAreClampedAndTheDurationFollows)
{
    Open();
    GoTo(232);
    // The label pads its heading to 25 columns and counts each character of the heading as two, so
    // a heading of 4 characters is followed by 17 spaces.
    const QString heading = S(545) + QString(25 - 2 * S(545).size(), u' ');
    // 34 days, 17 hours and 20 minutes are 50000 minutes: the capacity of 10000 records at 5
    // minutes each.
    EXPECT_EQ(C<QLabel>(1048)->text(), heading + QStringLiteral("34 天,17 小时,20 分"));
    Pick(1032, 1); // cyclic
    // Cyclic recording has no end, so the duration is left empty and the padded heading remains.
    EXPECT_EQ(C<QLabel>(1048)->text(), heading);
    Pick(1032, 3); // by count
    // isVisibleTo() asks whether the control would show if the page were shown, so the result does
    // not depend on the state of the window itself.
    EXPECT_TRUE(C<QLineEdit>(1047)->isVisibleTo(Page()));
    EXPECT_EQ(Text(1047), QStringLiteral("100")) << "a count of 0 becomes 100";
    Pick(1036, 3);
    Type(1042, QStringLiteral("1"));
    Type(1047, QStringLiteral("50000"));
    // The count is limited so that count times interval still fits 32 bits of seconds: 0xFFFFFFFF
    // / 86400 is 49710 whole days, so 50000 is cut.
    EXPECT_EQ(Text(1047), QStringLiteral("49710"));
    Pick(1040, 1); // timed start
    auto* start = C<CDateTimePicker>(1045);
    EXPECT_TRUE(start->isVisibleTo(Page()));
    // The suggested start is ten minutes after the logger's 10:00:00, not after the PC's 9:00:00.
    EXPECT_EQ(start->text(), QStringLiteral("2026-12-31  10:10:00"));
    start->setDateTime(CDateTimePicker::ToQt(COleDateTime(2027, 12, 31, 0, 0, 0)));
    // 16777215 s are 194 days, 4 hours, 20 minutes and 15 seconds. Added to 10:00:00 on 31
    // December 2026, they give this latest start.
    EXPECT_EQ(start->text(), QStringLiteral("2027-07-13  14:20:15")) << "0xFFFFFF s after the clock";
    Pick(1040, 2); // key start
    Pick(1032, 0);
    EXPECT_TRUE(C<QLabel>(1199)->isVisibleTo(Page()));
    EXPECT_FALSE(start->isVisibleTo(Page()));
    EXPECT_FALSE(C<QLineEdit>(1047)->isVisibleTo(Page()));
}

TEST_F(PagesTest, SaveRaisesShortIntervalsAndKeepsTheCountInsideThirtyTwoBits)
{
    Logger(4, kDisplay | kKey | kClock | kSms, 0x04); // minimum interval
    Open();
    GoTo(232);
    Pick(1036, 0);
    Type(1042, QStringLiteral("5"));
    C<QRadioButton>(1197)->click();
    Pick(1032, 3);
    Type(1047, QStringLiteral("4294967295"));
    // While the page is open the count is capped with the interval as typed: 0xFFFFFFFF / 5 =
    // 858993459.
    EXPECT_EQ(Text(1047), QString::number(0xFFFFFFFFu / 5));
    C<QPlainTextEdit>(1037)->setPlainText(QString(45, u'N'));
    sheet->next();
    // Saving raises 5 s to 15 s, and the count has to be capped again with the new interval.
    // 858993459 records of 15 s would overflow 32 bits, so 286331153 is stored.
    EXPECT_EQ(config.m_dwRecordInterval, 15u);
    EXPECT_EQ(config.m_dwDisplayInterval, 15u);
    EXPECT_EQ(config.m_dwStopCount, 0xFFFFFFFFu / 15);
    // The 45 characters are cut to 40. The length is passed explicitly, so the comparison does not
    // rely on a terminating zero after the fortieth character.
    EXPECT_EQ(std::string(config.m_szUserName, 40), std::string(40, 'N'));
}

TEST_F(PagesTest, BatteryLabelFollowsTheIntervalAndTheModel)
{
    Logger(4, kClock, 0x08); // rechargeable, no display
    info.m_bBattery = 50;
    Open();
    GoTo(232);
    const QString heading = S(546) + QString(25 - 2 * S(546).size(), u' ');
    Pick(1036, 1);
    Type(1042, QStringLiteral("1"));
    EXPECT_EQ(C<QLabel>(1049)->text(), heading + QStringLiteral("207 ") + S(244));
    // The page reads info again when it works out the label, so this new level takes effect with
    // the edit that follows. At this level a fixed text replaces the number of days.
    info.m_bBattery = 33;
    Type(1042, QStringLiteral("2"));
    EXPECT_EQ(C<QLabel>(1049)->text(), heading + S(693));
    EXPECT_FALSE(C<QRadioButton>(1197)->isVisibleTo(Page())) << "shown only with a display";
}

TEST_F(PagesTest, ChannelPageOfATwoChannelLoggerAndItsRules)
{
    Logger(2, kDisplay | kClock);
    info.m_Channels2[0].nAlarm = 1;
    info.m_Channels2[0].fAlarmHigh = 30;
    info.m_Channels2[0].fAlarmLow = 10;
    info.m_Channels2[0].dwAlarmDelay = 900;
    Open();
    GoTo(231);
    EXPECT_TRUE(C<QWidget>(1056)->isVisibleTo(Page()));
    EXPECT_FALSE(C<QWidget>(1059)->isVisibleTo(Page()));
    EXPECT_EQ(C<QComboBox>(1154)->currentIndex(), 0) << "900 s is no choice";
    EXPECT_EQ(C<QComboBox>(1154)->itemText(3), QStringLiteral("1 时"));
    // Unchecked alarm with garbage limits passes; no record box refuses.
    C<QCheckBox>(1068)->click();
    Type(1003, QStringLiteral("x"));
    C<QCheckBox>(1068)->click();
    // With both channels unrecorded the page refuses with message 528 and stays. Recording the
    // second channel again is enough to pass.
    C<QCheckBox>(1050)->click();
    C<QCheckBox>(1027)->click();
    sheet->next();
    EXPECT_EQ(ui.messageIds(), std::vector<UINT>{528});
    C<QCheckBox>(1027)->click();
    sheet->next();
    EXPECT_EQ(Page()->TemplateId(), 696u);
    EXPECT_EQ(config.m_Channels2[0].nRecord, 0);
    // The logger reported an alarm on this channel, but the channel is no longer recorded, so its
    // alarm is dropped on saving.
    EXPECT_EQ(config.m_Channels2[0].nAlarm, 0);
    EXPECT_EQ(config.m_Channels2[1].nRecord, 1);
    EXPECT_EQ(config.m_Channels2[1].dwAlarmDelay, 0u);
}

TEST_F(PagesTest, WithoutAlarmSupportEveryAlarmControlStaysOff)
{
    Logger(4, kDisplay | kClock | kNoAlarm);
    // The logger reports an alarm although its feature bits rule alarms out. The feature bit has
    // to win, both in the controls and in what is saved below.
    info.m_Channels2[0].nAlarm = 1;
    Open();
    GoTo(231);
    for (UINT id : {1065, 1068, 1069, 1070, 1054, 1055, 1154, 1157})
        EXPECT_FALSE(C<QWidget>(id)->isEnabled()) << id;
    EXPECT_EQ(C<QComboBox>(1154)->count(), 0);
    sheet->next();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(config.m_Channels2[i].nAlarm, 0);
        EXPECT_EQ(config.m_Channels2[i].dwAlarmDelay, 0u);
    }
}

TEST_F(PagesTest, FirstChannelPageChecksLimitsAlsoOnLargerLoggers)
{
    Logger(6, kDisplay | kClock);
    Open();
    GoTo(231);
    C<QCheckBox>(1065)->click();
    // The high limit of 10 lies under the low limit of 20, which is refused with message 529.
    // Lowering the low limit to 5 puts the pair in order.
    Type(1054, QStringLiteral("10"));
    Type(1055, QStringLiteral("20"));
    sheet->next();
    EXPECT_EQ(Page()->TemplateId(), 231u);
    EXPECT_EQ(ui.messageIds(), std::vector<UINT>{529});
    // The recorded rule waits for the second page.
    Type(1055, QStringLiteral("5"));
    // Unchecks all four channels of this page. With six channels the fifth or sixth may still be
    // recorded, so the first page cannot decide this yet and Next goes on to page 238.
    for (UINT record : {1050, 1027, 1028, 1029})
        C<QCheckBox>(record)->click();
    sheet->next();
    EXPECT_EQ(Page()->TemplateId(), 238u);
}

TEST_F(PagesTest, RemoteAlarmPageOffersOnlyOffWithoutAnAlarm)
{
    Open();
    GoTo(696);
    EXPECT_TRUE(C<QRadioButton>(1078)->isChecked());
    EXPECT_FALSE(C<QRadioButton>(1014)->isEnabled());
    EXPECT_FALSE(C<QRadioButton>(1015)->isEnabled());
    EXPECT_EQ(Text(1209), QStringLiteral("1"));
    sheet->next();
    // The page saves a complete block even when remote alarm is off: no numbers, and the delay of
    // 1 that it shows.
    EXPECT_EQ(config.m_RemoteAlarm.bMode, REMOTE_ALARM_OFF);
    EXPECT_EQ(config.m_RemoteAlarm.bNumberCount, 0);
    EXPECT_EQ(config.m_RemoteAlarm.bDelay, 1);
}

TEST_F(PagesTest, RemoteAlarmPageReloadsTheLoggersBlockOnEveryVisit)
{
    // The page offers its modes only when a channel raises an alarm, so the SMS mode set below
    // needs this alarm to be selectable.
    info.m_Channels2[0].nAlarm = 1;
    info.m_Channels2[0].fAlarmHigh = 30;
    info.m_RemoteAlarm.bMode = REMOTE_ALARM_SMS;
    info.m_RemoteAlarm.bDelay = 20;
    info.m_RemoteAlarm.bNumberCount = 1;
    std::strcpy(info.m_RemoteAlarm.szNumbers, "13800000001");
    info.m_RemoteAlarm.SetText(CString(u"Hot"));
    info.m_bSmsText = 1;
    Open();
    GoTo(696);
    EXPECT_TRUE(C<QRadioButton>(1015)->isChecked());
    EXPECT_EQ(Text(1001), QStringLiteral("13800000001"));
    EXPECT_EQ(Text(1215), QStringLiteral("Hot"));
    EXPECT_TRUE(C<QLineEdit>(1003)->isEnabled());
    // Leaves a gap before the filled second field. Saving closes it: one number is counted, and it
    // is stored as number 0.
    Type(1001, QString());
    Type(1003, QStringLiteral("13900000003"));
    Type(1215, QStringLiteral("Twelve chars"));
    sheet->next();
    EXPECT_EQ(config.m_RemoteAlarm.bNumberCount, 1);
    EXPECT_STREQ(config.m_RemoteAlarm.Number(0), "13900000003");
    // The text is cut to its first 10 characters.
    EXPECT_EQ(config.m_RemoteAlarm.GetText().toQString(), QStringLiteral("Twelve cha"));
    // Next has just saved other values to config, yet the page fills its fields from info again,
    // so what was typed before is gone.
    sheet->back();
    EXPECT_EQ(Text(1001), QStringLiteral("13800000001")) << "the logger's block again";
    EXPECT_EQ(Text(1003), QString());
}

TEST_F(PagesTest, SequencesOfTheThreeWizards)
{
    Open();
    EXPECT_EQ(sheet->PageCount(), 6);
    EXPECT_EQ(sheet->button(QWizard::NextButton)->text(), S(678));
    EXPECT_EQ(sheet->button(QWizard::BackButton)->text(), S(677));
    Logger(8, kDisplay | kClock | kSms);
    Open();
    EXPECT_EQ(sheet->PageCount(), 7);
    EXPECT_EQ(sheet->Page(3)->title(), QStringLiteral("第二步"));
    EXPECT_EQ(sheet->Page(5)->title(), QStringLiteral("第四步"));
    Open(true);
    ASSERT_EQ(sheet->PageCount(), 3);
    EXPECT_EQ(sheet->Page(0)->title(), QStringLiteral("第一步"));
    // The third page is the second step because the two channel pages of an eight-channel logger
    // count as one step.
    EXPECT_EQ(sheet->Page(2)->title(), QStringLiteral("第二步"));
    // First generation.
    CDeviceInfo first;
    CDeviceConfig firstConfig;
    first.m_bChannelCount = 2;
    CWiz97 old(CString(u"test"));
    AddConfigPages(old, &first, &firstConfig);
    ASSERT_EQ(old.PageCount(), 5);
    EXPECT_EQ(old.Page(4)->TemplateId(), 228u);
    EXPECT_EQ(old.Page(4)->title(), QStringLiteral("第四步"));
    EXPECT_FALSE(IsSecondGeneration(&first, &firstConfig));
    // A second-generation config decides the answer even beside a first-generation info.
    EXPECT_TRUE(IsSecondGeneration(&first, &config));
}

// Compares the real buttons with each page's flags on the way forward, after QWizard has set the
// buttons anew, and on the way back. The cases cover both generations, both wizards and the
// sequences with and without a second channel page.
TEST_F(PagesTest, BackNextAndFinishFollowThePagesFlagsOnEveryPage)
{
    const int first = WIZ_BUTTONS_FIRST, middle = WIZ_BUTTONS_MIDDLE, last = WIZ_BUTTONS_LAST;
    CDeviceInfo gen1;
    CDeviceConfig gen1Config;
    gen1.m_bChannelCount = 2;
    gen1.m_bBattery = 60;
    for (int i = 0; i < 2; ++i) {
        gen1.m_Channels[i].bMask = gen1Config.m_Channels[i].bMask = static_cast<BYTE>(1 << i);
        gen1.m_Channels[i].bChannel = gen1Config.m_Channels[i].bChannel = static_cast<BYTE>(i + 1);
        gen1.m_Channels[i].fRangeHigh = 50;
    }
    gen1.m_Feature.spec[3] = kDisplay | kKey;
    struct Case {
        const char* name;
        int channels;
        bool alarmOnly;
        bool firstGeneration;
        std::vector<int> flags; // page by page
    };
    const Case cases[] = {
        {"second generation, 4 channels", 4, false, false, {first, middle, middle, middle, middle, last}},
        {"second generation, 8 channels", 8, false, false, {first, middle, middle, middle, middle, middle, last}},
        {"first generation", 2, false, true, {first, middle, middle, middle, last}},
        // The alarm wizard's first page keeps Back, as its flags say.
        {"alarm wizard, 4 channels", 4, true, false, {middle, last}},
        {"alarm wizard, 8 channels", 8, true, false, {middle, middle, last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logger(c.channels, kDisplay | kKey | kClock | kSms);
        sheet = std::make_unique<CWiz97>(CString(u"test"));
        if (c.firstGeneration)
            AddConfigPages(*sheet, &gen1, &gen1Config);
        else if (c.alarmOnly)
            AddAlarmPages(*sheet, &info, &config);
        else
            AddConfigPages(*sheet, &info, &config);
        sheet->show();
        ASSERT_EQ(sheet->PageCount(), static_cast<int>(c.flags.size()));
        for (size_t k = 0; k < c.flags.size(); ++k) {
            ASSERT_EQ(sheet->currentId(), static_cast<int>(k));
            EXPECT_EQ(Buttons(), c.flags[k]) << "page " << k << " forward";
            // QWizard sets the buttons again when a page changes its completeness.
            emit Page()->completeChanged();
            EXPECT_EQ(Buttons(), c.flags[k]) << "page " << k << " after completeChanged";
            // Gives the first-generation channel page a high limit above its low one before Next,
            // so that the limits cannot keep the walk on this page.
            if (Page()->TemplateId() == 147) {
                Page()->findChild<QLineEdit*>(QStringLiteral("1054"))->setText(QStringLiteral("20"));
                Page()->findChild<QLineEdit*>(QStringLiteral("1055"))->setText(QStringLiteral("10"));
            }
            if (k + 1 < c.flags.size())
                sheet->next();
        }
        // The test comes before the decrement, so six pages are visited as 4, 3, 2, 1, 0. The last
        // page is where the walk back starts, and the unsigned index is never used below zero.
        for (size_t k = c.flags.size() - 1; k-- > 0;) {
            sheet->back();
            ASSERT_EQ(sheet->currentId(), static_cast<int>(k));
            EXPECT_EQ(Buttons(), c.flags[k]) << "page " << k << " back";
        }
        sheet->hide();
    }
}

// Channels five and six are saved although the test does not touch them on a page. Their record
// flag ends up set, and the alarm and limit of channel six come over unchanged from the logger's
// values.
TEST_F(PagesTest, FirstGenerationKeepsChannelsAboveFourRecorded)
{
    CDeviceInfo first;
    CDeviceConfig firstConfig;
    first.m_bChannelCount = 6;
    first.m_bBattery = 60;
    for (int i = 0; i < 6; ++i) {
        first.m_Channels[i].bMask = static_cast<BYTE>(1 << i);
        first.m_Channels[i].bChannel = static_cast<BYTE>(i + 1);
        first.m_Channels[i].fRangeHigh = 50;
        firstConfig.m_Channels[i].bMask = first.m_Channels[i].bMask;
        firstConfig.m_Channels[i].bChannel = first.m_Channels[i].bChannel;
    }
    first.m_Channels[0].nAlarm = 1;
    first.m_Channels[5].nAlarm = 1;
    first.m_Channels[5].fAlarmHigh = 40;
    first.m_Feature.spec[3] = kDisplay | kKey;
    // Declared after the two device objects, so it is destroyed before them.
    CWiz97 old(CString(u"test"));
    AddConfigPages(old, &first, &firstConfig);
    old.show();
    old.next();
    old.next();
    CWizardPage* page = old.CurrentPage();
    ASSERT_EQ(page->TemplateId(), 147u);
    page->findChild<QLineEdit*>(QStringLiteral("1054"))->setText(QStringLiteral("20"));
    page->findChild<QLineEdit*>(QStringLiteral("1055"))->setText(QStringLiteral("10"));
    old.next();
    ASSERT_EQ(old.CurrentPage()->TemplateId(), 148u);
    EXPECT_EQ(firstConfig.m_Channels[0].nRecord, 1);
    EXPECT_EQ(firstConfig.m_Channels[0].nAlarm, 1);
    EXPECT_EQ(firstConfig.m_Channels[0].fAlarmHigh, 20.0f);
    EXPECT_EQ(firstConfig.m_Channels[0].fAlarmLow, 10.0f);
    EXPECT_EQ(firstConfig.m_Channels[4].nRecord, 1);
    EXPECT_EQ(firstConfig.m_Channels[5].nRecord, 1);
    EXPECT_EQ(firstConfig.m_Channels[5].nAlarm, 1);
    EXPECT_EQ(firstConfig.m_Channels[5].fAlarmHigh, 40.0f);
    // The battery label with years and days; the clock is always written.
    const QString heading = S(546) + QString(25 - 2 * S(546).size(), u' ');
    EXPECT_EQ(old.CurrentPage()->findChild<QLabel*>(QStringLiteral("1049"))->text(),
              heading + QStringLiteral("1 年,219 天"));
    EXPECT_EQ(firstConfig.m_bSetClock, 1);
}

TEST_F(PagesTest, ClockPageTicksFromThePickedTime)
{
    // Must be set before the button is clicked, because the click opens the dialog and the handler
    // stands in for the user. It picks 11:00:00, presses the button named 1, which is OK, and
    // returns the dialog's own result.
    ui.setDialogHandler([](QDialog& dialog, ModalRequest&) {
        auto& clockDialog = dynamic_cast<CAdjustClockDlg&>(dialog);
        EXPECT_EQ(clockDialog.Picker()->text(), QStringLiteral("2026-12-31  10:00:00"));
        clockDialog.Picker()->setDateTime(CDateTimePicker::ToQt(COleDateTime(2026, 12, 31, 11, 0, 0)));
        clockDialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return clockDialog.result();
    });
    Open();
    GoTo(230);
    auto* shown = C<QLabel>(1029);
    EXPECT_EQ(shown->text(), QStringLiteral("2026-12-31 10:00:00"));
    C<QPushButton>(1000)->click();
    // Ten seconds pass on the fake clock, which makes the expected time 11:00:10, but the label
    // changes only when the page's timer fires in real time. The loop therefore runs the event
    // loop until the text is right, for at most about 3 seconds.
    clock.advance(10000);
    QElapsedTimer waited;
    waited.start();
    while (shown->text() != QStringLiteral("2026-12-31 11:00:10") && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(shown->text(), QStringLiteral("2026-12-31 11:00:10")) << "the page's own timer";
    sheet->next();
    EXPECT_EQ(config.m_bSetClock, 1);
    // The fake clock has not moved since, so the saved time equals the one shown: the picked time
    // plus the ten seconds, not the bare picked time.
    EXPECT_EQ(ClockText(config.GetDeviceTime()).toQString(), QStringLiteral("2026-12-31 11:00:10"));
}

TEST_F(PagesTest, AlarmWizardShowsTheRecordedChannelsAndAlarmsAnyChannel)
{
    // Leaves the first channel as the only recorded one, so the record boxes must show one check.
    // The alarm wizard displays them but does not let them be changed.
    for (int i = 1; i < 4; ++i)
        info.m_Channels2[i].nRecord = 0;
    Open(true);
    EXPECT_EQ(Page()->TemplateId(), 231u);
    EXPECT_TRUE(C<QCheckBox>(1050)->isChecked());
    EXPECT_FALSE(C<QCheckBox>(1027)->isChecked());
    for (UINT record : {1050, 1027, 1028, 1029})
        EXPECT_FALSE(C<QCheckBox>(record)->isEnabled()) << record;
    // Sets an alarm on a channel that is not recorded. Here it is kept, while the configuration
    // wizard drops the alarm of an unrecorded channel.
    C<QCheckBox>(1068)->click();
    Type(1003, QStringLiteral("60"));
    Type(1004, QStringLiteral("40"));
    Pick(1155, 4);
    sheet->next();
    EXPECT_EQ(Page()->TemplateId(), 696u);
    EXPECT_EQ(Buttons(), WIZ_BUTTONS_LAST);
    EXPECT_EQ(config.m_Channels2[1].nRecord, 0);
    EXPECT_EQ(config.m_Channels2[1].nAlarm, 1);
    // The fifth entry of the delay list stands for 2 hours, saved in seconds.
    EXPECT_EQ(config.m_Channels2[1].dwAlarmDelay, 7200u);
    // The info still has no alarm, so the remote-alarm page must judge by the config that the
    // channel page has just saved.
    EXPECT_TRUE(C<QRadioButton>(1014)->isEnabled()) << "a channel raises an alarm now";
}

// The dialog is never shown; clicking its buttons in code is enough to set the result. Cancel must
// leave m_Time alone although the picker has changed, and OK then copies the picker's time, which
// was kept through the cancel.
TEST(AdjustClockDlg, ShowsPicksAndCancels)
{
    CAdjustClockDlg dialog(COleDateTime(2013, 1, 21, 8, 5, 9));
    EXPECT_EQ(dialog.Picker()->text(), QStringLiteral("2013-01-21  08:05:09"));
    EXPECT_EQ(dialog.windowTitle(), S(681));
    dialog.Picker()->setDateTime(CDateTimePicker::ToQt(COleDateTime(2014, 2, 3, 4, 5, 6)));
    dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_Time, COleDateTime(2013, 1, 21, 8, 5, 9));
    dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_Time.GetSecond(), 6);
    EXPECT_EQ(dialog.m_Time, COleDateTime(2014, 2, 3, 4, 5, 6));
}

} // namespace
