/*
 * Turns udev reports about tty devices into arrival and removal events for one handler. Start
 * builds a chain of udev context, monitor and socket notifier; the event loop then calls
 * OnReadable, which reads a device, works out its port and passes it on through Inject.
 */
#include "shell/DeviceMonitor.h"

#include <QSocketNotifier>

#include <libudev.h>

#include <cstring>

#include "device/ComPortMap.h"

CDeviceMonitor::CDeviceMonitor(QObject* parent) : QObject(parent) {}

CDeviceMonitor::~CDeviceMonitor()
{
    // The notifier goes first because it watches a descriptor that the monitor owns. Left to the
    // QObject parent, it would be deleted only after this body, when the descriptor is already
    // closed.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

BOOL CDeviceMonitor::Start(Handler handler)
{
    // Stored before any step that can fail, so Inject reaches the handler even when Start returns
    // FALSE.
    m_handler = std::move(handler);
    m_udev = udev_new();
    if (!m_udev)
        return FALSE;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0)
        return FALSE;
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return FALSE;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    return TRUE;
}

void CDeviceMonitor::Inject(UINT event, const ComPortInfo& port)
{
    if (m_handler)
        m_handler(event, port);
}

void CDeviceMonitor::OnReadable()
{
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    // Other actions, such as "change", give 0 and are dropped below.
    const UINT event = action && std::strcmp(action, "add") == 0      ? DBT_DEVICEARRIVAL
                       : action && std::strcmp(action, "remove") == 0 ? DBT_DEVICEREMOVECOMPLETE
                                                                      : 0;
    ComPortInfo port{};
    bool known = event != 0 && ComPortInfoFromDevice(device, &port);
    if (!known && event == DBT_DEVICEREMOVECOMPLETE) {
        // A removed device may have lost its attributes; its node still names the port.
        const char* node = udev_device_get_devnode(device);
        port.nPort = node ? CComPortMap::DefaultPortOf(node) : 0;
        port.strDevPath = CString(QString::fromUtf8(node ? node : ""));
        known = port.nPort != 0;
    }
    // Released only now, because the node string read above belongs to the device.
    udev_device_unref(device);
    if (known)
        Inject(event, port);
}
