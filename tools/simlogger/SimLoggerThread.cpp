/*
 * Plays a logger on one background thread, and joins the previous run before a new one may start.
 */
#include "tools/simlogger/SimLoggerThread.h"

namespace simlogger {

void SimLoggerThread::Start(int fd)
{
    Stop();
    m_stop = false;
    m_thread = std::thread([this, fd] { m_result = m_logger.Run(fd, m_stop); });
}

int SimLoggerThread::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

}  // namespace simlogger
