/*
 * Opens the pty, builds the logger around it and starts the thread on the master side.
 */
#include "tools/simlogger/SimPtyLogger.h"

namespace simlogger {

SimPtyLogger::SimPtyLogger(const SimMemory& memory, SimOptions options)
{
    m_ok = m_pty.Open(&m_error);
    if (m_ok)
        options.slaveFd = m_pty.Slave();
    // Built even when Open failed, because Logger() and the destructor dereference these pointers.
    m_logger = std::make_unique<SimLogger>(memory, options);
    m_thread = std::make_unique<SimLoggerThread>(*m_logger);
    if (m_ok)
        m_thread->Start(m_pty.Master());
}

SimPtyLogger::~SimPtyLogger()
{
    m_thread->Stop();  // before the pty closes
}

}  // namespace simlogger
