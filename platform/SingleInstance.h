#pragma once
// The program's single-instance lock: an advisory lock on a lock file named after the mutex,
// in $XDG_RUNTIME_DIR (else "<name>-<uid>" in the temp folder). Held until release or exit.
// Uses no Qt, so it can run before the application object exists.

#include <string>

class SingleInstanceLock {
public:
    enum class Result {
        Acquired,        // this is the first copy
        AlreadyRunning,  // another process holds the lock
        Unavailable,     // the lock file could not be used; the program starts anyway
    };

    explicit SingleInstanceLock(std::string name = "G_NET_TARVO");
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Result acquire();
    void release();
    std::string lockFilePath() const;

private:
    std::string m_name;
    int m_fd = -1;
};
