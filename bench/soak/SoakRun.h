#pragma once
// One full-memory download of the soak: a simulated logger on a pty of its own, the link
// manager's search and download, the document written and read back; the outcome as one
// line of "key=value" fields.

#include <string>

struct SoakSettings {
    int generation = 2;
    int timeoutMs = 300;  // Timeouts of the second generation; the first has 300 fixed
    int replyDelayMs = 0; // every reply of the download this late
    int stallMs = 0;      // one block reply this late (the middle block)
    bool pace = false;    // replies at the line rate
    int records = 2000;   // the logger's capacity, all of it recorded
    std::string faults;   // more faults of the simulated logger, comma-separated
    std::string logPath;  // the logger's request log goes to this file too
    bool nice = false;    // the program's threads at nice 19; the logger's stays as it was
};

struct SoakOutcome {
    bool downloaded = false;
    int connect = -1;       // the connect job's end code (the download runs only after 0)
    int result = -1;        // the job's end code
    unsigned records = 0;
    int blocks = 0;
    std::string digest;     // of the document's times and values
    int traceTries = 0;     // download tries in the trace (the count's and the blocks')
    int traceUnsent = 0;    // of them, requests not written whole
    int logRequests = 0;    // download requests in the logger's request log
    double seconds = 0;
    std::string Line() const;
    static bool Parse(const std::string& line, SoakOutcome* out);
};

// Runs in this process; the exchange trace is switched on and counted.
SoakOutcome RunSoakDownload(const SoakSettings& settings);
