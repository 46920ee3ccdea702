/*
 * Keeps a mutex-guarded list of callbacks that runAll calls in reverse order.
 */
#include "platform/ProcessReset.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::function<void()>> resets;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

namespace ProcessReset {

void add(std::function<void()> reset)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.resets.push_back(std::move(reset));
}

void runAll()
{
    // Copied so that the lock is free while the resets run; a reset that calls add would otherwise
    // block. The entries stay registered for later runs.
    std::vector<std::function<void()>> resets;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        resets = r.resets;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}

}  // namespace ProcessReset
