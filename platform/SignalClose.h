#pragma once
// SIGTERM and SIGINT close the main window the normal way (its close event runs), so the
// program ends as at any close. One per process; the signals are restored when it goes.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

class SignalClose : public QObject {
    Q_OBJECT
public:
    // Holds SIGTERM and SIGINT back in every thread until a SignalClose exists, so a signal
    // that comes during start-up closes the window once it is there. Call it first in main.
    static void HoldSignals();

    explicit SignalClose(QWidget* mainWindow, QObject* parent = nullptr);
    ~SignalClose() override;

    bool isActive() const { return m_notifier != nullptr; }
    void setMainWindow(QWidget* mainWindow) { m_window = mainWindow; }

private:
    void onSignal();
    void closeWindow();

    QPointer<QWidget> m_window;
    QSocketNotifier* m_notifier = nullptr;
    int m_fds[2] = {-1, -1};
};
