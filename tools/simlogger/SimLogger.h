#pragma once
// The simulated logger: reads requests from the master side of a
// pseudo-terminal, answers them from its memory and logs every request.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "tools/simlogger/SimFaults.h"
#include "tools/simlogger/SimFrame.h"
#include "tools/simlogger/SimMemory.h"
#include "tools/simlogger/SimRequestLog.h"

namespace simlogger {

struct SimOptions {
    bool pace = false;      // send replies at the line rate (10 bits a byte)
    int replyDelayMs = 0;   // wait before each reply
    // A slave descriptor of the logger's own: its exclusive-use flag is
    // cleared on every turn. A pty keeps that flag after the computer closes
    // the port, so without root the port could not be opened again.
    int slaveFd = -1;
};

class SimLogger {
public:
    explicit SimLogger(const SimMemory& memory, const SimOptions& options = SimOptions());
    SimLogger(const SimLogger&) = delete;
    SimLogger& operator=(const SimLogger&) = delete;

    // Plays the logger on fd until stop is set. Returns 0, or the errno of a
    // descriptor that failed.
    int Run(int fd, const std::atomic<bool>& stop);

    bool AddFault(const std::string& spec, std::string* error);
    void ClearFaults();
    bool OpenLogFile(const std::string& path) { return m_log.OpenFile(path); }
    SimRequestLog& Log() { return m_log; }

    SimMemory Memory() const;
    // The logger's start key (see SimMemory::PressKey).
    bool PressKey();
    void EditMemory(const std::function<void(SimMemory&)>& edit);

private:
    struct Answer {
        bool send = false;
        Bytes bytes;
        std::string note;
    };

    void HandleNoise(const Bytes& noise);
    void HandleRequest(int fd, const Request& r);
    std::string NameOf(const Request& r) const;
    Answer Dispatch(const Request& r);
    Answer Download(const Request& r);
    Answer RemoteAlarmReply(const Request& r) const;
    Answer WriteAnswer(const Request& r, bool accepted) const;
    Bytes ApplyFault(const FaultSpec& f, const Request& r, Bytes reply) const;
    Bytes Oversize(const Request& r, const Bytes& reply, int length) const;
    Bytes Trim(const Request& r, const Bytes& reply, int drop) const;
    void Send(int fd, const Bytes& bytes, const std::atomic<bool>& stop) const;

    mutable std::mutex m_lock;
    SimMemory m_mem;
    SimOptions m_options;
    FaultPlan m_faults;
    SimRequestLog m_log;
    int m_seq = 0;
    unsigned m_lineBaud = 0;
    const std::atomic<bool>* m_stop = nullptr;
    // Download session
    bool m_session = false;
    int m_block = 0;
    int m_blocks = 0;
    int m_sessions = 0;
    int m_cutAfter = -1;
    uint32_t m_sessionFirst = 0;  // records served by the session
    uint32_t m_sessionCount = 0;
    bool m_cutSent = false;
};

// Baud rate of a terminal descriptor (the slave's, for a pty master); 0 when
// it is not a terminal.
unsigned LineBaud(int fd);

}  // namespace simlogger
