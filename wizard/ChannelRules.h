#pragma once
// Rules of the channel pages: alarm limits, recorded channels, the alarm-delay choices.

#include <QString>

#include "platform/wintypes.h"

constexpr int kDelayChoices = 5;

// A limit edit's value: its text (at most 100 characters) as a number; no number reads 0.
float ReadLimit(const QString& text);
// Accepted when low - 0.0001 < lower < upper < high + 0.0001.
bool LimitsAccepted(float upper, float lower, float rangeLow, float rangeHigh);
// Seconds of a delay choice (0 for an index out of range), and the choice of stored seconds.
DWORD DelaySeconds(int index);
int DelayIndex(DWORD seconds);
// Bit of channel n (1..8) in the channel mask of the channel page.
BYTE ChannelBit(int channel);
