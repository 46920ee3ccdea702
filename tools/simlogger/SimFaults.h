#pragma once
// Faults the simulated logger can be told to make:
//   kind[:arg][@command][#n]
// kind: silent (request not seen: no reply, nothing changes), lost (the
// request is carried out but its reply is lost), badsum (wrong checksum), short (the
// last arg bytes missing, default 1), nak (refusal status 0x15), garbage (arg
// bytes before the reply, default 4), oversize (length byte raised to arg,
// default 255, data padded so the frame stays consistent), cut:k (a download
// stops after block k: half of the next block, then silence), stall:ms (the
// reply leaves ms late, default 600; requests meanwhile wait their turn),
// trim (the last arg data bytes dropped, default 1, with the length byte and
// checksum made right: a well-formed reply that carries less).
// @command: a command code (0x02) or the start of a request name
// (READ_PROPERTY, DOWNLOAD_NEXT, DOWNLOAD). #n: only the n-th matching request
// (for cut: the n-th download).
#include <cstdint>
#include <string>
#include <vector>

namespace simlogger {

enum class FaultKind { kSilent, kLost, kBadChecksum, kShort, kNak, kGarbage, kOversize, kCut, kPoke, kStall, kTrim };

struct FaultSpec {
    FaultKind kind = FaultKind::kSilent;
    int arg = -1;
    int pokeValue = 0;   // poke: arg is the byte index
    int code = -1;       // command filter by code
    std::string prefix;  // command filter by name
    int nth = 0;         // 0: every match
    int seen = 0;
    std::string text;
};

class FaultPlan {
public:
    bool Add(const std::string& spec, std::string* error);
    bool Empty() const { return m_specs.empty(); }
    // The faults for this request; counts it against every matching spec.
    std::vector<FaultSpec> Match(uint8_t cmd, const std::string& name);
    // Block after which the download numbered session (from 1) is cut, or -1.
    int CutAfter(int session);

private:
    std::vector<FaultSpec> m_specs;
};

}  // namespace simlogger
