/*
 * Translates between COM port numbers and Linux device paths. PathOf searches the entries of the
 * environment variable first and then falls back on kRanges, where each tty prefix owns a block of
 * 32 numbers; DefaultPortOf goes the other way and uses the ranges alone. Nothing is cached: each
 * PathOf call reads and parses the environment again.
 */
#include "device/ComPortMap.h"

#include <cstdlib>
#include <cstring>

namespace {

struct PortRange {
    const char* prefix;
    int nFirst;
};

// COM numbers 1..32, 33..64 and 65..96.
const PortRange kRanges[] = {{"/dev/ttyS", 1}, {"/dev/ttyUSB", 33}, {"/dev/ttyACM", 65}};
constexpr int kRangeSize = 32;

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// A decimal number without sign or trailing characters; -1 otherwise.
int ParseNumber(const std::string& s)
{
    // Four digits at most keep n within 9999, so the sum below cannot overflow.
    if (s.empty() || s.size() > 4)
        return -1;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool ParseEntry(const std::string& raw, ComPortEntry* entry)
{
    const std::string text = Trim(raw);
    // The first '=' ends the number, so the path may contain more of them: "40=/dev/x=1" gives
    // port 40 and path /dev/x=1.
    const size_t eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    const int port = ParseNumber(Trim(text.substr(0, eq)));
    if (port < 1 || port > CComPortMap::kMaxPort)
        return false;
    std::string rest = text.substr(eq + 1);
    std::string model;
    const size_t semi = rest.find(';');
    if (semi != std::string::npos) {
        model = Trim(rest.substr(semi + 1));
        rest = rest.substr(0, semi);
    }
    const std::string path = Trim(rest);
    if (path.empty())
        return false;
    *entry = ComPortEntry{port, path, model};
    return true;
}

bool HasPort(const std::vector<ComPortEntry>& entries, int port)
{
    for (const ComPortEntry& e : entries) {
        if (e.nPort == port)
            return true;
    }
    return false;
}

} // namespace

std::vector<ComPortEntry> CComPortMap::ParseEntries(const char* text)
{
    std::vector<ComPortEntry> entries;
    if (text == nullptr)
        return entries;
    const std::string all(text);
    size_t start = 0;
    // The last piece has comma at size(), which moves start to size() + 1 and ends the loop. An
    // empty piece, as after a trailing comma, has no '=' and is dropped.
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos)
            comma = all.size();
        ComPortEntry entry;
        if (ParseEntry(all.substr(start, comma - start), &entry) && !HasPort(entries, entry.nPort))
            entries.push_back(entry);
        start = comma + 1;
    }
    return entries;
}

std::vector<ComPortEntry> CComPortMap::EnvironmentEntries()
{
    return ParseEntries(std::getenv("QVARE_COM_PORTS"));
}

bool CComPortMap::EnvironmentOnly()
{
    const char* only = std::getenv("QVARE_COM_PORTS_ONLY");
    // Just the exact text "1" turns this on; unset, empty or "true" leaves it off.
    return only != nullptr && std::strcmp(only, "1") == 0;
}

std::string CComPortMap::PathOf(int port)
{
    for (const ComPortEntry& e : EnvironmentEntries()) {
        if (e.nPort == port)
            return e.strPath;
    }
    return DefaultPathOf(port);
}

std::string CComPortMap::DefaultPathOf(int port)
{
    for (const PortRange& r : kRanges) {
        // Port 70 lies in 65..96 and gives /dev/ttyACM5; 0 and numbers from 97 up have no default
        // path.
        if (port >= r.nFirst && port < r.nFirst + kRangeSize)
            return r.prefix + std::to_string(port - r.nFirst);
    }
    return std::string();
}

int CComPortMap::DefaultPortOf(const std::string& path)
{
    for (const PortRange& r : kRanges) {
        const size_t len = std::strlen(r.prefix);
        if (path.compare(0, len, r.prefix) != 0)
            continue;
        const int index = ParseNumber(path.substr(len));
        // The upper limit keeps the blocks apart: without it /dev/ttyS32 would give 33, the number
        // of /dev/ttyUSB0. A suffix that is not a plain number arrives here as -1 and is refused
        // too.
        if (index >= 0 && index < kRangeSize)
            return r.nFirst + index;
    }
    return 0;
}
