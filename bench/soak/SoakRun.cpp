/*
 * Runs one download from the simulated logger through the real manager and driver, saves it as a
 * document and condenses the result into a SoakOutcome. RunSoakDownload sets up environment,
 * simulator and message window, connects, injects the faults and then starts the job. Two
 * independent counts are gathered on the way: block tries from the driver's trace, caught by a Qt
 * message handler, and requests from the simulator's log. Line and Parse carry the outcome as text
 * from the process that ran the download to the one that judges it.
 */
#include "SoakRun.h"

#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "foundation/CMsgBroadcast.h"
#include "platform/MessageWindow.h"
#include "device/SerialEx.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "foundation/AppConfigManager.h"
#include "tools/simlogger/SimConfig.h"
#include "tools/simlogger/SimPtyLogger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <sys/resource.h>

namespace {

// Atomic because a Qt message handler runs on whichever thread logs the message, while
// RunSoakDownload resets and reads the counters on its own.
std::atomic<int> g_blockTries{0};
std::atomic<int> g_unsent{0};

// Counts the block tries of the exchange trace; everything else goes its usual way.
QtMessageHandler g_previous = nullptr;
// Trace lines of the exchange category end here and are not passed on; setting SOAK_TRACE prints
// them to stderr, which leaves stdout to the result line.
void CountTrace(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && std::strcmp(context.category, "qvare.device.exchange") == 0) {
        // Captures the block number, the write's result code and the bytes written. The pattern
        // has to follow the driver's trace text, otherwise the tries stay uncounted.
        static const QRegularExpression try_(QStringLiteral("^cmd 0B block (\\d+) try \\d+ sub .. write (-?\\d+) (\\d+) bytes"));
        if (qEnvironmentVariableIsSet("SOAK_TRACE"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
        const QRegularExpressionMatch m = try_.match(text);
        if (m.hasMatch()) {
            ++g_blockTries;
            // A request frame has 8 bytes, so "write 0 8 bytes" counts as sent, while a nonzero
            // code or a shorter write also counts as unsent.
            if (m.captured(2).toInt() != 0 || m.captured(3).toInt() != 8)
                ++g_unsent;
        }
        return;
    }
    if (g_previous)
        g_previous(type, context, text);
}

// Capacity equals the record count, so the memory is full. Start time, clock and signal shapes are
// fixed, which lets runs with the same generation and record count be compared by digest.
std::string LoggerSettings(const SoakSettings& s)
{
    std::ostringstream t;
    t << "[device]\n";
    if (s.generation == 1)
        t << "generation = 1\nfirmware = 0x12\nmodel = QV-T2\nserial = 1999000042\nfeatures = display\n";
    else
        t << "generation = 2\nfirmware = 0x21\nmodel = QV-T4\nserial = 2026000001\nfeatures = display key clock\n";
    t << "[notes]\nuser = Soak\nremark = Full memory\n"
         "[record]\ncapacity = "
      << s.records << "\ninterval = 60\nstart_mode = immediate\nstop_mode = full\nrunning = 0\nrecords = " << s.records
      << "\nstart_time = 2026-11-01 08:00:00\nlive = 0\n"
         "[clock]\ntime = 2026-12-31 10:00:00\n"
         "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\noffset = 5\n"
         "amplitude = 2.5\nperiod = 120\n"
         "[channel2]\ntype = 2\nunit = 3\nformat = 0x11\nrange_low = 0\nrange_high = 100\noffset = 60\n"
         "amplitude = 15\nperiod = 200\n";
    // The second generation gets two more channels with other sample formats, so its records are
    // longer and fewer of them fit in a block.
    if (s.generation == 2)
        t << "[channel3]\ntype = 1\nunit = 1\nformat = 0x12\nrange_low = -40\nrange_high = 85\noffset = 21\n"
             "amplitude = 3\nperiod = 90\n"
             "[channel4]\ntype = 24\nunit = 8\nformat = 0x19\nrange_low = 0\nrange_high = 200\noffset = 101.3\n"
             "amplitude = 0.8\nperiod = 300\n";
    return t.str();
}

// Processes Qt events while polling, because the link and download end codes arrive as posted
// messages. A plain sleep would leave them undelivered and the wait would run into its timeout.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// FNV-1a over the document's times and values, as stored.
std::string Digest(const QString& path, unsigned* count)
{
    CCorvaneDoc doc;
    // On failure count is left as it was, and the returned word cannot equal a digest of 16 hex
    // digits.
    if (!doc.OnOpenDocument(CString(path)))
        return "unreadable";
    const RecordBlock& r = doc.GetRecordBlock();
    *count = r.nCount;
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    // Times go in first, then one channel after another. The hash depends on the order, so swapped
    // channels or shifted records change it even when the set of values is the same.
    for (UINT k = 0; k < r.nCount; ++k)
        mix(&r.pTimes[k], sizeof(DATE));
    for (const float* values : r.pValues)
        if (values)
            mix(values, sizeof(float) * r.nCount);
    char text[20];
    // Padding with zeros keeps the text at 16 digits, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%016llx", h);
    return text;
}

} // namespace

// Writes ten key=value items separated by blanks. A new field needs a branch in Parse and a higher
// count in its final test.
std::string SoakOutcome::Line() const
{
    std::ostringstream s;
    s << "downloaded=" << (downloaded ? 1 : 0) << " connect=" << connect << " result=" << result << " records=" << records << " blocks=" << blocks
      << " digest=" << digest << " trace_tries=" << traceTries << " trace_unsent=" << traceUnsent
      << " log_requests=" << logRequests << " seconds=" << seconds;
    return s.str();
}

// Splits at blanks and at the first equals sign, whatever the order of the items. Fields are
// stored as they are met, so out may be partly filled when the result is false.
bool SoakOutcome::Parse(const std::string& line, SoakOutcome* out)
{
    std::istringstream in(line);
    int fields = 0;
    for (std::string item; in >> item;) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        // Counted in advance and taken back in the last branch for an unknown key, so the total
        // covers known keys.
        ++fields;
        if (key == "downloaded")
            out->downloaded = value == "1";
        else if (key == "connect")
            out->connect = std::atoi(value.c_str());
        else if (key == "result")
            out->result = std::atoi(value.c_str());
        else if (key == "records")
            out->records = static_cast<unsigned>(std::atol(value.c_str()));
        else if (key == "blocks")
            out->blocks = std::atoi(value.c_str());
        else if (key == "digest")
            out->digest = value;
        else if (key == "trace_tries")
            out->traceTries = std::atoi(value.c_str());
        else if (key == "trace_unsent")
            out->traceUnsent = std::atoi(value.c_str());
        else if (key == "log_requests")
            out->logRequests = std::atoi(value.c_str());
        else if (key == "seconds")
            out->seconds = std::atof(value.c_str());
        else
            --fields;
    }
    // A line that was cut short has fewer than ten known fields and is rejected.
    return fields == 10;
}

SoakOutcome RunSoakDownload(const SoakSettings& s)
{
    SoakOutcome out;
    // Turns on the debug output of the exchange category; without it CountTrace would have nothing
    // to count.
    QLoggingCategory::setFilterRules(QStringLiteral("qvare.device.exchange.debug=true"));
    g_previous = qInstallMessageHandler(CountTrace);
    QTemporaryDir dir;
    qputenv("QVARE_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toUtf8());
    CAppConfigManager* config = CAppConfigManager::Instance();
    config->Timeouts = s.timeoutMs;

    simlogger::SimMemory memory;
    std::string error;
    // A failure before the download leaves its reason in digest, where a hash would otherwise
    // stand.
    if (!simlogger::SimConfig::LoadText(LoggerSettings(s), &memory, &error)) {
        out.digest = "settings:" + error;
        return out;
    }
    simlogger::SimOptions options;
    options.pace = s.pace;
    simlogger::SimPtyLogger sim(memory, options);
    if (!sim.Ok()) {
        out.digest = "pty";
        return out;
    }
    // Linux keeps a nice value per thread: the logger's thread, started above, keeps its
    // own, and every thread the program starts from here on inherits 19.
    if (s.nice)
        ::setpriority(PRIO_PROCESS, 0, 19);
    setenv("QVARE_COM_PORTS", ("33=" + sim.SlavePath() + ";CH340 serial converter").c_str(), 1);
    setenv("QVARE_COM_PORTS_ONLY", "1", 1);
    // The job's end code comes as a posted message.
    QWidget sink;
    auto* window = new MessageWindow(&sink);
    // -1 means that no message has come yet. The handlers keep the low byte, so a received code
    // lies between 0 and 255 and cannot be mistaken for it.
    std::atomic<int> endCode{-1};
    std::atomic<int> linkCode{-1};
    window->setHandler(WM_METER_LINK_END, [&linkCode](WPARAM w, LPARAM) {
        // Keeps the first link code; later link messages do not replace the result of the
        // connection.
        if (linkCode < 0)
            linkCode = static_cast<int>(w & 0xFF);
        return LRESULT(0);
    });
    window->setHandler(WM_METER_DOWNLOAD_END, [&endCode](WPARAM w, LPARAM) {
        endCode = static_cast<int>(w & 0xFF);
        return LRESULT(0);
    });
    CMsgBroadcast* broadcast = CMsgBroadcast::Instance();
    // Registered before the search starts, so that its end message finds a receiver.
    broadcast->Register(window->hwnd());
    CFirewareManager* manager = CFirewareManager::Instance();
    manager->SetLinkType(LINK_USB);
    CFireware* driver = nullptr;
    // An idle driver is not enough: its end message may still be in the queue, so the last wait
    // also asks for the link code. The driver pointer is used only after its null check.
    const bool connected = manager->StartCommThread(TRUE) &&
                           WaitUntil([&] { return !manager->IsCommThreadRunning(); }, 60000) &&
                           (driver = manager->GetCurrentFireware()) != nullptr &&
                           WaitUntil([&] { return !driver->IsBusy() && linkCode >= 0; }, 60000);
    out.connect = linkCode;
    if (connected && linkCode == 0 && driver->GetGeneration() == s.generation) {
        manager->GetDeviceInfo();
        const simlogger::SimMemory served = sim.Logger().Memory();
        const int perBlock = 200 / served.RecordSize();
        // Rounds up. With 4-byte records a block holds 50, so 2000 records need (2000 + 49) / 50 =
        // 40 blocks and 2001 need 41.
        out.blocks = (static_cast<int>(served.ServedRecords()) + perBlock - 1) / perBlock;
        // Stalls one block request halfway through the download: with 40 blocks, the twentieth
        // DOWNLOAD_NEXT.
        if (s.stallMs > 0)
            sim.Logger().AddFault("stall:" + std::to_string(s.stallMs) + "@DOWNLOAD_NEXT#" +
                                      std::to_string(out.blocks / 2),
                                  &error);
        // The reply time of the download's exchanges; the search and the reads keep theirs.
        if (s.replyDelayMs > 0)
            sim.Logger().AddFault("stall:" + std::to_string(s.replyDelayMs) + "@DOWNLOAD", &error);
        // The specifications are separated by commas; empty ones are skipped. Adding them after
        // the connection keeps them out of the search.
        std::istringstream faults(s.faults);
        for (std::string spec; std::getline(faults, spec, ',');)
            if (!spec.empty())
                sim.Logger().AddFault(spec, &error);
        // The log and both counters are cleared before the job starts, so trace and log describe
        // the same requests. Clearing one of them later would break the comparison.
        sim.Logger().Log().Clear();
        if (!s.logPath.empty())
            sim.Logger().OpenLogFile(s.logPath);
        g_blockTries = 0;
        g_unsent = 0;
        QElapsedTimer timer;
        timer.start();
        const bool started = manager->DoOperation(OP_DOWNLOAD);
        // Waits for the idle driver and the end message together, for at most an hour, since a
        // loaded machine can slow the run a great deal.
        const bool ended = started && WaitUntil([&] { return !driver->IsBusy() && endCode >= 0; }, 3600000);
        out.seconds = timer.nsecsElapsed() / 1e9;
        out.result = endCode;
        manager->GetDeviceInfo();
        float* values = nullptr;
        unsigned count = 0;
        // A download without records writes no document.
        if (ended && manager->GetRecords(&values, &count) && count > 0) {
            const CString written =
                WriteDownloadedDocument(manager->GetDeviceInfo(), CString(dir.filePath(QStringLiteral("soak.qvd"))),
                                        count, values, nullptr);
            out.downloaded = !written.IsEmpty();
            // The digest is taken from the file read back, so it covers saving and opening as well
            // as the transfer. The record count also comes from the reopened document.
            if (out.downloaded)
                out.digest = Digest(written.toQString(), &out.records);
        }
        // Retries have entries of their own, so this total can be set against the sent tries of
        // the trace.
        for (const simlogger::LogEntry& e : sim.Logger().Log().Entries())
            if (e.name == "DOWNLOAD_COUNT" || e.name == "DOWNLOAD_NEXT" || e.name == "DOWNLOAD_AGAIN")
                ++out.logRequests;
        out.traceTries = g_blockTries;
        out.traceUnsent = g_unsent;
        manager->FreeRecords();
    } else {
        // A positive link code is a reported failure. The other text covers a missing message (-1)
        // and a link that came up (0) but did not give the expected driver.
        out.digest = linkCode > 0 ? "connect-failed" : "no-logger";
    }
    // The port is closed and the manager released while the window is still registered. The
    // message handler goes back last, so trace output from the teardown still ends in CountTrace.
    manager->ClosePort();
    CFirewareManager::Release();
    broadcast->Unregister(window->hwnd());
    CMsgBroadcast::Release();
    CAppConfigManager::Release();
    qInstallMessageHandler(g_previous);
    return out;
}
