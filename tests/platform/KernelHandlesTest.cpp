// Events, named mutexes and their handles.
#include "platform/CCriticalSection.h"
#include "platform/CEvent.h"
#include "platform/KernelHandles.h"
#include "platform/LastError.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down, on a clock that never goes backwards.
long elapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

TEST(Event, WaitsTimeOutWhenNotSignalled)
{
    struct Case {
        BOOL manual;
        DWORD timeout;
    };
    for (const Case& c : {Case{TRUE, 0}, Case{TRUE, 60}, Case{FALSE, 0}, Case{FALSE, 60}}) {
        HANDLE event = CreateEventW(nullptr, c.manual, FALSE, nullptr);
        const auto start = Clock::now();
        EXPECT_EQ(WaitForSingleObject(event, c.timeout), WAIT_TIMEOUT);
        // A wait may not end early, so the lower bound is exact: at least 60 ms for a timeout of
        // 60. The upper bound leaves a second for a busy machine.
        EXPECT_GE(elapsedMs(start), static_cast<long>(c.timeout));
        EXPECT_LT(elapsedMs(start), static_cast<long>(c.timeout) + 1000);
        EXPECT_TRUE(CloseHandle(event));
    }
}

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // The first wait did not use up the signal, so a second one succeeds at once.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(Event, AutoResetReleasesOneWaitPerSet)
{
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);  // initially signalled
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    // An event is either set or not. Two sets with no wait between them release one wait, and the
    // one after it times out.
    SetEvent(event);  // does not count
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(Event, SetFromAnotherThreadWakesAnInfiniteWait)
{
    for (BOOL manual : {TRUE, FALSE}) {
        HANDLE event = CreateEventW(nullptr, manual, FALSE, nullptr);
        // The pause makes it likely that the main thread is already waiting. If it is not, the
        // test still holds, because the event stays set until a wait takes it.
        std::thread setter([event] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            SetEvent(event);
        });
        EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
        // Joined before the handle is closed, so the thread cannot set a closed handle.
        setter.join();
        CloseHandle(event);
    }
}

TEST(Event, ManualResetWakesEveryWaiter)
{
    // Manual reset is what lets one SetEvent release all four threads; an auto-reset event would
    // release one of them. A thread that starts waiting late still finds the event set.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] { woken += WaitForSingleObject(event, 5000) == WAIT_OBJECT_0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(event);
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(woken, 4);
    CloseHandle(event);
}

TEST(KernelHandle, InvalidAndClosedHandlesAreNeverWaitedOn)
{
    HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    for (HANDLE h : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, closed}) {
        const auto start = Clock::now();
        // Cleared on every round, so the error read below comes from this wait and not from an
        // earlier call.
        SetLastError(ERROR_SUCCESS);
        // Even with INFINITE the call has to return at once, since nothing could ever signal such
        // a handle.
        EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_LT(elapsedMs(start), 1000);
        EXPECT_FALSE(SetEvent(h));
        EXPECT_FALSE(CloseHandle(h));
    }
    // A new handle never takes the value of a closed one.
    HANDLE next = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_NE(next, closed);
    CloseHandle(next);
}

TEST(KernelHandle, EventAndMutexCallsRefuseTheOtherKind)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    EXPECT_FALSE(ReleaseMutex(event));
    EXPECT_FALSE(SetEvent(mutex));
    CloseHandle(event);
    CloseHandle(mutex);
}

TEST(NamedMutex, SecondCreateSharesTheMutexAndReportsItExisted)
{
    HANDLE first = CreateMutexW(nullptr, FALSE, u"Test_Named_Mutex");
    // Read straight after the call, because a successful create reports through the last error
    // too: it tells a new mutex from an existing one.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutexW(nullptr, FALSE, u"Test_Named_Mutex");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Two handle values stand for one mutex, so each has to be closed on its own.
    EXPECT_NE(first, second);
    HANDLE opened = OpenMutexW(SYNCHRONIZE, FALSE, u"Test_Named_Mutex");
    EXPECT_NE(opened, nullptr);

    ASSERT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    DWORD otherThread = WAIT_FAILED;
    // The wait has to come from another thread, since the owner would simply enter the mutex
    // again. The time-out through the second handle shows that both lead to the same mutex.
    std::thread([&] { otherThread = WaitForSingleObject(second, 50); }).join();
    EXPECT_EQ(otherThread, WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(first));
    std::thread([&] {
        otherThread = WaitForSingleObject(opened, 50);
        // Released in the thread that took it, as ownership belongs to the thread.
        ReleaseMutex(opened);
    }).join();
    EXPECT_EQ(otherThread, WAIT_OBJECT_0);

    CloseHandle(first);
    CloseHandle(second);
    CloseHandle(opened);
    // The name goes with its last handle.
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, u"Test_Named_Mutex"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(NamedMutex, OwnerMayReenterAndOnlyTheOwnerReleases)
{
    // Created already owned, so the wait below is the second entry. Two releases are therefore
    // needed, and the third one fails.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, u"Test_Owned_Mutex");
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // recursive for the owner
    BOOL releasedByOther = TRUE;
    DWORD error = 0;
    std::thread([&] {
        releasedByOther = ReleaseMutex(mutex);
        // The last error is kept per thread, so it must be read in the thread whose release
        // failed.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(releasedByOther);
    EXPECT_EQ(error, ERROR_NOT_OWNER);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));  // no longer owned
    DWORD otherThread = WAIT_FAILED;
    std::thread([&] {
        otherThread = WaitForSingleObject(mutex, 0);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(otherThread, WAIT_OBJECT_0);
    CloseHandle(mutex);
}

TEST(NamedMutex, BoundedWaitAgainstAHolderEndsInTime)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, u"Test_Bounded_Mutex");
    // The two flags fix the order: held tells the main thread that the mutex is taken, and done
    // lets the holder go. Without held the timed wait could get the mutex first.
    std::atomic<bool> held{false};
    std::atomic<bool> done{false};
    std::thread holder([&] {
        WaitForSingleObject(mutex, INFINITE);
        held = true;
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ReleaseMutex(mutex);
    });
    while (!held)
        std::this_thread::yield();
    const auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(mutex, 100), WAIT_TIMEOUT);
    EXPECT_GE(elapsedMs(start), 100);
    EXPECT_LT(elapsedMs(start), 1000);
    done = true;
    holder.join();
    // The holder has released the mutex and ended, so the same wait now succeeds.
    EXPECT_EQ(WaitForSingleObject(mutex, 100), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

TEST(CEvent, OwnsItsHandle)
{
    HANDLE handle;
    {
        // Starts unsignalled and with manual reset, which is why Lock succeeds twice after a
        // single SetEvent.
        CEvent cancel(FALSE, TRUE);
        handle = cancel;
        EXPECT_FALSE(cancel.Lock(0));
        cancel.SetEvent();
        EXPECT_TRUE(cancel.Lock(0));
        EXPECT_TRUE(cancel.Lock(0));  // manual reset
        cancel.ResetEvent();
        EXPECT_FALSE(cancel.Lock(0));
    }
    // The copied value is refused once the object has gone, so the destructor has closed the
    // handle.
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
}

TEST(CCriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CCriticalSection cs;
    cs.Lock();
    cs.Lock();
    // Starts as true, so a false afterwards can only come from try_lock. It runs in another thread
    // because the owner's own attempt would succeed.
    bool otherGot = true;
    std::thread([&] { otherGot = cs.try_lock(); }).join();
    EXPECT_FALSE(otherGot);
    cs.Unlock();
    // Each Lock needs its own Unlock; after only one, the thread below would wait forever.
    cs.Unlock();
    std::thread([&] {
        std::lock_guard<CCriticalSection> guard(cs);
        otherGot = true;
    }).join();
    EXPECT_TRUE(otherGot);
}
