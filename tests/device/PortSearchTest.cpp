// The link manager's search over several ports, each a simulated logger on a pty of its
// own listed in QVARE_COM_PORTS: the candidates by friendly name, the probe of each in
// list order, a failed candidate left open until the next open, and the RS232 drain.

#include "DriverRig.h"
#include "ManagerOnPorts.h"

#include "device/Fireware20.h"
#include "device/FirewareManager.h"
#include "device/SerialEx.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Descriptors of this process open on a path.
int DescriptorsOn(const std::string& path)
{
    int n = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    while (dirent* e = readdir(dir)) {
        char link[256];
        const std::string entry = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t len = readlink(entry.c_str(), link, sizeof link - 1);
        if (len > 0 && std::string(link, static_cast<size_t>(len)) == path)
            ++n;
    }
    closedir(dir);
    return n;
}

struct Port {
    int number;
    const char* model;  // null: no model, listed as "Serial port"
    bool answers;
};

class PortSearch : public ManagerOnPortsTest {
protected:
    void Start(const std::vector<Port>& ports, int linkType)
    {
        std::string list;
        for (const Port& p : ports) {
            auto logger = std::make_unique<SimulatedLogger>(Gen2FourChannels(30));
            ASSERT_TRUE(logger->Ok()) << logger->Error();
            if (!p.answers) {
                ASSERT_TRUE(logger->AddFault("silent@READ_PROPERTY"));
            }
            list += (list.empty() ? "" : ",") + std::to_string(p.number) + "=" + logger->SlavePath();
            if (p.model)
                list += std::string(";") + p.model;
            // The logger's own descriptor on its slave.
            baseline.push_back(DescriptorsOn(logger->SlavePath()));
            loggers.push_back(std::move(logger));
        }
        UsePorts(list, linkType);
    }

    // Runs a search without connecting and gives the port of its end message.
    WPARAM Search(int timeoutMs = 30000)
    {
        EXPECT_TRUE(manager->StartCommThread(FALSE));
        if (!messages.WaitFor(WM_METER_SEARCH_END, timeoutMs))
            return 0xFFFF;
        for (const PostedMessage& m : messages.Messages()) {
            if (m.message == WM_METER_SEARCH_END)
                return m.wParam;
        }
        return 0xFFFF;
    }

    int Probes(size_t k) { return loggers[k]->CountRequests("READ_PROPERTY"); }
    // 1 while the program's port is open on logger k's line, else 0.
    int OpenOn(size_t k) { return DescriptorsOn(loggers[k]->SlavePath()) - baseline[k]; }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::vector<std::unique_ptr<SimulatedLogger>> loggers;
    std::vector<int> baseline;
};

TEST_F(PortSearch, Rs232FindsTheLoggerOnTheSecondListedPort)
{
    // COM1 and COM3 are listed; only COM3 answers.
    Start({{1, nullptr, false}, {3, nullptr, true}}, LINK_RS232);
    const unsigned opens = manager->GetPortOpenCount();
    EXPECT_EQ(Search(), 3u);
    // COM1 had the second generation's five tries, then COM3 answered the first.
    EXPECT_EQ(Probes(0), 5);
    EXPECT_EQ(Probes(1), 1);
    EXPECT_EQ(manager->GetPortOpenCount() - opens, 2u);
    EXPECT_EQ(manager->GetPortNumber(), 3);
    EXPECT_EQ(OpenOn(0), 0) << "COM1 closed by the open of COM3";
    EXPECT_EQ(OpenOn(1), 1);
    EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(1));
    EXPECT_EQ(static_cast<CFireware20*>(manager->GetFireware(1))->IsRS232Mode(), 1);
}

TEST_F(PortSearch, ACandidateThatFailsItsProbeStaysOpenUntilTheNextOpen)
{
    Start({{1, nullptr, false}, {2, nullptr, false}}, LINK_RS232);
    EXPECT_EQ(Search(), 0u);
    EXPECT_EQ(Probes(0), 5);
    EXPECT_EQ(Probes(1), 5);
    EXPECT_EQ(OpenOn(0), 0) << "closed by the open of COM2";
    EXPECT_EQ(OpenOn(1), 1) << "the last candidate is left open";
    EXPECT_EQ(manager->m_bPortOpen.load(), 1);
    EXPECT_EQ(manager->GetPortNumber(), 2);
    EXPECT_EQ(manager->GetCurrentFireware(), nullptr);
    // The next open closes it.
    ASSERT_EQ(manager->OpenPort(1, CFirewareManager::BAUD_FAST), 1);
    EXPECT_EQ(OpenOn(1), 0);
    EXPECT_EQ(OpenOn(0), 1);
}

TEST_F(PortSearch, UsbCandidatesAreTheTarvoRbTracerAndCh340Names)
{
    Start({{1, nullptr, true},
           {2, "tarvo logger", true},  // the names are compared case-sensitively
           {3, "Tarvo USB logger", false},
           {4, "RB-Tracer USB", false},
           {5, "Prolific serial", true},
           {6, "CH340 serial converter", true}},
          LINK_USB);
    EXPECT_EQ(Search(), 6u);
    EXPECT_EQ(Probes(0), 0);
    EXPECT_EQ(Probes(1), 0);
    EXPECT_GT(Probes(2), 0);
    EXPECT_GT(Probes(3), 0);
    EXPECT_EQ(Probes(4), 0);
    EXPECT_EQ(Probes(5), 1);
    EXPECT_EQ(manager->GetPortNumber(), 6);
}

struct DrainCase {
    const char* name;
    int linkType;
    bool probeDuringNoise;
};

class PortDrain : public PortSearch, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(PortDrain, Rs232DrainsTheLineBeforeTheProbe)
{
    const DrainCase& c = GetParam();
    Start({{7, "CH340 serial converter (RS232 test)", true}}, c.linkType);
    // The line chatters for 1.5 s from the start of the search: 8 bytes every 50 ms.
    std::atomic<bool> probedDuringNoise{false};
    std::atomic<bool> stop{false};
    const int fd = loggers[0]->MasterFd();
    SimulatedLogger* logger = loggers[0].get();
    ASSERT_TRUE(manager->StartCommThread(FALSE));
    std::thread noise([&] {
        static const BYTE chatter[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500 && !stop.load()) {
            if (logger->CountRequests("READ_PROPERTY") > 0)
                probedDuringNoise = true;
            (void)!write(fd, chatter, sizeof chatter);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const bool ended = messages.WaitFor(WM_METER_SEARCH_END, 30000);
    stop = true;
    noise.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(probedDuringNoise.load(), c.probeDuringNoise);
    if (c.linkType == LINK_RS232) {
        EXPECT_EQ(messages.Messages().back(), (PostedMessage{WM_METER_SEARCH_END, 7, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, PortDrain,
    ::testing::Values(DrainCase{"Rs232", LINK_RS232, false}, DrainCase{"UsbHasNoDrain", LINK_USB, true}),
    [](const ::testing::TestParamInfo<DrainCase>& info) { return std::string(info.param.name); });

} // namespace
