// Reference-counted process-wide services.
#include "foundation/CSingleton.h"
#include "foundation/CSingletonPtr.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Both counters are static, so they outlive the instances they count, and atomic, because the
// thread test builds and deletes services from several threads at once. Constructor and destructor
// are private; the friend line lets the base class call them.
class CountingService : public CSingleton<CountingService> {
    friend class CSingleton<CountingService>;

public:
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> destroyed{0};
    int generation = 0;

private:
    CountingService() { generation = ++constructed; }
    ~CountingService() override { ++destroyed; }
};

// Its closing work takes itself again, as a dialog's destroy handler may.
class ReentrantService : public CSingleton<ReentrantService> {
    friend class CSingleton<ReentrantService>;

public:
    static inline int destroyed = 0;
    // Works once: the destructor clears it before taking the service again, or the fresh
    // instance's own destructor would build another one, and so on without end.
    static inline bool reenter = true;

private:
    ReentrantService() = default;
    ~ReentrantService() override
    {
        ++destroyed;
        if (reenter) {
            reenter = false;
            CSingletonPtr<ReentrantService> again;
        }
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the zeroing, so that a destructor it might run for a leftover
        // service can't raise the fresh counts.
        CountingService::ResetForTests();
        CountingService::constructed = 0;
        CountingService::destroyed = 0;
    }
};

}  // namespace

TEST_F(SingletonTest, OneServiceForAllReferencesDeletedAtTheLastRelease)
{
    CountingService* a = CountingService::Instance();
    CountingService* b = CountingService::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(CountingService::constructed, 1);
    EXPECT_EQ(CountingService::Release(), 1);
    EXPECT_EQ(CountingService::destroyed, 0);
    EXPECT_EQ(CountingService::Release(), 0);
    EXPECT_EQ(CountingService::destroyed, 1);
}

TEST_F(SingletonTest, ReleaseWithoutReferenceDoesNothing)
{
    // A release at zero must leave the count at zero. If it went to -1, the Instance and Release
    // pair below would no longer balance.
    EXPECT_EQ(CountingService::Release(), 0);
    CountingService::Instance();
    EXPECT_EQ(CountingService::Release(), 0);
    EXPECT_EQ(CountingService::Release(), 0);
    EXPECT_EQ(CountingService::destroyed, 1);
}

TEST_F(SingletonTest, RequestedAgainAfterTheLastReleaseItIsBuiltAnew)
{
    {
        CSingletonPtr<CountingService> p;
        EXPECT_EQ(p->generation, 1);
    }
    CSingletonPtr<CountingService> q;
    // The number proves that a new object was built; an address could be reused by the allocator
    // and prove nothing.
    EXPECT_EQ(q->generation, 2);
    EXPECT_EQ(CountingService::destroyed, 1);
}

TEST_F(SingletonTest, PointersHoldTheServiceForTheirOwnersLifetime)
{
    auto owner = std::make_unique<CSingletonPtr<CountingService>>();
    {
        CSingletonPtr<CountingService> local;
        EXPECT_EQ(local.get(), owner->get());
    }
    EXPECT_EQ(CountingService::destroyed, 0);
    owner.reset();
    EXPECT_EQ(CountingService::destroyed, 1);
}

TEST_F(SingletonTest, ThreadsTakingAndDroppingWhileTheOwnerLetsGo)
{
    // Workers take and drop the service while the owner drops its last reference,
    // as the comm thread does at shut-down. Every creation is matched by one deletion.
    CountingService::Instance();
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        workers.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 2000; ++i) {
                CSingletonPtr<CountingService> p;
                EXPECT_NE(p.get(), nullptr);
            }
        });
    }
    go = true;
    // Drops the reference taken before the workers started. From here the count may reach zero
    // between loop passes, so the service can be deleted and rebuilt many times.
    CountingService::Release();
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(CountingService::Release(), 0);
    // How many services were built depends on scheduling, so only equality is checked, and only
    // after the joins, when neither counter can still move.
    EXPECT_EQ(CountingService::constructed.load(), CountingService::destroyed.load());
}

TEST(SingletonReentry, ClosingWorkThatTakesTheServiceAgainDoesNotDeleteTwice)
{
    ReentrantService::Instance();
    EXPECT_EQ(ReentrantService::Release(), 0);
    EXPECT_EQ(ReentrantService::destroyed, 2);  // the old one and the fresh one it took
    EXPECT_EQ(ReentrantService::Release(), 0);
}
