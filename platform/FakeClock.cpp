/*
 * Stands in for the current clock while it lives, holding a tick count and a local time that move
 * independently under one mutex. The destructor puts back the clock found at construction, so
 * nested instances must end in reverse order.
 */
#include "platform/FakeClock.h"

#include <QDate>

FakeClock::FakeClock() : m_previous(SetClock(this)) {}

FakeClock::~FakeClock()
{
    SetClock(m_previous);
}

void FakeClock::setTick(DWORD tick)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_tick = tick;
}

void FakeClock::advance(DWORD ms)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Unsigned arithmetic: the count wraps to 0 after 0xFFFFFFFF.
    m_tick += ms;
}

void FakeClock::setLocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int dayOfWeek = QDate(year, month, day).dayOfWeek();  // 1 = Monday .. 7 = Sunday
    // SYSTEMTIME counts Sunday as 0, so 7 % 7 gives 0 while Monday to Saturday stay 1 to 6.
    m_time = SYSTEMTIME{year, month, static_cast<WORD>(dayOfWeek % 7), day, hour, minute, second, 0};
}

DWORD FakeClock::TickCount()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_tick;
}

void FakeClock::LocalTime(SYSTEMTIME* time)
{
    std::lock_guard<std::mutex> guard(m_lock);
    *time = m_time;
}
