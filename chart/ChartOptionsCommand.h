#pragma once
// The chart-options command of a document's chart view: the dialog with the general page
// and one page per recorded channel. On OK the pages that were shown have written the
// preference store, and the target applies the new settings to its panes.

#include "platform/wintypes.h"

class CDeviceInfo;
class CPreferDialog;
class QWidget;

class CChartOptionsTarget {
public:
    virtual ~CChartOptionsTarget() = default;
    // The store holds the new settings; displayOption is its DisplayOption.
    virtual void ApplyChartOptions(int displayOption) = 0;
};

// IDOK or IDCANCEL. info may be null (then only the general page is offered).
int RunChartOptions(const CDeviceInfo* info, QWidget* parent, CChartOptionsTarget* target);
