/*
 * Keeps log entries in memory and, once a file is open, also writes each as a line; one mutex
 * guards both, so threads can add and read at the same time.
 */
#include "tools/simlogger/SimRequestLog.h"

namespace simlogger {

std::string LogEntry::Line() const
{
    return (seq ? std::to_string(seq) : std::string("-")) + "\t" + name + "\t" + ToHex(bytes) + "\t"
           + note;
}

SimRequestLog::~SimRequestLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool SimRequestLog::OpenFile(const std::string& path)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_file)
        std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

void SimRequestLog::Add(const LogEntry& e)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_entries.push_back(e);
    if (m_file) {
        std::fprintf(m_file, "%s\n", e.Line().c_str());
        // Flushed per entry, so the file can be followed while the program runs.
        std::fflush(m_file);
    }
}

std::vector<LogEntry> SimRequestLog::Entries() const
{
    std::lock_guard<std::mutex> g(m_lock);
    // The copy is made under the lock; the caller can walk it while Add goes on.
    return m_entries;
}

std::vector<LogEntry> SimRequestLog::Requests() const
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<LogEntry> out;
    for (const LogEntry& e : m_entries)
        if (e.seq)
            out.push_back(e);
    return out;
}

void SimRequestLog::Clear()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Empties the list only; lines already in the file stay.
    m_entries.clear();
}

}  // namespace simlogger
