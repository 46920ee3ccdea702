/*
 * Wraps Qt's date and time editor so that callers exchange COleDateTime values with it. Both
 * conversions copy calendar fields one by one, to whole seconds.
 */
#include "wizard/DateTimePicker.h"

#include <QSignalBlocker>
#include <QTimeZone>

CDateTimePicker::CDateTimePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    // UTC has no daylight-saving gaps, so every clock time can be entered and comes back
    // unshifted.
    setTimeSpec(Qt::UTC);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd  HH:mm:ss"));
    setCalendarPopup(true);
    setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
}

void CDateTimePicker::SetTime(const COleDateTime& time)
{
    // Setting the time from code sends no change signals to listeners.
    const QSignalBlocker blocker(this);
    setDateTime(ToQt(time));
}

COleDateTime CDateTimePicker::GetTime() const
{
    return FromQt(dateTime());
}

QDateTime CDateTimePicker::ToQt(const COleDateTime& time)
{
    return QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()),
                     QTime(time.GetHour(), time.GetMinute(), time.GetSecond()), Qt::UTC);
}

COleDateTime CDateTimePicker::FromQt(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}
