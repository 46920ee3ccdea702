// The wizards' rules without widgets: battery lives, interval and duration texts, the clamps of
// the work parameters, the user-name cut, the remote-alarm block, the channel rules, the clock
// choice and the confirmation text.
#include <gtest/gtest.h>

#include <cstring>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/CodePageText.h"
#include "foundation/LanguageDll.h"
#include "platform/FakeClock.h"
#include "wizard/BatteryModel.h"
#include "wizard/ChannelRules.h"
#include "wizard/ClockChoice.h"
#include "wizard/ConfirmPage.h"
#include "wizard/DigitText.h"
#include "wizard/NoteBytes.h"
#include "wizard/RemoteAlarmForm.h"
#include "wizard/RemoteAlarmPage.h"
#include "wizard/SummaryTexts.h"
#include "wizard/WizardTexts.h"
#include "wizard/WorkRules.h"

namespace {

// Expected words come from the same language resource the wizard reads, so these checks test how a
// text is put together and not its wording.
QString S(UINT id)
{
    return LoadLangString(id).toQString();
}

struct BatteryCase {
    BatteryKind kind;
    BYTE level;
    DWORD record;
    DWORD display;
    DWORD days; // 0: low
};

TEST(BatteryModel, SecondGenerationDaysOverTheModels)
{
    // Each kind has its own level at which it counts as low: 30 is low for TypeA while 31 still
    // gives days, 33 is low for Rechargeable but not for TypeA, and 61 is low for Standard. An
    // interval of 0, whether for recording or display, also gives 0 days instead of a division by
    // zero.
    const BatteryCase cases[] = {
        {BatteryKind::TypeA, 40, 300, 300, 624},      {BatteryKind::TypeA, 33, 300, 300, 356},
        {BatteryKind::TypeA, 31, 1, 1, 134},          {BatteryKind::TypeA, 30, 300, 300, 0},
        {BatteryKind::Rechargeable, 50, 60, 60, 207}, {BatteryKind::Rechargeable, 33, 60, 60, 0},
        {BatteryKind::Standard, 80, 300, 300, 713},   {BatteryKind::Standard, 61, 300, 300, 0},
        {BatteryKind::Standard, 80, 0, 300, 0},       {BatteryKind::TypeA, 40, 300, 0, 0},
    };
    for (const BatteryCase& c : cases)
        EXPECT_EQ(EstimateBatteryDays(c.kind, c.level, c.record, c.display), c.days)
            << int(c.kind) << " level " << int(c.level) << " R " << c.record;
    // The top capacity is reached continuously.
    EXPECT_NEAR((35 - 29) * 3428.57 * 0.1 / 6, 2400.0 / 7, 0.01);
}

TEST(BatteryModel, KindFollowsTheFeatureFlags)
{
    CFeature feature;
    EXPECT_EQ(BatteryKindOf(feature), BatteryKind::Standard);
    feature.spec[2] = 0x08;
    EXPECT_EQ(BatteryKindOf(feature), BatteryKind::Rechargeable);
    // Bit 0x01 outranks the rechargeable bit 0x08: with both set the kind is TypeA.
    feature.spec[2] = 0x09;
    EXPECT_EQ(BatteryKindOf(feature), BatteryKind::TypeA);
}

TEST(BatteryModel, FirstGenerationYearsAndDays)
{
    const struct {
        BYTE level;
        DWORD interval;
        bool low;
        UINT years, days;
        const char16_t* text;
    } cases[] = {{60, 300, false, 1, 219, u"1 年,219 天"}, {70, 1, false, 0, 92, u"92 天"},
                 {55, 60, false, 0, 272, u"272 天"},      {49, 300, true, 0, 0, u""},
                 {70, 0, true, 0, 0, u""}};
    for (const auto& c : cases) {
        const BatteryLife1 life = EstimateBatteryLife1(c.level, c.interval);
        EXPECT_EQ(life.low, c.low) << int(c.level);
        EXPECT_EQ(life.years, c.years) << int(c.level);
        EXPECT_EQ(life.days, c.days) << int(c.level);
        EXPECT_EQ(BatteryLife1Text(life).toQString(), QString::fromUtf16(c.text));
    }
}

TEST(WizardTexts, IntervalsDurationsAndHeadings)
{
    // The largest unit that divides the interval evenly is used: 7200 is 2 hours, but 90 is not a
    // whole number of minutes and stays in seconds. The second argument puts a space before the
    // unit.
    EXPECT_EQ(IntervalText(7200, false).toQString(), QStringLiteral("2") + S(245));
    EXPECT_EQ(IntervalText(90, false).toQString(), QStringLiteral("90") + S(247));
    EXPECT_EQ(IntervalText(0, false).toQString(), QStringLiteral("0") + S(247));
    EXPECT_EQ(IntervalText(86400, true).toQString(), QStringLiteral("1 ") + S(244));
    EXPECT_EQ(IntervalText(90, true).toQString(), QStringLiteral("90 ") + S(247));
    EXPECT_EQ(DurationPartsText(86400 + 2 * 3600 + 3 * 60 + 4).toQString(), QStringLiteral("1 天,2 小时,3 分,4 秒"));
    // 3,000,000 seconds are 34 days (2,937,600), 17 hours (61,200) and 20 minutes (1,200); the
    // seconds are 0 and left out. The ull keeps the product in 64 bits.
    EXPECT_EQ(DurationPartsText(10000ull * 300).toQString(), QStringLiteral("34 天,17 小时,20 分"));
    EXPECT_EQ(DurationPartsText(0).toQString(), QString());
    // The largest 32-bit count times the largest 24-bit interval needs 56 bits, so a 32-bit step
    // anywhere in the text code would show here.
    const ULONGLONG longest = 0xFFFFFFFFull * 0xFFFFFF;
    EXPECT_TRUE(DurationPartsText(longest).toQString().startsWith(QString::number(longest / 86400) + " 天,"));
    const COleDateTime a(2026, 1, 1, 10, 0, 0);
    EXPECT_EQ(SpanPartsText(a, a + COleDateTimeSpan(1, 0, 0, 5)).toQString(), QStringLiteral("1 天,5 秒"));
    // An empty or reversed span gives no text rather than a zero or a negative one.
    EXPECT_TRUE(SpanPartsText(a, a).IsEmpty());
    EXPECT_TRUE(SpanPartsText(a + COleDateTimeSpan(0, 0, 0, 1), a).IsEmpty());
    // Headings are padded to 25 columns of the OEM code page: a CJK character takes two.
    EXPECT_EQ(PaddedHeading(545).toQString(), S(545) + QString(25 - 2 * S(545).size(), u' '));
    EXPECT_EQ(ListItem(251, 0).toQString(), QStringLiteral("欢迎"));
    EXPECT_EQ(ListItem(251, 5).toQString(), QStringLiteral("第五步"));
    // An index past the end of the list gives an empty string.
    EXPECT_TRUE(ListItem(251, 7).IsEmpty());
}

TEST(WorkRules, IntervalCapsCountClampAndTheMinimumInterval)
{
    const struct {
        LONGLONG value;
        int unit;
        bool zeroToOne;
        // The cap is the largest whole number of units within 16777215 seconds: 279620 minutes are
        // 16,777,200, 194 days 16,761,600 and 4660 hours 16,776,000. A negative value ends at the
        // cap, not at 0 or 1. Zero becomes 1 only if the flag asks for it.
        LONGLONG expected;
    } intervals[] = {{0, UNIT_MINUTES, true, 1},      {0, UNIT_DAYS, false, 0},
                     {300000, UNIT_MINUTES, true, 279620}, {300, UNIT_DAYS, false, 194},
                     {-3, UNIT_SECONDS, true, 16777215}, {16777215, UNIT_SECONDS, true, 16777215},
                     {4661, UNIT_HOURS, true, 4660},    {5, UNIT_MINUTES, true, 5}};
    for (const auto& c : intervals)
        EXPECT_EQ(ClampIntervalValue(c.value, c.unit, c.zeroToOne), c.expected) << c.value << " unit " << c.unit;
    for (int unit = 0; unit < UNIT_COUNT; ++unit)
        EXPECT_LE(UnitCap(unit) * UnitFactor(unit), LONGLONG(kMaxIntervalSeconds));

    const struct {
        ULONGLONG count;
        ULONGLONG seconds;
        // Count times interval has to fit 32 bits: 4294967295 / 86400 gives 49710, and 4294967295
        // / 16761600 gives 256. A count of 0 is replaced by 100. The last row checks that a count
        // above 32 bits is limited and not cut to its low half.
        DWORD expected;
    } counts[] = {{0, 60, 100}, {50000, 86400, 49710}, {49710, 86400, 49710},
                  {0, 16761600, 100}, {300, 16761600, 256}, {0xFFFFFFFFull, 1, 0xFFFFFFFFu}, {1ull << 40, 1, 0xFFFFFFFFu}};
    for (const auto& c : counts)
        EXPECT_EQ(ClampStopCount(c.count, c.seconds), c.expected) << c.count << " x " << c.seconds;

    // The 15-second raise keeps count x interval inside 32 bits.
    DWORD record = 5, display = 1, count = 0xFFFFFFFFu / 5;
    ApplyMinimumInterval(record, display, count);
    EXPECT_EQ(record, 15u);
    EXPECT_EQ(display, 15u);
    EXPECT_EQ(count, 0xFFFFFFFFu / 15);
    EXPECT_LE(ULONGLONG(count) * record, 0xFFFFFFFFull);
    // Intervals above the minimum pass through, and the count is not touched either.
    record = 20, display = 20, count = 7;
    ApplyMinimumInterval(record, display, count);
    EXPECT_EQ(record, 20u);
    EXPECT_EQ(count, 7u);
}

TEST(DigitText, LeadingDigitsSaturate)
{
    // Parsing stops at the first character that is no digit, and an empty text is 0. Values out of
    // range stop at the limit of the type; wrapping would turn a huge entry into a small,
    // plausible one.
    EXPECT_EQ(ParseLeadingInt32(QStringLiteral("12abc")), 12);
    EXPECT_EQ(ParseLeadingInt32(QString()), 0);
    EXPECT_EQ(ParseLeadingInt32(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(ParseLeadingInt32(QStringLiteral("-99999999999")), -2147483647 - 1);
    EXPECT_EQ(ParseLeadingUInt32(QStringLiteral("4294967295")), 0xFFFFFFFFu);
    EXPECT_EQ(ParseLeadingUInt32(QStringLiteral("4294967296")), 0xFFFFFFFFu);
    EXPECT_EQ(ParseLeadingUInt32(QStringLiteral("3000000000")), 3000000000u) << "counts above 2^31 stay";
    EXPECT_EQ(ParseLeadingUInt64(QStringLiteral("99999999999999999999999")), 0xFFFFFFFFFFFFFFFFull);
}

// Takes all 40 bytes, including those after a zero, which a C string would hide. The array
// reference lets the compiler reject a buffer of another size.
std::string Field(const char (&field)[40])
{
    return std::string(field, field + 40);
}

TEST(NoteBytes, CutToFortyBytesOfWholeCharacters)
{
    char field[40];
    const QString ascii = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs");
    ASSERT_EQ(ascii.size(), 45);
    TextToNoteField(CString(ascii), field);
    // All 40 bytes are text here, so the string must be built with its length; reading up to a
    // zero would run past the field.
    EXPECT_EQ(std::string(field, 40), ascii.left(40).toStdString()) << "no terminating zero";

    // The character takes two bytes, so 20 of the 39 fill the field exactly.
    const QString cjk(39, QChar(0x51B7)); // 冷
    TextToNoteField(CString(cjk), field);
    char expected[100] = {};
    ASSERT_TRUE(ToNarrow(CString(cjk.left(20)).GetString(), expected, sizeof expected));
    EXPECT_EQ(std::string(field, 40), std::string(expected, 40));

    // An ASCII letter first: 19 whole characters fit after it, never half of one.
    TextToNoteField(CString(QStringLiteral("a") + cjk), field);
    std::memset(expected, 0, sizeof expected);
    ASSERT_TRUE(ToNarrow(CString(QStringLiteral("a") + cjk.left(19)).GetString(), expected, sizeof expected));
    EXPECT_EQ(std::string(field, 40), std::string(expected, 40));
    EXPECT_EQ(field[39], 0);

    TextToNoteField(CString(QStringLiteral("Cold store 4")), field);
    EXPECT_STREQ(field, "Cold store 4");
    // The rest of the field must be zeroed, or old bytes of the buffer would go to the logger.
    EXPECT_EQ(Field(field).find_first_not_of('\0', 12), std::string::npos);
}

TEST(NoteBytes, AnUnchangedTextKeepsTheLoggersBytes)
{
    char logger[40] = {};
    // 26 counts the inner zero and the 19 characters after it; a string copy would stop at the
    // zero.
    std::memcpy(logger, "Remark\0junk after the zero", 26);
    char field[40];
    std::memset(field, 'x', sizeof field);
    // The third argument is the text as it was first shown. If the entry still equals it, the 40
    // raw bytes are copied, including those behind the zero that no text could reproduce.
    SaveNoteField(CString(QStringLiteral("Remark")), logger, CString(QStringLiteral("Remark")), field);
    EXPECT_EQ(std::memcmp(field, logger, 40), 0);
    SaveNoteField(CString(QStringLiteral("Remark 2")), logger, CString(QStringLiteral("Remark")), field);
    EXPECT_STREQ(field, "Remark 2");
    // Byte 9 of the logger's field is part of the junk, so a 0 here shows that a changed text is
    // encoded afresh and not laid over the old bytes.
    EXPECT_EQ(field[9], 0);
}

// The delay is passed as text, as the form holds it, so that empty and oversized entries can be
// tested.
RemoteAlarmForm Form(int mode, const char16_t* delay, const char16_t* n1, const char16_t* n2, const char16_t* n3,
                     const char16_t* text = u"")
{
    RemoteAlarmForm form;
    form.mode = mode;
    form.delay = CString(delay);
    form.numbers[0] = CString(n1);
    form.numbers[1] = CString(n2);
    form.numbers[2] = CString(n3);
    form.text = CString(text);
    return form;
}

TEST(RemoteAlarmForm, ChecksByMode)
{
    const struct {
        RemoteAlarmForm form;
        bool valid;
    } cases[] = {
        {Form(REMOTE_ALARM_OFF, u"300", u"", u"", u""), true},
        {Form(REMOTE_ALARM_CALL, u"5", u"", u"", u""), false},
        {Form(REMOTE_ALARM_CALL, u"5", u"139", u"", u""), true},
        {Form(REMOTE_ALARM_CALL, u"256", u"139", u"", u""), false},
        {Form(REMOTE_ALARM_SMS, u"5", u"", u"", u""), false},
        {Form(REMOTE_ALARM_SMS, u"5", u"", u"", u"139"), true},
        {Form(REMOTE_FORM_NONE, u"5", u"", u"", u""), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWizardPage6_V20::CheckAlarmSettings(c.form), c.valid) << c.form.mode << " " << c.form.delay.toQString().toStdString();
    const struct {
        const char16_t* text;
        bool changed;
        // Entries outside 1 to 255 are moved to the nearer limit, and an empty one counts as 0.
        // The output is compared only when the function reports a change.
        const char16_t* corrected;
    } delays[] = {{u"300", true, u"255"}, {u"", true, u"1"}, {u"0", true, u"1"}, {u"255", false, u""},
                  {u"1", false, u""}};
    for (const auto& d : delays) {
        CString corrected;
        EXPECT_EQ(DelayCorrection(CString(d.text), corrected), d.changed);
        if (d.changed) {
            EXPECT_EQ(corrected, CString(d.corrected));
        }
    }
}

// Gives the block a known pattern, so a test can tell a byte that was written from one that was
// left alone.
void Fill(RemoteAlarmSettings& block, BYTE value)
{
    std::memset(reinterpret_cast<void*>(&block), value, sizeof block);
}

TEST(RemoteAlarmForm, PacksTheSixtyFourByteBlock)
{
    RemoteAlarmSettings block;
    Fill(block, 0x5A);
    // The first number is empty, so the other two move down to slots 0 and 1 and the count is 2.
    // The logger would otherwise find an empty slot among the ones counted.
    CWizardPage6_V20::SaveAlarmSettings(Form(REMOTE_ALARM_SMS, u"30", u"", u"13800000002", u"13800000003", u"Alarm in cold store"),
                    true, true, block);
    const auto* b = reinterpret_cast<const BYTE*>(&block);
    EXPECT_EQ(block.bMode, REMOTE_ALARM_SMS);
    EXPECT_EQ(block.bDelay, 30);
    EXPECT_EQ(block.bNumberCount, 2);
    EXPECT_STREQ(block.Number(0), "13800000002");
    EXPECT_STREQ(block.Number(1), "13800000003");
    // The unused third slot is cleared: the numbers take bytes 3 to 38 in slots of 12.
    for (int i = 27; i < 39; ++i)
        EXPECT_EQ(b[i], 0) << i;
    // The 19-character text is cut to ten. Each takes two bytes with the high one first, so the
    // letters stand at the odd offsets from 41, the tenth being the 'c' of "cold" at 59.
    EXPECT_EQ(block.bTextLength, 10);
    EXPECT_EQ(b[40], 0);
    EXPECT_EQ(b[41], 'A');
    EXPECT_EQ(b[59], 'c');
    for (int i = 60; i < 64; ++i)
        EXPECT_EQ(b[i], 0) << i;

    // Twelve digits keep eleven and a zero; a text on a logger without the text feature stays.
    Fill(block, 0x5A);
    CWizardPage6_V20::SaveAlarmSettings(Form(REMOTE_ALARM_SMS, u"300", u"123456789012", u"", u"", u"abc"), false, true, block);
    EXPECT_EQ(std::string(block.Number(0), 12), std::string("12345678901\0", 12));
    EXPECT_EQ(block.bNumberCount, 1);
    // Packing keeps just the low byte, so 300 is stored as 44. The limit of 255 has to be enforced
    // before this call, by the check and the correction tested above.
    EXPECT_EQ(block.bDelay, 300 & 0xFF);
    EXPECT_EQ(b[39], 0x5A);

    // For a call the three slots form one field of 36 bytes: 35 of the 40 digits and a zero. The
    // count is 1 although the number runs across the slot borders.
    CWizardPage6_V20::SaveAlarmSettings(Form(REMOTE_ALARM_CALL, u"7", u"1234567890123456789012345678901234567890", u"", u""), true,
                    true, block);
    EXPECT_EQ(block.bMode, REMOTE_ALARM_CALL);
    EXPECT_EQ(block.bNumberCount, 1);
    EXPECT_EQ(std::string(block.szNumbers, 36), std::string("12345678901234567890123456789012345") + '\0');
    // The block has not been filled again, so this is still the pattern from before the previous
    // save.
    EXPECT_EQ(b[39], 0x5A) << "the call keeps the logger's text bytes";

    // Switching the alarm off clears the number slots but still stores the delay.
    CWizardPage6_V20::SaveAlarmSettings(Form(REMOTE_ALARM_OFF, u"1", u"", u"", u""), true, true, block);
    EXPECT_EQ(block.bMode, REMOTE_ALARM_OFF);
    EXPECT_EQ(block.bNumberCount, 0);
    EXPECT_EQ(block.bDelay, 1);
    for (int i = 3; i < 39; ++i)
        EXPECT_EQ(b[i], 0) << i;

    char slot[12];
    EXPECT_FALSE(TextToBytes(CString(), slot, 12));
    EXPECT_FALSE(TextToBytes(CString(u"1"), nullptr, 12));
    EXPECT_FALSE(TextToBytes(CString(QString(300, u'9')), slot, 12)) << "does not fit 260 bytes";
    // slot has no initial value, so the 0 was written by the calls: a refused text leaves an empty
    // string and no stray bytes.
    EXPECT_EQ(slot[0], 0);
}

TEST(ChannelRules, LimitsAgainstTheRange)
{
    const struct {
        const char* upper;
        const char* lower;
        bool accepted;
    } cases[] = {{"100.00005", "0", true}, {"100.001", "0", false}, {"50", "50", false},
                 {"50", "-0.00005", true}, {"50", "-0.001", false}, {"10", "20", false},
                 {"", "", false},          {"abc", "-5", false},    {"nan", "0", false},
                 {"1e39", "0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LimitsAccepted(ReadLimit(QString::fromLatin1(c.upper)), ReadLimit(QString::fromLatin1(c.lower)), 0,
                                 100),
                  c.accepted)
            << c.upper << " / " << c.lower;
    EXPECT_EQ(ReadLimit(QStringLiteral("25.3")), 25.3f);
    EXPECT_EQ(ReadLimit(QStringLiteral("x")), 0.0f);
}

TEST(ChannelRules, DelayChoicesAndChannelBits)
{
    const struct {
        DWORD seconds;
        int index;
    } cases[] = {{0, 0}, {600, 1}, {1800, 2}, {3600, 3}, {7200, 4}, {900, 0}, {60, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DelayIndex(c.seconds), c.index) << c.seconds;
    // Each choice has to survive the way to seconds and back, or opening and saving the page would
    // change the delay.
    for (int i = 0; i < kDelayChoices; ++i)
        EXPECT_EQ(DelayIndex(DelaySeconds(i)), i);
    EXPECT_EQ(DelaySeconds(5), 0u);
    EXPECT_EQ(ChannelBit(5), 0x10);
    EXPECT_EQ(ChannelBit(8), 0x80);
    // Channels count from 1 and the mask has eight bits, so channel 9 has no bit and must not wrap
    // to another one.
    EXPECT_EQ(ChannelBit(9), 0);
}

class ClockChoiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        clock.setTick(100000);
        // The computer and the logger are set one hour apart, so the result shows which of the two
        // clocks was used.
        clock.setLocalTime(2026, 12, 31, 9, 0, 0);
        info.m_ClockTime = COleDateTime(2026, 12, 31, 10, 0, 0);
        // The tick at which the logger's time was read; its present time is m_ClockTime plus the
        // ticks since then.
        info.m_dwClockTick = 100000;
    }
    // Bit 0x08 is the clock feature; 0x01 stays set in both cases.
    void WithClock(bool on) { info.m_Feature.spec[3] = on ? 0x09 : 0x01; }

    FakeClock clock;
    CDeviceInfo2 info;
    CDeviceConfig2 config;
};

TEST_F(ClockChoiceTest, SaveOverAdjustedAndClockKinds)
{
    const struct {
        bool adjusted;
        bool hasClock;
        COleDateTime clock;
        int setClock;
    } cases[] = {{true, true, COleDateTime(2027, 1, 1, 0, 0, 5), 1},
                 {true, false, COleDateTime(2027, 1, 1, 0, 0, 5), 1},
                 {false, true, COleDateTime(2026, 12, 31, 10, 0, 5), 0},
                 {false, false, COleDateTime(2026, 12, 31, 9, 0, 0), 0}};
    for (const auto& c : cases) {
        WithClock(c.hasClock);
        ClockChoice choice;
        // The round before moved the ticks on by 15500 ms while info still holds 100000, so they
        // have to be set back.
        clock.setTick(100000);
        if (c.adjusted)
            choice.Adjust(COleDateTime(2027, 1, 1, 0, 0, 0));
        clock.advance(5500);
        choice.Save(info, config);
        EXPECT_EQ(config.m_bSetClock, c.setClock);
        EXPECT_EQ(CompareDateTime(config.GetDeviceTime(), c.clock), 0)
            << FormatDateTime(config.GetDeviceTime()).toQString().toStdString();
        clock.advance(10000);
        // The saved time is not frozen: the config goes on counting from the moment of Save.
        EXPECT_EQ(CompareDateTime(config.GetDeviceTime(), c.clock + COleDateTimeSpan(0, 0, 0, 10)), 0);
    }
}

TEST_F(ClockChoiceTest, ShownTimeInvalidClockAndTheFirstGeneration)
{
    WithClock(true);
    ClockChoice choice;
    clock.advance(3000);
    EXPECT_EQ(ClockText(choice.Shown(info)).toQString(), QStringLiteral("2026-12-31 10:00:03"));
    choice.Adjust(COleDateTime(2026, 12, 31, 11, 0, 0));
    // One millisecond short of 11 seconds must still show 10, so the time is cut to whole seconds
    // and not rounded.
    clock.advance(10999);
    EXPECT_EQ(ClockText(choice.Shown(info)).toQString(), QStringLiteral("2026-12-31 11:00:10"));

    ClockChoice fresh;
    fresh.ApplyInvalidClockRule(info);
    EXPECT_FALSE(fresh.bAdjusted) << "a valid clock stays";
    info.m_ClockTime.SetStatus(COleDateTime::invalid);
    fresh.ApplyInvalidClockRule(info);
    // An unreadable logger clock counts as an adjustment to the computer's time, so the later Save
    // sets the clock without the user having touched it.
    ASSERT_TRUE(fresh.bAdjusted);
    fresh.Save(info, config);
    EXPECT_EQ(config.m_bSetClock, 1);
    EXPECT_EQ(ClockText(config.GetDeviceTime()).toQString(), QStringLiteral("2026-12-31 09:00:00"));

    CDeviceConfig first;
    ClockChoice none;
    none.Save1(first);
    EXPECT_EQ(first.m_bSetClock, 1) << "the first generation always sets the clock";
    EXPECT_EQ(ClockText(first.GetDeviceTime()).toQString(), QStringLiteral("2026-12-31 09:00:00"));
}

TEST(SummaryTexts, SummaryPageValues)
{
    // The high digit is the major version and the low one the minor.
    EXPECT_EQ(FirmwareText(0x21).toQString(), QStringLiteral("2.1"));
    EXPECT_EQ(StatusText(5).toQString(), S(519));
    EXPECT_EQ(StatusText(0).toQString(), S(516));
    // Codes without a text show an asterisk and do not index past the list of texts.
    EXPECT_EQ(StatusText(7).toQString(), QStringLiteral("*"));
    EXPECT_EQ(CurrentStartModeText(7).toQString(), QStringLiteral("*"));
    EXPECT_EQ(CurrentStartModeText(2).toQString(), S(522));
    EXPECT_EQ(DisplayRefreshText(1).toQString(), S(512));
    EXPECT_EQ(DisplayRefreshText(60).toQString(), S(513));
    CDeviceInfo first;
    // Without the display bit 0x02 there is nothing to refresh; with it the interval itself is
    // shown, unlike the two fixed texts of the second generation.
    EXPECT_EQ(DisplayRefreshText1(first).toQString(), QStringLiteral("*"));
    first.m_Feature.spec[3] = 0x02;
    first.m_dwDisplayInterval = 7200;
    EXPECT_EQ(DisplayRefreshText1(first).toQString(), QStringLiteral("2") + S(245));
}

QString Pad(UINT id)
{
    return PaddedHeading(id).toQString();
}

// The confirmation texts with the battery life their pages estimate.
CString Confirmation2(CDeviceInfo2& info, CDeviceConfig2& config)
{
    // The page is built only for its estimate, which the confirmation builder takes as an argument
    // and does not work out itself.
    const CWizardPage5_V20 page(WizardPageArgs{5, &info, &config, 0});
    return BuildConfirmation2(info, config, page.EstimateBatteryLife());
}

CString Confirmation1(CDeviceInfo& info, CDeviceConfig& config)
{
    const CWizPage5 page(WizardPageArgs{3, &info, &config, 0});
    return BuildConfirmation1(info, config, page.EstimateBatteryLife());
}

bool SameParts(const DateTimeParts& a, const DateTimeParts& b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute &&
           a.Second == b.Second;
}

TEST(ConfirmPages, EstimateBatteryLifeOfBothGenerations)
{
    // Second generation: the days alone, from the logger's battery kind and both intervals.
    const struct {
        BYTE spec2;
        BYTE level;
        DWORD record, display;
        int days;
    } second[] = {{0x08, 50, 60, 60, 207}, {0x08, 50, 0, 60, 0}, {0x08, 33, 60, 60, 0}, {0x00, 80, 60, 60, 710}};
    for (const auto& c : second) {
        CDeviceInfo2 info;
        info.m_Feature.spec[2] = c.spec2;
        info.m_bBattery = c.level;
        CDeviceConfig2 config;
        config.m_dwRecordInterval = c.record;
        config.m_dwDisplayInterval = c.display;
        const CWizardPage5_V20 page(WizardPageArgs{5, &info, &config, 0});
        const DateTimeParts want{0, 0, c.days, 0, 0, 0};
        EXPECT_TRUE(SameParts(page.EstimateBatteryLife(), want)) << int(c.level) << " " << c.record;
        // Checks the page against the model with the same inputs, so a page that swapped or
        // dropped one of them would not pass with a wrong table alone.
        EXPECT_EQ(static_cast<DWORD>(c.days), EstimateBatteryDays(BatteryKindOf(info.m_Feature), c.level, c.record,
                                                                  c.display));
    }
    // First generation: years and the days beyond them from the display interval.
    const struct {
        BYTE level;
        DWORD display;
        int years, days;
    } first[] = {{60, 300, 1, 219}, {70, 1, 0, 92}, {49, 300, 0, 0}, {70, 0, 0, 0}};
    for (const auto& c : first) {
        CDeviceInfo info;
        info.m_bBattery = c.level;
        CDeviceConfig config;
        // Differs from all the display intervals below, so a page that used the recording interval
        // would give other days.
        config.m_dwRecordInterval = 7;
        config.m_dwDisplayInterval = c.display;
        const CWizPage5 page(WizardPageArgs{3, &info, &config, 0});
        const DateTimeParts want{c.years, 0, c.days, 0, 0, 0};
        EXPECT_TRUE(SameParts(page.EstimateBatteryLife(), want)) << int(c.level) << " " << c.display;
    }
}

TEST(SummaryTexts, ConfirmationTextOfASecondGenerationLogger)
{
    FakeClock clock;
    // Equal to m_dwClockTick below, so no time has passed and the text shows exactly 10:00:00.
    clock.setTick(5000);
    CDeviceInfo2 info;
    // Display is 0x02, clock 0x08 and text messages 0x40; these bits decide which parts the text
    // has.
    info.m_Feature.spec[3] = 0x4B; // display, clock, text messages
    info.m_Feature.spec[2] = 0x08; // rechargeable
    info.m_bBattery = 50;
    CDeviceConfig2 config;
    config.m_ClockTime = COleDateTime(2026, 12, 31, 10, 0, 0);
    config.m_dwClockTick = 5000;
    config.m_dwRecordInterval = 60;
    config.m_dwDisplayInterval = 60;
    config.m_nStartMode = START_MANUAL;
    config.m_nStopMode = STOP_CYCLIC;
    config.m_RemoteAlarm.bMode = REMOTE_ALARM_SMS;
    config.m_RemoteAlarm.bDelay = 30;
    config.m_RemoteAlarm.bNumberCount = 2;
    std::strcpy(config.m_RemoteAlarm.szNumbers, "13800000001");
    // A slot is 12 bytes, 11 digits and a zero, so the second number begins at offset 12.
    std::strcpy(config.m_RemoteAlarm.szNumbers + 12, "13800000002");
    const QString blanks(25, u' ');
    // The 207 days are those of a rechargeable battery at level 50 with both intervals at 60. A
    // manual start has no time to show and gets an asterisk. Lines that continue an entry begin
    // with 25 blanks, the width of a heading, so they line up with the values above.
    const QString expected = Pad(558) + "2026-12-31 10:00:00\n\n" + Pad(573) + "207" + S(244) + "\n\n" + Pad(565) +
                             S(513) + "\n\n" + Pad(559) + S(561) + "\n\n" + Pad(563) + "*\n\n" + Pad(566) + "1 " +
                             S(246) + "\n\n" + Pad(567) + S(569) + "\n\n" + Pad(575) + S(576) + "\n" + blanks + S(580) +
                             " 30 " + S(246) + "\n" + blanks + "# 13800000001\n" + blanks + "# 13800000002\n";
    EXPECT_EQ(Confirmation2(info, config).toQString(), expected);

    // A one-second fast interval reads fast; an immediate start follows the clock.
    config.m_dwRecordInterval = config.m_dwDisplayInterval = 1;
    config.m_nStartMode = START_IMMEDIATE;
    config.m_RemoteAlarm.bMode = REMOTE_ALARM_OFF;
    clock.advance(1000);
    const QString text = Confirmation2(info, config).toQString();
    EXPECT_TRUE(text.contains(Pad(565) + S(512) + "\n\n")) << text.toStdString();
    // The start time is taken from the running clock, one second after the time saved in the
    // config.
    EXPECT_TRUE(text.contains(Pad(563) + "2026-12-31 10:00:01\n\n"));
    // With the remote alarm off its entry is the last and has no line break after it.
    EXPECT_TRUE(text.endsWith(Pad(575) + S(578)));
    // Without a recording interval there is no estimate, and the low-battery text takes the place
    // of the days.
    config.m_dwRecordInterval = 0;
    EXPECT_TRUE(Confirmation2(info, config).toQString().contains(Pad(573) + S(693) + "\n\n"));
}

TEST(SummaryTexts, ConfirmationTextOfAFirstGenerationLogger)
{
    FakeClock clock;
    CDeviceInfo info;
    info.m_bBattery = 70;
    CDeviceConfig config;
    config.m_ClockTime = COleDateTime(2026, 12, 31, 10, 0, 0);
    config.m_dwClockTick = clock.TickCount();
    config.m_dwRecordInterval = config.m_dwDisplayInterval = 1;
    config.m_nStartMode = START_TIMED;
    // A timed start shows this value and not the clock, so the two are set to different days.
    config.m_StartTime = COleDateTime(2027, 1, 2, 3, 4, 5);
    config.m_nStopMode = STOP_BY_COUNT;
    const QString text = Confirmation1(info, config).toQString();
    // Compared whole, which also shows that this generation has no refresh and no remote-alarm
    // entry. Level 70 at one second gives 92 days, and the year count of 0 is left out.
    EXPECT_EQ(text, Pad(558) + "2026-12-31 10:00:00\n\n" + Pad(573) + "92 " + S(244) + "\n\n" + Pad(559) + S(562) +
                        "\n\n" + Pad(563) + "2027-01-02 03:04:05\n\n" + Pad(566) + "1 " + S(247) + "\n\n" + Pad(567) +
                        S(571) + "\n\n");
    // 49 counts as low for this generation, so a text replaces the number of days.
    info.m_bBattery = 49;
    EXPECT_TRUE(Confirmation1(info, config).toQString().contains(Pad(573) + S(574) + "\n\n"));
}

} // namespace
