/*
 * Builds request frames and judges received bytes, keeping no state between calls. A ReplyRule
 * factory describes the expected reply; JudgeReply then tests length, checksum, header and content
 * in that order. The order matters, because the length test guarantees the bytes that the later
 * tests index. SegmentEntryCount and CopySmsReply take their data from a reply that has already
 * been judged. Download blocks have a longer header and therefore a judge of their own.
 */
#include "device/ProtocolFrame.h"

#include "device/codec/ValueCodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kClockReplySize = 14;
constexpr int kCountReplySize = 14;
constexpr int kCountDataLength = 6;
constexpr int kMinSmsReply = 10;

// ReplyRule has no default initialisers, so each field is set here; those a kind does not use stay
// 0.
ReplyRule MakeRule(ReplyRule::Kind kind, BYTE command, BYTE sub)
{
    ReplyRule r;
    r.kind = kind;
    r.bCommand = command;
    r.bSub = sub;
    r.nLength = 0;
    r.bDataLength = 0;
    r.bChannel = 0;
    r.nRecordSize = 0;
    return r;
}

bool ChecksumOk(const BYTE* reply, int n)
{
    return CheckSum8(reply, 0, n - 2) == reply[n - 1];
}

bool HeaderOk(const ReplyRule& rule, const BYTE* reply)
{
    return reply[0] == 'A' && reply[1] == 'C' && reply[2] == 'K' && reply[4] == rule.bCommand &&
           reply[5] == rule.bSub;
}

// The shortest reply that can be judged further; the exact length for fixed ones.
bool LengthOk(const ReplyRule& rule, int n)
{
    switch (rule.kind) {
    case ReplyRule::FIXED:
    case ReplyRule::CHANNEL:
        return n == rule.nLength;
    case ReplyRule::ACK:
        return n == ACK_REPLY_SIZE;
    case ReplyRule::CLOCK:
        return n == kClockReplySize;
    case ReplyRule::ALARM:
    case ReplyRule::SEGMENTS:
        // Eight bytes make the smallest whole frame, enough to read the length byte; ContentOk
        // later ties that byte to n.
        return n >= FRAME_OVERHEAD;
    case ReplyRule::INSTANT:
        return n > FRAME_OVERHEAD;
    case ReplyRule::SMS:
        // Ten bytes are needed because ContentOk reads the number count at index 9.
        return n >= kMinSmsReply;
    }
    return false;
}

bool ContentOk(const ReplyRule& rule, const BYTE* reply, int n)
{
    const int length = reply[6];
    switch (rule.kind) {
    case ReplyRule::FIXED:
        return length == rule.bDataLength;
    case ReplyRule::CHANNEL:
        return length == rule.bDataLength && reply[7] == rule.bChannel;
    case ReplyRule::ACK:
        return length == 1;
    case ReplyRule::CLOCK:
        return true;
    case ReplyRule::ALARM:
        // One mask byte plus a record per set bit: mask 0x05 with 7-byte records needs a length of
        // 7 * 2 + 1 = 15 and a frame of 23 bytes. An empty mask passes with length 1.
        return length + FRAME_OVERHEAD == n && length >= 1 &&
               length == rule.nRecordSize * CountBits(reply[7]) + 1;
    case ReplyRule::INSTANT:
        return length + FRAME_OVERHEAD == n && length == rule.nRecordSize;
    case ReplyRule::SEGMENTS:
        return length + FRAME_OVERHEAD == n;
    case ReplyRule::SMS: {
        // The count is the third data byte. Three leading bytes and 12 per number make the length,
        // so two numbers give 27 and a short frame of 35 bytes. In the 72-byte form the length
        // byte still follows this formula, although it does not match n.
        const int numbers = reply[9];
        const bool formOk = n == SMS_LONG_REPLY_SIZE || n == length + FRAME_OVERHEAD;
        return formOk && length == 12 * numbers + 3;
    }
    }
    return false;
}

} // namespace

ReplyRule ReplyRule::Fixed(BYTE command, BYTE sub, BYTE dataLength)
{
    ReplyRule r = MakeRule(FIXED, command, sub);
    r.nLength = dataLength + FRAME_OVERHEAD;
    r.bDataLength = dataLength;
    return r;
}

ReplyRule ReplyRule::Channel(BYTE channel)
{
    ReplyRule r = MakeRule(CHANNEL, CMD_READ_CHANNEL, SUB_READ);
    // The extra byte is the echoed channel number: length 9, total 17.
    r.bDataLength = 1 + CHANNEL_BLOCK_SIZE;
    r.nLength = r.bDataLength + FRAME_OVERHEAD;
    r.bChannel = channel;
    return r;
}

ReplyRule ReplyRule::Ack(BYTE command, BYTE sub)
{
    return MakeRule(ACK, command, sub);
}

ReplyRule ReplyRule::Clock()
{
    return MakeRule(CLOCK, CMD_READ_CLOCK, SUB_READ);
}

ReplyRule ReplyRule::Alarm(int generation)
{
    ReplyRule r = MakeRule(ALARM, CMD_READ_ALARM, SUB_READ);
    // Every value other than PROTOCOL_GEN2 gets the 5-byte record.
    r.nRecordSize = generation == PROTOCOL_GEN2 ? ALARM_RECORD_SIZE_GEN2 : ALARM_RECORD_SIZE_GEN1;
    return r;
}

ReplyRule ReplyRule::Instant(int recordSize)
{
    ReplyRule r = MakeRule(INSTANT, CMD_READ_INSTANT, SUB_READ);
    r.nRecordSize = recordSize;
    return r;
}

ReplyRule ReplyRule::Segments()
{
    return MakeRule(SEGMENTS, CMD_READ_SEGMENTS, SUB_READ);
}

ReplyRule ReplyRule::Sms()
{
    return MakeRule(SMS, CMD_READ_SMS, SUB_READ);
}

ReplyRule ReplyRule::DownloadCount()
{
    ReplyRule r = Fixed(CMD_DOWNLOAD, SUB_READ, kCountDataLength);
    r.nLength = kCountReplySize;
    return r;
}

int BuildRequestFrame(BYTE address, BYTE command, BYTE sub, const BYTE* data, int dataCount, BYTE lengthByte,
                      BYTE* out, int outSize)
{
    // A negative count, or missing data for a positive one, also returns 0, and out is left
    // untouched.
    if (dataCount < 0 || (dataCount > 0 && data == nullptr))
        return 0;
    const int total = dataCount + FRAME_OVERHEAD;
    if (out == nullptr || total > outSize)
        return 0;
    out[0] = 'S';
    out[1] = 'O';
    out[2] = 'H';
    out[3] = address;
    out[4] = command;
    out[5] = sub;
    out[6] = lengthByte;
    if (dataCount > 0)
        std::memcpy(out + FRAME_HEADER_SIZE, data, static_cast<size_t>(dataCount));
    // This comes last because the sum covers the header and the data written above.
    out[total - 1] = CheckSum8(out, 0, total - 2);
    return total;
}

int BuildRequestFrame(BYTE address, BYTE command, BYTE sub, const BYTE* data, int dataCount, BYTE* out,
                      int outSize)
{
    // A larger count would be cut by the cast to the one-byte length, so it is refused; the
    // overload with an explicit length byte has no such limit.
    if (dataCount > 0xFF)
        return 0;
    return BuildRequestFrame(address, command, sub, data, dataCount, static_cast<BYTE>(dataCount), out, outSize);
}

int BuildAlarmWriteFrame(int generation, BYTE address, BYTE mask, const BYTE* records, BYTE* out, int outSize)
{
    const bool second = generation == PROTOCOL_GEN2;
    const int recordSize = second ? ALARM_RECORD_SIZE_GEN2 : ALARM_RECORD_SIZE_GEN1;
    const int recordBytes = recordSize * CountBits(mask);
    if (recordBytes > 0 && records == nullptr)
        return 0;
    // Room for the mask and eight records of the larger size, 1 + 8 * 7 = 57 bytes, the most a
    // mask can ask for.
    BYTE data[1 + 8 * ALARM_RECORD_SIZE_GEN2];
    data[0] = mask;
    if (recordBytes > 0)
        std::memcpy(data + 1, records, static_cast<size_t>(recordBytes));
    // With two bits set, the first generation sends 11 data bytes under length byte 10, the second
    // 15 under 15.
    const BYTE lengthByte = static_cast<BYTE>(second ? recordBytes + 1 : recordBytes);
    return BuildRequestFrame(address, CMD_WRITE_ALARM, SUB_WRITE, data, recordBytes + 1, lengthByte, out, outSize);
}

int CountBits(BYTE mask)
{
    int bits = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: 0x0C becomes 0x08,
    // then 0.
    for (; mask != 0; mask = static_cast<BYTE>(mask & (mask - 1)))
        ++bits;
    return bits;
}

BYTE JudgeReply(const ReplyRule& rule, const BYTE* reply, int n)
{
    if (reply == nullptr || n <= 0 || !LengthOk(rule, n))
        return FW_ERR_TIMEOUT;
    if (!ChecksumOk(reply, n))
        return FW_ERR_CHECKSUM;
    if (!HeaderOk(rule, reply) || !ContentOk(rule, reply, n))
        return FW_ERR_REPLY;
    // The status is looked at last, so only an intact acknowledgement of the right command can
    // count as a refusal.
    if (rule.kind == ReplyRule::ACK && reply[7] != ACK_ACCEPTED)
        return FW_ERR_NAK;
    return FW_OK;
}

BYTE JudgeDownloadBlock(const BYTE* reply, int n, WORD expectedBlock, DWORD roomLeft)
{
    if (reply == nullptr || n < BLOCK_OVERHEAD)
        return FW_ERR_TIMEOUT;
    if (!ChecksumOk(reply, n))
        return FW_ERR_CHECKSUM;
    if (reply[0] != 'A' || reply[1] != 'C' || reply[2] != 'K' || reply[4] != CMD_DOWNLOAD)
        return FW_ERR_REPLY;
    const int length = BlockDataLength(reply);
    if (length == 0 || length + BLOCK_OVERHEAD != n)
        return FW_ERR_REPLY;
    // The block number rejects an intact block other than the one asked for, such as a repeat of
    // the previous one; the room test keeps the caller from storing more than it has space for.
    if (GetLE16(reply + 6) != expectedBlock || static_cast<DWORD>(length) > roomLeft)
        return FW_ERR_REPLY;
    return FW_OK;
}

int SegmentEntryCount(const BYTE* reply, int n)
{
    if (reply == nullptr || n <= FRAME_OVERHEAD)
        return 0;
    const int length = ReplyDataLength(reply);
    if (length == 0)
        return 0;
    const int count = ReplyData(reply)[0];
    // The count byte is taken off the length first: count 5 with length 31 gives (31 - 1) / 10 = 3
    // entries.
    return std::min({count, MAX_SEGMENTS, (length - 1) / SEGMENT_ENTRY_SIZE});
}

BOOL CopySmsReply(const BYTE* reply, int n, BYTE* block)
{
    // FALSE also covers null arguments, and block is then not written, so it does not by itself
    // prove a short form.
    if (reply == nullptr || block == nullptr)
        return FALSE;
    if (n == SMS_LONG_REPLY_SIZE) {
        std::memcpy(block, ReplyData(reply), SMS_BLOCK_SIZE);
        return TRUE;
    }
    std::memset(block, 0, SMS_BLOCK_SIZE);
    // The last term limits the copy to data bytes that were received.
    const int length = std::min({ReplyDataLength(reply), SMS_BLOCK_SIZE, n - FRAME_OVERHEAD});
    if (length > 0)
        std::memcpy(block, ReplyData(reply), static_cast<size_t>(length));
    return FALSE;
}
