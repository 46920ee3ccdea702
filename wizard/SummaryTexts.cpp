/*
 * Builds the texts that describe a logger's settings, for single values and for the whole
 * confirmation page. Both confirmation builders work out their battery text first, then share one
 * routine that appends the common sections in a fixed order. The second generation adds the remote
 * alarm as the closing section. Modes are turned into strings by id, and values outside the known
 * range give an empty text or "*" instead of a wrong string.
 */
#include "wizard/SummaryTexts.h"

#include <algorithm>

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "foundation/DateTimeHelpers.h"
#include "foundation/LanguageDll.h"
#include "wizard/BatteryModel.h"
#include "wizard/RemoteAlarmForm.h"
#include "wizard/WizardTexts.h"

namespace {

const CString kSectionEnd(u"\n\n");

CString Str(UINT id)
{
    return LoadLangString(id);
}

CString Blanks()
{
    // A value's first line follows its heading; these blanks begin the further lines of a value
    // that has several.
    return CString(u' ', kHeadingColumns);
}

void AddSection(CString& text, UINT heading, const CString& value, bool last = false)
{
    text += PaddedHeading(heading);
    text += value;
    if (!last)
        text += kSectionEnd;
}

CString StartModeValue(int mode)
{
    switch (mode) {
    case START_IMMEDIATE: return Str(560);
    case START_MANUAL: return Str(561);
    case START_TIMED: return Str(562);
    // The heading is still printed for an unknown mode, with nothing after it.
    default: return CString();
    }
}

CString StartTimeValue(const CDeviceConfig& config)
{
    switch (config.m_nStartMode) {
    // An immediate start shows the same time as the clock section, read anew with each build.
    case START_IMMEDIATE: return FormatDateTime(config.GetDeviceTime());
    case START_MANUAL: return CString(u"*");
    case START_TIMED: return FormatDateTime(config.m_StartTime);
    default: return CString();
    }
}

CString StopModeValue(int mode)
{
    // The string ids run in step with the mode values, so a mode of 1 takes string 569. The range
    // check keeps other values from picking an unrelated string.
    return mode >= STOP_WHEN_FULL && mode <= STOP_BY_COUNT ? Str(568 + static_cast<UINT>(mode)) : CString();
}

// Clock, battery, display, start mode and time, interval, stop mode.
void AddCommonSections(CString& text, const CDeviceInfo& info, const CDeviceConfig& config,
                       const CString& battery, const CString& display)
{
    AddSection(text, 558, FormatDateTime(config.GetDeviceTime()));
    AddSection(text, 573, battery);
    if (info.HasDisplay())
        AddSection(text, 565, display);
    AddSection(text, 559, StartModeValue(config.m_nStartMode));
    AddSection(text, 563, StartTimeValue(config));
    AddSection(text, 566, IntervalText(config.m_dwRecordInterval, true));
    AddSection(text, 567, StopModeValue(config.m_nStopMode));
}

CString DelayLine(BYTE delay)
{
    CString line;
    line.Format(u"%s %u %s", static_cast<LPCWSTR>(Str(580)), static_cast<UINT>(delay),
                static_cast<LPCWSTR>(Str(246)));
    // The line break at the end lets the number that follows start on its own line.
    return Blanks() + line + u"\n";
}

CString RemoteAlarmValue(const RemoteAlarmSettings& block)
{
    CString value;
    if (block.bMode == REMOTE_ALARM_CALL) {
        value = Str(577) + u"\n" + DelayLine(block.bDelay);
        value += Blanks() + u"# " + TextFromBytes(block.szNumbers, sizeof block.szNumbers);
    } else if (block.bMode == REMOTE_ALARM_SMS) {
        value = Str(576) + u"\n" + DelayLine(block.bDelay);
        // The count comes from the block and is bounded to three before it selects number slots.
        const int count = std::min<int>(block.bNumberCount, 3);
        for (int k = 0; k < count; ++k)
            value += Blanks() + u"# " + TextFromBytes(block.Number(k), REMOTE_ALARM_NUMBER_SLOT) + u"\n";
    } else {
        value = Str(578);
    }
    return value;
}

} // namespace

CString FirmwareText(BYTE version)
{
    CString text;
    // The high four bits are the major number and the low four the minor: 0x12 gives "1.2" and
    // 0x2A gives "2.10".
    text.Format(u"%d.%d", version >> 4, version & 0x0F);
    return text;
}

CString StatusText(int status)
{
    switch (status) {
    case 0: return Str(516);
    case 1: return Str(517);
    case 2: return Str(518);
    case 3:
    case 4:
    case 5:
    case 6: return Str(519);
    default: return CString(u"*");
    }
}

CString CurrentStartModeText(int mode)
{
    return mode >= START_IMMEDIATE && mode <= START_TIMED ? Str(520 + static_cast<UINT>(mode)) : CString(u"*");
}

CString DisplayRefreshText(DWORD displayInterval)
{
    // An interval of exactly 1 selects one string; all others, including 0, share the second.
    return Str(displayInterval == 1 ? 512 : 513);
}

CString DisplayRefreshText1(const CDeviceInfo& info)
{
    return info.HasDisplay() ? IntervalText(info.m_dwDisplayInterval, false) : CString(u"*");
}

CString PartsTimeText(const DateTimeParts& time)
{
    CString text;
    // The parts are printed as they are, without a validity check; a zero month appears as "00".
    text.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", time.Year, time.Month, time.Day, time.Hour, time.Minute,
                time.Second);
    return text;
}

CString BuildConfirmation2(const CDeviceInfo2& info, const CDeviceConfig2& config, const DateTimeParts& life)
{
    CString battery;
    // An estimate of 0 days or less is replaced by a text that depends on the battery type.
    if (life.Day > 0)
        battery.Format(u"%u%s", static_cast<UINT>(life.Day), static_cast<LPCWSTR>(Str(244)));
    else
        battery = Str(info.m_Feature.HasRechargeableBattery() ? 693 : 574);
    CString text;
    AddCommonSections(text, info, config, battery, DisplayRefreshText(config.m_dwDisplayInterval));
    // Marked as last, so no blank lines follow it.
    AddSection(text, 575, RemoteAlarmValue(config.m_RemoteAlarm), true);
    return text;
}

CString BuildConfirmation1(const CDeviceInfo& info, const CDeviceConfig& config, const DateTimeParts& life)
{
    BatteryLife1 years;
    // Negative parts become 0 before the cast; otherwise -1 would turn into 4294967295 years.
    years.years = static_cast<UINT>(std::max(life.Year, 0));
    years.days = static_cast<UINT>(std::max(life.Day, 0));
    years.low = years.years == 0 && years.days == 0;
    CString battery = BatteryLife1Text(years);
    // An empty battery text falls back to string 574, so the section has a value.
    if (battery.IsEmpty())
        battery = Str(574);
    CString text;
    AddCommonSections(text, info, config, battery, IntervalText(config.m_dwDisplayInterval, false));
    return text;
}
