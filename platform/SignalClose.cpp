#include "platform/SignalClose.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_writeFd = -1;

void onTerminate(int signo)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    if (g_writeFd >= 0)
        (void)!write(g_writeFd, &byte, 1);
    errno = saved;
}

void setHandler(int signo, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signo, &action, nullptr);
}

void setMask(int how)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(how, &set, nullptr);
}

}  // namespace

void SignalClose::HoldSignals()
{
    setMask(SIG_BLOCK);
}

SignalClose::SignalClose(QWidget* mainWindow, QObject* parent) : QObject(parent), m_window(mainWindow)
{
    if (g_writeFd >= 0 || pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalClose::onSignal);
    setHandler(SIGTERM, onTerminate);
    setHandler(SIGINT, onTerminate);
    setMask(SIG_UNBLOCK);  // a signal held since start-up arrives now
}

SignalClose::~SignalClose()
{
    if (!m_notifier)
        return;
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGINT, SIG_DFL);
    g_writeFd = -1;
    close(m_fds[0]);
    close(m_fds[1]);
}

void SignalClose::onSignal()
{
    unsigned char bytes[16];
    while (read(m_fds[0], bytes, sizeof bytes) > 0) {
    }
    closeWindow();
}

void SignalClose::closeWindow()
{
    // A modal dialog is ended first; the window closes once its loop has returned.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(50, this, &SignalClose::closeWindow);
        return;
    }
    if (m_window)
        m_window->close();
    else
        QCoreApplication::quit();
}
