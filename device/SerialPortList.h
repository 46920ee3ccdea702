#pragma once
// The serial ports of the machine with their friendly names, busy ports
// included, ordered by COM number: the tty devices that libudev knows and the
// ports of QVARE_COM_PORTS (with QVARE_COM_PORTS_ONLY=1, only those).

#include "platform/CString.h"

#include <vector>

struct udev_device;

struct ComPortInfo {
    int nPort;               // the COM number
    CString strDevPath;      // "/dev/ttyUSB0"
    CString strPortName;     // "COM33"
    CString strFriendlyName; // "CH340 serial converter (COM33)"
    CString strPortDesc;     // the model: "CH340 serial converter"
    BOOL bUsbDevice;
};

std::vector<ComPortInfo> EnumerateComPorts();

// One tty device as the list shows it; false for a device that is no
// usable COM port (no node, no COM number, a ttyS placeholder of type 0).
bool ComPortInfoFromDevice(udev_device* device, ComPortInfo* info);

// The model of a USB serial converter without a hardware database; empty
// when the vendor and product are not known.
CString KnownConverterModel(const char* vendorId, const char* productId);
