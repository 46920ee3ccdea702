#pragma once
// Loads a simulated logger's memory from a settings file: INI sections
// [device], [notes], [record], [clock], [channel1]..[channel8], [segments]
// and [remote_alarm] of "key = value" lines; "#" and ";" start comment lines,
// " #" a comment after a value.
// See examples/*.ini for every key.
#include <string>

#include "tools/simlogger/SimMemory.h"

namespace simlogger {

class SimConfig {
public:
    static bool LoadFile(const std::string& path, SimMemory* memory, std::string* error);
    static bool LoadText(const std::string& text, SimMemory* memory, std::string* error);
};

}  // namespace simlogger
