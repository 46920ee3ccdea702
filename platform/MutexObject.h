#pragma once
// Mutex with an owner thread, recursive for its owner, with bounded waits.

#include "platform/WaitObject.h"

#include <atomic>
#include <mutex>
#include <thread>

class MutexObject : public WaitObject {
public:
    DWORD wait(DWORD ms) override;
    // False when the calling thread does not own the mutex.
    bool release();

private:
    std::recursive_timed_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;  // changed only by the owner
};
