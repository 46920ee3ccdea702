#include "platform/MutexObject.h"

#include <chrono>

DWORD MutexObject::wait(DWORD ms)
{
    std::unique_lock<std::mutex> guard(m_lock);
    const std::thread::id me = std::this_thread::get_id();
    if (m_depth > 0 && m_owner == me) {
        ++m_depth;
        return WAIT_OBJECT_0;
    }
    auto isFree = [this] { return m_depth == 0; };
    if (ms == INFINITE)
        m_freed.wait(guard, isFree);
    else if (!m_freed.wait_for(guard, std::chrono::milliseconds(ms), isFree))
        return WAIT_TIMEOUT;
    m_owner = me;
    m_depth = 1;
    return WAIT_OBJECT_0;
}

bool MutexObject::release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        return false;
    if (--m_depth == 0) {
        m_owner = std::thread::id();
        m_freed.notify_one();
    }
    return true;
}
