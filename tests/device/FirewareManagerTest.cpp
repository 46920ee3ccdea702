// The link manager against the simulated logger on a QVARE_COM_PORTS port:
// search, protocol choice, baud fallback, operations and shut-down.

#include "DriverRig.h"
#include "ManagerOnPorts.h"

#include "device/Fireware20.h"
#include "device/FirewareManager.h"
#include "device/SerialEx.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Drives the link manager over a port list that leads to a simulated logger. A search opens the
// port, probes for a logger, selects the matching driver and, if asked, starts its connect job;
// the tests follow this through posted messages and the logger's request log. Other tests skip the
// search and open the port by hand, or release the manager while a search or a download is
// running.
constexpr BYTE kPort = 33;

class LinkManager : public ManagerOnPortsTest {
protected:
    void Start(const std::string& settings, int linkType = LINK_USB)
    {
        logger = std::make_unique<SimulatedLogger>(settings);
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        // One entry of the port list: number, "=", path, ";" and the description, with the
        // logger's slave path as the device.
        const std::string ports = std::to_string(kPort) + "=" + logger->SlavePath() + ";CH340 serial converter";
        UsePorts(ports, linkType);
    }

    // Runs a search and gives the port of its end message.
    WPARAM Search(BOOL connect, int timeoutMs = 20000)
    {
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(manager->StartCommThread(connect));
        if (!messages.WaitFor(WM_METER_SEARCH_END, timeoutMs))
            return 0xFFFF;
        for (const PostedMessage& m : messages.Messages()) {
            if (m.message == WM_METER_SEARCH_END)
                return m.wParam;
        }
        return 0xFFFF;
    }

    static std::string Gen1At57600()
    {
        std::string text = Gen1TwoChannels(60);
        // The length 13 covers "baud = 115200"; the shorter replacement is no problem for replace.
        return text.replace(text.find("baud = 115200"), 13, "baud = 57600");
    }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
};

TEST_F(LinkManager, FindsASecondGenerationLoggerOnUsbAndConnectsWithoutAskingTheBlockAgain)
{
    Start(Gen2FourChannels(30));
    EXPECT_EQ(Search(TRUE), kPort);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    // Index 1 is the second-generation driver, index 0 the first-generation one.
    EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(1));
    EXPECT_EQ(static_cast<CFireware20*>(manager->GetFireware(1))->IsRS232Mode(), 0);
    EXPECT_EQ(manager->m_bPortOpen.load(), 1);
    EXPECT_EQ(manager->GetPortNumber(), kPort);
    // The probe of the first-generation driver; the connect job skips the read.
    EXPECT_EQ(logger->CountRequests("READ_PROPERTY"), 1);
    EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_LINK_END, FW_OK, 0}));
    CString serial;
    manager->GetDeviceInfo()->GetSerialNumber(serial);
    EXPECT_EQ(serial.toQString(), "2026000001");
}

TEST_F(LinkManager, FirstGenerationAtTheSlowRateIsFoundAfterTheFallback)
{
    Start(Gen1At57600());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Search(FALSE), kPort);
    // The lower bound shows that the tries at the fast rate ran out of time before the search
    // changed the rate.
    EXPECT_GT(timer.elapsed(), 900);
    EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(0));
    EXPECT_EQ(g_SerialPort.QueryBaudRate(), 57600);
    const std::vector<simlogger::LogEntry> entries = logger->Logger().Log().Entries();
    int ignored = 0;
    bool frameStart = false;
    for (const simlogger::LogEntry& e : entries) {
        if (e.name == "READ_PROPERTY" && e.note.find("ignored") != std::string::npos)
            ++ignored;
        if (e.name == "NOISE" && e.bytes == simlogger::Bytes{0x53, 0x4F, 0x48})
            frameStart = true;
    }
    // Three requests at the fast rate go unanswered before the slower rate is tried.
    EXPECT_EQ(ignored, 3);
    EXPECT_TRUE(frameStart);
    // Without connect no job was started.
    EXPECT_FALSE(manager->GetCurrentFireware()->IsBusy());
}

TEST_F(LinkManager, Rs232LinkProbesWithTheSecondGenerationAndReadsTheBlockInItsJob)
{
    Start(Gen2FourChannels(30), LINK_RS232);
    EXPECT_EQ(Search(TRUE), kPort);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(1));
    EXPECT_EQ(static_cast<CFireware20*>(manager->GetFireware(1))->IsRS232Mode(), 1);
    // Once for the probe and once in the connect job. On USB the same search needs only one
    // request.
    EXPECT_EQ(logger->CountRequests("READ_PROPERTY"), 2);
}

TEST_F(LinkManager, NoLoggerEndsTheSearchWithPortZero)
{
    // No baud fallback on RS232: the slow first-generation logger is not found.
    Start(Gen1At57600(), LINK_RS232);
    EXPECT_EQ(Search(TRUE), 0u);
    EXPECT_EQ(manager->GetCurrentFireware(), nullptr);
    // All five tries are made at the one rate, as against three before the fallback on USB.
    EXPECT_EQ(logger->CountRequests("READ_PROPERTY"), 5);
    EXPECT_EQ(messages.Count(WM_METER_LINK_END), 0);
}

TEST_F(LinkManager, OperationsPassTheDriversAnswerOn)
{
    Start(Gen2FourChannels(30));
    // No driver has been chosen yet, so each call has to come back with its refusal value.
    EXPECT_FALSE(manager->DoOperation(OP_STOP));
    EXPECT_FALSE(manager->GetRecords(nullptr, nullptr));
    EXPECT_EQ(manager->WriteConfig(nullptr), CONFIG_REFUSED);
    EXPECT_FALSE(manager->WriteAlarmSettings(nullptr));
    EXPECT_EQ(manager->GetDeviceInfo(), nullptr);
    // The manual path: the port opened here, the driver chosen by the first operation.
    ASSERT_EQ(manager->OpenPort(kPort, CFirewareManager::BAUD_FAST), 1);
    EXPECT_TRUE(manager->DoOperation(OP_STOP));
    EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(1));
    EXPECT_FALSE(manager->DoOperation(OP_CLEAR)); // refused while the stop runs
    ASSERT_TRUE(messages.WaitFor(WM_METER_STOP_RESULT, 5000));
    // The stop has already ended, so this refusal is due to the operation number and not to a
    // running job.
    EXPECT_FALSE(manager->DoOperation(4));
    EXPECT_TRUE(manager->DoOperation(OP_CLEAR));
    ASSERT_TRUE(messages.WaitFor(WM_METER_CLEAR_RESULT, 5000));
    // Nothing changed: no job, and the caller is told so.
    manager->GetDeviceInfo();
    // A copy by value, so the manager is handed an object of the caller's and not the driver's own
    // configuration.
    CDeviceConfig2 unchanged = *static_cast<CDeviceConfig2*>(manager->GetDeviceConfig());
    EXPECT_FALSE(manager->WriteAlarmSettings(&unchanged));
    EXPECT_FALSE(manager->GetCurrentFireware()->IsBusy());
}

TEST_F(LinkManager, FailedOpenLeavesThePortClosed)
{
    Start(Gen2FourChannels(30));
    ASSERT_EQ(manager->OpenPort(kPort, CFirewareManager::BAUD_FAST), 1);
    // Port 250 is not in the list. The failed open also gives up port 33, which was open until
    // now.
    EXPECT_EQ(manager->OpenPort(250, CFirewareManager::BAUD_FAST), 0);
    EXPECT_EQ(manager->m_bPortOpen.load(), 0);
    EXPECT_EQ(manager->GetPortNumber(), 0);
    EXPECT_FALSE(g_SerialPort.IsOpen());
}

TEST_F(LinkManager, SecondSearchIsRefusedWhileTheFirstRuns)
{
    Start(Gen1At57600());
    // The slow logger keeps the first search busy with unanswered tries, so it is still running at
    // the second call.
    ASSERT_TRUE(manager->StartCommThread(FALSE));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(manager->StartCommThread(FALSE));
    // The refusal is not immediate: the call waits for the running search for a while before it
    // gives up.
    EXPECT_GE(timer.elapsed(), 850);
    // The first search has to survive the refused call and still post its end.
    ASSERT_TRUE(messages.WaitFor(WM_METER_SEARCH_END, 20000));
}

TEST_F(LinkManager, ReleaseDuringADownloadWaitsForTheJobAndReturns)
{
    // 3000 records make 137 blocks of up to 22, enough for the release to fall in the middle of
    // the download.
    Start(Gen2FourChannels(3000));
    EXPECT_EQ(Search(TRUE), kPort);
    ASSERT_TRUE(messages.WaitFor(WM_METER_LINK_END, 15000));
    manager->GetDeviceInfo();
    ASSERT_TRUE(manager->DoOperation(OP_DOWNLOAD));
    ASSERT_TRUE(messages.WaitFor(WM_METER_PROGRESS, 20000));
    QElapsedTimer timer;
    timer.start();
    CFirewareManager::Release();
    // The pointer is stale after Release and must not be used again.
    manager = nullptr;
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(g_SerialPort.IsOpen());
    messages.Pump(100);
    // The cancelled job still posts its link end, and does so before the manager is gone for good.
    EXPECT_EQ(messages.Messages().back().message, WM_METER_LINK_END);
    EXPECT_EQ(messages.Messages().back().wParam, FW_ERR_CANCELLED);
}

TEST_F(LinkManager, ReleaseDuringASearchReturnsWithinTheProbe)
{
    Start(Gen1At57600());
    ASSERT_TRUE(manager->StartCommThread(TRUE));
    // Lets the search get into its first probe, which the slow logger does not answer, so that
    // Release has to interrupt a wait.
    messages.Pump(200);
    QElapsedTimer timer;
    timer.start();
    CFirewareManager::Release();
    manager = nullptr;
    EXPECT_LT(timer.elapsed(), 2500);
}

} // namespace
