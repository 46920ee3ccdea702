#pragma once
// The simulated logger's own framing: it finds request frames in the bytes
// that come from the computer and builds reply frames.
#include "tools/simlogger/SimCodec.h"

namespace simlogger {

enum : uint8_t { kSubRead = 0x55, kSubWrite = 0xAA, kSubClear = 0x99 };
enum : uint8_t { kAckAccepted = 0x06, kAckRefused = 0x15 };

struct Request {
    Bytes raw;     // the whole frame as received
    uint8_t cmd = 0;
    uint8_t sub = 0;
    uint8_t lengthByte = 0;
    Bytes data;
};

struct ScanEvent {
    enum Kind { kRequest, kNoise } kind = kNoise;
    Request request;
    Bytes noise;  // bytes that made no request (wake-ups among them)
};

// Splits the incoming byte stream into requests and noise. A first-generation
// alarm write carries one data byte more than its length byte says; its
// checksum is the sum of every byte before it.
class RequestScanner {
public:
    explicit RequestScanner(bool firstGeneration) : m_gen1(firstGeneration) {}
    void Feed(const uint8_t* p, size_t n) { m_buf.insert(m_buf.end(), p, p + n); }
    // idle: no byte came for a while, so an incomplete frame is dropped.
    bool Next(ScanEvent* ev, bool idle);
    bool Empty() const { return m_buf.empty() && m_noise.empty(); }

private:
    enum Probe { kNotFrame, kIncomplete, kFrame };
    Probe ProbeAtStart(size_t* frameLength) const;
    void DropFirstByte();
    bool TakeNoise(ScanEvent* ev);

    bool m_gen1;
    Bytes m_buf;
    Bytes m_noise;
};

Bytes BuildReply(uint8_t cmd, uint8_t sub, const Bytes& data);
// A reply whose length byte is given apart from its data.
Bytes BuildReplyWithLengthByte(uint8_t cmd, uint8_t sub, uint8_t lengthByte, const Bytes& data);
Bytes BuildAck(uint8_t cmd, uint8_t sub, uint8_t status);
Bytes BuildDownloadBlock(uint8_t sub, uint16_t block, const Bytes& data);

}  // namespace simlogger
