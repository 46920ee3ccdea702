// SIGTERM and SIGINT close the main window through its close event.
#include "platform/SignalClose.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <csignal>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class CountingWindow : public QMainWindow {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        e->accept();
    }
};

// Runs the event loop until the condition holds or three seconds have passed. The condition is
// asked once more after the loop, so one that comes true in the last round still counts.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

TEST(SignalClose, TermAndIntCloseTheMainWindow)
{
    for (int signo : {SIGTERM, SIGINT}) {
        CountingWindow window;
        window.show();
        // Declared after the window, so it goes first at the end of each pass. That frees the
        // single active place for the SIGINT pass; a second closer alive at the same time would be
        // inactive.
        SignalClose closer(&window);
        ASSERT_TRUE(closer.isActive());
        kill(getpid(), signo);
        EXPECT_TRUE(waitFor([&] { return window.closes == 1; })) << signo;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(SignalClose, AModalDialogEndsFirst)
{
    CountingWindow window;
    window.show();
    SignalClose closer(&window);
    QDialog dialog(&window);
    int dialogResult = -1;
    // The zero timer can fire only once an event loop runs, which here is the one inside exec(),
    // so the signal arrives while the dialog is up.
    QTimer::singleShot(0, [] { kill(getpid(), SIGTERM); });
    dialogResult = dialog.exec();  // the signal ends it
    EXPECT_EQ(dialogResult, QDialog::Rejected);
    EXPECT_TRUE(waitFor([&] { return window.closes == 1; }));
}

TEST(SignalClose, OnlyOneAtATime)
{
    CountingWindow window;
    SignalClose first(&window);
    SignalClose second(&window);
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(second.isActive());
}

TEST(SignalClose, ASignalHeldDuringStartUpClosesTheWindowOnceItExists)
{
    CountingWindow window;
    // The hold must come before the signal: with its default action, SIGTERM would end the test
    // program before a closer exists.
    SignalClose::HoldSignals();
    // To this thread: other threads of the test program were started before the hold.
    pthread_kill(pthread_self(), SIGTERM);
    SignalClose closer(&window);
    EXPECT_TRUE(waitFor([&] { return window.closes == 1; }));
}
