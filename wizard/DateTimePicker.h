#pragma once
// A date-time picker holding a plain wall-clock value (no time zone, no daylight saving),
// shown as "yyyy-MM-dd  HH:mm:ss".

#include <QDateTimeEdit>

#include "platform/COleDateTime.h"

class CDateTimePicker : public QDateTimeEdit {
public:
    explicit CDateTimePicker(QWidget* parent = nullptr);

    // Sets the value without raising the change signal (as the Win32 picker).
    void SetTime(const COleDateTime& time);
    COleDateTime GetTime() const;

    static QDateTime ToQt(const COleDateTime& time);
    static COleDateTime FromQt(const QDateTime& time);
};
