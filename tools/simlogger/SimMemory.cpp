/*
 * Holds the logger's state and turns it into reply data and back. No timer runs: Advance compares
 * the clock with the next due record and adds what has fallen due, so it must be called before the
 * state is read. BeginRun and StopConditionReached bound a run, which written settings, a due
 * start time or the key can start. Sample values are computed from the record index, so a record
 * reads the same again while its channel is unchanged. The Write methods check their input before
 * they change anything.
 */
#include "tools/simlogger/SimMemory.h"

#include <cmath>
#include <cstring>

#include "tools/simlogger/SimTime.h"

namespace simlogger {

namespace {
int BitCount(uint8_t v)
{
    int n = 0;
    for (; v; v &= v - 1)
        ++n;
    return n;
}

void PutBcdDate(uint8_t* p, int64_t wall, bool withCentury)
{
    const DateParts d = FromWallSeconds(wall);
    int i = 0;
    // The low two digits of the year come before the century: 2024 is stored as 0x24, 0x20.
    p[i++] = ToBcd(d.year % 100);
    if (withCentury)
        p[i++] = ToBcd(d.year / 100);
    p[i++] = ToBcd(d.month);
    p[i++] = ToBcd(d.day);
    p[i++] = ToBcd(d.hour);
    p[i++] = ToBcd(d.minute);
    p[i++] = ToBcd(d.second);
}

bool ReadBcdDate(const uint8_t* p, bool withCentury, int64_t* out)
{
    DateParts d;
    int i = 0;
    d.year = FromBcd(p[i++]);
    d.year += withCentury ? 100 * FromBcd(p[i++]) : 2000;
    d.month = FromBcd(p[i++]);
    d.day = FromBcd(p[i++]);
    d.hour = FromBcd(p[i++]);
    d.minute = FromBcd(p[i++]);
    d.second = FromBcd(p[i++]);
    // By now i is the number of bytes read. A digit above 9, as in 0x1A, is refused here because
    // the converted number alone might look valid.
    for (int k = 0; k < i; ++k)
        if ((p[k] & 0x0F) > 9 || (p[k] >> 4) > 9)
            return false;
    if (!IsValidDate(d))
        return false;
    *out = ToWallSeconds(d);
    return true;
}
}  // namespace

SimMemory::SimMemory()
{
    SetClock(LocalWallNow());
    startTime = Clock();
}

bool SimMemory::BuildIdentity(const std::string& model, const std::string& features,
                              const std::string& serial, uint8_t out[30])
{
    const std::string text = model + features + serial;
    // The fixed 4 and 10 leave at most 16 characters for the model.
    if (features.size() != 4 || serial.size() != 10 || text.size() > 30)
        return false;
    std::memset(out, 0, 30);
    std::memcpy(out, text.data(), text.size());
    return true;
}

std::string SimMemory::IdentityText() const
{
    size_t n = 30;
    while (n > 0 && identity[n - 1] == 0)
        --n;
    return std::string(reinterpret_cast<const char*>(identity), n);
}

int64_t SimMemory::Clock() const
{
    // The steady clock keeps changes of the host's time out; only SetClock moves the simulated
    // clock.
    const auto elapsed = std::chrono::steady_clock::now() - m_clockSetAt;
    return m_clockAtSet + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
}

void SimMemory::SetClock(int64_t wall)
{
    m_clockAtSet = wall;
    m_clockSetAt = std::chrono::steady_clock::now();
}

void SimMemory::BeginRun(int64_t start)
{
    running = 1;
    m_startPending = false;
    // The first record falls one interval after the start: at 1060 for start 1000 and interval 60.
    m_nextRecordAt = start + (interval ? interval : 1);
    m_runFirstCount = recordCount;
}

bool SimMemory::StopConditionReached() const
{
    // Mode 1 sets no end. For a run begun at startTime with interval 60 and stopParam 180, mode 2
    // allows records 60, 120 and 180 seconds after the start, and mode 3 allows 180 / 60 = 3
    // records.
    switch (stopMode) {
    case 0:
        return recordCount >= capacity;
    case 2:
        return m_nextRecordAt > startTime + static_cast<int64_t>(stopParam);
    case 3:
        return interval && recordCount - m_runFirstCount >= stopParam / interval;
    default:
        return false;
    }
}

void SimMemory::Advance()
{
    const int64_t now = Clock();
    // A scheduled run begins at startTime, not now, so the records due since then are caught up
    // below.
    if (m_startPending && now >= startTime)
        BeginRun(startTime);
    if (!live || !running || interval == 0)
        return;
    // Zero means that no due time is set, as after Clear.
    if (m_nextRecordAt == 0)
        BeginRun(now);
    // With interval 10, a record due at 100 and the clock at 125, three are added and the next is
    // due at 130. One call adds at most a million; the rest wait for later calls.
    for (int guard = 0; now >= m_nextRecordAt && guard < 1000000; ++guard) {
        if (StopConditionReached())
            break;
        ++recordCount;
        m_nextRecordAt += interval;
    }
    if (m_keyRun && !segments.empty())
        segments.back().endCount = recordCount;
    if (StopConditionReached()) {
        running = 0;
        m_keyRun = false;
    }
}

bool SimMemory::PressKey()
{
    if (startMode != 1 || running)
        return false;
    const int64_t now = Clock();
    startTime = now;
    BeginRun(now);
    // The segment starts empty, with the current count as its end; Advance raises that end while
    // the key's run lasts.
    segments.push_back({now, recordCount});
    m_keyRun = true;
    return true;
}

double SimMemory::RangeScale(uint8_t format) const
{
    const int d = format & 0x07;
    // Below 0x18 ranges are unscaled, while AlarmScale gives 10 there. Above 0x18 both take the
    // power from the low three bits: format 0x02 gives 100.
    if (generation == 1 || firmware < 0x18)
        return 1.0;
    if (firmware == 0x18)
        return 10.0;
    return std::pow(10.0, d);
}

double SimMemory::AlarmScale(uint8_t format) const
{
    if (generation == 1 || firmware <= 0x18)
        return 10.0;
    return std::pow(10.0, format & 0x07);
}

int SimMemory::ChannelCount() const
{
    return BitCount(channelMask);
}

int SimMemory::BitOfPlace(int place) const
{
    int k = 0;
    for (int bit = 0; bit < 8; ++bit)
        if ((channelMask >> bit) & 1)
            if (++k == place)
                return bit;
    return -1;
}

int SimMemory::RecordSize() const
{
    int size = 0;
    // RecordBytes must select the same channels, since it writes its samples into a buffer of this
    // size.
    for (int bit = 0; bit < 8; ++bit)
        if ((channelMask & recordMask) >> bit & 1)
            size += SampleBytes(channels[bit].format);
    return size;
}

uint32_t SimMemory::ServedRecords() const
{
    return recordCount < capacity ? recordCount : capacity;
}

double SimMemory::ValueAt(int bit, double index) const
{
    const SimChannel& c = channels[bit];
    double v = c.offset + c.slope * index;
    if (c.period > 0)
        v += c.amplitude * std::sin(2.0 * M_PI * index / c.period);
    return v;
}

Bytes SimMemory::RecordBytes(double index) const
{
    Bytes out(RecordSize());
    size_t pos = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!((channelMask & recordMask) >> bit & 1))
            continue;
        EncodeSample(channels[bit].format, ValueAt(bit, index), out.data() + pos);
        pos += SampleBytes(channels[bit].format);
    }
    return out;
}

Bytes SimMemory::PropertyBlock() const
{
    Bytes b(32, 0);
    b[0] = firmware;
    b[1] = channelMask;
    std::memcpy(b.data() + 2, identity, 30);
    return b;
}

Bytes SimMemory::ChannelBlock(int bit) const
{
    const SimChannel& c = channels[bit];
    Bytes b(8, 0);
    b[0] = c.type;
    b[1] = c.unit;
    b[2] = c.format;
    PutLE(&b[3], static_cast<uint32_t>(c.rangeHighRaw), 3);
    PutLE(&b[6], static_cast<uint32_t>(c.rangeLowRaw), 2);
    return b;
}

Bytes SimMemory::RecordSettingsBlock() const
{
    Bytes b(39, 0);
    PutLE(&b[0], capacity, 3);
    b[3] = status;
    b[4] = running;
    PutLE(&b[5], runtimeValue, 3);
    PutLE(&b[8], recordCount, 4);
    b[12] = runtimeFlag;
    b[13] = memorySize;
    b[14] = alarmMask;
    // Bytes 15 to 37 have the layout that WriteRecordSettings takes as its 23 bytes, so an offset
    // changed here must change there too.
    b[15] = recordMask;
    PutLE(&b[16], interval, 3);
    b[19] = startMode;
    b[23] = stopMode;
    PutLE(&b[24], stopParam, 4);
    PutLE(&b[28], displayInterval, 3);
    PutBcdDate(&b[31], startTime, true);
    b[38] = battery;
    return b;
}

Bytes SimMemory::AlarmData() const
{
    const uint8_t mask = alarmMask & channelMask;
    Bytes b{mask};
    for (int bit = 0; bit < 8; ++bit) {
        if (!(mask >> bit & 1))
            continue;
        const SimChannel& c = channels[bit];
        uint8_t rec[7];
        int pos = 0;
        // A record is 5 bytes, or 7 with the delay that the second generation puts first. The low
        // limit keeps 16 bits: -100 goes out as 0x9C 0xFF.
        if (generation == 2) {
            PutLE(rec, c.alarmDelay, 2);
            pos = 2;
        }
        PutLE(rec + pos, static_cast<uint32_t>(c.alarmHighRaw), 3);
        PutLE(rec + pos + 3, static_cast<uint32_t>(c.alarmLowRaw), 2);
        b.insert(b.end(), rec, rec + pos + 5);
    }
    return b;
}

Bytes SimMemory::ClockBlock() const
{
    Bytes b(6, 0);
    PutBcdDate(b.data(), Clock(), false);
    return b;
}

Bytes SimMemory::SegmentData() const
{
    // A segmentCountByte of 0 or more replaces the true count, so the byte can disagree with the
    // entries that follow.
    Bytes b{static_cast<uint8_t>(segmentCountByte >= 0 ? segmentCountByte : segments.size())};
    for (const SimSegment& s : segments) {
        uint8_t e[10];
        PutBcdDate(e, s.start, false);
        PutLE(e + 6, s.endCount, 4);
        b.insert(b.end(), e, e + 10);
    }
    return b;
}

Bytes SimMemory::InstantRecord() const
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_created;
    // Adding the elapsed seconds makes the instant values move even when nothing is being
    // recorded.
    return RecordBytes(recordCount + elapsed.count());
}

int SimMemory::RecordsPerBlock() const
{
    const int size = RecordSize();
    // A record of 12 bytes gives 16 to a block, or 192 bytes. With no recorded channel the result
    // is 0, which BlockCount tests before it divides.
    return size ? 200 / size : 0;
}

int SimMemory::BlockCount() const
{
    const int per = RecordsPerBlock();
    if (per == 0)
        return 0;
    // Rounds up: 33 records at 16 a block make 3 blocks.
    return static_cast<int>((ServedRecords() + per - 1) / per);
}

Bytes SimMemory::RecordsOfBlock(int block, uint32_t first, uint32_t count) const
{
    const uint32_t per = RecordsPerBlock();
    Bytes out;
    // Blocks count from 1. Block 3 of 33 records, 16 a block, covers indexes 32 to 47, and count
    // ends it after 32.
    for (uint32_t i = (block - 1) * per; i < block * per && i < count; ++i) {
        const Bytes r = RecordBytes(first + i);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

void SimMemory::Stop()
{
    running = 0;
    m_startPending = false;
    m_keyRun = false;
}

void SimMemory::Clear()
{
    recordCount = 0;
    segments.clear();
    segmentCountByte = -1;
    // Clearing does not touch running; the zero makes the next Advance of a live run begin again
    // from the current time.
    m_nextRecordAt = 0;
}

bool SimMemory::WriteNotes(const Bytes& data)
{
    if (data.size() != 80)
        return false;
    std::memcpy(notes, data.data(), 80);
    return true;
}

bool SimMemory::WriteRecordSettings(const Bytes& d)
{
    int64_t when = 0;
    if (d.size() != 23 || d[4] > 2 || d[8] > 3 || !ReadBcdDate(&d[16], true, &when))
        return false;
    const uint32_t newInterval = GetLE(&d[1], 3);
    if (newInterval == 0 || (d[0] & ~channelMask))
        return false;
    recordMask = d[0];
    interval = newInterval;
    startMode = d[4];
    stopMode = d[8];
    stopParam = GetLE(&d[9], 4);
    displayInterval = GetLE(&d[13], 3);
    startTime = when;
    status = 0;
    running = 0;
    m_startPending = false;
    // Mode 0 runs at once from the written start time, mode 1 waits for PressKey and mode 2 for
    // Advance to reach startTime.
    if (startMode == 0)
        BeginRun(startTime);
    else if (startMode == 2)
        m_startPending = true;
    return true;
}

bool SimMemory::WriteAlarms(const Bytes& d)
{
    if (d.empty() || (d[0] & ~channelMask))
        return false;
    const size_t recordLength = generation == 2 ? 7 : 5;
    // Mask 0x05 on generation 2 needs 1 + 7 * 2 = 15 bytes. With the size settled, the reads below
    // stay inside d.
    if (d.size() != 1 + recordLength * BitCount(d[0]))
        return false;
    size_t pos = 1;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(d[0] >> bit & 1))
            continue;
        SimChannel& c = channels[bit];
        if (generation == 2) {
            c.alarmDelay = static_cast<uint16_t>(GetLE(&d[pos], 2));
            pos += 2;
        }
        c.alarmHighRaw = SignExtend(GetLE(&d[pos], 3), 24);
        c.alarmLowRaw = SignExtend(GetLE(&d[pos + 3], 2), 16);
        pos += 5;
    }
    alarmMask = d[0];
    return true;
}

bool SimMemory::WriteClock(const Bytes& d)
{
    int64_t when = 0;
    if (d.size() != 6 || !ReadBcdDate(d.data(), false, &when))
        return false;
    SetClock(when);
    return true;
}

bool SimMemory::WriteRemoteAlarm(const Bytes& d)
{
    if (d.size() != 64)
        return false;
    std::memcpy(remoteAlarm, d.data(), 64);
    return true;
}

}  // namespace simlogger
