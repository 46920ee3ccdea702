// The link check of both drivers (a job ends first, the wake-up, the generation's pause,
// the property read) and the tries the exchanges take from the driver.

#include "DriverRig.h"
#include "PtyPair.h"

#include "device/Fireware10.h"
#include "device/Fireware20.h"
#include "device/SerialEx.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

template <class Driver>
struct Generation;

template <>
struct Generation<CFireware10> {
    static std::string Settings() { return Gen1TwoChannels(); }
    static constexpr long long kPauseMs = 30;
    static constexpr int kTries = 3;
};

template <>
struct Generation<CFireware20> {
    static std::string Settings() { return Gen2FourChannels(); }
    static constexpr long long kPauseMs = 100;
    static constexpr int kTries = 5;
};

// A driver whose tries are not the generation's own.
template <class Driver>
class TriesDriver : public Driver {
public:
    explicit TriesDriver(int tries) { this->m_nTries = tries; }
    // The job thread ends before this class's part of the driver goes.
    ~TriesDriver() override { this->EndJobThread(); }
};

template <class Driver>
class DriverLink : public ::testing::Test {
protected:
    void StartLogger()
    {
        logger = std::make_unique<SimulatedLogger>(Generation<Driver>::Settings());
        ASSERT_TRUE(logger->Ok()) << logger->Error();
        ASSERT_TRUE(OpenTestPort(port, logger->SlavePath()));
    }

    SettingsScope settings{200};
    MessageRecorder messages;
    std::unique_ptr<SimulatedLogger> logger;
    CSerialEx port;
};

using Drivers = ::testing::Types<CFireware10, CFireware20>;
TYPED_TEST_SUITE(DriverLink, Drivers);

TYPED_TEST(DriverLink, CheckLinkReadsThePropertyBlockOfALiveLogger)
{
    this->StartLogger();
    TypeParam driver;
    driver.SetPort(this->port);
    EXPECT_TRUE(driver.CheckLink());
    EXPECT_EQ(this->logger->RequestNames(), std::vector<std::string>{"READ_PROPERTY"});
    EXPECT_EQ(this->messages.Count(WM_METER_LINK_END), 0) << "a link check is no job";
}

TYPED_TEST(DriverLink, CheckLinkEndsARunningJobAndLeavesTheCancelEventReset)
{
    this->StartLogger();
    TypeParam driver;
    driver.SetPort(this->port);
    ASSERT_TRUE(driver.StartInstant(1));
    ASSERT_TRUE(driver.IsBusy());
    EXPECT_TRUE(driver.CheckLink());
    EXPECT_FALSE(driver.IsBusy());
    this->logger->ClearLog();
    // A job after it is not cancelled by the check's cancel.
    ASSERT_TRUE(driver.ReadAll());
    ASSERT_TRUE(this->messages.WaitFor(WM_METER_LINK_END, 15000));
    EXPECT_EQ(this->messages.Messages().back(), (PostedMessage{WM_METER_LINK_END, FW_OK, 0}));
}

TYPED_TEST(DriverLink, CheckLinkPausesAfterTheWakeUpAndFailsWithoutAReply)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsValid());
    ASSERT_TRUE(OpenTestPort(this->port, pty.SlavePath()));
    TypeParam driver;
    driver.SetPort(this->port);
    BOOL linked = TRUE;
    std::thread check([&] { linked = driver.CheckLink(); });
    const std::vector<BYTE> wakeUp = pty.Receive(3, 3000);
    const Stopwatch sinceWakeUp;
    const std::vector<BYTE> request = pty.Receive(1, 3000);
    const long long gap = sinceWakeUp.Ms();
    check.join();
    EXPECT_EQ(wakeUp, Bytes({'-', '-', '>'}));
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0], 'S') << "the property request follows the pause";
    // The stopwatch starts when the wake-up has been read, a little after it was written.
    EXPECT_GE(gap, Generation<TypeParam>::kPauseMs - 10);
    EXPECT_FALSE(linked);
}

TYPED_TEST(DriverLink, ExchangesTakeTheirTriesFromTheDriver)
{
    this->StartLogger();
    ASSERT_TRUE(this->logger->AddFault("silent@READ_PROPERTY"));
    const int counts[] = {Generation<TypeParam>::kTries, 2};
    {
        TypeParam driver;
        driver.SetPort(this->port);
        EXPECT_FALSE(driver.CheckLink());
        EXPECT_EQ(this->logger->CountRequests("READ_PROPERTY"), counts[0]) << "the generation's own tries";
    }
    this->logger->ClearLog();
    TriesDriver<TypeParam> driver(counts[1]);
    driver.SetPort(this->port);
    EXPECT_FALSE(driver.CheckLink());
    EXPECT_EQ(this->logger->CountRequests("READ_PROPERTY"), counts[1]);
}

} // namespace
