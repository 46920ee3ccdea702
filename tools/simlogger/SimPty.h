#pragma once
// A pseudo-terminal pair for the simulated logger: the logger plays on the
// master; it keeps its own raw slave descriptor open so the computer may
// close and reopen the port without cutting the line.
#include <string>

namespace simlogger {

class SimPty {
public:
    SimPty() = default;
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool Open(std::string* error);
    // Makes path a symbolic link to the slave (an existing link is replaced).
    bool LinkTo(const std::string& path, std::string* error);
    void Close();

    int Master() const { return m_master; }
    int Slave() const { return m_slave; }
    const std::string& SlavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::string m_link;
};

// Opens a pty slave path raw at the given baud rate, as a serial port would
// be set; returns the descriptor or -1.
int OpenRawSlave(const std::string& path, unsigned baud);
// Sets the baud rate of a terminal descriptor; false for an unknown rate.
bool SetLineBaud(int fd, unsigned baud);

}  // namespace simlogger
