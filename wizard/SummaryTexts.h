#pragma once
// The texts of the summary and confirmation pages of both generations.

#include "foundation/DateTimeHelpers.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

class CDeviceConfig;
class CDeviceConfig2;
class CDeviceInfo;
class CDeviceInfo2;
struct DateTimeParts;

// The summary page's values.
CString FirmwareText(BYTE version);
CString StatusText(int status);
CString CurrentStartModeText(int mode);
CString DisplayRefreshText(DWORD displayInterval);
CString DisplayRefreshText1(const CDeviceInfo& info);
CString PartsTimeText(const DateTimeParts& time);

// The confirmation page's text, rebuilt at every tick.
// life: the page's battery estimate (days in Day; the first generation also Year).
CString BuildConfirmation2(const CDeviceInfo2& info, const CDeviceConfig2& config, const DateTimeParts& life);
CString BuildConfirmation1(const CDeviceInfo& info, const CDeviceConfig& config, const DateTimeParts& life);
