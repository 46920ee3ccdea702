#pragma once
// What the device description needs of the property panel: titled sections of read-only rows.

#include "platform/CString.h"

class CInfoPanelSink {
public:
    using Section = int;
    virtual ~CInfoPanelSink() = default;
    virtual Section AddSection(const CString& title) = 0;
    virtual void AddTextItem(Section section, const CString& name, const CString& value) = 0;
};
