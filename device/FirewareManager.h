#pragma once
// The application's one link to the loggers: the serial port, the link type,
// the two protocol drivers and the current one, and the comm thread that
// searches the ports for a logger.

#include "device/Fireware.h"
#include "foundation/CSingleton.h"

#include <atomic>
#include <mutex>
#include <thread>

constexpr int LINK_USB = 1;
constexpr int LINK_RS232 = 2;

constexpr int OP_CONNECT = 0;
constexpr int OP_DOWNLOAD = 1;
constexpr int OP_CLEAR = 2;
constexpr int OP_STOP = 3;

class CFirewareManager : public CSingleton<CFirewareManager> {
    friend class CSingleton<CFirewareManager>;

public:
    static constexpr int BAUD_FAST = 115200;
    static constexpr int BAUD_SLOW = 57600;
    static constexpr DWORD COMM_THREAD_WAIT_MS = 900;

    // 1 when the port opened; a failed open leaves the port closed. No driver is current after it.
    int OpenPort(BYTE port, int baudRate);
    void ClosePort();
    int SetLinkType(int type);
    BOOL IsUsbLink() const { return (m_nLinkType & 1) != 0; }
    int GetLinkType() const { return m_nLinkType; }
    BYTE GetPortNumber() const { return m_bPortNumber; }
    // The serial port's count of opens (CSerial::GetOpenCount).
    unsigned GetPortOpenCount() const;
    // 0 when the previous comm thread does not end within 900 ms.
    BOOL StartCommThread(BOOL connect);
    // The driver's own answer: 0 when no driver is current, for an unknown
    // code, or when the driver refused the job.
    BOOL DoOperation(int operation);

    CDeviceInfo* GetDeviceInfo();
    CDeviceConfig* GetDeviceConfig();
    // CONFIG_STARTED, CONFIG_REFUSED or CONFIG_STOP_PASSED.
    int WriteConfig(CDeviceConfig* config);
    // TRUE when a job was started; FALSE when nothing changed, a job runs or no driver is current.
    BOOL WriteAlarmSettings(CDeviceConfig* config);
    void Cancel();
    BOOL StartInstant(int seconds);
    BOOL GetRecords(float** values, unsigned* count);
    BOOL GetHistoryRecords(float** values, unsigned* count, CString** times);
    void FreeRecords();

    CFireware* GetCurrentFireware() const { return m_pCurFireware.load(); }
    // [0] first generation, [1] second generation.
    CFireware* GetFireware(int index) const { return (index == 0 || index == 1) ? m_Firewares[index] : nullptr; }
    BOOL IsCommThreadRunning() const;

    std::atomic<int> m_bPortOpen{0};
    std::atomic<CFireware*> m_pCurFireware{nullptr};

private:
    struct CommParam {
        CFirewareManager* pManager;
        BOOL bConnect;
    };

    CFirewareManager();
    ~CFirewareManager() override;

    static void CommThreadProc(CommParam* param);
    BYTE SearchUsbPorts();
    BYTE SearchComPorts();
    BYTE SearchPorts(BOOL usb);
    BOOL SelectFireware();
    BOOL ProbeUsb(BYTE* block);
    BOOL ProbeRs232(BYTE* block);
    BOOL LinkCancelled() const;
    // A pause that ends early when the link is cancelled; TRUE when it was.
    BOOL PauseOrCancel(DWORD ms) const;
    void DrainLine();

    HANDLE m_hLinkCancel;
    HANDLE m_hCommDone; // set when the comm thread has ended
    std::thread m_hCommThread;
    std::atomic<BYTE> m_bPortNumber{0};
    int m_nBaudRate = 0;
    std::atomic<int> m_nLinkType{LINK_USB};
    CFireware* m_Firewares[2];
    std::recursive_mutex m_PortLock; // open, close and driver choice
    std::mutex m_CommLock;           // start and join of the comm thread
};
