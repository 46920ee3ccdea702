/*
 * Serves the tick count and the local time through one atomic pointer to the clock in use, which
 * starts at the built-in system clock. GetTickCount and GetLocalTime load the pointer afresh on
 * each call. SetClock swaps it, but calls already under way may still use the old clock, so its
 * owner must keep it alive until they end.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

class SystemClock : public IClock {
public:
    DWORD TickCount() override
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        // Keeps the low 32 bits: 4294967297 ms gives 1. Unsigned subtraction of two counts still
        // yields the elapsed time across one wrap.
        return static_cast<DWORD>(static_cast<uint64_t>(ms.count()));
    }

    void LocalTime(SYSTEMTIME* st) override
    {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm tm{};
        localtime_r(&seconds, &tm);
        st->wYear = static_cast<WORD>(tm.tm_year + 1900);
        st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
        st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
        st->wDay = static_cast<WORD>(tm.tm_mday);
        st->wHour = static_cast<WORD>(tm.tm_hour);
        st->wMinute = static_cast<WORD>(tm.tm_min);
        st->wSecond = static_cast<WORD>(tm.tm_sec);
        st->wMilliseconds = static_cast<WORD>(ms < 0 ? 0 : ms);
    }
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

std::atomic<IClock*>& current()
{
    static std::atomic<IClock*> clock{&systemClock()};
    return clock;
}

}  // namespace

IClock* SetClock(IClock* clock)
{
    IClock* previous = current().exchange(clock ? clock : &systemClock());
    // The system clock is reported as null, which SetClock accepts, so passing the result back
    // restores the earlier clock.
    return previous == &systemClock() ? nullptr : previous;
}

DWORD GetTickCount()
{
    return current().load()->TickCount();
}

void GetLocalTime(SYSTEMTIME* time)
{
    if (time)
        current().load()->LocalTime(time);
}
