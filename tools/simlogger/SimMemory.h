#pragma once
// The simulated logger's memory: identity, settings, channels, alarms,
// clock, segments, remote-alarm block and records, with the changes that the
// computer's writes make.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/simlogger/SimCodec.h"

namespace simlogger {

struct SimChannel {
    uint8_t type = 1;
    uint8_t unit = 1;
    uint8_t format = 0x11;  // two bytes, one decimal
    int32_t rangeHighRaw = 0;
    int32_t rangeLowRaw = 0;
    uint16_t alarmDelay = 0;
    int32_t alarmHighRaw = 0;
    int32_t alarmLowRaw = 0;
    // value of record i = offset + amplitude * sin(2 pi i / period) + slope * i
    double offset = 20.0;
    double amplitude = 0.0;
    double period = 0.0;
    double slope = 0.0;
};

struct SimSegment {
    int64_t start = 0;       // wall seconds
    uint32_t endCount = 0;   // running record count at the end of the run
};

class SimMemory {
public:
    SimMemory();

    // Device
    int generation = 2;
    uint8_t firmware = 0x21;
    uint8_t channelMask = 0x0F;
    uint8_t identity[30] = {};
    uint32_t baud = 115200;  // 0: answers at any rate
    uint8_t notes[80] = {};

    // Record settings
    uint32_t capacity = 16000;
    uint8_t status = 0;
    uint8_t running = 1;
    uint32_t runtimeValue = 0;
    uint32_t recordCount = 0;
    uint8_t runtimeFlag = 0;
    uint8_t memorySize = 1;
    uint8_t alarmMask = 0;
    uint8_t recordMask = 0x0F;
    uint32_t interval = 60;
    uint8_t startMode = 0;
    uint8_t stopMode = 0;
    uint32_t stopParam = 0;
    uint32_t displayInterval = 60;
    int64_t startTime = 0;
    uint8_t battery = 100;
    bool live = false;  // records grow with the clock while running

    SimChannel channels[8];  // by channel bit
    std::vector<SimSegment> segments;
    int segmentCountByte = -1;  // >= 0 replaces the count byte of the reply
    uint8_t remoteAlarm[64] = {};
    bool smsText = true;  // answers the remote-alarm read with the long form

    // Identity
    static bool BuildIdentity(const std::string& model, const std::string& features,
                              const std::string& serial, uint8_t out[30]);
    std::string IdentityText() const;

    // Clock
    int64_t Clock() const;
    void SetClock(int64_t wall);
    // Lets the clock run: a timed start begins, a live logger records.
    void Advance();
    // The start key: begins a manual run (a new segment); false when the
    // logger is not waiting for the key.
    bool PressKey();
    // A timed start not yet reached waits for the clock.
    void ArmTimedStart() { m_startPending = startMode == 2 && !running; }

    // Scaling of range and alarm values for this generation and firmware.
    double RangeScale(uint8_t format) const;
    double AlarmScale(uint8_t format) const;

    // Channels
    int ChannelCount() const;
    int BitOfPlace(int place) const;  // -1 when no such channel
    int RecordSize() const;
    uint32_t ServedRecords() const;  // records a download gives
    double ValueAt(int bit, double index) const;
    Bytes RecordBytes(double index) const;

    // Blocks as the logger sends them
    Bytes PropertyBlock() const;
    Bytes ChannelBlock(int bit) const;
    Bytes RecordSettingsBlock() const;
    Bytes AlarmData() const;
    Bytes ClockBlock() const;
    Bytes SegmentData() const;
    // The current values: the formulas go on at one step a second.
    Bytes InstantRecord() const;
    // Block (from 1) of the records first .. first + count - 1.
    Bytes RecordsOfBlock(int block, uint32_t first, uint32_t count) const;
    uint32_t OldestServedRecord() const { return recordCount - ServedRecords(); }
    int BlockCount() const;
    int RecordsPerBlock() const;

    // Writes; false means the logger refuses (NAK)
    void Stop();
    void Clear();
    bool WriteNotes(const Bytes& data);
    bool WriteRecordSettings(const Bytes& data);
    bool WriteAlarms(const Bytes& data);
    bool WriteClock(const Bytes& data);
    bool WriteRemoteAlarm(const Bytes& data);

private:
    void BeginRun(int64_t start);
    bool StopConditionReached() const;

    int64_t m_clockAtSet = 0;
    std::chrono::steady_clock::time_point m_clockSetAt;
    std::chrono::steady_clock::time_point m_created = std::chrono::steady_clock::now();
    bool m_startPending = false;
    int64_t m_nextRecordAt = 0;
    uint32_t m_runFirstCount = 0;
    bool m_keyRun = false;  // the run began at the key: its segment grows
};

}  // namespace simlogger
