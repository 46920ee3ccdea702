/*
 * Turns fault texts into specs and picks those that apply to a request. Add takes a text apart
 * from its end towards its start and stores it only when every part is valid. Match compares the
 * stored specs with one request and keeps their running counts, so it must be called once for each
 * request, in order. Cuts go another way: Match passes over them and CutAfter finds them by
 * download number.
 */
#include "tools/simlogger/SimFaults.h"

#include <cctype>
#include <cstdlib>

namespace simlogger {

namespace {
bool ParseKind(const std::string& s, FaultKind* kind)
{
    static const struct {
        const char* name;
        FaultKind kind;
    } kinds[] = {{"silent", FaultKind::kSilent},   {"lost", FaultKind::kLost},   {"badsum", FaultKind::kBadChecksum},
                 {"short", FaultKind::kShort},     {"nak", FaultKind::kNak},
                 {"garbage", FaultKind::kGarbage}, {"oversize", FaultKind::kOversize},
                 {"cut", FaultKind::kCut},         {"poke", FaultKind::kPoke},
                 {"stall", FaultKind::kStall},     {"trim", FaultKind::kTrim}};
    for (const auto& k : kinds)
        if (s == k.name) {
            *kind = k.kind;
            return true;
        }
    return false;
}

bool ParseNumber(const std::string& s, int* out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    // Base 0 takes 0x02 as well as 2. Trailing characters, negative values and values above 0xFFFF
    // are refused and leave out as it was, so -1 stays free to mean that no number was given.
    const long v = std::strtol(s.c_str(), &end, 0);
    if (*end || v < 0 || v > 0xFFFF)
        return false;
    *out = static_cast<int>(v);
    return true;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

bool FaultPlan::Add(const std::string& text, std::string* error)
{
    FaultSpec spec;
    spec.text = text;
    std::string rest = text;
    // Each suffix is removed before the next is looked for: poke:3=0x41@READ#2 gives nth 2, prefix
    // READ, value 65 and arg 3, and leaves poke as the kind.
    const size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        if (!ParseNumber(rest.substr(hash + 1), &spec.nth) || spec.nth == 0) {
            *error = "bad request number in fault '" + text + "'";
            return false;
        }
        rest.erase(hash);
    }
    const size_t at = rest.find('@');
    if (at != std::string::npos) {
        const std::string filter = rest.substr(at + 1);
        if (!ParseNumber(filter, &spec.code)) {
            spec.code = -1;
            spec.prefix = Upper(filter);
        }
        // An empty prefix would match every name, so a bare @ is refused.
        if (filter.empty()) {
            *error = "empty command in fault '" + text + "'";
            return false;
        }
        rest.erase(at);
    }
    const size_t colon = rest.find(':');
    const size_t equals = rest.find('=');
    // The equals sign counts only after the colon, so erasing from it leaves colon a valid
    // position.
    if (colon != std::string::npos && equals != std::string::npos && equals > colon) {
        if (!ParseNumber(rest.substr(equals + 1), &spec.pokeValue) || spec.pokeValue > 255) {
            *error = "bad byte value in fault '" + text + "'";
            return false;
        }
        rest.erase(equals);
    }
    if (colon != std::string::npos) {
        if (!ParseNumber(rest.substr(colon + 1), &spec.arg)) {
            *error = "bad argument in fault '" + text + "'";
            return false;
        }
        rest.erase(colon);
    }
    if (!ParseKind(rest, &spec.kind)) {
        *error = "unknown fault '" + rest + "'";
        return false;
    }
    if (spec.kind == FaultKind::kCut && spec.arg < 0) {
        *error = "cut needs a block number (cut:k)";
        return false;
    }
    if (spec.kind == FaultKind::kPoke && (spec.arg < 0 || equals == std::string::npos)) {
        *error = "poke needs a byte and a value (poke:i=v)";
        return false;
    }
    m_specs.push_back(spec);
    return true;
}

std::vector<FaultSpec> FaultPlan::Match(uint8_t cmd, const std::string& name)
{
    std::vector<FaultSpec> hits;
    for (FaultSpec& s : m_specs) {
        if (s.kind == FaultKind::kCut)
            continue;
        if (s.code >= 0 && s.code != cmd)
            continue;
        if (!s.prefix.empty() && name.compare(0, s.prefix.size(), s.prefix) != 0)
            continue;
        // A match is counted even when nth picks another one: with #2 the first only counts and
        // the second is a hit.
        ++s.seen;
        if (s.nth == 0 || s.nth == s.seen)
            hits.push_back(s);
    }
    return hits;
}

int FaultPlan::CutAfter(int session)
{
    for (const FaultSpec& s : m_specs)
        if (s.kind == FaultKind::kCut && (s.nth == 0 || s.nth == session))
            return s.arg;
    return -1;
}

}  // namespace simlogger
