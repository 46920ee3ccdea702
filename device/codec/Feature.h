#pragma once
// Feature flags of a logger, decoded from the four characters of its
// identity text that stand before the 10-character serial number.

#include "platform/wintypes.h"

class CFeature {
public:
    CFeature();
    virtual ~CFeature();

    // The 30-byte zero-padded identity text; texts shorter than 14
    // characters (among the first 29 bytes) leave the bytes as they are.
    void DecodeText(const char* identity);
    // A 32-byte property block: the identity text starts at byte 2.
    void Decode(const BYTE* property);
    static BYTE DecodeChar(char c);

    BOOL IsProtocol20() const;
    BOOL HasDisplay() const;
    BOOL HasManualStart() const;
    BOOL HasClock() const;
    BOOL HasHalfMemoryUnit() const;
    BOOL HasAlarm() const;
    BOOL IsSMSEnabled() const;
    BOOL IsBatteryTypeA() const;
    BOOL HasPowerChannel() const;
    BOOL HasMinInterval() const;
    BOOL HasRechargeableBattery() const;

    BYTE spec[4];

private:
    BOOL Bit(int index, int bit) const;
};
