#pragma once
// The computer's side for the simulated logger's tests: a real pty whose
// master runs the simulated logger, and a client on the slave that sends
// frames built by hand from the wire description.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/simlogger/SimLogger.h"
#include "tools/simlogger/SimLoggerThread.h"

using Bytes = std::vector<uint8_t>;

// S O H, address 0, command, sub-code, L, data, sum of all bytes before it.
Bytes Frame(uint8_t cmd, uint8_t sub, const Bytes& data = Bytes());
// The same with the length byte given apart (first-generation alarm write).
Bytes FrameWithLength(uint8_t cmd, uint8_t sub, uint8_t length, const Bytes& data);
uint8_t SumOf(const Bytes& b, size_t from, size_t to);  // inclusive
bool ChecksumOk(const Bytes& reply);
uint32_t LE(const Bytes& b, size_t at, int width);
std::string Hex(const Bytes& b);

class SimTestClient {
public:
    // Starts the logger on a pty master opened here; the client's slave is
    // set raw at baud.
    explicit SimTestClient(const simlogger::SimMemory& memory, unsigned baud = 0,
                           const simlogger::SimOptions& options = simlogger::SimOptions());
    ~SimTestClient();

    bool Ok() const { return m_slave >= 0; }
    simlogger::SimLogger& Logger() { return *m_logger; }
    const std::string& SlavePath() const { return m_slavePath; }
    void SetBaud(unsigned baud);

    void Send(const Bytes& bytes);
    // Reads until the line is quiet for quietMs (or limitMs in all).
    Bytes Receive(int quietMs = 80, int limitMs = 1500);
    Bytes Exchange(const Bytes& request, int quietMs = 80);

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::unique_ptr<simlogger::SimLogger> m_logger;
    std::unique_ptr<simlogger::SimLoggerThread> m_thread;
};

// Memory of a small second-generation logger: channels on bits 0, 1 and 3,
// widths 2, 3 and 2, 81 records.
simlogger::SimMemory TestMemoryGen2();
simlogger::SimMemory TestMemoryGen1();
