#pragma once
// The three page sequences and their modal runs on the current driver's own objects.

#include "platform/wintypes.h"

class CDeviceConfig;
class CDeviceInfo;
class CWiz97;
class QWidget;

// Second generation when the information or the configuration is of the second generation.
bool IsSecondGeneration(const CDeviceInfo* info, const CDeviceConfig* config);
// The configuration wizard of the logger's generation.
void AddConfigPages(CWiz97& sheet, CDeviceInfo* info, CDeviceConfig* config);
// Channel alarms and remote alarm of a second-generation logger.
void AddAlarmPages(CWiz97& sheet, CDeviceInfo* info, CDeviceConfig* config);

// TRUE when the user finished the wizard; the pages have then filled config.
BOOL RunConfigWizard(CDeviceInfo* info, CDeviceConfig* config, QWidget* parent);
BOOL RunAlarmWizard(CDeviceInfo* info, CDeviceConfig* config, QWidget* parent);
