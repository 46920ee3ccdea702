#pragma once
// Numbers of the digit edits: the leading digits of the text, saturating at the type's limits.

#include <QString>

#include "platform/wintypes.h"

// An optional sign, then the leading digits; no digits give 0.
LONG ParseLeadingInt32(const QString& text);
ULONGLONG ParseLeadingUInt64(const QString& text);
DWORD ParseLeadingUInt32(const QString& text);
