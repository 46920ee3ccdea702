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
