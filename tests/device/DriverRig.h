#pragma once
// Test rig for the protocol drivers: the simulated logger on a real
// pseudo-terminal, a serial port on its slave side, a window registered with
// the broadcast list that records every device-event message, and settings in
// a registry folder of the test's own.

#include "support/TempDir.h"

#include "device/SerialEx.h"
#include "foundation/AppConfigManager.h"
#include "platform/wintypes.h"
#include "tools/simlogger/SimLogger.h"
#include "tools/simlogger/SimLoggerThread.h"
#include "tools/simlogger/SimPty.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MessageWindow;

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PostedMessage& o) const
    {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};
std::ostream& operator<<(std::ostream& os, const PostedMessage& m);

// A window on the broadcast list that keeps what was posted to it.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    // Pumps the event loop until a new message with this number comes, or the time is up.
    bool WaitFor(UINT message, int timeoutMs);
    // Pumps for a while and keeps what came.
    void Pump(int ms);
    const std::vector<PostedMessage>& Messages() const { return m_messages; }
    std::vector<PostedMessage> Without(UINT message) const;
    int Count(UINT message) const;
    void Clear() { m_messages.clear(); }

private:
    QWidget m_widget;
    MessageWindow* m_window;
    std::vector<PostedMessage> m_messages;
};

// Settings for the drivers: a registry folder of the test's own and a short reply time.
class SettingsScope {
public:
    explicit SettingsScope(int timeoutMs = 200);
    ~SettingsScope();
    CAppConfigManager* Config() const { return m_config; }

private:
    TempDir m_dir;
    QByteArray m_oldDir;
    bool m_hadOldDir;
    CAppConfigManager* m_config;
};

// The simulated logger on the master side of a pty.
class SimulatedLogger {
public:
    // The memory from settings text (the simulated logger's INI form).
    explicit SimulatedLogger(const std::string& settings);
    ~SimulatedLogger();

    bool Ok() const { return m_ok; }
    const std::string& SlavePath() const { return m_pty.SlavePath(); }
    // The logger's side of the line, for bytes a test sends as the logger.
    int MasterFd() const { return m_pty.Master(); }
    simlogger::SimLogger& Logger() { return *m_logger; }
    // Names of the framed requests received so far ("READ_PROPERTY", ...).
    std::vector<std::string> RequestNames();
    int CountRequests(const std::string& name);
    void ClearLog() { m_logger->Log().Clear(); }
    bool AddFault(const std::string& spec);
    std::string Error() const { return m_error; }

private:
    simlogger::SimPty m_pty;
    std::unique_ptr<simlogger::SimLogger> m_logger;
    std::unique_ptr<simlogger::SimLoggerThread> m_thread;
    bool m_ok = false;
    std::string m_error;
};

// A serial port of the test's own, opened on a path as the link manager would.
bool OpenTestPort(CSerialEx& port, const std::string& path, DWORD baud = 115200);

// Settings texts of the simulated loggers used by the tests.
std::string Gen2FourChannels(int records = 300);
std::string Gen1TwoChannels(int records = 240);
