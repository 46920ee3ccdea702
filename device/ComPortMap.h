#pragma once
// COM port numbers and device paths: the entries of QVARE_COM_PORTS
// ("n=path" or "n=path;model", comma-separated) come first, then the
// default ranges ttyS, ttyUSB and ttyACM.

#include <string>
#include <vector>

struct ComPortEntry {
    int nPort;
    std::string strPath;
    std::string strModel; // empty when the entry gives none
};

class CComPortMap {
public:
    static constexpr int kMaxPort = 255;

    // Parses a QVARE_COM_PORTS value; malformed entries and numbers outside
    // 1..255 are skipped, and of two entries for one number the first wins.
    static std::vector<ComPortEntry> ParseEntries(const char* text);
    // The entries of the environment variable.
    static std::vector<ComPortEntry> EnvironmentEntries();
    static bool EnvironmentOnly();

    // The device path of COM port n, empty when n maps to none.
    static std::string PathOf(int port);
    static std::string DefaultPathOf(int port);
    // The default COM number of a device path ("/dev/ttyUSB2" gives 35), 0 for none.
    static int DefaultPortOf(const std::string& path);
};
