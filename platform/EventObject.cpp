/*
 * Blocks threads on a flag that set raises and reset lowers, all under one mutex.
 */
#include "platform/EventObject.h"

#include <chrono>

EventObject::EventObject(bool manualReset, bool initialState) : m_manualReset(manualReset), m_signalled(initialState)
{
}

void EventObject::set()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalled = true;
    // A manual-reset flag stays up for every waiter, while an auto-reset one lets a single waiter
    // through, so waking one is enough.
    if (m_manualReset)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void EventObject::reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalled = false;
}

DWORD EventObject::wait(DWORD ms)
{
    std::unique_lock<std::mutex> guard(m_lock);
    auto signalled = [this] { return m_signalled; };
    // The predicate covers spurious wake-ups and a set that came before the wait.
    if (ms == INFINITE)
        m_changed.wait(guard, signalled);
    else if (!m_changed.wait_for(guard, std::chrono::milliseconds(ms), signalled))
        return WAIT_TIMEOUT;
    // Lowered under the same lock, so no second waiter can use the same signal.
    if (!m_manualReset)
        m_signalled = false;
    return WAIT_OBJECT_0;
}
