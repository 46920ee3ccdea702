/*
 * Carries out request and reply exchanges over an IFrameTransport, repeating a request until its
 * reply is judged valid, the tries run out or the cancel event is set. ExchangeTiming::For first
 * picks pauses, read sizes and tries for the protocol generation. Exchange and ExchangeBlock then
 * loop over Try, which clears, writes and reads once, and pass the bytes to the judging functions.
 * Download replies go through AwaitLateReply before judgement if they are incomplete, because a
 * new request sent too early would move the logger on to another block. The caller's ReplyFrame is
 * reused by every try, so it holds the last reply only.
 */
#include "device/FrameExchange.h"

#include "device/codec/ValueCodec.h"
#include "platform/KernelHandles.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcExchange, "qvare.device.exchange", QtWarningMsg)

namespace {

constexpr DWORD kPauseGen1 = 30;
constexpr DWORD kNotesPauseGen2 = 200;
constexpr DWORD kNotesPreReadMs = 1000;
constexpr DWORD kPreReadBuffer = 300;
constexpr DWORD kPreReadWanted = 100;
// How long a download block reply that has not come whole within its window is waited
// for, at least: a logger that stalls once answers late, not never.
constexpr long long kLateGraceMs = 1000;
constexpr int kBlockHeaderBytes = 9; // through the data length byte
constexpr int kFrameHeaderBytes = 7;

// buffer limits how many bytes one read may store; wanted is the count asked of ReadBuffered and
// may be smaller.
struct Sizes {
    DWORD buffer;
    DWORD wanted;
};

Sizes SizesGen1(ExchangeKind kind)
{
    return kind == EXCHANGE_DOWNLOAD_BLOCK ? Sizes{300, 210} : Sizes{200, 200};
}

Sizes SizesGen2(BYTE command, BYTE sub, ExchangeKind kind)
{
    // The kind is tested before the command, so block downloads get the large buffer whatever
    // command and sub are.
    if (kind == EXCHANGE_DOWNLOAD_BLOCK)
        return {400, 400};
    if (sub != SUB_READ)
        return {200, 200};
    switch (command) {
    case CMD_READ_PROPERTY:
    case CMD_READ_CHANNEL:
    case CMD_READ_NOTES:
    case CMD_READ_ALARM:
    case CMD_READ_SMS:
        return {300, 200};
    case CMD_READ_RECORD_CONFIG:
        return {300, 100};
    default:
        return {200, 200};
    }
}

ExchangeTiming TimingGen1(BYTE command, ExchangeKind kind, DWORD timeoutMs, int tries)
{
    const Sizes sizes = SizesGen1(kind);
    ExchangeTiming t{timeoutMs, tries, 0, kPauseGen1, 0, sizes.buffer, sizes.wanted, kind};
    // One try only, overriding the caller's count, and no pause between writing and reading.
    if (command == CMD_READ_INSTANT) {
        t.nTries = 1;
        t.dwPauseAfterWrite = 0;
    }
    if (kind == EXCHANGE_DOWNLOAD_COUNT)
        t.dwPauseAfterWrite = 0;
    // For blocks the pause moves from after the write to before it, so reading starts as soon as
    // the request is out.
    if (kind == EXCHANGE_DOWNLOAD_BLOCK) {
        t.dwPauseBeforeWrite = kPauseGen1;
        t.dwPauseAfterWrite = 0;
    }
    return t;
}

ExchangeTiming TimingGen2(BYTE command, BYTE sub, ExchangeKind kind, DWORD timeoutMs, int tries)
{
    const Sizes sizes = SizesGen2(command, sub, kind);
    ExchangeTiming t{timeoutMs, tries, 0, 0, 0, sizes.buffer, sizes.wanted, kind};
    if (command == CMD_READ_NOTES && sub == SUB_READ && kind == EXCHANGE_COMMAND) {
        t.dwPauseAfterWrite = kNotesPauseGen2;
        t.dwPreReadMs = kNotesPreReadMs;
    }
    return t;
}

// Bytes a download reply lacks by its own length byte (the header first): a block reply
// (length byte 8, 10 bytes around the data) or the count reply (length byte 6, 8 bytes
// around). 0 when it is whole or longer, or when what came does not begin as a download
// reply (it is judged as it is).
int MissingDownloadBytes(const ReplyFrame& reply, bool block)
{
    static const BYTE kStart[] = {'A', 'C', 'K'};
    const int n = reply.nLength;
    // An empty reply passes this loop and counts as lacking its whole header, so silence is waited
    // for as well.
    for (int i = 0; i < n && i < 3; ++i)
        if (reply.bytes[i] != kStart[i])
            return 0;
    if (n > 4 && reply.bytes[4] != CMD_DOWNLOAD)
        return 0;
    const int lengthAt = block ? kBlockHeaderBytes - 1 : kFrameHeaderBytes - 1;
    // Until the length byte has come, only the rest of the header can be asked for: 5 bytes of a
    // block reply give 4 missing.
    if (n <= lengthAt)
        return lengthAt + 1 - n;
    // With a data length of 200 a block reply is 210 bytes in all, so 150 received give 60
    // missing. Surplus bytes would make this negative, hence the max with 0.
    return std::max(0, reply.bytes[lengthAt] + (block ? BLOCK_OVERHEAD : FRAME_OVERHEAD) - n);
}

void Pause(DWORD ms)
{
    // Sleep(0) would still give up the time slice, so a zero pause skips the call.
    if (ms > 0)
        Sleep(ms);
}

} // namespace

ExchangeTiming ExchangeTiming::For(int generation, BYTE command, BYTE sub, ExchangeKind kind, DWORD timeoutMs,
                                   int tries)
{
    // Any generation other than PROTOCOL_GEN2 gets the first generation's timing.
    if (generation == PROTOCOL_GEN2)
        return TimingGen2(command, sub, kind, timeoutMs, tries);
    return TimingGen1(command, kind, timeoutMs, tries);
}

CFrameExchange::CFrameExchange(IFrameTransport* transport, BYTE address)
    : m_pTransport(transport), m_bAddress(address), m_hCancel(nullptr)
{
}

BOOL CFrameExchange::IsCancelled() const
{
    if (m_hCancel == nullptr || m_hCancel == INVALID_HANDLE_VALUE)
        return FALSE;
    // A zero wait only polls. The event has to be manual-reset, because a successful wait would
    // reset an auto-reset one and later tests would miss the cancel.
    return WaitForSingleObject(m_hCancel, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

bool CFrameExchange::Try(const BYTE* request, int length, const ExchangeTiming& timing, ReplyFrame* reply,
                         TryTrace* trace)
{
    trace->startMs = trace->clock.Ms();
    reply->nLength = 0;
    // Drops bytes left from an earlier try, which could otherwise be judged as the reply to this
    // request.
    m_pTransport->ClearRxBuffer();
    Pause(timing.dwPauseBeforeWrite);
    DWORD written = 0;
    const long long writeFrom = trace->clock.Ms();
    trace->writeCode = m_pTransport->WriteBlock(request, static_cast<DWORD>(length), &written);
    trace->written = written;
    trace->writeMs = trace->clock.Ms() - writeFrom;
    // The trace object is shared by all tries of an exchange, so the read figures are reset here
    // in case the write fails.
    trace->got = 0;
    trace->late = 0;
    trace->readMs = 0;
    // A request that did not leave whole gets no reply to judge: the try has failed.
    if (trace->writeCode != 0 || written != static_cast<DWORD>(length))
        return false;
    Pause(timing.dwPauseAfterWrite);
    // Limits the read to the array in ReplyFrame, whatever buffer size the timing asks for.
    const DWORD size = std::min<DWORD>(timing.dwBufferSize, ReplyFrame::kCapacity);
    const long long readFrom = trace->clock.Ms();
    const DWORD got = m_pTransport->ReadBuffered(reply->bytes, size, timing.dwWanted, timing.dwTimeout);
    reply->nLength = static_cast<int>(std::min<DWORD>(got, size));
    trace->got = static_cast<DWORD>(reply->nLength);
    trace->readMs = trace->clock.Ms() - readFrom;
    return true;
}

void CFrameExchange::AwaitLateReply(const ExchangeTiming& timing, bool block, ReplyFrame* reply, TryTrace* trace)
{
    const long long from = trace->clock.Ms();
    // The grace is a total for all reads in the loop, not for each. A timeout of 300 ms gives 1000
    // ms, one of 2500 ms gives 2500 ms.
    const long long grace = std::max<long long>(timing.dwTimeout, kLateGraceMs);
    for (;;) {
        const int n = reply->nLength;
        // Worked out again on each pass, because the full size is known only after the length
        // byte. A block reply cut at 5 bytes first asks for 4; if the length byte then says 200,
        // the next pass asks for 201.
        const int need = MissingDownloadBytes(*reply, block);
        const long long left = grace - (trace->clock.Ms() - from);
        if (need <= 0 || left <= 0 || n + need > ReplyFrame::kCapacity)
            break;
        const DWORD got = m_pTransport->ReadBuffered(reply->bytes + n, static_cast<DWORD>(ReplyFrame::kCapacity - n),
                                                     static_cast<DWORD>(need), static_cast<DWORD>(left));
        // Nothing came in the time that was left, so the reply goes to judgement as it is.
        if (got == 0)
            break;
        reply->nLength += static_cast<int>(got);
        trace->late += got;
    }
    trace->readMs += trace->clock.Ms() - from;
}

void CFrameExchange::TraceTry(BYTE command, WORD block, int attempt, BYTE sub, const TryTrace& t, BYTE judged) const
{
    qCDebug(lcExchange,
            "cmd %02X block %u try %d sub %02X write %d %lu bytes read %lu late %lu judged %u at %lld ms "
            "write %lld ms read %lld ms",
            command, static_cast<unsigned>(block), attempt, sub, t.writeCode, static_cast<unsigned long>(t.written),
            static_cast<unsigned long>(t.got), static_cast<unsigned long>(t.late), static_cast<unsigned>(judged),
            t.startMs, t.writeMs, t.readMs);
}

void CFrameExchange::PreRead(const ExchangeTiming& timing)
{
    if (timing.dwPreReadMs == 0)
        return;
    BYTE sink[kPreReadBuffer];
    // The bytes are thrown away and the count ignored. This runs once per exchange, before the
    // first try and its cancel test.
    m_pTransport->ReadBuffered(sink, kPreReadBuffer, kPreReadWanted, timing.dwPreReadMs);
}

BYTE CFrameExchange::Exchange(const BYTE* request, int length, const ReplyRule& rule, const ExchangeTiming& timing,
                              ReplyFrame* reply)
{
    // Unusable arguments are reported as a timeout, and nothing is sent.
    if (m_pTransport == nullptr || request == nullptr || length <= 0 || reply == nullptr)
        return FW_ERR_TIMEOUT;
    reply->nLength = 0;
    PreRead(timing);
    BYTE result = FW_ERR_TIMEOUT;
    TryTrace trace;
    // A try count of zero or less still makes one try. If all fail, the caller gets the result of
    // the last one, not of the first.
    for (int attempt = 0; attempt < std::max(timing.nTries, 1); ++attempt) {
        if (IsCancelled())
            return FW_ERR_CANCELLED;
        const bool sent = Try(request, length, timing, reply, &trace);
        // The count request is the "next" frame: sent again while its reply is still under
        // way, the logger would take it for the first block.
        if (sent && timing.eKind == EXCHANGE_DOWNLOAD_COUNT && MissingDownloadBytes(*reply, false) > 0)
            AwaitLateReply(timing, false, reply, &trace);
        result = sent ? JudgeReply(rule, reply->bytes, reply->nLength) : FW_ERR_TIMEOUT;
        TraceTry(length > 4 ? request[4] : 0, 0, attempt + 1, length > 5 ? request[5] : 0, trace, result);
        if (result == FW_OK)
            return FW_OK;
    }
    return result;
}

BYTE CFrameExchange::Command(BYTE command, BYTE sub, const BYTE* data, int dataCount, const ReplyRule& rule,
                             const ExchangeTiming& timing, ReplyFrame* reply)
{
    // Room for the most data a one-byte length can state, 255 bytes, plus the frame around it.
    BYTE request[0xFF + FRAME_OVERHEAD];
    const int length = BuildRequestFrame(m_bAddress, command, sub, data, dataCount, request, sizeof request);
    if (length == 0)
        return FW_ERR_REPLY;
    return Exchange(request, length, rule, timing, reply);
}

// Each call starts with "next", so call it once per block and in order. Within a call the sub-code
// follows the last sent try: 50 damaged bytes lead to "again", and silence after that leads back
// to "next". The cancel event is tested only between tries, so a wait for a late reply runs to its
// end first.
BYTE CFrameExchange::ExchangeBlock(WORD block, DWORD roomLeft, const ExchangeTiming& timing, ReplyFrame* reply)
{
    if (m_pTransport == nullptr || reply == nullptr)
        return FW_ERR_TIMEOUT;
    reply->nLength = 0;
    BYTE sub = SUB_READ;
    BYTE result = FW_ERR_TIMEOUT;
    TryTrace trace;
    for (int attempt = 0; attempt < std::max(timing.nTries, 1); ++attempt) {
        if (IsCancelled())
            return FW_ERR_CANCELLED;
        // Built inside the loop because sub can change from one try to the next.
        BYTE request[FRAME_OVERHEAD];
        BuildRequestFrame(m_bAddress, CMD_DOWNLOAD, sub, nullptr, 0, request, sizeof request);
        const bool sent = Try(request, FRAME_OVERHEAD, timing, reply, &trace);
        // A reply still under way when the window closes is waited for: "next" after it
        // would make the logger skip a block.
        if (sent && MissingDownloadBytes(*reply, true) > 0)
            AwaitLateReply(timing, true, reply, &trace);
        result = sent ? JudgeDownloadBlock(reply->bytes, reply->nLength, block, roomLeft) : FW_ERR_TIMEOUT;
        TraceTry(CMD_DOWNLOAD, block, attempt + 1, sub, trace, result);
        if (result == FW_OK)
            return FW_OK;
        // A request that never left is sent again as it was.
        if (sent)
            sub = reply->nLength > 0 ? SUB_WRITE : SUB_READ;
    }
    return result;
}

void CFrameExchange::WakeUp(DWORD pauseMs)
{
    if (m_pTransport == nullptr)
        return;
    // No reply is read here, and a failed write is not reported. Whatever the logger answers is
    // dropped when the next Try clears the receive buffer.
    m_pTransport->WriteBlock(WAKEUP_SEQUENCE, sizeof WAKEUP_SEQUENCE, nullptr);
    Pause(pauseMs);
}
