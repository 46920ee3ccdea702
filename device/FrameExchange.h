#pragma once
// One request and its reply with the protocol's tries, pauses, cancel test
// and judgement; the download block exchange with its "next" and "again"
// sub-codes; the wake-up sequence.

#include "device/FrameTransport.h"
#include "device/ProtocolFrame.h"

#include <QLoggingCategory>

#include <chrono>

// One line per try of every exchange; off unless "qvare.device.exchange.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcExchange)

enum ExchangeKind {
    EXCHANGE_COMMAND,
    EXCHANGE_DOWNLOAD_COUNT,
    EXCHANGE_DOWNLOAD_BLOCK,
};

struct ExchangeTiming {
    DWORD dwTimeout;          // reply time of one try
    int nTries;
    DWORD dwPauseBeforeWrite;
    DWORD dwPauseAfterWrite;
    DWORD dwPreReadMs;        // one read before the first try, to let stray bytes come
    DWORD dwBufferSize;       // buffer and wanted count of each read
    DWORD dwWanted;
    ExchangeKind eKind;       // download exchanges wait for a reply still under way

    // The timing of a command in a generation, with reply time T and the driver's tries
    // (the first generation's current-values read makes one try whatever they are).
    static ExchangeTiming For(int generation, BYTE command, BYTE sub, ExchangeKind kind, DWORD timeoutMs,
                              int tries);
};

struct ReplyFrame {
    static constexpr int kCapacity = 400;
    BYTE bytes[kCapacity];
    int nLength;
};

class CFrameExchange {
public:
    explicit CFrameExchange(IFrameTransport* transport, BYTE address = 0);

    void SetTransport(IFrameTransport* transport) { m_pTransport = transport; }
    void SetAddress(BYTE address) { m_bAddress = address; }
    BYTE GetAddress() const { return m_bAddress; }
    // A manual-reset event tested before every try; null is never set.
    void SetCancelEvent(HANDLE event) { m_hCancel = event; }
    BOOL IsCancelled() const;

    // Sends a built request until a valid reply comes or the tries run out;
    // gives FW_OK with the reply, else the result of the last try.
    BYTE Exchange(const BYTE* request, int length, const ReplyRule& rule, const ExchangeTiming& timing,
                  ReplyFrame* reply);
    // Builds the request from its data, then exchanges it.
    BYTE Command(BYTE command, BYTE sub, const BYTE* data, int dataCount, const ReplyRule& rule,
                 const ExchangeTiming& timing, ReplyFrame* reply);
    // Asks for download block number block with at most roomLeft data bytes:
    // first "next" ('U'); after bytes that failed, "again" (0xAA); after
    // silence, "next" again. A reply missing or cut short when its window closes
    // is waited for a while longer before that judgement.
    BYTE ExchangeBlock(WORD block, DWORD roomLeft, const ExchangeTiming& timing, ReplyFrame* reply);
    // "-->", then the pause.
    void WakeUp(DWORD pauseMs);

private:
    // What one try did, for its trace line; times in ms from the exchange's start.
    struct TryTrace {
        struct Clock {
            std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
            long long Ms() const
            {
                return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count();
            }
        } clock;
        int writeCode = 0;
        DWORD written = 0;
        DWORD got = 0;
        DWORD late = 0;
        long long startMs = 0;
        long long writeMs = 0;
        long long readMs = 0;
    };

    // Clear, write, read; false when the request was not written whole (nothing is read).
    bool Try(const BYTE* request, int length, const ExchangeTiming& timing, ReplyFrame* reply, TryTrace* trace);
    // Reads on for a download reply that is missing or incomplete after its window, until it
    // is whole by its own length byte or the grace time has passed. block: a block reply,
    // else the count reply.
    void AwaitLateReply(const ExchangeTiming& timing, bool block, ReplyFrame* reply, TryTrace* trace);
    void TraceTry(BYTE command, WORD block, int attempt, BYTE sub, const TryTrace& trace, BYTE judged) const;
    void PreRead(const ExchangeTiming& timing);

    IFrameTransport* m_pTransport;
    BYTE m_bAddress;
    HANDLE m_hCancel;
};
