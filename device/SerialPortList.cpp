/*
 * Builds the list of serial ports from two sources: the tty devices that libudev enumerates and
 * the entries that CComPortMap takes from the environment. EnumerateComPorts fetches the entries
 * first, because the device scan needs them to leave out the port numbers they claim; it then
 * appends the environment ports whose path exists and sorts the result by number. A device passes
 * through ComPortInfoFromDevice, which rejects unusable nodes and asks ModelOf for a description.
 */
#include "device/SerialPortList.h"

#include "device/ComPortMap.h"

#include <algorithm>
#include <cstring>
#include <libudev.h>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

const char16_t kPlainModel[] = u"Serial port";

// One row of the built-in fallback table. The ids are hexadecimal text as sysfs shows them,
// without a 0x prefix.
struct KnownConverter {
    const char* vendor;
    const char* product;
    const char* model;
};

const KnownConverter kConverters[] = {
    {"1a86", "7523", "CH340 serial converter"},
    {"1a86", "5523", "CH340 serial converter"},
};

bool NonEmpty(const char* s)
{
    return s != nullptr && *s != 0;
}

bool Exists(const std::string& path)
{
    // F_OK tests existence alone, so a node that the user has no permission to open still counts.
    return ::access(path.c_str(), F_OK) == 0;
}

CString PortName(int port)
{
    CString name;
    name.Format(u"COM%d", port);
    return name;
}

CString FriendlyName(const CString& model, int port)
{
    CString name;
    // The cast hands over the character pointer that %s expects instead of the CString object.
    name.Format(u"%s (COM%d)", static_cast<LPCWSTR>(model), port);
    return name;
}

// A ttyS device without a UART behind it reports type 0.
bool IsSerialPlaceholder(udev_device* device)
{
    const char* sysname = udev_device_get_sysname(device);
    if (sysname == nullptr || std::strncmp(sysname, "ttyS", 4) != 0)
        return false;
    const char* type = udev_device_get_sysattr_value(device, "type");
    // A missing type attribute counts as a placeholder too, so a ttyS device has to show a
    // non-zero type to be listed.
    return type == nullptr || std::strcmp(type, "0") == 0;
}

CString ModelFromHardwareDatabase(udev_device* device, const char* vendor, const char* product)
{
    // A model name already attached to the device wins and needs no vendor or product id.
    const char* fromDb = udev_device_get_property_value(device, "ID_MODEL_FROM_DATABASE");
    if (NonEmpty(fromDb))
        return CString::FromUtf8(fromDb);
    if (!NonEmpty(vendor) || !NonEmpty(product))
        return CString();
    udev_hwdb* hwdb = udev_hwdb_new(udev_device_get_udev(device));
    if (hwdb == nullptr)
        return CString();
    std::string modalias = std::string("usb:v") + vendor + "p" + product;
    std::transform(modalias.begin() + 5, modalias.end(), modalias.begin() + 5, ::toupper);
    CString model;
    udev_list_entry* entry = udev_hwdb_get_properties_list_entry(hwdb, modalias.c_str(), 0);
    for (; entry != nullptr; entry = udev_list_entry_get_next(entry)) {
        if (std::strcmp(udev_list_entry_get_name(entry), "ID_MODEL_FROM_DATABASE") == 0 &&
            NonEmpty(udev_list_entry_get_value(entry)))
            model = CString::FromUtf8(udev_list_entry_get_value(entry));
    }
    // The list entries belong to the database, so the reference is dropped only after the loop has
    // read them.
    udev_hwdb_unref(hwdb);
    return model;
}

// Tries the sources in turn: the hardware database, the built-in table, the device's own product
// string, then the plain text. Without a USB parent both ids are null, which leaves only the
// database property and the plain text.
CString ModelOf(udev_device* device, udev_device* usb)
{
    const char* vendor = usb != nullptr ? udev_device_get_sysattr_value(usb, "idVendor") : nullptr;
    const char* product = usb != nullptr ? udev_device_get_sysattr_value(usb, "idProduct") : nullptr;
    CString model = ModelFromHardwareDatabase(device, vendor, product);
    if (model.IsEmpty() && NonEmpty(vendor) && NonEmpty(product))
        model = KnownConverterModel(vendor, product);
    if (model.IsEmpty() && usb != nullptr) {
        const char* own = udev_device_get_sysattr_value(usb, "product");
        if (NonEmpty(own))
            model = CString::FromUtf8(own);
    }
    // Trimming comes before the last test, so a name made of blanks also ends up as the plain
    // text.
    model.Trim();
    return model.IsEmpty() ? CString(kPlainModel) : model;
}

// Compares port numbers only; the path of the entry plays no part.
bool HasPort(const std::vector<ComPortEntry>& entries, int port)
{
    return std::any_of(entries.begin(), entries.end(), [port](const ComPortEntry& e) { return e.nPort == port; });
}

void AddDevicePorts(const std::vector<ComPortEntry>& entries, std::vector<ComPortInfo>* ports)
{
    udev* context = udev_new();
    // Without a udev context the device part stays empty, and the caller still adds the
    // environment ports.
    if (context == nullptr)
        return;
    udev_enumerate* scan = udev_enumerate_new(context);
    if (scan != nullptr) {
        udev_enumerate_add_match_subsystem(scan, "tty");
        udev_enumerate_scan_devices(scan);
        udev_list_entry* item = udev_enumerate_get_list_entry(scan);
        for (; item != nullptr; item = udev_list_entry_get_next(item)) {
            udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(item));
            if (device == nullptr)
                continue;
            ComPortInfo info;
            // A port given by the environment replaces the default one of its number.
            if (ComPortInfoFromDevice(device, &info) && !HasPort(entries, info.nPort))
                ports->push_back(info);
            // Reached for accepted and rejected devices alike, since each one created in the loop
            // holds its own reference.
            udev_device_unref(device);
        }
        udev_enumerate_unref(scan);
    }
    udev_unref(context);
}

// Takes number, path and model from the entry without asking udev, so these ports are never marked
// as USB. Entries that share a number are all added.
void AddEnvironmentPorts(const std::vector<ComPortEntry>& entries, std::vector<ComPortInfo>* ports)
{
    for (const ComPortEntry& e : entries) {
        if (!Exists(e.strPath))
            continue;
        ComPortInfo info;
        info.nPort = e.nPort;
        info.strDevPath = CString::FromUtf8(e.strPath.c_str());
        info.strPortName = PortName(e.nPort);
        info.strPortDesc = e.strModel.empty() ? CString(kPlainModel) : CString::FromUtf8(e.strModel.c_str());
        info.strFriendlyName = FriendlyName(info.strPortDesc, e.nPort);
        info.bUsbDevice = FALSE;
        ports->push_back(info);
    }
}

} // namespace

CString KnownConverterModel(const char* vendorId, const char* productId)
{
    if (vendorId == nullptr || productId == nullptr)
        return CString();
    for (const KnownConverter& c : kConverters) {
        // Case is ignored, so "1A86" and "1a86" find the same row.
        if (strcasecmp(c.vendor, vendorId) == 0 && strcasecmp(c.product, productId) == 0)
            return CString::FromUtf8(c.model);
    }
    return CString();
}

// All checks come before the first write, so info is unchanged when the result is false.
bool ComPortInfoFromDevice(udev_device* device, ComPortInfo* info)
{
    const char* node = udev_device_get_devnode(device);
    if (!NonEmpty(node) || !Exists(node))
        return false;
    const int port = CComPortMap::DefaultPortOf(node);
    if (port == 0 || IsSerialPlaceholder(device))
        return false;
    // The parent is borrowed from the device and lives as long as it does; it must not be
    // unreferenced here.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    info->nPort = port;
    info->strDevPath = CString::FromUtf8(node);
    info->strPortName = PortName(port);
    info->strPortDesc = ModelOf(device, usb);
    info->strFriendlyName = FriendlyName(info->strPortDesc, port);
    info->bUsbDevice = usb != nullptr ? TRUE : FALSE;
    return true;
}

std::vector<ComPortInfo> EnumerateComPorts()
{
    const std::vector<ComPortEntry> entries = CComPortMap::EnvironmentEntries();
    std::vector<ComPortInfo> ports;
    if (!CComPortMap::EnvironmentOnly())
        AddDevicePorts(entries, &ports);
    AddEnvironmentPorts(entries, &ports);
    // The scan does not deliver ports by COM number. The stable sort keeps environment entries
    // with equal numbers in their given order.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const ComPortInfo& a, const ComPortInfo& b) { return a.nPort < b.nPort; });
    return ports;
}
