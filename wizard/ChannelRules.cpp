/*
 * Converts limit texts and delay choices to stored values and judges limits against a channel's
 * range, without keeping any state between calls.
 */
#include "wizard/ChannelRules.h"

#include "foundation/TextUtils.h"

namespace {

constexpr double kTolerance = 0.0001;
constexpr int kMaxLimitText = 100;
constexpr DWORD kDelays[kDelayChoices] = {0, 600, 1800, 3600, 7200};

} // namespace

float ReadLimit(const QString& text)
{
    const std::u16string wide = text.left(kMaxLimitText).toStdU16String();
    return static_cast<float>(WideToDouble(wide.c_str()));
}

bool LimitsAccepted(float upper, float lower, float rangeLow, float rangeHigh)
{
    // The tolerance admits a limit equal to a range end despite float rounding, but upper and
    // lower must differ: 5 and 5 are refused.
    return static_cast<double>(rangeLow) - kTolerance < lower && lower < upper &&
           static_cast<double>(upper) < static_cast<double>(rangeHigh) + kTolerance;
}

DWORD DelaySeconds(int index)
{
    return index >= 0 && index < kDelayChoices ? kDelays[index] : 0;
}

int DelayIndex(DWORD seconds)
{
    for (int i = 1; i < kDelayChoices; ++i)
        if (kDelays[i] == seconds)
            return i;
    // Seconds not in the table, such as 900, select choice 0.
    return 0;
}

BYTE ChannelBit(int channel)
{
    return channel >= 1 && channel <= 8 ? static_cast<BYTE>(1u << (channel - 1)) : 0;
}
