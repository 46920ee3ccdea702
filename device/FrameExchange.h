#pragma once
// One request and its reply with the protocol's tries, pauses, cancel test
// and judgement; the download block exchange with its "next" and "again"
// sub-codes; the wake-up sequence.

#include "device/FrameTransport.h"
#include "device/ProtocolFrame.h"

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

    // The timing of a command in a generation, with reply time T.
    static ExchangeTiming For(int generation, BYTE command, BYTE sub, ExchangeKind kind, DWORD timeoutMs);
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
    // silence, "next" again.
    BYTE ExchangeBlock(WORD block, DWORD roomLeft, const ExchangeTiming& timing, ReplyFrame* reply);
    // "-->", then the pause.
    void WakeUp(DWORD pauseMs);

private:
    DWORD Try(const BYTE* request, int length, const ExchangeTiming& timing, ReplyFrame* reply);
    void PreRead(const ExchangeTiming& timing);

    IFrameTransport* m_pTransport;
    BYTE m_bAddress;
    HANDLE m_hCancel;
};
