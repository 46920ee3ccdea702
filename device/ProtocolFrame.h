#pragma once
// Request frames and the judgement of reply frames, without any I/O.

#include "device/ProtocolDefs.h"

// What a valid reply to one request looks like.
struct ReplyRule {
    enum Kind {
        FIXED,    // exact total length and length byte
        CHANNEL,  // FIXED, and data byte 0 echoes the channel number
        ACK,      // 9-byte acknowledgement with status ACK_ACCEPTED
        CLOCK,    // 14 bytes, length byte not looked at
        ALARM,    // mask, then one record per set bit
        INSTANT,  // one record of samples
        SEGMENTS, // count byte and 10-byte entries
        SMS,      // long form of 72 bytes or short form
    };

    Kind kind;
    BYTE bCommand;
    BYTE bSub;
    int nLength;      // FIXED, CHANNEL: total length
    BYTE bDataLength; // FIXED, CHANNEL: the length byte
    BYTE bChannel;    // CHANNEL
    int nRecordSize;  // ALARM: bytes per alarm record; INSTANT: the record size

    static ReplyRule Fixed(BYTE command, BYTE sub, BYTE dataLength);
    static ReplyRule Channel(BYTE channel);
    static ReplyRule Ack(BYTE command, BYTE sub);
    static ReplyRule Clock();
    static ReplyRule Alarm(int generation);
    static ReplyRule Instant(int recordSize);
    static ReplyRule Segments();
    static ReplyRule Sms();
    static ReplyRule DownloadCount();
};

// A request: S, O, H, address, command, sub-code, length byte, data,
// checksum of every byte before it. The length byte is normally the data
// count; the first generation's alarm write counts its mask byte out.
// Returns the frame length, or 0 when out is too small.
int BuildRequestFrame(BYTE address, BYTE command, BYTE sub, const BYTE* data, int dataCount, BYTE lengthByte,
                      BYTE* out, int outSize);
int BuildRequestFrame(BYTE address, BYTE command, BYTE sub, const BYTE* data, int dataCount, BYTE* out,
                      int outSize);
// Alarm write: mask, then one record per set bit of the mask (5 bytes in
// the first generation, 7 in the second).
int BuildAlarmWriteFrame(int generation, BYTE address, BYTE mask, const BYTE* records, BYTE* out, int outSize);

int CountBits(BYTE mask);

// Judges n received bytes, in this order: total length (else
// FW_ERR_TIMEOUT), checksum (FW_ERR_CHECKSUM), letters, command, sub-code
// and length rules (FW_ERR_REPLY), acknowledgement status (FW_ERR_NAK).
BYTE JudgeReply(const ReplyRule& rule, const BYTE* reply, int n);

// A download block: A, C, K, address, 0x0B, sub-code (ignored), block
// number (16 bits), length L (at least 1), L data bytes, checksum. Valid
// only for the block asked for and when L fits the room still left.
BYTE JudgeDownloadBlock(const BYTE* reply, int n, WORD expectedBlock, DWORD roomLeft);

// The data of a judged reply.
inline const BYTE* ReplyData(const BYTE* reply) { return reply + FRAME_HEADER_SIZE; }
inline int ReplyDataLength(const BYTE* reply) { return reply[6]; }
inline const BYTE* BlockData(const BYTE* reply) { return reply + 9; }
inline int BlockDataLength(const BYTE* reply) { return reply[8]; }

// Segment entries in a judged segments reply: the count byte, capped at 6
// and at the entries that came.
int SegmentEntryCount(const BYTE* reply, int n);
// The remote-alarm block of a judged reply: the long form gives its 64
// bytes; the short form is copied to the start of a zeroed block, at most 64
// bytes of it. Returns TRUE for the long form.
BOOL CopySmsReply(const BYTE* reply, int n, BYTE* block);
