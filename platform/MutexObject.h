#pragma once
// Mutex with an owner thread, recursive for its owner, with bounded waits.

#include "platform/WaitObject.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class MutexObject : public WaitObject {
public:
    DWORD wait(DWORD ms) override;
    // False when the calling thread does not own the mutex.
    bool release();

private:
    std::mutex m_lock;
    std::condition_variable m_freed;
    std::thread::id m_owner;
    int m_depth = 0;
};
