/*
 * Builds a private setting for one run of the real main window and takes it down again. The
 * constructor points the settings, the program folder and the port list at the rig's own through
 * environment variables, starts the simulated loggers and writes the user settings, all before a
 * window exists. Start then creates the frame on top of that. Ok() turns true only at the
 * constructor's end. The wait helpers drive the event loop from the test's own code, and the
 * destructor removes window, loggers and environment in that order.
 */
#include "MainFrameRig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sstream>
#include <thread>

#include "device/TimedMsgBox.h"
#include "foundation/AppConfigManager.h"
#include "foundation/RegistryHelper.h"
#include "platform/ProcessReset.h"
#include "shell/MainFrame.h"
#include "tools/simlogger/SimConfig.h"

MainFrameRig::MainFrameRig(RigOptions options) : m_options(std::move(options))
{
    SetEnv("QVARE_REGISTRY_DIR", m_registry.path().toUtf8());
    SetEnv("QVARE_PROGRAM_DIR", m_program.path().toUtf8());
    SetEnv("QVARE_COM_PORTS_ONLY", "1");
    SetEnv("QVARE_COM_PORTS", "");
    // The variables are already in place here, so a reset that reads them sees this rig's values
    // and not those from before.
    ProcessReset::runAll();
    QDir(m_program.path()).mkpath(QStringLiteral("Lang"));
    QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), m_program.file("Lang/en_US.lang"));
    if (m_options.withLogger) {
        m_logger = MakeLogger(m_options.settings.empty()
                                  ? LoggerSettings(m_options.records, m_options.running, m_options.channels)
                                  : m_options.settings);
        // An early return leaves m_ok false but the object complete, so the destructor still
        // restores the environment.
        if (!m_logger)
            return;
        std::string error;
        // Splits at commas and skips empty pieces, so "a,,b" adds the two faults a and b. They go
        // to the first logger only.
        std::stringstream faults(m_options.faults);
        for (std::string spec; std::getline(faults, spec, ',');)
            if (!spec.empty() && !m_logger->Logger().AddFault(spec, &error))
                return;
        // One entry is number=path;name, and a comma joins the second. The 33 must agree with
        // OurPort() in the header, which tests use to inject unplugging and arrival.
        QByteArray ports = QByteArray("33=") + m_logger->SlavePath().c_str() + ";CH340 serial converter";
        if (!m_options.secondSettings.empty()) {
            m_second = MakeLogger(m_options.secondSettings);
            if (!m_second)
                return;
            ports += QByteArray(",34=") + m_second->SlavePath().c_str() + ";CH340 serial converter";
        }
        SetEnv("QVARE_COM_PORTS", ports);
    }
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    reg.SetKey(u"Software\\TARVO\\Q-VARE\\UserConfig", TRUE);
    reg.WriteInt(u"LinkOption", m_options.linkOption);
    reg.WriteInt(u"Timeouts", 200);
    reg.WriteInt(u"LanguageID", m_options.languageId);
    // -1 writes nothing, while 0 is a real choice and is stored.
    if (m_options.displayOption >= 0) {
        CRegistryHelper prefer;
        prefer.SetRootKey(HKEY_LOCAL_MACHINE);
        prefer.SetKey(u"Software\\TARVO\\Q-VARE\\CurvePrefer", TRUE);
        prefer.WriteInt(u"DisplayOption", m_options.displayOption);
    }
    // A count-down of ten ticks then takes half a second instead of ten. The setting outlives the
    // rig, so the destructor puts 1000 back.
    CTimedMsgBox::SetTickInterval(50);
    m_ok = true;
}

MainFrameRig::~MainFrameRig()
{
    // The frame goes while the loggers still run; resetting them first would hang up the port
    // under a live window.
    if (m_frame) {
        m_frame->close();
        delete m_frame;
    }
    Pump(20);
    m_logger.reset();
    m_second.reset();
    CTimedMsgBox::SetTickInterval(1000);
    ProcessReset::runAll();
    // Backwards, because a name can be stored twice. With a logger, QVARE_COM_PORTS is set to
    // empty and then to the port list: the later entry restores the empty text, the earlier one
    // the value from before the rig.
    for (auto it = m_oldEnv.rbegin(); it != m_oldEnv.rend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

void MainFrameRig::SetEnv(const char* name, const QByteArray& value)
{
    // A null array marks a variable that was not set, so the destructor unsets it instead of
    // leaving it empty.
    m_oldEnv.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
}

std::unique_ptr<simlogger::SimPtyLogger> MainFrameRig::MakeLogger(const std::string& settings)
{
    simlogger::SimMemory memory;
    std::string error;
    if (!simlogger::SimConfig::LoadText(settings, &memory, &error))
        return nullptr;
    auto logger = std::make_unique<simlogger::SimPtyLogger>(memory, simlogger::SimOptions());
    return logger->Ok() ? std::move(logger) : nullptr;
}

bool MainFrameRig::Start()
{
    // Kept in the member before LoadFrame, so that a failed start still leaves the frame to the
    // destructor.
    m_frame = new CMainFrame;
    if (!m_frame->LoadFrame())
        return false;
    CMainFrame* frame = m_frame;
    m_app.SetDocumentOpener([frame](const CString& path) { return frame->OpenDocument(path); });
    m_app.SetFrameShower([frame](const CString& view, const CString& kind) { return frame->ShowFrame(view, kind); });
    m_frame->resize(1000, 700);
    m_frame->show();
    return true;
}

QString MainFrameRig::DownloadDir() const
{
    return m_program.file(QStringLiteral("Download"));
}

bool MainFrameRig::WaitUntil(const std::function<bool()>& test, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The test comes before the clock: a condition that already holds returns without running any
    // event, and even 0 ms gets one try.
    while (!test()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not carry out deleteLater when no event loop is running, so without
        // this call such objects would live on through the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void MainFrameRig::Pump(int ms)
{
    WaitUntil([] { return false; }, ms);
}

bool MainFrameRig::DriverBusy()
{
    CFireware* fireware = CFirewareManager::Instance()->GetCurrentFireware();
    CFirewareManager::Release();
    return fireware && fireware->IsBusy();
}

bool MainFrameRig::WaitLinked(int ms) const
{
    // The frame's busy bit and the driver's own job must both be clear. Other bits, such as the
    // one for a running logger, are masked out.
    return WaitUntil([this] { return (m_frame->LinkState & (LS_LINKED | LS_BUSY)) == LS_LINKED && !DriverBusy(); },
                     ms);
}

std::string MainFrameRig::LoggerSettings(int records, bool running, int channels)
{
    static const char* const kChannels[] = {
        "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\nalarm = 1\n"
        "alarm_low = 2\nalarm_high = 8\nalarm_delay = 600\noffset = 5\namplitude = 2.5\nperiod = 120\n",
        "[channel2]\ntype = 2\nunit = 3\nformat = 0x11\nrange_low = 0\nrange_high = 100\noffset = 60\n"
        "amplitude = 15\nperiod = 200\n",
        "[channel3]\ntype = 1\nunit = 1\nformat = 0x12\nrange_low = -40\nrange_high = 85\noffset = 21\n"
        "amplitude = 3\nperiod = 90\n",
        "[channel4]\ntype = 24\nunit = 8\nformat = 0x19\nrange_low = 0\nrange_high = 200\noffset = 101.3\n"
        "amplitude = 0.8\nperiod = 300\n",
    };
    std::ostringstream s;
    s << "[device]\ngeneration = 2\nfirmware = 0x21\nmodel = QV-T4\nserial = 2026000001\n"
         "features = display key clock sms\nfeatures2 = rechargeable\n"
         "[notes]\nuser = Cold store 3\nremark = Simulated logger\n"
         "[record]\ncapacity = 16000\nmemory_size = 1\nbattery = 80\ninterval = 60\n"
         "start_mode = immediate\nstop_mode = full\nrecords = "
      << records << "\nrunning = " << (running ? 1 : 0)
      << "\nlive = 0\n"
         "[clock]\ntime = 2026-12-31 10:00:00\n";
    // 2 gives the first two sections, 6 gives all four, and 0 gives none.
    for (int c = 0; c < channels && c < 4; ++c)
        s << kChannels[c];
    return s.str();
}
