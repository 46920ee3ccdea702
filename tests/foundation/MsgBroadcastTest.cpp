// The broadcast list: slots, order, capacity, threads.
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"

#include "platform/CWndT.h"

#include <QCoreApplication>

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr UINT WM_TEST_EVENT = 0x3414;

// Records every message it receives, with a global order number.
class Receiver : public CWnd {
public:
    explicit Receiver(std::vector<std::pair<int, UINT>>* log, int id) : m_log(log), m_id(id)
    {
        Messages().setDefaultHandler([this](UINT message, WPARAM, LPARAM, bool& handled) {
            m_log->push_back({m_id, message});
            handled = true;
            return LRESULT(0);
        });
    }
    int count(UINT message) const
    {
        int n = 0;
        for (const auto& entry : *m_log)
            n += entry.first == m_id && entry.second == message;
        return n;
    }

private:
    std::vector<std::pair<int, UINT>>* m_log;
    int m_id;
};

class MsgBroadcastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMsgBroadcast::ResetForTests();  // a fresh list: no slots left from other tests
        m_ptr = std::make_unique<CSingletonPtr<CMsgBroadcast>>();
        m_list = m_ptr->get();
    }
    void TearDown() override { m_ptr.reset(); }

    Receiver* make()
    {
        m_windows.push_back(std::make_unique<Receiver>(&m_log, static_cast<int>(m_windows.size())));
        return m_windows.back().get();
    }
    void broadcast(UINT message)
    {
        m_list->Broadcast(message, 1, 2);
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CSingletonPtr<CMsgBroadcast>> m_ptr;
    CMsgBroadcast* m_list = nullptr;
    std::vector<std::pair<int, UINT>> m_log;
    std::vector<std::unique_ptr<Receiver>> m_windows;
};

}  // namespace

TEST_F(MsgBroadcastTest, SameWindowTwiceGetsEachMessageTwice)
{
    Receiver* a = make();
    m_list->Register(a->GetSafeHwnd());
    m_list->Register(a->GetSafeHwnd());
    broadcast(WM_TEST_EVENT);
    EXPECT_EQ(a->count(WM_TEST_EVENT), 2);
    m_list->Unregister(a->GetSafeHwnd());  // frees one slot only
    broadcast(WM_TEST_EVENT + 1);
    EXPECT_EQ(a->count(WM_TEST_EVENT + 1), 1);
}

TEST_F(MsgBroadcastTest, ThirtyFirstIsIgnoredAndAFreedSlotIsTakenNext)
{
    for (int i = 0; i < 31; ++i)
        m_list->Register(make()->GetSafeHwnd());
    broadcast(WM_TEST_EVENT);
    EXPECT_EQ(m_windows[29]->count(WM_TEST_EVENT), 1);
    EXPECT_EQ(m_windows[30]->count(WM_TEST_EVENT), 0);

    // Slot 4 freed: the next registration takes it and is served in slot order.
    m_list->Unregister(m_windows[4]->GetSafeHwnd());
    Receiver* late = make();
    m_list->Register(late->GetSafeHwnd());
    m_log.clear();
    broadcast(WM_TEST_EVENT);
    ASSERT_EQ(m_log.size(), 30u);
    EXPECT_EQ(m_log[3].first, 3);
    EXPECT_EQ(m_log[4].first, 31);  // the late window, in the freed slot
    EXPECT_EQ(m_log[5].first, 5);
}

TEST_F(MsgBroadcastTest, UnregisteringAnAbsentWindowDoesNothing)
{
    Receiver* a = make();
    Receiver* b = make();
    m_list->Register(a->GetSafeHwnd());
    m_list->Unregister(b->GetSafeHwnd());
    m_list->Unregister(nullptr);
    broadcast(WM_TEST_EVENT);
    EXPECT_EQ(a->count(WM_TEST_EVENT), 1);
}

TEST_F(MsgBroadcastTest, ADeadWindowInTheListDoesNotStopTheOthers)
{
    Receiver* a = make();
    m_list->Register(a->GetSafeHwnd());
    {
        Receiver gone(&m_log, 99);
        m_list->Register(gone.GetSafeHwnd());
    }
    Receiver* c = make();
    m_list->Register(c->GetSafeHwnd());
    broadcast(WM_TEST_EVENT);
    EXPECT_EQ(a->count(WM_TEST_EVENT), 1);
    EXPECT_EQ(c->count(WM_TEST_EVENT), 1);
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(MsgBroadcastTest, WorkersBroadcastWhileTheUiThreadRegisters)
{
    Receiver* fixed = make();
    m_list->Register(fixed->GetSafeHwnd());
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                CSingletonPtr<CMsgBroadcast> list;  // as the job threads take it per message
                list->Broadcast(WM_TEST_EVENT, static_cast<WPARAM>(i), 0);
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        Receiver* w = make();
        m_list->Register(w->GetSafeHwnd());
        m_list->Unregister(w->GetSafeHwnd());
    }
    for (auto& w : workers)
        w.join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fixed->count(WM_TEST_EVENT), 1500);
}
