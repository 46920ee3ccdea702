#pragma once
// A simulated logger on a pty of its own, running in a thread: what a test
// of the drivers needs to point a serial port at a logger.
//   SimPtyLogger sim(memory);
//   setenv("QVARE_COM_PORTS", ("33=" + sim.SlavePath()).c_str(), 1);
#include <memory>
#include <string>

#include "tools/simlogger/SimLogger.h"
#include "tools/simlogger/SimLoggerThread.h"
#include "tools/simlogger/SimPty.h"

namespace simlogger {

class SimPtyLogger {
public:
    explicit SimPtyLogger(const SimMemory& memory, SimOptions options = SimOptions());
    ~SimPtyLogger();
    SimPtyLogger(const SimPtyLogger&) = delete;
    SimPtyLogger& operator=(const SimPtyLogger&) = delete;

    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }
    const std::string& SlavePath() const { return m_pty.SlavePath(); }
    SimLogger& Logger() { return *m_logger; }

private:
    SimPty m_pty;
    std::unique_ptr<SimLogger> m_logger;
    std::unique_ptr<SimLoggerThread> m_thread;
    std::string m_error;
    bool m_ok = false;
};

}  // namespace simlogger
