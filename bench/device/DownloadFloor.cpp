/*
 * Computes the lower bound of a job's time by replaying the logger's request log as arithmetic.
 * Sum walks the entries in order, adds the line time of the request bytes and asks ReadOf for the
 * reply size, the wanted count and the pauses of a framed request. Comparing reply size with
 * wanted count decides whether the read costs line time or the whole reply time. Sizes come from
 * the command bytes, the entry's name and note, and the FloorLogger given at construction.
 */
#include "DownloadFloor.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kSubRead = 0x55;
constexpr uint8_t kCmdSegments = 0x01;
constexpr uint8_t kCmdProperty = 0x02;
constexpr uint8_t kCmdChannel = 0x03;
constexpr uint8_t kCmdNotes = 0x05;
constexpr uint8_t kCmdRecordSettings = 0x06;
constexpr uint8_t kCmdAlarm = 0x07;
constexpr uint8_t kCmdInstant = 0x0A;
constexpr uint8_t kCmdDownload = 0x0B;
constexpr uint8_t kCmdClock = 0x0E;
constexpr uint8_t kCmdSms = 0x11;

constexpr int kAckBytes = 9;
constexpr int kFrameBytes = 8;
// With a full 200 data bytes this makes 210, exactly the count that Wanted returns for a
// first-generation block.
constexpr int kBlockFrameBytes = 10;
constexpr int kBlockData = 200;

bool IsBlock(const simlogger::LogEntry& e)
{
    return e.name == "DOWNLOAD_NEXT" || e.name == "DOWNLOAD_AGAIN";
}

// Relies on the wording of the simulator's notes; if that wording changes, lost replies would be
// counted as received.
bool Unanswered(const simlogger::LogEntry& e)
{
    return e.note.find("ignored") != std::string::npos || e.note.find("fault=silent") != std::string::npos ||
           e.note.find("fault=lost") != std::string::npos || e.note.find("no block") != std::string::npos;
}

} // namespace

// Ten bit times per byte: 210 bytes at 115200 baud take about 18.23 ms.
double DownloadFloor::LineMs(int bytes) const
{
    return bytes * 10 * 1000.0 / m_logger.baud;
}

int DownloadFloor::BlockReplyBytes(const std::string& note) const
{
    // "block k/B"
    const size_t at = note.find("block ");
    if (at == std::string::npos || m_logger.recordSize <= 0)
        return 0;
    const long block = std::strtol(note.c_str() + at + 6, nullptr, 10);
    // Blocks hold whole records. With 40 records of 6 bytes, full is 198 and total 240: block 1
    // gives 208 reply bytes, block 2 gives 42 + 10 = 52, and block 3 would be past the end and
    // gives 0.
    const long full = (kBlockData / m_logger.recordSize) * m_logger.recordSize;
    const long total = static_cast<long>(m_logger.records) * m_logger.recordSize;
    const long data = std::min(full, total - (block - 1) * full);
    return data > 0 ? static_cast<int>(data) + kBlockFrameBytes : 0;
}

int DownloadFloor::ReplyBytes(const simlogger::LogEntry& e) const
{
    if (Unanswered(e) || e.bytes.size() < kFrameBytes)
        return 0;
    const uint8_t command = e.bytes[4];
    const uint8_t sub = e.bytes[5];
    if (command == kCmdDownload)
        return e.name == "DOWNLOAD_COUNT" ? 14 : BlockReplyBytes(e.note);
    if (sub != kSubRead)
        return kAckBytes;
    const int alarmRecord = m_logger.generation == 1 ? 5 : 7;
    switch (command) {
    case kCmdSegments:
        return kFrameBytes + 1 + 10 * m_logger.segments;
    case kCmdProperty:
        return 40;
    case kCmdChannel:
        return 17;
    case kCmdNotes:
        return 88;
    case kCmdRecordSettings:
        return 47;
    case kCmdAlarm:
        return kFrameBytes + 1 + alarmRecord * m_logger.alarmedChannels;
    case kCmdInstant:
        return kFrameBytes + m_logger.recordSize;
    case kCmdClock:
        return 14;
    case kCmdSms:
        return m_logger.smsLongForm ? 72 : kFrameBytes + 3 + 12 * m_logger.smsNumbers;
    default:
        return 0;
    }
}

// A second-generation block wants 400 bytes, more than the largest block reply of 210, so such a
// read lasts its whole reply time.
int DownloadFloor::Wanted(uint8_t command, uint8_t sub, bool block) const
{
    if (m_logger.generation == 1)
        return block ? 210 : 200;
    if (block)
        return 400;
    return command == kCmdRecordSettings && sub == kSubRead ? 100 : 200;
}

// Reads bytes 4 and 5 unchecked; Sum skips shorter frames before calling.
DownloadFloor::Read DownloadFloor::ReadOf(const simlogger::LogEntry& e, bool firstTry) const
{
    const uint8_t command = e.bytes[4];
    const uint8_t sub = e.bytes[5];
    const bool block = IsBlock(e);
    Read r{ReplyBytes(e), Wanted(command, sub, block), 0, 0, 0};
    if (m_logger.generation == 1) {
        if (block)
            r.pauseBeforeMs = 30;
        else if (command != kCmdInstant && e.name != "DOWNLOAD_COUNT")
            r.pauseAfterMs = 30;
    } else if (command == kCmdNotes && sub == kSubRead) {
        r.pauseAfterMs = 200;
        r.preReadMs = firstTry ? 1000 : 0;
    }
    return r;
}

FloorSum DownloadFloor::Sum(const std::vector<simlogger::LogEntry>& entries) const
{
    FloorSum sum;
    std::string previous;
    for (const simlogger::LogEntry& e : entries) {
        sum.requestLineMs += LineMs(static_cast<int>(e.bytes.size()));
        if (e.seq == 0) {
            // Unframed bytes: the wake-up and its pause.
            if (e.name == "WAKEUP") {
                ++sum.wakeUps;
                sum.pauseMs += m_logger.generation == 1 ? 30 : 100;
            }
            continue;
        }
        if (e.bytes.size() < kFrameBytes)
            continue;
        ++sum.exchanges;
        // A framed request with the same name as the one before counts as a retry, so two notes
        // reads in a row are charged the 1000 ms pre-read once.
        const Read r = ReadOf(e, e.name != previous);
        previous = e.name;
        sum.pauseMs += r.pauseBeforeMs + r.pauseAfterMs + r.preReadMs;
        if (r.replyBytes >= r.wanted) {
            sum.earlyEndMs += LineMs(r.wanted);
            ++sum.earlyEnds;
        } else {
            sum.replyWaitMs += m_logger.timeoutMs;
        }
    }
    return sum;
}
