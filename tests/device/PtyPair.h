#pragma once
// A pseudo-terminal for serial-port tests: the test plays the far end on the
// master side, the code under test opens the slave path.

#include "platform/wintypes.h"

#include <chrono>
#include <string>
#include <vector>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsValid() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }

    // Writes all bytes to the master side.
    bool Send(const std::vector<BYTE>& bytes);
    bool Send(const char* text);
    // Reads from the master until count bytes came or the time is up.
    std::vector<BYTE> Receive(size_t count, int timeoutMs);
    // Everything that arrives within the time.
    std::vector<BYTE> ReceiveFor(int timeoutMs);
    // The speed the slave's user set, as seen from the master.
    unsigned SlaveSpeedConstant() const;
    void CloseMaster();

private:
    int m_master;
    std::string m_slavePath;
};

std::vector<BYTE> Bytes(std::initializer_list<int> values);
std::vector<BYTE> Pattern(size_t count, int seed);

// Milliseconds since construction.
class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    long long Ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};
