#pragma once
// The real main window against the simulated logger on a pseudo-terminal: settings,
// program folder and Lang folder of the test's own, message boxes and dialogs answered.

#include <QByteArray>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "device/SerialPortList.h"
#include "platform/UiRecorder.h"
#include "shell/CCorvaneApp.h"
#include "shell/LinkState.h"
#include "shell/MainFrame.h"
#include "support/TempDir.h"
#include "tools/simlogger/SimPtyLogger.h"


struct RigOptions {
    int linkOption = 0;
    int languageId = 0;
    bool withLogger = true;
    int records = 300;
    bool running = true;
    int channels = 4;       // the first 1..4 of the simulated logger's channels
    int displayOption = -1; // the charts' DisplayOption; -1 leaves the store's default
    std::string faults; // comma-separated fault specs of the simulated logger
    std::string settings;       // the logger's settings file text; empty: LoggerSettings()
    std::string secondSettings; // a second logger on COM34 when not empty
};

class MainFrameRig {
public:
    explicit MainFrameRig(RigOptions options = RigOptions());
    ~MainFrameRig();

    CMainFrame* Frame() const { return m_frame; }
    simlogger::SimLogger* Logger() const { return m_logger ? &m_logger->Logger() : nullptr; }
    simlogger::SimLogger* SecondLogger() const { return m_second ? &m_second->Logger() : nullptr; }
    // Ends the first logger and closes its side of the line: the port hangs up.
    void HangUpLogger() { m_logger.reset(); }
    UiRecorder& Ui() { return m_ui; }
    QString ProgramDir() const { return m_program.path(); }
    QString DownloadDir() const;
    bool Ok() const { return m_ok; }

    // Creates and shows the main window.
    bool Start();
    // Runs the event loop until the test holds or ms have passed.
    static bool WaitUntil(const std::function<bool()>& test, int ms);
    static void Pump(int ms);
    // Whether the current driver runs a job.
    static bool DriverBusy();
    // Until the frame is linked with no job left, or ms have passed.
    bool WaitLinked(int ms = 20000) const;

    static std::string LoggerSettings(int records, bool running, int channels = 4);

private:
    void SetEnv(const char* name, const QByteArray& value);
    static std::unique_ptr<simlogger::SimPtyLogger> MakeLogger(const std::string& settings);

    RigOptions m_options;
    TempDir m_registry;
    TempDir m_program;
    std::unique_ptr<simlogger::SimPtyLogger> m_logger;
    std::unique_ptr<simlogger::SimPtyLogger> m_second;
    UiRecorder m_ui;
    CCorvaneApp m_app; // the document-file checks
    CMainFrame* m_frame = nullptr;
    std::vector<std::pair<QByteArray, QByteArray>> m_oldEnv;
    bool m_ok = false;
};

// A test of the real main window over one rig: start it, reach the frame, wait for the link.
// The rig goes in TearDown, before anything the test itself holds (a fake clock, say).
class MainFrameRigTest : public testing::Test {
protected:
    static constexpr int kRigLinkWait = 20000;

    void TearDown() override { m_rig.reset(); }
    void Start(RigOptions options = RigOptions())
    {
        m_rig = std::make_unique<MainFrameRig>(options);
        ASSERT_TRUE(m_rig->Ok());
        ASSERT_TRUE(m_rig->Start());
    }
    CMainFrame* Frame() const { return m_rig->Frame(); }
    static bool Busy() { return MainFrameRig::DriverBusy(); }
    // The simulated logger's port as the port list names it.
    static ComPortInfo OurPort()
    {
        ComPortInfo port{};
        port.nPort = 33;
        port.strFriendlyName = CString(u"CH340 serial converter (COM33)");
        return port;
    }
    bool WaitLinked(int ms = kRigLinkWait) const { return m_rig->WaitLinked(ms); }
    bool WaitIdle(int ms = kRigLinkWait) const
    {
        return MainFrameRig::WaitUntil([this] { return !(Frame()->LinkState & LS_BUSY) && !Busy(); }, ms);
    }

    std::unique_ptr<MainFrameRig> m_rig;
};
