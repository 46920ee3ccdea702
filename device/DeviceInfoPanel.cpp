// The device's rows of the property panel.
#include "device/DeviceInfo.h"

#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "foundation/CodePageText.h"

namespace {

CString Str(UINT id)
{
    return LoadLangString(id);
}

// The precision pads to two digits, giving for example 2024-03-05 07:08:09; the year is not
// padded.
CString PartsText(const DateTimeParts& t)
{
    CString s;
    s.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    return s;
}

// A count and its unit text, "%u%s" or "%u %s".
CString CountWithUnit(UINT count, UINT unitId, LPCWSTR format)
{
    CString s;
    // The format must take one unsigned number and then one string. The temporary from Str lives
    // until the end of this statement, so its pointer stays valid during the call.
    s.Format(format, count, static_cast<LPCWSTR>(Str(unitId)));
    return s;
}

// One number and the unit of the largest of day, hour, minute and second that divides it.
CString IntervalText(DWORD seconds)
{
    DateTimeParts p{};
    SplitSecondsByUnit(seconds, p);
    if (p.Day)
        return CountWithUnit(static_cast<UINT>(p.Day), 244, u"%u%s");
    if (p.Hour)
        return CountWithUnit(static_cast<UINT>(p.Hour), 245, u"%u%s");
    if (p.Minute)
        return CountWithUnit(static_cast<UINT>(p.Minute), 246, u"%u%s");
    if (p.Second)
        return CountWithUnit(static_cast<UINT>(p.Second), 247, u"%u%s");
    return CString();
}

CString AlarmDelayText(DWORD seconds)
{
    DateTimeParts p{};
    SplitSecondsByUnit(seconds, p);
    if (p.Hour)
        return CountWithUnit(static_cast<UINT>(p.Hour), 245, u"%u %s");
    if (p.Minute)
        return CountWithUnit(static_cast<UINT>(p.Minute), 246, u"%u %s");
    // There is no case for days; whatever is neither hours nor minutes shows as the plain number
    // of seconds, so a delay of 0 still gives a text.
    return CountWithUnit(seconds, 247, u"%u %s");
}

CString UsedCapacityText(DWORD count, DWORD capacity)
{
    // Without a known capacity there is no percentage, and the division below must not run.
    if (capacity == 0)
        return CString(u"*");
    // The 64-bit product is needed because count times 100 overflows 32 bits above 42949672
    // records. The division drops the fraction, so 2 of 3 records show as 66.0%.
    DWORD percent = count >= capacity ? 100 : static_cast<DWORD>(static_cast<ULONGLONG>(count) * 100 / capacity);
    CString s;
    s.Format(u"%.1f%%", static_cast<double>(percent));
    return s;
}

// Any mode other than 1 and 2 falls back to 426, so an unexpected value still gets a text.
UINT StartModeText(int mode)
{
    return mode == 1 ? 427 : mode == 2 ? 428 : 426;
}

UINT StopModeText(int mode)
{
    return mode == 1 ? 431 : mode == 2 ? 432 : mode == 3 ? 433 : 430;
}

} // namespace

// A reading of 52 gives text 456 and 53 gives 455.
CString CDeviceInfo::BatteryText() const
{
    return Str(m_bBattery < 53 ? 456 : 455);
}

// The limit depends on the battery kind, and type A is tested before the rechargeable one. A
// reading of 40 gives 455 for both of these, but 456 for the remaining kind.
CString CDeviceInfo2::BatteryText() const
{
    if (m_Feature.IsBatteryTypeA())
        return Str(m_bBattery < 31 ? 456 : 455);
    if (m_Feature.HasRechargeableBattery())
        return Str(m_bBattery < 34 ? 473 : 455);
    return Str(m_bBattery < 61 ? 456 : 455);
}

// One decimal whatever the format; CDeviceInfo2 overrides this to let the channel's format shape
// both numbers.
CString CDeviceInfo::RangeText(float low, float high, BYTE) const
{
    CString s;
    s.Format(u"%.1f ~ %.1f", static_cast<double>(low), static_cast<double>(high));
    return s;
}

CString CDeviceInfo2::RangeText(float low, float high, BYTE format) const
{
    char16_t a[64] = {}, b[64] = {};
    FormatValueToBuffer(a, 64, format, low);
    FormatValueToBuffer(b, 64, format, high);
    return CString(a) + u" ~ " + CString(b);
}

// text is reused for row after row, so each getter has to overwrite it completely, also when it
// finds nothing.
void CDeviceInfo::FillIdentitySection(CInfoPanelSink& panel) const
{
    CInfoPanelSink::Section s = panel.AddSection(Str(411));
    CString text;
    GetUserName(text);
    panel.AddTextItem(s, Str(412), text);
    GetUserNotes(text);
    panel.AddTextItem(s, Str(413), text);
    GetModelName(text);
    panel.AddTextItem(s, Str(414), text);
    GetSerialNumber(text);
    panel.AddTextItem(s, Str(415), text);
    // The version byte is split in two halves, each printed as a decimal: 0x1F shows as 1.15.
    text.Format(u"%d.%d", m_bFirmwareVer >> 4, m_bFirmwareVer & 0x0F);
    panel.AddTextItem(s, Str(416), text);
    text.Format(u"%u%s", m_dwCapacity, static_cast<LPCWSTR>(Str(454)));
    panel.AddTextItem(s, Str(417), text);
    panel.AddTextItem(s, Str(418), UsedCapacityText(m_dwRecordCount, m_dwCapacity));
    panel.AddTextItem(s, Str(419), BatteryText());
    panel.AddTextItem(s, Str(420), Str(m_bRunning == 1 ? 443 : 444));
}

void CDeviceInfo::FillConfigSection(CInfoPanelSink& panel) const
{
    CInfoPanelSink::Section s = panel.AddSection(Str(421));
    if (HasDisplay())
        panel.AddTextItem(s, Str(423), Str(m_dwDisplayInterval == 1 ? 512 : 513));
    panel.AddTextItem(s, Str(422), PartsText(m_StartTime));
    panel.AddTextItem(s, Str(424), IntervalText(m_dwRecordInterval));
    panel.AddTextItem(s, Str(425), Str(StartModeText(m_nStartMode)));
    panel.AddTextItem(s, Str(429), Str(StopModeText(m_nStopMode)));
    // The stop time and the stop count have meaning for one stop mode each, so their rows appear
    // in that mode alone.
    if (m_nStopMode == 2)
        panel.AddTextItem(s, Str(434), PartsText(m_StopTime));
    if (m_nStopMode == 3) {
        CString count;
        count.Format(u"%u", m_dwStopCount);
        panel.AddTextItem(s, Str(435), count);
    }
}

// Type and unit names are looked up by channel number through the virtual getters, not taken from
// ch. On a CDeviceInfo2 they therefore come from m_Channels2, and ch need not have its type and
// unit filled.
void CDeviceInfo::FillChannelSection(CInfoPanelSink& panel, const ChannelInfo& ch, const DWORD* alarmDelay) const
{
    CString title;
    // String 436 serves as the format here, so each translation must keep exactly one integer
    // placeholder.
    title.Format(Str(436), static_cast<int>(ch.bChannel));
    CInfoPanelSink::Section s = panel.AddSection(title);
    CString text;
    GetChannelTypeName(ch.bChannel, text);
    panel.AddTextItem(s, Str(437), text);
    GetChannelUnitName(ch.bChannel, text);
    panel.AddTextItem(s, Str(438), text);
    panel.AddTextItem(s, Str(439), RangeText(ch.fRangeLow, ch.fRangeHigh, ch.bFormat));
    panel.AddTextItem(s, Str(440), Str(ch.nRecord ? 441 : 442));
    // The alarm rows build on each other: no alarm feature means none of them, and an alarm
    // switched off ends after its on/off row.
    if (!HasAlarm())
        return;
    panel.AddTextItem(s, Str(445), Str(ch.nAlarm ? 441 : 442));
    if (!ch.nAlarm)
        return;
    panel.AddTextItem(s, Str(446), RangeText(ch.fAlarmLow, ch.fAlarmHigh, ch.bFormat));
    if (alarmDelay)
        panel.AddTextItem(s, Str(447), AlarmDelayText(*alarmDelay));
}

void CDeviceInfo::FillInfoPanel(CInfoPanelSink& panel) const
{
    FillIdentitySection(panel);
    FillConfigSection(panel);
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i)
        FillChannelSection(panel, m_Channels[i], nullptr);
}

// Mode 0 shows one number text, mode 1 a row for each number, and any other mode stops after the
// mode row.
void CDeviceInfo2::FillRemoteAlarmSection(CInfoPanelSink& panel) const
{
    CInfoPanelSink::Section s = panel.AddSection(Str(448));
    const RemoteAlarmSettings& r = m_RemoteAlarm;
    panel.AddTextItem(s, Str(449), Str(r.bMode == 0 ? 452 : r.bMode == 1 ? 451 : 442));
    if (r.bMode != 0 && r.bMode != 1)
        return;
    CString text;
    text.Format(u"%u%s", static_cast<UINT>(r.bDelay), static_cast<LPCWSTR>(Str(246)));
    panel.AddTextItem(s, Str(450), text);
    if (r.bMode == 0) {
        CStringFromBytes(text, r.szNumbers, sizeof r.szNumbers);
        panel.AddTextItem(s, Str(453), text);
        return;
    }
    // At most three slots are shown, whatever count is stored. Row names count from 1 while Number
    // counts from 0.
    int numbers = r.bNumberCount < 3 ? r.bNumberCount : 3;
    for (int k = 1; k <= numbers; ++k) {
        CString name, number;
        name.Format(u"%s %u", static_cast<LPCWSTR>(Str(453)), static_cast<UINT>(k));
        CStringFromBytes(number, r.Number(k - 1), REMOTE_ALARM_NUMBER_SLOT);
        panel.AddTextItem(s, name, number);
    }
}

void CDeviceInfo2::FillInfoPanel(CInfoPanelSink& panel) const
{
    FillIdentitySection(panel);
    FillConfigSection(panel);
    if (IsSMSEnabled())
        FillRemoteAlarmSection(panel);
    int count = m_bChannelCount < MAX_CHANNELS ? m_bChannelCount : MAX_CHANNELS;
    for (int i = 0; i < count; ++i) {
        const ChannelInfo2& c2 = m_Channels2[i];
        // A temporary in the first generation's layout lets both classes share FillChannelSection.
        // Type and unit are not copied because that method looks them up, and the delay travels
        // beside it as a pointer used during the call.
        ChannelInfo ch;
        ch.bChannel = c2.bChannel;
        ch.bFormat = c2.bFormat;
        ch.fRangeLow = c2.fRangeLow;
        ch.fRangeHigh = c2.fRangeHigh;
        ch.fAlarmLow = c2.fAlarmLow;
        ch.fAlarmHigh = c2.fAlarmHigh;
        ch.nRecord = c2.nRecord;
        ch.nAlarm = c2.nAlarm;
        FillChannelSection(panel, ch, &c2.dwAlarmDelay);
    }
}
