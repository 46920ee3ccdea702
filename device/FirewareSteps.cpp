// Job steps shared by both generations: acknowledged writes, block reads, current values.

#include "device/Fireware.h"

#include "device/codec/ValueCodec.h"

#include <cstring>
#include <mutex>

// Built anew for each command, so a changed m_dwTimeout takes effect from the next command on, not
// in the middle of one.
ExchangeTiming CFireware::Timing(BYTE command, BYTE sub, ExchangeKind kind) const
{
    return ExchangeTiming::For(m_nGeneration, command, sub, kind, m_dwTimeout.load(), m_nTries);
}

BYTE CFireware::Command(BYTE command, BYTE sub, const BYTE* data, int count, const ReplyRule& rule,
                        ReplyFrame* reply, ExchangeKind kind)
{
    return m_Exchange.Command(command, sub, data, count, rule, Timing(command, sub, kind), reply);
}

// Sends bytes without waiting for a reply. The write result is dropped, and without a transport
// nothing happens.
void CFireware::WriteRaw(const BYTE* bytes, DWORD length)
{
    if (m_pTransport)
        m_pTransport->WriteBlock(bytes, length, nullptr);
}

BYTE CFireware::StopMeter()
{
    ReplyFrame reply;
    return Command(CMD_STOP, SUB_WRITE, nullptr, 0, ReplyRule::Ack(CMD_STOP, SUB_WRITE), &reply);
}

BYTE CFireware::ClearMeterData()
{
    ReplyFrame reply;
    return Command(CMD_CLEAR, SUB_CLEAR, nullptr, 0, ReplyRule::Ack(CMD_CLEAR, SUB_CLEAR), &reply);
}

// The data lock is taken only for the copy, so other threads are not held up while the port waits.
// If the exchange fails, target keeps its earlier contents. targetBytes must not exceed the size
// the rule demands of the reply.
BYTE CFireware::ReadFixedBlock(BYTE command, int size, BYTE* target, size_t targetBytes)
{
    ReplyFrame reply;
    const BYTE result = Command(command, SUB_READ, nullptr, 0, ReplyRule::Fixed(command, SUB_READ, size), &reply);
    if (result == FW_OK) {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        std::memcpy(target, ReplyData(reply.bytes), targetBytes);
    }
    return result;
}

BYTE CFireware::ReadMeterProperty()
{
    return ReadFixedBlock(CMD_READ_PROPERTY, PROPERTY_BLOCK_SIZE, m_PropertyBlock, PROPERTY_BLOCK_BYTES);
}

BYTE CFireware::ReadUserNotes()
{
    return ReadFixedBlock(CMD_READ_NOTES, NOTES_BLOCK_SIZE, m_NotesBlock, NOTES_BLOCK_BYTES);
}

BYTE CFireware::ReadRecordConfig()
{
    // The reply overwrites the start of m_RuntimeInfo, the same buffer that ParseCounts and
    // ParseModesAndTimes decode, so this read has to come before them.
    return ReadFixedBlock(CMD_READ_RECORD_CONFIG, RECORD_CONFIG_SIZE, m_RuntimeInfo, RECORD_CONFIG_BYTES);
}

BYTE CFireware::ReadChannelConfig()
{
    // The mask is copied under the lock and the lock released, since the loop below waits on the
    // port.
    BYTE mask;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        mask = ChannelMask();
    }
    // number counts the channels that are present, not their bit positions. With mask 0x05 the
    // requests are for 1 and 2, and the blocks go to m_ChannelBlocks[0] and [1]. If a later
    // channel fails, the blocks already stored stay.
    BYTE number = 1;
    for (int bit = 0; bit < MAX_CHANNELS; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        ReplyFrame reply;
        const BYTE result = Command(CMD_READ_CHANNEL, SUB_READ, &number, 1, ReplyRule::Channel(number), &reply);
        if (result != FW_OK)
            return result;
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        std::memcpy(m_ChannelBlocks[number - 1], ReplyData(reply.bytes) + 1, CHANNEL_BLOCK_BYTES);
        ++number;
    }
    return FW_OK;
}

BYTE CFireware::ReadAlarmConfig()
{
    ReplyFrame reply;
    const BYTE result = Command(CMD_READ_ALARM, SUB_READ, nullptr, 0, ReplyRule::Alarm(m_nGeneration), &reply);
    if (result != FW_OK)
        return result;
    // The judge has checked L against the reply's mask; the records are kept in reply order.
    const int records = CountBits(ReplyData(reply.bytes)[0]);
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    // Records follow the mask byte without gaps: mask 0x05 means two records, at data offsets 1
    // and 1 + m_nAlarmRecordBytes, stored in slots 0 and 1. The second bound keeps the copy inside
    // m_AlarmBlocks.
    for (int i = 0; i < records && i < MAX_CHANNELS; ++i)
        std::memcpy(m_AlarmBlocks[i], ReplyData(reply.bytes) + 1 + i * m_nAlarmRecordBytes, m_nAlarmRecordBytes);
    return FW_OK;
}

BYTE CFireware::ReadInstantData()
{
    BYTE formats[MAX_CHANNELS];
    int recorded;
    int recordSize;
    {
        std::lock_guard<CCriticalSection> guard(m_DataLock);
        // Cleared before the request, so a failed read leaves no old values counted as current.
        m_bInstantCount = 0;
        recorded = RecordedFormats(formats);
        recordSize = m_wRecordSize;
    }
    ReplyFrame reply;
    const BYTE result = Command(CMD_READ_INSTANT, SUB_READ, nullptr, 0, ReplyRule::Instant(recordSize), &reply);
    if (result != FW_OK)
        return result;
    std::lock_guard<CCriticalSection> guard(m_DataLock);
    const int length = ReplyDataLength(reply.bytes);
    int offset = 0;
    for (int i = 0; i < recorded; ++i) {
        const int width = SampleWidth(formats[i]);
        // Stops at a sample that is not whole. With widths 2 and 4 and 5 data bytes, the first is
        // decoded, the second would end at 6, and m_bInstantCount stays 1.
        if (offset + width > length)
            break;
        m_fInstantValues[m_bInstantCount++] = DecodeSample(formats[i], ReplyData(reply.bytes) + offset);
        offset += width;
    }
    return FW_OK;
}

BYTE CFireware::WriteUserNotes()
{
    ReplyFrame reply;
    return Command(CMD_WRITE_NOTES, SUB_WRITE, m_NotesOut, NOTES_BLOCK_BYTES,
                   ReplyRule::Ack(CMD_WRITE_NOTES, SUB_WRITE), &reply);
}

BYTE CFireware::WriteRecordConfig()
{
    ReplyFrame reply;
    // Sends what BuildRecordConfigOut left in m_RecordConfigOut. Its start and stop values are
    // relative to the device time used there, so it should be built shortly before this write.
    return Command(CMD_WRITE_RECORD_CONFIG, SUB_WRITE, m_RecordConfigOut, RECORD_CONFIG_OUT_BYTES,
                   ReplyRule::Ack(CMD_WRITE_RECORD_CONFIG, SUB_WRITE), &reply);
}

BYTE CFireware::WriteAlarmConfig()
{
    // This frame has its own builder, so it goes straight to Exchange instead of through Command.
    // A length of 0 means no frame was built, and nothing is sent.
    BYTE frame[FRAME_OVERHEAD + 1 + sizeof(m_AlarmOut)];
    const int length = BuildAlarmWriteFrame(m_nGeneration, m_bAddress, static_cast<BYTE>(m_bAlarmWriteMask),
                                            m_AlarmOut, frame, sizeof frame);
    if (length == 0)
        return FW_ERR_REPLY;
    ReplyFrame reply;
    return m_Exchange.Exchange(frame, length, ReplyRule::Ack(CMD_WRITE_ALARM, SUB_WRITE),
                               Timing(CMD_WRITE_ALARM, SUB_WRITE), &reply);
}
