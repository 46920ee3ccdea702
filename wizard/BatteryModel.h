#pragma once
// Battery-life estimates of both logger generations.

#include "platform/wintypes.h"

class CFeature;

enum class BatteryKind { TypeA, Rechargeable, Standard };

BatteryKind BatteryKindOf(const CFeature& feature);
// At or below the model's threshold no estimate is made.
bool IsBatteryLow(BatteryKind kind, BYTE level);
// Whole days; 0 when either interval is 0 or the battery is low.
DWORD EstimateBatteryDays(BatteryKind kind, BYTE level, DWORD recordInterval, DWORD displayInterval);

// First generation: years and the days beyond them.
struct BatteryLife1 {
    bool low = true;
    UINT years = 0;
    UINT days = 0;
};
BatteryLife1 EstimateBatteryLife1(BYTE level, DWORD interval);
