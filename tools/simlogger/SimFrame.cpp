/*
 * Cuts the incoming bytes into checked request frames and noise, and builds outgoing frames. Next
 * probes the front of the buffer: a complete frame is handed out, while a byte that cannot start
 * one moves to the noise store. The builders add the checksum last, over everything before it.
 */
#include "tools/simlogger/SimFrame.h"

namespace simlogger {

namespace {
const uint8_t kRequestHead[3] = {0x53, 0x4F, 0x48};
const uint8_t kReplyHead[3] = {0x41, 0x43, 0x4B};

bool KnownSub(uint8_t sub)
{
    return sub == kSubRead || sub == kSubWrite || sub == kSubClear;
}

Bytes Seal(Bytes frame)
{
    frame.push_back(Sum8(frame.data(), frame.size()));
    return frame;
}
}  // namespace

RequestScanner::Probe RequestScanner::ProbeAtStart(size_t* frameLength) const
{
    const size_t have = m_buf.size();
    for (size_t i = 0; i < 3 && i < have; ++i)
        if (m_buf[i] != kRequestHead[i])
            return kNotFrame;
    if (have >= 4 && m_buf[3] != 0)
        return kNotFrame;
    if (have >= 6 && !KnownSub(m_buf[5]))
        return kNotFrame;
    if (have < 7)
        return kIncomplete;
    // Eight bytes surround the data: three head bytes, a zero, cmd, sub, the length byte and the
    // checksum. A first-generation alarm write for one channel has length byte 5 but 6 data bytes,
    // so its frame is 14 bytes long.
    size_t dataLength = m_buf[6];
    if (m_gen1 && m_buf[4] == 0x07 && m_buf[5] == kSubWrite)
        dataLength += 1;  // the mask byte is not counted
    *frameLength = 8 + dataLength;
    if (have < *frameLength)
        return kIncomplete;
    const uint8_t sum = Sum8(m_buf.data(), *frameLength - 1);
    return sum == m_buf[*frameLength - 1] ? kFrame : kNotFrame;
}

void RequestScanner::DropFirstByte()
{
    m_noise.push_back(m_buf.front());
    m_buf.erase(m_buf.begin());
}

bool RequestScanner::TakeNoise(ScanEvent* ev)
{
    if (m_noise.empty())
        return false;
    ev->kind = ScanEvent::kNoise;
    ev->noise.swap(m_noise);
    m_noise.clear();
    return true;
}

bool RequestScanner::Next(ScanEvent* ev, bool idle)
{
    for (;;) {
        // Noise is held until the line is idle or a frame follows, so a run of stray bytes comes
        // out as one event.
        if (m_buf.empty())
            return idle && TakeNoise(ev);
        size_t length = 0;
        const Probe probe = ProbeAtStart(&length);
        if (probe == kNotFrame) {
            DropFirstByte();
            continue;
        }
        if (probe == kIncomplete) {
            if (!idle)
                return false;
            // Only one byte goes, since a whole frame may start inside the broken one.
            DropFirstByte();
            continue;
        }
        // The frame stays in the buffer and is found again by the next call, so noise is reported
        // before the request it preceded.
        if (TakeNoise(ev))
            return true;
        ev->kind = ScanEvent::kRequest;
        Request& r = ev->request;
        r.raw.assign(m_buf.begin(), m_buf.begin() + length);
        r.cmd = r.raw[4];
        r.sub = r.raw[5];
        r.lengthByte = r.raw[6];
        r.data.assign(r.raw.begin() + 7, r.raw.end() - 1);
        m_buf.erase(m_buf.begin(), m_buf.begin() + length);
        return true;
    }
}

Bytes BuildReply(uint8_t cmd, uint8_t sub, const Bytes& data)
{
    return BuildReplyWithLengthByte(cmd, sub, static_cast<uint8_t>(data.size()), data);
}

Bytes BuildReplyWithLengthByte(uint8_t cmd, uint8_t sub, uint8_t lengthByte, const Bytes& data)
{
    Bytes f(kReplyHead, kReplyHead + 3);
    f.push_back(0);
    f.push_back(cmd);
    f.push_back(sub);
    f.push_back(lengthByte);
    f.insert(f.end(), data.begin(), data.end());
    return Seal(std::move(f));
}

Bytes BuildAck(uint8_t cmd, uint8_t sub, uint8_t status)
{
    return BuildReply(cmd, sub, Bytes{status});
}

Bytes BuildDownloadBlock(uint8_t sub, uint16_t block, const Bytes& data)
{
    Bytes f(kReplyHead, kReplyHead + 3);
    f.push_back(0);
    f.push_back(0x0B);
    f.push_back(sub);
    // Low byte first: block 300 goes out as 0x2C 0x01.
    f.push_back(static_cast<uint8_t>(block));
    f.push_back(static_cast<uint8_t>(block >> 8));
    f.push_back(static_cast<uint8_t>(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    return Seal(std::move(f));
}

}  // namespace simlogger
