// The link manager's port search against the simulated logger, set up as the
// run script sets it: the logger's slave as COM33 named like a CH340
// converter. A first-generation logger answers only at 57600 baud, so the
// search finds it after the fall-back from 115200.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

#include "SimTestClient.h"
#include "device/FirewareManager.h"
#include "tools/simlogger/SimPtyLogger.h"

namespace {

class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvScope()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

bool WaitForSearch(CFirewareManager* manager, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (manager->IsCommThreadRunning()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(SimLinkSearch, FindsEitherGenerationAtItsBaudRate)
{
    const struct {
        const char* name;
        simlogger::SimMemory memory;
        int driver;
        int ignored;  // property requests sent at the wrong rate
    } cases[] = {{"second generation", TestMemoryGen2(), 1, 0},
                 {"first generation", TestMemoryGen1(), 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simlogger::SimPtyLogger sim(c.memory);
        ASSERT_TRUE(sim.Ok()) << sim.Error();
        EnvScope ports("QVARE_COM_PORTS", "33=" + sim.SlavePath() + ";CH340 serial converter");
        EnvScope only("QVARE_COM_PORTS_ONLY", "1");
        CFirewareManager* manager = CFirewareManager::Instance();
        manager->SetLinkType(LINK_USB);
        ASSERT_TRUE(manager->StartCommThread(FALSE));
        ASSERT_TRUE(WaitForSearch(manager, 15000));
        EXPECT_EQ(manager->GetPortNumber(), 33);
        EXPECT_EQ(manager->GetCurrentFireware(), manager->GetFireware(c.driver));
        manager->ClosePort();
        CFirewareManager::Release();

        int ignored = 0, answered = 0;
        for (const auto& e : sim.Logger().Log().Requests()) {
            EXPECT_EQ(e.name, "READ_PROPERTY");
            if (e.note.find("ignored: line at 115200 baud") != std::string::npos)
                ++ignored;
            else
                ++answered;
        }
        EXPECT_EQ(ignored, c.ignored);
        EXPECT_EQ(answered, 1);
    }
}

}  // namespace
