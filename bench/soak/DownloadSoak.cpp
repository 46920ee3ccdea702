// Soak of full-memory downloads against the simulated logger: varies the machine's load
// (none, nproc and twice nproc busy processes, the download under nice 19), the reply time
// against the reply window (T-20, T-5, T+5, T+20 ms), one stalled reply, line pacing, the
// Timeouts setting (200, 300, 2000) and the generation, with several downloads at once on
// separate ptys (one process each). A run passes when its document's times and values
// equal those of a fault-free reference run and every block request the trace shows as
// sent is in the logger's request log (so every retry shows in both).
//   download_soak [--records N] [--generation 1|2]
//   download_soak one --generation G --timeout T --delay MS --stall MS --pace 0|1 --records N
//                     [--faults SPEC,SPEC...] [--log FILE]

#include "SoakRun.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <map>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    Run(std::string name, const SoakSettings& s, bool underNice = false)
        : group(std::move(name)), settings(s), nice(underNice)
    {
    }
    std::string group;
    SoakSettings settings;
    bool nice;
    SoakOutcome outcome;
    bool ran = false;
};

QStringList Arguments(const SoakSettings& s)
{
    return {QStringLiteral("one"),
            QStringLiteral("--generation"), QString::number(s.generation),
            QStringLiteral("--timeout"), QString::number(s.timeoutMs),
            QStringLiteral("--delay"), QString::number(s.replyDelayMs),
            QStringLiteral("--stall"), QString::number(s.stallMs),
            QStringLiteral("--pace"), QString::number(s.pace ? 1 : 0),
            QStringLiteral("--records"), QString::number(s.records),
            QStringLiteral("--faults"), QString::fromStdString(s.faults.empty() ? "-" : s.faults)};
}

// Spins until killed: one busy process.
std::vector<pid_t> StartLoad(int processes)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            volatile unsigned long spin = 0;
            for (;;)
                ++spin;
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

void StopLoad(const std::vector<pid_t>& pids)
{
    for (pid_t pid : pids)
        ::kill(pid, SIGKILL);
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
}

// Runs the downloads of one group at once, each in a process of its own.
void RunGroup(const QString& self, std::vector<Run*>& group, int load)
{
    const std::vector<pid_t> busy = StartLoad(load);
    std::vector<QProcess*> children;
    for (Run* run : group) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(self, Arguments(run->settings) + QStringList{QStringLiteral("--nice"),
                                                             QString::number(run->nice ? 1 : 0)});
        children.push_back(p);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->waitForFinished(-1);
        const QList<QByteArray> lines = children[i]->readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines)
            if (line.startsWith("RUN "))
                group[i]->ran = SoakOutcome::Parse(line.mid(4).toStdString(), &group[i]->outcome);
        delete children[i];
    }
    StopLoad(busy);
}

bool Passed(const Run& r, const std::string& reference)
{
    const SoakOutcome& o = r.outcome;
    return r.ran && o.downloaded && o.result == 0 && o.records == static_cast<unsigned>(r.settings.records) &&
           o.digest == reference && o.traceTries - o.traceUnsent == o.logRequests;
}

void Print(const Run& r, const std::string& reference)
{
    const SoakOutcome& o = r.outcome;
    const SoakSettings& s = r.settings;
    std::printf("%-4s %-10s gen %d T %4d delay %4d stall %4d pace %d nice %d records %5d | %s end %d records %5u "
                "blocks %4d retries trace %d (unsent %d) log %d | connect %d %.1f s\n",
                Passed(r, reference) ? "pass" : "FAIL", r.group.c_str(), s.generation, s.timeoutMs, s.replyDelayMs,
                s.stallMs, s.pace ? 1 : 0, r.nice ? 1 : 0, s.records, o.digest == reference ? "same" : "DIFF",
                o.result, o.records, o.blocks, o.traceTries - o.blocks - 1, o.traceUnsent, o.logRequests - o.blocks - 1,
                o.connect, o.seconds);
    std::fflush(stdout);
}

int IntArg(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

int RunOne(int argc, char** argv)
{
    SoakSettings s;
    s.generation = IntArg(argc, argv, "--generation", 2);
    s.timeoutMs = IntArg(argc, argv, "--timeout", 300);
    s.replyDelayMs = IntArg(argc, argv, "--delay", 0);
    s.stallMs = IntArg(argc, argv, "--stall", 0);
    s.pace = IntArg(argc, argv, "--pace", 0) != 0;
    s.records = IntArg(argc, argv, "--records", 2000);
    s.nice = IntArg(argc, argv, "--nice", 0) != 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--faults") == 0 && std::strcmp(argv[i + 1], "-") != 0)
            s.faults = argv[i + 1];
        if (std::strcmp(argv[i], "--log") == 0)
            s.logPath = argv[i + 1];
    }
    const SoakOutcome o = RunSoakDownload(s);
    std::printf("RUN %s\n", o.Line().c_str());
    return o.downloaded ? 0 : 1;
}

// The runs of one generation, in groups that run at once.
int Soak(const QString& self, int generation, int records)
{
    const int cpus = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    const int window = 300; // both generations: Timeouts 300, the first generation's fixed time
    auto make = [&](int timeout, int delay, int stall, bool pace) {
        SoakSettings s;
        s.generation = generation;
        s.timeoutMs = timeout;
        s.replyDelayMs = delay;
        s.stallMs = stall;
        s.pace = pace;
        s.records = records;
        return s;
    };
    Run reference("reference", make(window, 0, 0, false));
    std::vector<Run*> first{&reference};
    RunGroup(self, first, 0);
    Print(reference, reference.outcome.digest);
    if (!reference.ran || !reference.outcome.downloaded || reference.outcome.result != 0) {
        std::printf("gen %d: the reference run failed\n", generation);
        return 1;
    }
    const std::string digest = reference.outcome.digest;

    std::vector<Run> runs;
    for (bool pace : {false, true})
        for (int offset : {-20, -5, 5, 20})
            runs.emplace_back(pace ? "reply/pace" : "reply", make(window, window + offset, 0, pace));
    for (bool pace : {false, true})
        runs.emplace_back(pace ? "stall/pace" : "stall", make(window, 0, 600, pace));
    // Retries that must show in the trace and the request log alike.
    for (bool pace : {false, true}) {
        SoakSettings faulty = make(window, 0, 0, pace);
        faulty.faults = "badsum@DOWNLOAD_NEXT#7,silent@DOWNLOAD_NEXT#15,short:20@DOWNLOAD_AGAIN#1,garbage@DOWNLOAD_NEXT#25";
        runs.emplace_back(pace ? "retry/pace" : "retry", faulty);
    }
    if (generation == 2) {
        runs.emplace_back("timeout", make(200, 0, 500, true));
        runs.emplace_back("timeout", make(200, 205, 0, true));
        SoakSettings slow = make(2000, 0, 2300, true);
        slow.records = std::max(records / 8, 200);
        runs.emplace_back("timeout", slow);
        slow.replyDelayMs = 1980;
        slow.stallMs = 0;
        runs.emplace_back("timeout", slow);
    }
    const size_t unloaded = runs.size();
    for (int load : {cpus, 2 * cpus})
        for (bool nice : {false, true}) {
            // Shorter: a download under nice 19 among 2 x nproc spinners crawls.
            SoakSettings loaded = make(window, window - 5, 600, true);
            loaded.records = std::max(records / 4, 200);
            runs.emplace_back("load" + std::to_string(load) + (nice ? "/nice" : ""), loaded, nice);
        }

    // Four at once without load; each load level with its two runs at once. A run with
    // fewer records is checked against the memory size's own reference.
    std::map<int, std::string> references{{records, digest}};
    int failures = 0;
    auto check = [&](std::vector<Run*>& group) {
        for (Run* r : group) {
            auto known = references.find(r->settings.records);
            if (known == references.end()) {
                Run ref("reference", make(window, 0, 0, false));
                ref.settings.records = r->settings.records;
                std::vector<Run*> one{&ref};
                RunGroup(self, one, 0);
                known = references.emplace(r->settings.records, ref.outcome.digest).first;
                Print(ref, known->second);
            }
            Print(*r, known->second);
            if (!Passed(*r, known->second))
                ++failures;
        }
    };
    for (size_t i = 0; i < unloaded; i += 4) {
        std::vector<Run*> group;
        for (size_t k = i; k < std::min(unloaded, i + 4); ++k)
            group.push_back(&runs[k]);
        RunGroup(self, group, 0);
        check(group);
    }
    for (size_t i = unloaded; i < runs.size(); i += 2) {
        std::vector<Run*> group{&runs[i], &runs[i + 1]};
        RunGroup(self, group, i == unloaded ? cpus : 2 * cpus);
        check(group);
    }
    std::printf("gen %d: %zu runs, %d failed\n", generation, runs.size() + 1, failures);
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "one") == 0)
        return RunOne(argc, argv);
    const int records = IntArg(argc, argv, "--records", 2000);
    const int only = IntArg(argc, argv, "--generation", 0);
    int failures = 0;
    for (int generation = 1; generation <= 2; ++generation)
        if (only == 0 || only == generation)
            failures += Soak(QCoreApplication::applicationFilePath(), generation, records);
    std::printf("soak: %d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
