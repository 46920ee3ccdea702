#pragma once
// The protocol driver: device work runs as a job, a bit mask of protocol steps
// that the driver's job thread serves lowest bit first. Results reach windows
// only as messages posted through the broadcast list.

#include "device/DeviceConfig.h"
#include "device/DeviceInfo.h"
#include "device/FirewareDefs.h"
#include "device/FrameExchange.h"
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

#include <QLoggingCategory>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class CSerialEx;

Q_DECLARE_LOGGING_CATEGORY(lcFireware)

constexpr int PROPERTY_BLOCK_BYTES = 32;
constexpr int CHANNEL_BLOCK_BYTES = 8;
constexpr int NOTES_BLOCK_BYTES = 80;
constexpr int RECORD_CONFIG_BYTES = 39;
constexpr int RECORD_CONFIG_OUT_BYTES = 23;
constexpr int MAX_ALARM_RECORD_BYTES = 7;
constexpr int INSTANT_SLOTS = 16;

struct HistoryRec {
    DWORD dwExpectedBytes = 0; // record count x record size
    DWORD dwBytesCount = 0;    // bytes received so far
    BYTE* pBuffer = nullptr;
    DWORD dwRecordTotal = 0;   // records to download, 0 when nothing is held
};

class CFireware {
public:
    virtual ~CFireware();
    CFireware(const CFireware&) = delete;
    CFireware& operator=(const CFireware&) = delete;

    // Ends a running job, wakes the logger, pauses as the generation wants and tells
    // whether the property block can be read.
    virtual BOOL CheckLink();
    virtual BYTE GetFixedCode() { return 16; }
    virtual void SetAddress(BYTE address)
    {
        m_bAddress = address;
        m_Exchange.SetAddress(address);
    }
    virtual int ClearIdentity();
    virtual void GetPropertyBlock(BYTE* out);
    virtual void SetPropertyBlock(const BYTE* block);
    virtual void SkipNextPropertyRead() { m_bSkipPropertyRead = 1; }
    virtual BOOL ReadAll() = 0;
    virtual BOOL ReadAndDownload() { return StartJob(WF_READ_PROPERTY | WF_DOWNLOAD); }
    // 0 and nothing done while a job runs; 1 when the job thread was started.
    virtual BOOL StartJob(DWORD bits);
    // Parses the raw blocks into the device information and returns it.
    virtual CDeviceInfo* GetDeviceInfo() = 0;
    virtual CDeviceConfig* GetDeviceConfig() = 0;
    // 1 when the alarm settings changed, else 0; *start tells whether a job
    // was started (CONFIG_STARTED, CONFIG_REFUSED or CONFIG_STOP_PASSED).
    virtual int WriteConfig(CDeviceConfig* config, int* start = nullptr) = 0;
    virtual BOOL WriteAlarmSettings(CDeviceConfig* config) = 0;
    virtual BOOL StartInstant(int seconds);
    virtual int ResetCancel();
    virtual int Cancel();
    // The caller owns *times (delete[]); the values stay the driver's.
    virtual BOOL GetHistoryRecords(float** values, unsigned* count, CString** times) = 0;
    virtual BOOL GetRecords(float** values, unsigned* count) = 0;
    virtual void FreeRecords();
    virtual void Notify(UINT message, WPARAM wParam, LPARAM lParam);

    // Steps, each giving one result code.
    virtual BYTE StopMeter();
    virtual BYTE ClearMeterData();
    virtual BYTE ReadMeterProperty();
    virtual BYTE ReadUserNotes();
    virtual BYTE ReadRecordConfig();
    virtual BYTE ReadChannelConfig();
    virtual BYTE ReadAlarmConfig();
    virtual BYTE ReadInstantData();
    virtual BYTE DownloadRecords() = 0;
    virtual BYTE WriteUserNotes();
    virtual BYTE WriteRecordConfig();
    virtual BYTE WriteAlarmConfig();

    // 1 when the two 80-byte notes differ as two 40-byte texts; 0 when equal or a pointer is null.
    static int NotesDiffer(const BYTE* newNotes, const BYTE* current);

    BOOL IsBusy() const { return workflag.load() != 0; }
    DWORD GetJobBits() const { return workflag.load(); }
    DWORD GetPollInterval() const { return m_dwPollInterval; }
    DWORD GetTimeout() const { return m_dwTimeout.load(); }
    int GetGeneration() const { return m_nGeneration; }
    // Held by the job while it stores a block or parses, and by readers of
    // the device information, the records and the current values.
    CCriticalSection& DataLock() { return m_DataLock; }
    // The port the exchanges use (the program's one port by default).
    void SetPort(CSerialEx& port);
    // Writes bytes without a frame (wake-up, the raw S, O, H of the baud fallback).
    void WriteRaw(const BYTE* bytes, DWORD length);

protected:
    CFireware(int generation, DWORD timeoutMs, int tries);

    // Cancels the job and waits until its thread has ended; every derived
    // destructor calls it before its own parts go.
    void EndJobThread();
    // Bits as the job will hold them (a generation may add some).
    virtual DWORD PrepareJobBits(DWORD bits);
    // Runs once a job has been claimed, before its thread starts.
    virtual void OnJobStarting() {}
    // The device information this generation fills.
    virtual CDeviceInfo& Info() = 0;
    // SampleFormat of each recorded present channel, in channel order; returns their number.
    virtual int RecordedFormats(BYTE* formats) const = 0;
    // Per-generation parts of the job.
    virtual DWORD LinkCheckPause() const = 0;
    virtual void WakeUpBeforeJob() = 0;
    virtual void WakeUpBeforePoll() = 0;
    // Read bits the property step adds after a valid or skipped read.
    virtual DWORD PropertyReadBits(DWORD jobBits) = 0;
    // A skipped property read: nothing to send, unless the generation says so.
    virtual void OnSkippedPropertyRead() {}
    virtual void OnJobEnd() {}
    // Steps that only some generations serve; the job never gives them to others.
    virtual BYTE RunExtraStep(DWORD bit);

    BYTE RunStep(DWORD bit, DWORD& bits);
    BYTE RunPropertyStep(DWORD& bits);
    void RunOnlineLoop();
    void JobThreadProc();
    void PostEndMessages(DWORD startedBits, BYTE lastResult);
    BOOL WaitCancel(DWORD ms) const;

    // One exchange of the command table with this generation's timing and tries.
    // Reads a block of a fixed size into target under the data lock.
    BYTE ReadFixedBlock(BYTE command, int size, BYTE* target, size_t targetBytes);
    BYTE Command(BYTE command, BYTE sub, const BYTE* data, int count, const ReplyRule& rule, ReplyFrame* reply,
                 ExchangeKind kind = EXCHANGE_COMMAND);
    ExchangeTiming Timing(BYTE command, BYTE sub, ExchangeKind kind = EXCHANGE_COMMAND) const;

    // Parsing shared by the generations (identity, counts, modes and times).
    void ParseIdentity(CDeviceInfo& info) const;
    void ParseNotes(CDeviceInfo& info) const;
    void ParseCounts(CDeviceInfo& info) const;
    void ParseModesAndTimes(CDeviceInfo& info, BOOL stopModeOtherIsFour) const;
    // Channels present / recorded, counted over the property and record-settings masks.
    BYTE ChannelMask() const { return m_PropertyBlock[1]; }
    BYTE RecordMask() const { return m_RuntimeInfo[15]; }
    BYTE AlarmMask() const { return m_RuntimeInfo[14]; }

    // Download shared by the generations; channels parsed and m_wRecordSize set by the caller.
    BYTE DownloadBlocks(DWORD capacity);
    // Blocks 1 .. blocks into the download buffer, with their progress messages.
    BYTE ReadBlocks(DWORD blocks);
    void FreeRecordsLocked();
    // Converts pBuffer into interleaved floats over the given channel formats (recorded, in order).
    BOOL ConvertRecords(const BYTE* formats, int recorded, float** values, unsigned* count);

    // Record-settings write block from a configuration and the device time T.
    void BuildRecordConfigOut(const CDeviceConfig& config, const COleDateTime& deviceTime, BYTE recordMask);
    // FALSE when a timed stop is not later than T; a timed start not later than T becomes immediate.
    static BOOL CheckStartTime(CDeviceConfig& config, const COleDateTime& deviceTime);

    // Common state.
    int m_bSkipPropertyRead = 0;
    std::atomic<DWORD> workflag{0};
    DWORD m_dwPollInterval = 0;
    HANDLE m_hCancelEvent;
    float m_fInstantValues[MAX_CHANNELS] = {};
    BYTE m_bInstantCount = 0;
    std::thread m_hWorkThread;
    BYTE m_bAddress = 0;
    std::atomic<DWORD> m_dwTimeout;
    int m_nTries;
    WORD m_wRecordSize = 0;
    HistoryRec m_HistoryRec;
    float* m_pRecordValues = nullptr;
    DWORD m_bAlarmWriteMask = 0;

    // Raw read blocks, as they came off the wire.
    BYTE m_PropertyBlock[PROPERTY_BLOCK_BYTES] = {};
    BYTE m_ChannelBlocks[MAX_CHANNELS][CHANNEL_BLOCK_BYTES] = {};
    BYTE m_NotesBlock[NOTES_BLOCK_BYTES] = {};
    BYTE m_RuntimeInfo[RECORD_CONFIG_BYTES] = {};
    BYTE m_AlarmBlocks[MAX_CHANNELS][MAX_ALARM_RECORD_BYTES] = {};

    // Write blocks built from the configuration before a job.
    BYTE m_NotesOut[NOTES_BLOCK_BYTES] = {};
    BYTE m_AlarmOut[MAX_CHANNELS * MAX_ALARM_RECORD_BYTES] = {};
    BYTE m_RecordConfigOut[RECORD_CONFIG_OUT_BYTES] = {};

    const int m_nGeneration;
    int m_nAlarmRecordBytes;
    std::unique_ptr<CSerialTransport> m_pTransport;
    CFrameExchange m_Exchange;
    mutable CCriticalSection m_DataLock;

private:
    void JoinJobThread();
    std::mutex m_ThreadLock; // start and join of the job thread
    float m_InstantRing[INSTANT_SLOTS][MAX_CHANNELS] = {};
    int m_nInstantSlot = 0;
};
