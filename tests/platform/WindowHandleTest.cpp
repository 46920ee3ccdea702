// Window handles, posted messages and DestroyWindow.
#include "platform/CWndT.h"
#include "platform/ProcessReset.h"
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The tests also use WM_USER + 99 as a message without a handler, so that number must stay out of
// the tables below.
constexpr UINT WM_TEST_A = WM_USER + 1;
constexpr UINT WM_TEST_B = WM_USER + 2;
constexpr UINT WM_TEST_SELF_DESTROY = WM_USER + 3;

// Logs the messages it receives and notes whether its handle is still alive at two points of its
// destruction. The constructor fills the message table, so posted and sent messages find their
// handlers as soon as the object exists.
class TestDialog : public CWndT<QDialog> {
    Q_OBJECT
public:
    TestDialog()
    {
        OnMessage(WM_TEST_A, &TestDialog::OnTestA);
        OnMessage(WM_TEST_B, &TestDialog::OnTestB);
        OnMessage(WM_TEST_SELF_DESTROY, &TestDialog::OnSelfDestroy);
    }

    LRESULT OnTestA(WPARAM w, LPARAM l)
    {
        received.push_back({WM_TEST_A, w, l});
        // One more than the parameter, so a caller of SendMessageW can tell the handler's result
        // from a plain 0.
        return static_cast<LRESULT>(w + 1);
    }
    LRESULT OnTestB(WPARAM w, LPARAM l)
    {
        received.push_back({WM_TEST_B, w, l});
        return 0;
    }
    LRESULT OnSelfDestroy(WPARAM, LPARAM)
    {
        // Members are used after this call, which works because the object is freed later through
        // a deferred delete and not inside DestroyWindow().
        const BOOL destroyed = DestroyWindow();
        handleAliveAfterDestroy = IsWindow(handleAtStart);
        return destroyed;
    }
    void OnDestroy() override
    {
        ++destroyCalls;
        handleAliveInOnDestroy = IsWindow(handleAtStart);
    }

    struct Msg {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Msg> received;
    // A copy taken at construction. GetSafeHwnd() returns null once the window is destroyed, so
    // the later IsWindow() checks need the old value.
    HWND handleAtStart = GetSafeHwnd();
    int destroyCalls = 0;
    // Both flags start at the opposite of what the test expects, so a handler that did not run
    // cannot pass for a correct one.
    BOOL handleAliveInOnDestroy = FALSE;
    BOOL handleAliveAfterDestroy = TRUE;
};

class TestMainWindow : public CWndT<QMainWindow> {
    Q_OBJECT
public:
    TestMainWindow() { OnMessage(WM_TEST_A, &TestMainWindow::OnTestA); }
    LRESULT OnTestA(WPARAM w, LPARAM)
    {
        total += static_cast<int>(w);
        return 0;
    }
    int total = 0;
};

// Delivers the posted messages, then the pending deletions. The second call is needed because,
// outside a running event loop, Qt holds deferred deletes back unless their type is asked for by
// name.
void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(WindowHandle, PostedMessagesArriveInOrderWithTheirParameters)
{
    TestDialog dialog;
    const HWND hwnd = dialog.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(PostMessageW(hwnd, WM_TEST_A, 7, -3));
    // Large and negative values show that the parameters are not cut or given another sign on the
    // way.
    EXPECT_TRUE(PostMessageW(hwnd, WM_TEST_B, 0xFFFFFFFFu, 0x7FFFFFFF));
    EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 99, 1, 1));  // no entry: ignored
    EXPECT_TRUE(dialog.received.empty());  // posting never dispatches at once
    drainEvents();
    ASSERT_EQ(dialog.received.size(), 2u);
    EXPECT_EQ(dialog.received[0].message, WM_TEST_A);
    EXPECT_EQ(dialog.received[0].w, 7u);
    EXPECT_EQ(dialog.received[0].l, -3);
    EXPECT_EQ(dialog.received[1].message, WM_TEST_B);
    EXPECT_EQ(dialog.received[1].w, 0xFFFFFFFFu);
}

TEST(WindowHandle, SendMessageDispatchesAtOnceAndReturnsTheHandlersResult)
{
    TestDialog dialog;
    EXPECT_EQ(SendMessageW(dialog.GetSafeHwnd(), WM_TEST_A, 41, 0), 42);
    // A message without an entry answers 0 and leaves nothing in the log.
    EXPECT_EQ(SendMessageW(dialog.GetSafeHwnd(), WM_USER + 99, 41, 0), 0);
    EXPECT_EQ(dialog.received.size(), 1u);
}

TEST(WindowHandle, MainWindowAndDialogBothGetHandlesAndTables)
{
    TestMainWindow frame;
    TestDialog dialog;
    EXPECT_NE(frame.GetSafeHwnd(), dialog.GetSafeHwnd());
    // The handle and the widget lead to each other, and a null widget gives a null handle.
    EXPECT_EQ(HwndOf(&frame), frame.GetSafeHwnd());
    EXPECT_EQ(WidgetFromHandle(frame.GetSafeHwnd()), &frame);
    PostMessageW(frame.GetSafeHwnd(), WM_TEST_A, 5, 0);
    drainEvents();
    EXPECT_EQ(frame.total, 5);
    EXPECT_EQ(HwndOf(nullptr), nullptr);
}

TEST(WindowHandle, DeadHandlesFailQuietlyAndAreNeverReused)
{
    std::set<HWND> seen;
    HWND dead;
    {
        TestDialog first;
        dead = first.GetSafeHwnd();
        // The set remembers every handle seen so far. Each dialog in the loop below dies before
        // the next is made, so insert() would report a duplicate if a freed handle were given out
        // again.
        seen.insert(dead);
    }
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_FALSE(PostMessageW(dead, WM_TEST_A, 0, 0));
    EXPECT_EQ(SendMessageW(dead, WM_TEST_A, 1, 0), 0);
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_FALSE(ShowWindow(dead, SW_SHOW));
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(PostMessageW(nullptr, WM_TEST_A, 0, 0));
    for (int i = 0; i < 50; ++i) {
        TestDialog next;
        EXPECT_TRUE(seen.insert(next.GetSafeHwnd()).second);
    }
}

TEST(WindowHandle, PostsFromOtherThreadsAllArrive)
{
    TestMainWindow frame;
    const HWND hwnd = frame.GetSafeHwnd();
    std::atomic<int> accepted{0};
    std::atomic<bool> alive{false};
    std::vector<std::thread> workers;
    // Four workers with 250 posts each make 1000. Every accepted post adds 1 here and 1 to the
    // frame's total once it is dispatched, so both sums must agree.
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            alive = IsWindow(hwnd) || alive;
            for (int i = 0; i < 250; ++i)
                accepted += PostMessageW(hwnd, WM_TEST_A, 1, 0);
        });
    }
    // Joining before the drain makes sure all posts are queued. The frame's total can be a plain
    // int because its handler runs on this thread.
    for (auto& w : workers)
        w.join();
    drainEvents();
    EXPECT_TRUE(alive);
    EXPECT_EQ(accepted, 1000);
    EXPECT_EQ(frame.total, 1000);
}

TEST(WindowHandle, PostingWhileTheWindowIsDeletedNeverReachesAFreedObject)
{
    // Workers keep posting while the UI thread deletes windows; every post either lands
    // on a live window or answers FALSE.
    std::atomic<HWND> target{nullptr};
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    // Counts refusals while the target changes under it. It may load a handle just before that
    // window is deleted, which is the overlap this test is after.
    std::thread worker([&] {
        while (!stop) {
            if (!PostMessageW(target.load(), WM_TEST_A, 1, 0))
                ++refused;
        }
    });
    for (int i = 0; i < 200; ++i) {
        auto* frame = new TestMainWindow;
        // The handle is published first, then events run so that some posts may land, then the
        // window is deleted with the worker still posting.
        target = frame->GetSafeHwnd();
        QCoreApplication::processEvents();
        delete frame;
    }
    while (refused == 0)  // the last target is dead: the worker must be refused
        std::this_thread::yield();
    stop = true;
    // The worker uses local variables of this test by reference, so it must have ended before they
    // go out of scope.
    worker.join();
    drainEvents();
    EXPECT_GT(refused, 0);
}

TEST(WindowHandle, DestroyWindowFromTheWindowsOwnHandler)
{
    // QPointer turns null when the object is deleted, so it shows both that the dialog outlives
    // its handler and that the later drain frees it.
    QPointer<TestDialog> dialog = new TestDialog;
    dialog->show();
    const HWND hwnd = dialog->GetSafeHwnd();
    PostMessageW(hwnd, WM_TEST_SELF_DESTROY, 0, 0);
    PostMessageW(hwnd, WM_TEST_A, 1, 0);  // queued behind the destroy: dropped
    QCoreApplication::sendPostedEvents(dialog.data(), 0);
    // This plain call leaves the deferred delete pending, so the dialog can still be examined
    // below; drainEvents() then lets it through.
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(dialog.isNull());  // freed later, not inside its own handler
    EXPECT_EQ(dialog->destroyCalls, 1);
    EXPECT_TRUE(dialog->handleAliveInOnDestroy);
    EXPECT_FALSE(dialog->handleAliveAfterDestroy);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(dialog->received.empty());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(DestroyWindow(hwnd));
    drainEvents();
    EXPECT_TRUE(dialog.isNull());
}

TEST(WindowHandle, DestroyWindowCanKeepAWidgetOwnedElsewhere)
{
    TestMainWindow frame;
    // Without this, destroying the window would also schedule a delete of a frame that lives on
    // the stack.
    frame.Messages().setDeleteOnDestroy(false);
    EXPECT_TRUE(DestroyWindow(frame.GetSafeHwnd()));
    drainEvents();  // frame lives on the stack: not freed
    EXPECT_EQ(frame.GetSafeHwnd(), nullptr);
}

TEST(WindowHandle, ShowWindowReportsThePreviousVisibility)
{
    TestDialog dialog;
    const HWND hwnd = dialog.GetSafeHwnd();
    // The result tells whether the window was visible before the call, not whether the call
    // worked: FALSE when first shown, TRUE when hidden again.
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_FALSE(dialog.isVisible());
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(dialog.isMaximized());
}

TEST(WindowHandle, ResetMakesEveryHandleDead)
{
    TestDialog dialog;
    const HWND hwnd = dialog.GetSafeHwnd();
    // The dialog object itself lives on; just its handle stops being valid. The handle made
    // afterwards must differ, so a reset does not start handing out the same values again.
    ProcessReset::runAll();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessageW(hwnd, WM_TEST_A, 0, 0));
    TestDialog later;
    EXPECT_NE(later.GetSafeHwnd(), hwnd);
}

TEST(WindowHandle, SendAndDestroyRefuseOtherThreads)
{
    TestDialog dialog;
    const HWND hwnd = dialog.GetSafeHwnd();
    // Both start at values the refusals do not return, so the checks show that the worker really
    // got its answers. The join makes them readable here without a lock.
    LRESULT sent = -1;
    BOOL destroyed = TRUE;
    std::thread worker([&] {
        sent = SendMessageW(hwnd, WM_TEST_A, 1, 0);
        destroyed = DestroyWindow(hwnd);
    });
    worker.join();
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(dialog.received.empty());
}

TEST(WindowHandle, CloseWithoutAnEntryClosesTheWidget)
{
    TestDialog dialog;
    dialog.show();
    // The dialog has no entry for WM_CLOSE, so the message falls through to the built-in handling,
    // which closes the widget and leaves the handle valid.
    SendMessageW(dialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd()));  // closed, not destroyed
}

#include "WindowHandleTest.moc"
