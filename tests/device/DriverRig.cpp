/*
 * Sets up what a driver test runs against and takes it down again. A simulated logger answers on
 * the master side of a pseudo-terminal from its own thread, while the driver under test talks
 * through a serial port opened on the slave path. What the driver broadcasts lands in a recorder
 * window, but only while the test itself runs the Qt event loop through WaitFor or Pump. Settings
 * come from a temporary folder named by an environment variable, which is put back at the end. The
 * two settings texts at the bottom describe the loggers, and tests compare their results with
 * those values.
 */
#include "DriverRig.h"

#include "foundation/CMsgBroadcast.h"
#include "platform/MessageWindow.h"
#include "platform/ProcessReset.h"
#include "platform/WindowHandle.h"
#include "tools/simlogger/SimConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ostream>
#include <sstream>
#include <thread>

std::ostream& operator<<(std::ostream& os, const PostedMessage& m)
{
    // The message number and lParam print in hex, wParam in decimal. The closing std::dec matters
    // because the base sticks to the stream and would change later numbers in the same failure
    // text.
    return os << "{0x" << std::hex << m.message << ", " << std::dec << m.wParam << ", 0x" << std::hex << m.lParam
              << std::dec << "}";
}

MessageRecorder::MessageRecorder() : m_window(new MessageWindow(&m_widget))
{
    // The handler captures this, so a recorder has to stay at one address for as long as its
    // window can receive messages.
    m_window->setDefaultHandler([this](UINT message, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
        m_messages.push_back({message, w, l});
        handled = true;
        return 0;
    });
    CMsgBroadcast::Instance()->Register(m_window->hwnd());
}

MessageRecorder::~MessageRecorder()
{
    // The window leaves the list before the manager is given up. The two releases match two
    // Instance calls, the one in the constructor and the one on this line.
    CMsgBroadcast* broadcast = CMsgBroadcast::Instance();
    broadcast->Unregister(m_window->hwnd());
    CMsgBroadcast::Release();
    CMsgBroadcast::Release();
}

bool MessageRecorder::WaitFor(UINT message, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Only messages that arrive after the call count. With three messages already held, the scan
    // starts at index 3, so a message picked up by an earlier wait or pump is not found again.
    size_t seen = m_messages.size();
    for (;;) {
        // The handler appends to m_messages during this call, so the scan below uses an index,
        // which stays valid when the vector grows.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (; seen < m_messages.size(); ++seen) {
            if (m_messages[seen].message == message)
                return true;
        }
        // The time is checked after the scan, so even a timeout of 0 gets one round of events and
        // finds a message that was already queued.
        if (timer.elapsed() > timeoutMs)
            return false;
        // processEvents returns at once when nothing is pending; the sleep keeps the loop from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void MessageRecorder::Pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Runs for the whole time whatever comes, which lets a test show that no further message
    // follows.
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<PostedMessage> MessageRecorder::Without(UINT message) const
{
    std::vector<PostedMessage> out;
    for (const PostedMessage& m : m_messages) {
        if (m.message != message)
            out.push_back(m);
    }
    return out;
}

int MessageRecorder::Count(UINT message) const
{
    int n = 0;
    for (const PostedMessage& m : m_messages)
        n += m.message == message;
    return n;
}

SettingsScope::SettingsScope(int timeoutMs)
    : m_oldDir(qgetenv("QVARE_REGISTRY_DIR")), m_hadOldDir(qEnvironmentVariableIsSet("QVARE_REGISTRY_DIR"))
{
    // The old value was saved in the initialiser list, before this overwrites it. The new one is
    // in place before the Instance call, so a manager created there already sees the test's
    // folder.
    qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
    m_config = CAppConfigManager::Instance();
    m_config->Timeouts = timeoutMs;
}

SettingsScope::~SettingsScope()
{
    // The manager is released and the resets run while the variable still names the test's folder.
    // The folder itself goes later, with the member m_dir.
    CAppConfigManager::Release();
    ProcessReset::runAll();
    // A variable that was set but empty differs from one that was not set, hence the separate
    // flag.
    if (m_hadOldDir)
        qputenv("QVARE_REGISTRY_DIR", m_oldDir);
    else
        qunsetenv("QVARE_REGISTRY_DIR");
}

SimulatedLogger::SimulatedLogger(const std::string& settings)
{
    simlogger::SimMemory memory;
    // On either early return m_ok stays false, m_error holds the reason and m_logger stays null,
    // so a test has to check Ok before it uses the logger, its log or its faults.
    if (!simlogger::SimConfig::LoadText(settings, &memory, &m_error))
        return;
    if (!m_pty.Open(&m_error))
        return;
    m_logger = std::make_unique<simlogger::SimLogger>(memory);
    m_thread = std::make_unique<simlogger::SimLoggerThread>(*m_logger);
    m_thread->Start(m_pty.Master());
    m_ok = true;
}

SimulatedLogger::~SimulatedLogger()
{
    // The thread works on the logger and the pty descriptor, so it stops before those members are
    // destroyed. It is null when the constructor returned early.
    if (m_thread)
        m_thread->Stop();
}

std::vector<std::string> SimulatedLogger::RequestNames()
{
    std::vector<std::string> names;
    for (const simlogger::LogEntry& e : m_logger->Log().Requests())
        names.push_back(e.name);
    return names;
}

int SimulatedLogger::CountRequests(const std::string& name)
{
    int n = 0;
    for (const std::string& s : RequestNames())
        n += s == name;
    return n;
}

bool SimulatedLogger::AddFault(const std::string& spec)
{
    return m_logger->AddFault(spec, &m_error);
}

bool OpenTestPort(CSerialEx& port, const std::string& path, DWORD baud)
{
    // OpenByName and StartReaderThread both report success as 0. The line is set up before the
    // reader starts, so no byte is read with other settings.
    if (port.OpenByName(path.c_str(), 0, 0, TRUE) != 0)
        return false;
    port.SetupByChars(baud, 8, 'N', 1);
    port.SetFlowControl(0);
    return port.StartReaderThread() == 0;
}

std::string Gen2FourChannels(int records)
{
    // The download guard tests search this text for "capacity = 16000" and replace it, so that
    // spelling has to stay.
    std::ostringstream s;
    s << "[device]\ngeneration = 2\nfirmware = 0x21\nmodel = QV-T4\nserial = 2026000001\n"
         "features = display key clock sms\nfeatures2 = rechargeable\n"
         "[notes]\nuser = Cold store 3\nremark = Simulated logger\n"
         "[record]\ncapacity = 16000\nmemory_size = 1\nbattery = 80\ninterval = 60\n"
         "start_mode = immediate\nstop_mode = full\nrecords = "
      << records
      << "\nrunning = 1\n"
         "[clock]\ntime = 2026-12-31 10:00:00\n"
         "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\nalarm = 1\n"
         "alarm_low = 2\nalarm_high = 8\nalarm_delay = 600\noffset = 5\namplitude = 2.5\nperiod = 120\n"
         "[channel2]\ntype = 2\nunit = 3\nformat = 0x11\nrange_low = 0\nrange_high = 100\noffset = 60\n"
         "amplitude = 15\nperiod = 200\n"
         "[channel3]\ntype = 1\nunit = 1\nformat = 0x12\nrange_low = -40\nrange_high = 85\nalarm = 1\n"
         "alarm_low = -5\nalarm_high = 30.5\nalarm_delay = 1800\noffset = 21\namplitude = 3\nperiod = 90\n"
         "[channel4]\ntype = 24\nunit = 8\nformat = 0x19\nrange_low = 0\nrange_high = 200\noffset = 101.3\n"
         "amplitude = 0.8\nperiod = 300\n"
         "[remote_alarm]\nmode = sms\ndelay = 30\nnumbers = 13800000001, 13900000002\ntext = ALARM\n"
         "long_form = 1\n";
    return s.str();
}

std::string Gen1TwoChannels(int records)
{
    // The first-generation job tests expect these ranges, alarm limits, the cyclic stop mode and
    // the default of 240 records, so a change here has to be made there too.
    std::ostringstream s;
    s << "[device]\ngeneration = 1\nfirmware = 0x12\nmodel = QV-T2\nserial = 1999000042\nfeatures = display\n"
         "baud = 115200\n"
         "[notes]\nuser = Lab A\nremark = Fridge\n"
         "[record]\ncapacity = 8000\ninterval = 300\nstart_mode = immediate\nstop_mode = cyclic\nrecords = "
      << records
      << "\nbattery = 70\n"
         "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -30\nrange_high = 70\nalarm = 1\n"
         "alarm_low = 2.5\nalarm_high = 8.0\noffset = 4\namplitude = 1.5\nperiod = 48\n"
         "[channel2]\ntype = 2\nunit = 3\nformat = 0x10\nrange_low = 0\nrange_high = 100\noffset = 45\n"
         "amplitude = 5\nperiod = 96\n";
    return s.str();
}
