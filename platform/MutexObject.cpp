#include "platform/MutexObject.h"

#include <chrono>

DWORD MutexObject::wait(DWORD ms)
{
    if (ms == INFINITE)
        m_mutex.lock();
    else if (!m_mutex.try_lock_for(std::chrono::milliseconds(ms)))
        return WAIT_TIMEOUT;
    m_owner = std::this_thread::get_id();
    ++m_depth;
    return WAIT_OBJECT_0;
}

bool MutexObject::release()
{
    if (m_owner != std::this_thread::get_id())
        return false;
    if (--m_depth == 0)
        m_owner = std::thread::id();
    m_mutex.unlock();
    return true;
}
