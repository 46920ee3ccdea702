#pragma once
// The least time a job can take on the wire: for every request the logger
// logged, the waits the protocol itself prescribes. A read that cannot reach
// its wanted count lasts its whole reply time; one that reaches it ends with
// the line time of the wanted bytes. Pauses and the line time of every
// request (wake-ups included) are added.

#include "tools/simlogger/SimRequestLog.h"

#include <cstdint>
#include <string>
#include <vector>

// What the reply sizes depend on: the logger as the download sees it.
struct FloorLogger {
    int generation = 2;
    unsigned baud = 115200;
    unsigned timeoutMs = 300;   // reply time of one try
    int recordSize = 0;         // bytes of one record
    uint32_t records = 0;       // records the download serves
    int alarmedChannels = 0;    // records of the alarm reply
    int segments = 0;           // entries of the segments reply
    int smsNumbers = 0;         // telephone numbers of the remote-alarm block
    bool smsLongForm = true;
};

struct FloorSum {
    double replyWaitMs = 0;     // reads that last their reply time
    double earlyEndMs = 0;      // reads ended by the wanted count: line time
    double pauseMs = 0;         // pauses before and after writes, wake-up pauses, pre-reads
    double requestLineMs = 0;   // line time of the requests and wake-ups
    int exchanges = 0;          // framed requests (every try counts)
    int earlyEnds = 0;
    int wakeUps = 0;
    double TotalMs() const { return replyWaitMs + earlyEndMs + pauseMs + requestLineMs; }
};

class DownloadFloor {
public:
    explicit DownloadFloor(const FloorLogger& logger) : m_logger(logger) {}

    FloorSum Sum(const std::vector<simlogger::LogEntry>& entries) const;

private:
    struct Read {
        int replyBytes;   // 0 when no reply comes
        int wanted;
        double pauseBeforeMs;
        double pauseAfterMs;
        double preReadMs;
    };

    Read ReadOf(const simlogger::LogEntry& e, bool firstTry) const;
    int ReplyBytes(const simlogger::LogEntry& e) const;
    int BlockReplyBytes(const std::string& note) const;
    int Wanted(uint8_t command, uint8_t sub, bool block) const;
    double LineMs(int bytes) const;

    FloorLogger m_logger;
};
