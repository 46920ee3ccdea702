#pragma once
// Every request the simulated logger received, one line each:
//   <n> TAB <name> TAB <hex bytes> TAB <notes>
// n counts frames from 1; unframed bytes (WAKEUP, NOISE) have "-".
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "tools/simlogger/SimCodec.h"

namespace simlogger {

struct LogEntry {
    int seq = 0;  // 0 for unframed bytes
    std::string name;
    Bytes bytes;
    std::string note;
    std::string Line() const;
};

class SimRequestLog {
public:
    SimRequestLog() = default;
    ~SimRequestLog();
    SimRequestLog(const SimRequestLog&) = delete;
    SimRequestLog& operator=(const SimRequestLog&) = delete;

    bool OpenFile(const std::string& path);  // truncates
    void Add(const LogEntry& e);
    std::vector<LogEntry> Entries() const;
    // Frames only (no wake-ups or noise).
    std::vector<LogEntry> Requests() const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<LogEntry> m_entries;
    FILE* m_file = nullptr;
};

}  // namespace simlogger
