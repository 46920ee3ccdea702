#pragma once
// Manual-reset or auto-reset event over a mutex and a condition variable.

#include "platform/WaitObject.h"

#include <condition_variable>
#include <mutex>

class EventObject : public WaitObject {
public:
    EventObject(bool manualReset, bool initialState);

    void set();
    void reset();
    DWORD wait(DWORD ms) override;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    const bool m_manualReset;
    bool m_signalled;
};
