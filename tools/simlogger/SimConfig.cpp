/*
 * Turns INI text into a filled SimMemory in three passes: Parser splits the text into sections of
 * entries, Apply walks the sections through Reader objects that check and convert values, and
 * CheckAllUsed rejects whatever no lookup touched. The Apply functions share one SimMemory and run
 * in a fixed order, since later ones build on generation, clock and channel masks set earlier.
 * Errors go into one shared string and stop the load at the first failure. Absent keys are not
 * errors; they leave defaults in place.
 */
#include "tools/simlogger/SimConfig.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <map>
#include <sstream>
#include <vector>

#include "device/codec/FeatureChars.h"
#include "tools/simlogger/SimTime.h"

namespace simlogger {

namespace {

// One "key = value" line. The used flag is set when a lookup finds the key, so entries still
// unmarked after Apply are typing mistakes or duplicates.
struct Entry {
    std::string key, value;
    int line = 0;
    bool used = false;
};

using Section = std::vector<Entry>;

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return std::string();
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Trims each item and drops empty ones, so "a, ,b" gives two items and repeated spaces between
// feature names do no harm.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) {
        item = Trim(item);
        if (!item.empty())
            out.push_back(item);
    }
    return out;
}

// Reads sections; keys of one section keep their order.
class Parser {
public:
    bool Parse(const std::string& text, std::string* error)
    {
        std::stringstream in(text);
        std::string line, section;
        for (int n = 1; std::getline(in, line); ++n) {
            // The comment goes before trimming, so the blanks in front of it vanish too. A "#"
            // without a space before it stays part of the value, as in "unit#2".
            const size_t comment = line.find(" #");
            if (comment != std::string::npos)
                line.erase(comment);
            line = Trim(line);
            if (line.empty() || line[0] == '#' || line[0] == ';')
                continue;
            if (line[0] == '[') {
                if (line.back() != ']')
                    return Fail(error, n, "bad section line");
                section = Trim(line.substr(1, line.size() - 2));
                // The lookup alone creates the section, so a bare [channel3] with no keys still
                // counts as a present channel. A section named twice collects its entries in one
                // list.
                m_sections[section];
                continue;
            }
            // Only the first "=" separates key and value; later ones belong to the value. Keys
            // before the first section header are an error.
            const size_t eq = line.find('=');
            if (eq == std::string::npos || section.empty())
                return Fail(error, n, "expected key = value inside a section");
            m_sections[section].push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), n});
        }
        return true;
    }
    std::map<std::string, Section>& Sections() { return m_sections; }

private:
    static bool Fail(std::string* error, int line, const std::string& what)
    {
        *error = "line " + std::to_string(line) + ": " + what;
        return false;
    }
    std::map<std::string, Section> m_sections;
};

// Typed access to one section with error reports naming the line.
class Reader {
public:
    // A null section stands for one that is absent from the text: every lookup then finds nothing
    // and the defaults stay.
    Reader(Section* s, std::string name, std::string* error)
        : m_s(s), m_name(std::move(name)), m_error(error) {}

    // Returns the first entry with this key and marks only that one. A second line with the same
    // key stays unused, and CheckAllUsed later reports it as unknown.
    Entry* Find(const char* key)
    {
        if (!m_s)
            return nullptr;
        for (Entry& e : *m_s)
            if (e.key == key) {
                e.used = true;
                return &e;
            }
        return nullptr;
    }
    bool Has(const char* key) { return Find(key) != nullptr; }

    // An absent key returns true and leaves *out alone, so callers set the default first. Base 0
    // accepts 0x1F as hex and reads a leading zero as octal: 010 is 8. Trailing text or a value
    // outside lo..hi fails before *out is written.
    template <typename T>
    bool Int(const char* key, T* out, long long lo, long long hi)
    {
        Entry* e = Find(key);
        if (!e)
            return true;
        char* end = nullptr;
        const long long v = std::strtoll(e->value.c_str(), &end, 0);
        if (e->value.empty() || *end || v < lo || v > hi)
            return Bad(e, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        *out = static_cast<T>(v);
        return true;
    }
    bool Real(const char* key, double* out)
    {
        Entry* e = Find(key);
        if (!e)
            return true;
        char* end = nullptr;
        const double v = std::strtod(e->value.c_str(), &end);
        // strtod also accepts "inf" and "nan"; they are refused here because the limits are later
        // scaled and rounded to integers.
        if (e->value.empty() || *end || !std::isfinite(v))
            return Bad(e, "a number");
        *out = v;
        return true;
    }
    bool Time(const char* key, int64_t* out)
    {
        Entry* e = Find(key);
        if (!e)
            return true;
        return ParseWallTime(e->value, out) || Bad(e, "\"now\" or YYYY-MM-DD HH:MM:SS");
    }
    // Accepts the name or its position in the list, so start_mode "timed" and "2" both store 2.
    // The order of the names is therefore the stored encoding.
    bool Choice(const char* key, uint8_t* out, const std::vector<const char*>& names)
    {
        Entry* e = Find(key);
        if (!e)
            return true;
        for (size_t i = 0; i < names.size(); ++i)
            if (e->value == names[i] || e->value == std::to_string(i)) {
                *out = static_cast<uint8_t>(i);
                return true;
            }
        std::string list;
        for (const char* n : names)
            list += std::string(list.empty() ? "" : ", ") + n;
        return Bad(e, "one of " + list);
    }
    // Returns false so that a caller can report and leave in one return statement.
    bool Bad(Entry* e, const std::string& what)
    {
        *m_error = "line " + std::to_string(e->line) + ": [" + m_name + "] " + e->key + " must be "
                   + what;
        return false;
    }
    bool Fail(const std::string& what)
    {
        *m_error = "[" + m_name + "] " + what;
        return false;
    }

private:
    Section* m_s;
    std::string m_name;
    std::string* m_error;
};

// Converts UTF-8 text; the text itself when the conversion fails.
std::string Convert(const std::string& utf8, const char* to)
{
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    // Four output bytes per input byte, plus four, leave ample room for the UTF-16BE and CP936
    // targets used below.
    std::string out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = &out[0];
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return utf8;
    // iconv lowers outLeft by the bytes it wrote, so the difference is the real length and the
    // unused zero bytes are cut off.
    out.resize(out.size() - outLeft);
    return out;
}

// Takes hex values separated by blanks, each 0 to FF. Empty text succeeds with no bytes, so the
// caller has to check the count.
bool ParseHexBytes(const std::string& text, Bytes* out)
{
    out->clear();
    std::stringstream in(text);
    std::string item;
    while (in >> item) {
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 16);
        if (*end || v < 0 || v > 255)
            return false;
        out->push_back(static_cast<uint8_t>(v));
    }
    return true;
}

// A name's position in the list is its bit number, and the bits are added to what *out already
// holds. With generation 2 the byte starts at 1, so "display clock" adds 2 and 8 and gives 0x0B.
bool FeatureBits(Reader& r, const char* key, const std::vector<const char*>& names, uint8_t* out)
{
    Entry* e = r.Find(key);
    if (!e)
        return true;
    for (const std::string& word : Split(e->value, ' ')) {
        size_t i = 0;
        while (i < names.size() && word != names[i])
            ++i;
        if (i == names.size())
            return r.Bad(e, std::string("feature names (") + word + " is not one)");
        *out |= static_cast<uint8_t>(1u << i);
    }
    return true;
}

// Builds the identity from model, serial and four feature characters, with two overrides:
// feature_chars replaces the computed characters, and identity replaces the whole result. The
// ordinary keys are looked up first in any case, which marks them used, so a file may keep them
// beside an override.
bool ApplyIdentity(Reader& r, SimMemory* m)
{
    std::string model = "QV-T4", serial = "2026000001";
    if (Entry* e = r.Find("model"))
        model = e->value;
    if (Entry* e = r.Find("serial"))
        serial = e->value;
    uint8_t spec[4] = {0, 0, 0, m->generation == 2 ? uint8_t(1) : uint8_t(0)};
    if (!FeatureBits(r, "features", {"gen2", "display", "key", "clock", "halfmem", "noalarm", "sms"},
                     &spec[3])
        || !FeatureBits(r, "features2", {"battery_a", "power", "min_interval", "rechargeable"},
                        &spec[2]))
        return false;
    std::string chars;
    for (uint8_t b : spec) {
        // A zero character means the byte has no representation in the shared table. This check
        // runs even when feature_chars is given.
        const char c = FeatureByteToChar(b);
        if (!c)
            return r.Fail("no feature character gives the byte " + std::to_string(b)
                          + " (halfmem cannot be expressed)");
        chars += c;
    }
    if (Entry* e = r.Find("feature_chars"))
        chars = e->value;
    if (Entry* e = r.Find("identity")) {
        if (e->value.size() > 30)
            return r.Bad(e, "at most 30 characters");
        // The field is cleared first, so a text shorter than 30 characters is padded with zero
        // bytes.
        std::memset(m->identity, 0, 30);
        std::memcpy(m->identity, e->value.data(), e->value.size());
        return true;
    }
    if (!SimMemory::BuildIdentity(model, chars, serial, m->identity))
        return r.Fail("model (up to 16), 4 feature characters and a 10-character serial expected");
    return true;
}

// The generation has to be read first: it picks the default baud rate here and the first feature
// bit in ApplyIdentity.
bool ApplyDevice(Reader& r, SimMemory* m)
{
    if (!r.Int("generation", &m->generation, 1, 2) || !r.Int("firmware", &m->firmware, 0, 255))
        return false;
    m->baud = m->generation == 1 ? 57600 : 115200;
    // The word "any" is stored as 0, which the numeric form cannot produce because its lower limit
    // is 110.
    if (Entry* e = r.Find("baud")) {
        if (e->value == "any")
            m->baud = 0;
        else if (!r.Int("baud", &m->baud, 110, 4000000))
            return false;
    }
    return ApplyIdentity(r, m);
}

// Fills one channel and reports its record and alarm flags to Apply, which gathers them into
// masks. A limit can be given in physical units or as a raw integer; the raw key wins.
bool ApplyChannel(Reader& r, SimMemory* m, int bit, bool* recorded, bool* alarmed)
{
    SimChannel& c = m->channels[bit];
    int record = 1, alarm = 0;
    double rangeLow = 0, rangeHigh = 100, alarmLow = 0, alarmHigh = 0;
    if (!r.Int("type", &c.type, 0, 255) || !r.Int("unit", &c.unit, 0, 255)
        || !r.Int("format", &c.format, 0, 255) || !r.Real("range_low", &rangeLow)
        || !r.Real("range_high", &rangeHigh) || !r.Int("record", &record, 0, 1)
        || !r.Int("alarm", &alarm, 0, 1) || !r.Real("alarm_low", &alarmLow)
        || !r.Real("alarm_high", &alarmHigh) || !r.Int("alarm_delay", &c.alarmDelay, 0, 65535)
        || !r.Real("offset", &c.offset) || !r.Real("amplitude", &c.amplitude)
        || !r.Real("period", &c.period) || !r.Real("slope", &c.slope))
        return false;
    // The scales depend on the channel's format, so these conversions must follow the reading of
    // that key.
    c.rangeLowRaw = static_cast<int32_t>(std::lround(rangeLow * m->RangeScale(c.format)));
    c.rangeHighRaw = static_cast<int32_t>(std::lround(rangeHigh * m->RangeScale(c.format)));
    c.alarmLowRaw = static_cast<int32_t>(std::lround(alarmLow * m->AlarmScale(c.format)));
    c.alarmHighRaw = static_cast<int32_t>(std::lround(alarmHigh * m->AlarmScale(c.format)));
    if (!r.Int("range_low_raw", &c.rangeLowRaw, -32768, 32767)
        || !r.Int("range_high_raw", &c.rangeHighRaw, -8388608, 8388607)
        || !r.Int("alarm_low_raw", &c.alarmLowRaw, -32768, 32767)
        || !r.Int("alarm_high_raw", &c.alarmHighRaw, -8388608, 8388607))
        return false;
    // The raw keys were already bounded by Int, but limits converted from physical units were not.
    // Low limits must fit 16 signed bits and high limits 24. Checking after the overrides lets a
    // raw key replace a converted value that would not fit.
    if (c.rangeLowRaw < -32768 || c.rangeLowRaw > 32767 || c.alarmLowRaw < -32768
        || c.alarmLowRaw > 32767 || c.rangeHighRaw < -8388608 || c.rangeHighRaw > 8388607
        || c.alarmHighRaw < -8388608 || c.alarmHighRaw > 8388607)
        return r.Fail("a range or alarm limit does not fit its field");
    *recorded = record != 0;
    *alarmed = alarm != 0;
    return true;
}

// Reads the recording settings first and then derives what the file leaves out. The derived steps
// depend on each other: the start time needs the interval and record count, and the stop parameter
// needs the start time.
bool ApplyRecord(Reader& r, SimMemory* m)
{
    int64_t stopTime = 0;
    uint32_t stopCount = 0;
    if (!r.Int("capacity", &m->capacity, 0, 0xFFFFFF) || !r.Int("status", &m->status, 0, 255)
        || !r.Int("running", &m->running, 0, 255)
        || !r.Int("runtime_value", &m->runtimeValue, 0, 0xFFFFFF)
        || !r.Int("runtime_flag", &m->runtimeFlag, 0, 255)
        || !r.Int("memory_size", &m->memorySize, 0, 255) || !r.Int("battery", &m->battery, 0, 255)
        || !r.Int("interval", &m->interval, 1, 0xFFFFFF)
        || !r.Int("display_interval", &m->displayInterval, 0, 0xFFFFFF)
        || !r.Choice("start_mode", &m->startMode, {"immediate", "manual", "timed"})
        || !r.Choice("stop_mode", &m->stopMode, {"full", "cyclic", "timed", "count"})
        || !r.Time("start_time", &m->startTime) || !r.Time("stop_time", &stopTime)
        || !r.Int("stop_count", &stopCount, 0, 0xFFFFFFFF)
        || !r.Int("records", &m->recordCount, 0, 0xFFFFFFFF))
        return false;
    if (!r.Has("running"))  // a manual or timed start waits
        m->running = m->startMode == 0 ? 1 : 0;
    if (!r.Has("display_interval"))
        m->displayInterval = m->interval;
    // With 100 records at an interval of 60, the start lies 6000 before the simulated clock. Apply
    // sets that clock before calling this function.
    if (!r.Has("start_time"))  // the stored records end now
        m->startTime = m->Clock() - static_cast<int64_t>(m->recordCount) * m->interval;
    // A timed stop is stored as the distance from the start, not as a point in time. A stop time
    // at or before the start leaves the parameter as it was, which also avoids a negative
    // difference in an unsigned field.
    if (m->stopMode == 2 && stopTime > m->startTime)
        m->stopParam = static_cast<uint32_t>(stopTime - m->startTime);
    // A stop by count is stored as a duration too: 500 records at an interval of 60 give 30000.
    if (m->stopMode == 3)
        m->stopParam = stopCount * m->interval;
    int live = 0;
    // These keys are read last so that an explicit stop_param beats the derived one, and explicit
    // masks beat those Apply built from the channel sections.
    if (!r.Int("stop_param", &m->stopParam, 0, 0xFFFFFFFF)
        || !r.Int("record_mask", &m->recordMask, 0, 255)
        || !r.Int("alarm_mask", &m->alarmMask, 0, 255) || !r.Int("live", &live, 0, 1))
        return false;
    m->live = live != 0;
    // Called once start mode, start time and running flag have their final values.
    m->ArmTimedStart();
    return true;
}

// The "run" key may appear many times, so this walks the entries itself instead of using Find,
// which stops at the first. Each visited run is marked used and appended in file order. The count
// byte is a separate setting and is not derived from the number of runs.
bool ApplySegments(Reader& r, Section* s, SimMemory* m)
{
    if (!r.Int("count_byte", &m->segmentCountByte, 0, 255))
        return false;
    if (!s)
        return true;
    for (Entry& e : *s) {
        if (e.key != "run")
            continue;
        e.used = true;
        const std::vector<std::string> parts = Split(e.value, ',');
        SimSegment seg;
        char* end = nullptr;
        // The time holds no comma, so a well-formed value splits into exactly two parts. A missing
        // count fails here, before parts[1] is touched.
        if (parts.size() != 2 || !ParseWallTime(parts[0], &seg.start))
            return r.Bad(&e, "\"YYYY-MM-DD HH:MM:SS, end count\"");
        seg.endCount = static_cast<uint32_t>(std::strtoul(parts[1].c_str(), &end, 0));
        if (*end)
            return r.Bad(&e, "\"YYYY-MM-DD HH:MM:SS, end count\"");
        m->segments.push_back(seg);
    }
    return true;
}

// Fills the remote alarm block: mode at 0, delay at 1, number count at 2, numbers from 3, text
// length at 39 and text from 40. The mode is read before the numbers because it decides how their
// area is divided.
bool ApplyRemoteAlarm(Reader& r, SimMemory* m)
{
    uint8_t* b = m->remoteAlarm;
    int longForm = 1;
    if (!r.Choice("mode", &b[0], {"call", "sms", "off"}) || !r.Int("delay", &b[1], 0, 255)
        || !r.Int("long_form", &longForm, 0, 1))
        return false;
    m->smsText = longForm != 0;
    if (Entry* e = r.Find("numbers")) {
        const std::vector<std::string> numbers = Split(e->value, ',');
        // The 36-byte number area is one slot for a call or three slots of 12 otherwise. With
        // slots of 12, the second number starts at byte 15. A number must be shorter than its
        // slot, so at least the slot's last byte is not overwritten.
        const size_t slot = b[0] == 0 ? 36 : 12;
        if (numbers.size() > 36 / slot)
            return r.Bad(e, b[0] == 0 ? "one number for a call" : "up to three numbers");
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i].size() >= slot)
                return r.Bad(e, "numbers shorter than their slot");
            std::memcpy(b + 3 + i * slot, numbers[i].data(), numbers[i].size());
        }
        b[2] = static_cast<uint8_t>(numbers.size());
    }
    if (Entry* e = r.Find("text")) {
        const std::string utf16 = Convert(e->value, "UTF-16BE");
        if (utf16.size() > 20)
            return r.Bad(e, "at most 10 characters");
        // The length counts 16-bit units, not bytes: "ALARM" converts to 10 bytes and stores 5.
        // The limit of 20 bytes keeps the text within bytes 40 to 59.
        b[39] = static_cast<uint8_t>(utf16.size() / 2);
        std::memcpy(b + 40, utf16.data(), utf16.size());
    }
    // Applied last, so a raw block replaces everything the other keys wrote into these 64 bytes.
    if (Entry* e = r.Find("raw")) {
        Bytes raw;
        if (!ParseHexBytes(e->value, &raw) || raw.size() != 64)
            return r.Bad(e, "64 hex bytes");
        std::memcpy(b, raw.data(), 64);
    }
    return true;
}

bool ApplyNotes(Reader& r, SimMemory* m)
{
    const char* keys[2] = {"user", "remark"};
    for (int i = 0; i < 2; ++i) {
        Entry* e = r.Find(keys[i]);
        if (!e)
            continue;
        // The limit applies to the converted bytes, not to the UTF-8 input. Chinese characters
        // take two bytes in this code page, so 20 of them fill a field. The remark starts at byte
        // 40, right after the user text.
        const std::string bytes = Convert(e->value, "CP936");  // the logger's code page
        if (bytes.size() > 40)
            return r.Bad(e, "at most 40 bytes");
        std::memcpy(m->notes + 40 * i, bytes.data(), bytes.size());
    }
    return true;
}

// Runs the sections in dependency order: device, channels, clock, then record and the rest. Each
// step returns false with the error already written.
bool Apply(std::map<std::string, Section>& sections, SimMemory* m, std::string* error)
{
    // Uses find rather than the map's operator[], which would create the absent section and make
    // it look present.
    auto section = [&](const std::string& name) -> Section* {
        auto it = sections.find(name);
        return it == sections.end() ? nullptr : &it->second;
    };
    Reader device(section("device"), "device", error);
    if (!ApplyDevice(device, m))
        return false;
    uint8_t channelMask = 0, recordMask = 0, alarmMask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const std::string name = "channel" + std::to_string(bit + 1);
        Section* s = section(name);
        if (!s)
            continue;
        Reader ch(s, name, error);
        bool recorded = false, alarmed = false;
        if (!ApplyChannel(ch, m, bit, &recorded, &alarmed))
            return false;
        // Channel n owns bit n-1, so a file with [channel1] and [channel3] gives the mask 0x05.
        // The presence of the section alone sets the channel bit.
        channelMask |= 1u << bit;
        recordMask |= recorded ? 1u << bit : 0;
        alarmMask |= alarmed ? 1u << bit : 0;
    }
    m->channelMask = channelMask;
    m->recordMask = recordMask;
    m->alarmMask = alarmMask;
    // Read only after the mask was built from the sections, so that the device's channel_mask key
    // can override it.
    if (!device.Int("channel_mask", &m->channelMask, 0, 255))
        return false;
    Reader clock(section("clock"), "clock", error);
    int64_t now = 0;
    // The clock is set before ApplyRecord, which counts back from it when no start time is given.
    if (clock.Has("time")) {
        if (!clock.Time("time", &now))
            return false;
        m->SetClock(now);
        m->startTime = now;
    }
    Reader record(section("record"), "record", error);
    Reader notes(section("notes"), "notes", error);
    Reader segments(section("segments"), "segments", error);
    Reader remote(section("remote_alarm"), "remote_alarm", error);
    return ApplyRecord(record, m) && ApplyNotes(notes, m)
           && ApplySegments(segments, section("segments"), m) && ApplyRemoteAlarm(remote, m);
}

// Works only after Apply, whose lookups set the used flags. The map is sorted by name, so with
// several mistakes the one reported first need not be the first in the file.
bool CheckAllUsed(std::map<std::string, Section>& sections, std::string* error)
{
    for (auto& [name, entries] : sections) {
        // Channel names must be exactly eight characters ending in 1 to 8, so [channel9] and
        // [channel10] are refused.
        const bool known = name == "device" || name == "notes" || name == "record"
                           || name == "clock" || name == "segments" || name == "remote_alarm"
                           || (name.size() == 8 && name.compare(0, 7, "channel") == 0
                               && name[7] >= '1' && name[7] <= '8');
        if (!known) {
            *error = "unknown section [" + name + "]";
            return false;
        }
        for (const Entry& e : entries)
            if (!e.used) {
                *error = "line " + std::to_string(e.line) + ": unknown key " + e.key + " in ["
                         + name + "]";
                return false;
            }
    }
    return true;
}

}  // namespace

bool SimConfig::LoadText(const std::string& text, SimMemory* memory, std::string* error)
{
    Parser parser;
    if (!parser.Parse(text, error))
        return false;
    // Everything is built in a local object and copied out at the end, so a failed load leaves the
    // caller's memory as it was.
    SimMemory m;
    if (!Apply(parser.Sections(), &m, error) || !CheckAllUsed(parser.Sections(), error))
        return false;
    *memory = m;
    return true;
}

bool SimConfig::LoadFile(const std::string& path, SimMemory* memory, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // LoadText knows only line numbers or section names, so the path is put in front of its
    // message here.
    if (!LoadText(text.str(), memory, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace simlogger
