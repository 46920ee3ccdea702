/*
 * Unpacks the option flags of a logger from its identity text. DecodeText finds the end of the
 * text and turns the four characters before the serial number into spec, whose single bits the
 * query methods test. Until a decode succeeds spec is zero, so HasAlarm, whose bit is inverted,
 * answers TRUE.
 */
#include "device/codec/Feature.h"

#include "device/codec/FeatureChars.h"

namespace {

constexpr int kIdentityScan = 29;
constexpr int kMinLength = 14;

} // namespace

CFeature::CFeature() : spec{0, 0, 0, 0}
{
}

CFeature::~CFeature() = default;

void CFeature::DecodeText(const char* identity)
{
    if (identity == nullptr)
        return;
    int last = 0; // 1-based position of the last non-zero byte
    // Runs to the end instead of stopping at the first zero, so 29 bytes must be readable.
    for (int i = 0; i < kIdentityScan; ++i) {
        if (identity[i] != 0)
            last = i + 1;
    }
    // With exactly 14 characters spec[0] comes from identity[0]; a shorter text would give a
    // negative index.
    if (last < kMinLength)
        return;
    // Character at 1-based position p is identity[p - 1].
    spec[3] = DecodeChar(identity[last - 11]);
    spec[2] = DecodeChar(identity[last - 12]);
    spec[1] = DecodeChar(identity[last - 13]);
    spec[0] = DecodeChar(identity[last - 14]);
}

void CFeature::Decode(const BYTE* property)
{
    if (property == nullptr)
        return;
    DecodeText(reinterpret_cast<const char*>(property + 2));
}

BYTE CFeature::DecodeChar(char c)
{
    return FeatureCharToByte(c);
}

BOOL CFeature::Bit(int index, int bit) const
{
    return (spec[index] >> bit) & 1 ? TRUE : FALSE;
}

BOOL CFeature::IsProtocol20() const { return Bit(3, 0); }
BOOL CFeature::HasDisplay() const { return Bit(3, 1); }
BOOL CFeature::HasManualStart() const { return Bit(3, 2); }
BOOL CFeature::HasClock() const { return Bit(3, 3); }
BOOL CFeature::HasHalfMemoryUnit() const { return Bit(3, 4); }
BOOL CFeature::HasAlarm() const { return Bit(3, 5) ? FALSE : TRUE; }
BOOL CFeature::IsSMSEnabled() const { return Bit(3, 6); }
BOOL CFeature::IsBatteryTypeA() const { return Bit(2, 0); }
BOOL CFeature::HasPowerChannel() const { return Bit(2, 1); }
BOOL CFeature::HasMinInterval() const { return Bit(2, 2); }
BOOL CFeature::HasRechargeableBattery() const { return Bit(2, 3); }
