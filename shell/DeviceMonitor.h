#pragma once
// Arrival and removal of serial ports: a udev monitor on the "tty" subsystem, watched on
// the UI thread. Each event carries the port as the port list shows it. Tests inject events
// through the same path.

#include <QObject>

#include <functional>

#include "device/SerialPortList.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;

class CDeviceMonitor : public QObject {
public:
    using Handler = std::function<void(UINT event, const ComPortInfo& port)>;

    explicit CDeviceMonitor(QObject* parent = nullptr);
    ~CDeviceMonitor() override;

    // FALSE when the system's monitor cannot be set up (events can still be injected).
    BOOL Start(Handler handler);
    bool IsWatching() const { return m_notifier != nullptr; }
    // As if the system had reported the event.
    void Inject(UINT event, const ComPortInfo& port);

private:
    void OnReadable();

    Handler m_handler;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
