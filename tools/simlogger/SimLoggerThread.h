#pragma once
// Runs a SimLogger on a descriptor in a thread of its own.
#include <atomic>
#include <thread>

#include "tools/simlogger/SimLogger.h"

namespace simlogger {

class SimLoggerThread {
public:
    explicit SimLoggerThread(SimLogger& logger) : m_logger(logger) {}
    ~SimLoggerThread() { Stop(); }
    SimLoggerThread(const SimLoggerThread&) = delete;
    SimLoggerThread& operator=(const SimLoggerThread&) = delete;

    void Start(int fd);
    // Stops the logger and waits for its thread; returns Run's result.
    int Stop();

private:
    SimLogger& m_logger;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    int m_result = 0;
};

}  // namespace simlogger
