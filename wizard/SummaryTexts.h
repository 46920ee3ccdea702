#pragma once
// The texts of the summary and confirmation pages of both generations.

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
CString BuildConfirmation2(const CDeviceInfo2& info, const CDeviceConfig2& config);
CString BuildConfirmation1(const CDeviceInfo& info, const CDeviceConfig& config);
