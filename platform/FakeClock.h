#pragma once
// A clock for tests: installed while it lives, moved by hand.

#include "platform/Clock.h"

#include <mutex>

class FakeClock : public IClock {
public:
    FakeClock();  // installs itself
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void setTick(DWORD tick);
    void advance(DWORD ms);  // moves the tick count only
    void setLocalTime(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0);

    DWORD TickCount() override;
    void LocalTime(SYSTEMTIME* time) override;

private:
    std::mutex m_lock;
    DWORD m_tick = 0;
    SYSTEMTIME m_time{2026, 1, 4, 1, 0, 0, 0, 0};
    IClock* m_previous;
};
