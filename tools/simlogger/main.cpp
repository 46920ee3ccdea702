// qvare-simlogger: plays a logger on a pseudo-terminal until SIGTERM or SIGINT;
// SIGUSR1 presses its start key.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/simlogger/SimConfig.h"
#include "tools/simlogger/SimLogger.h"
#include "tools/simlogger/SimPty.h"

namespace {

void Usage(FILE* out)
{
    std::fprintf(out,
        "usage: qvare-simlogger [options]\n"
        "  --config FILE      settings file of the logger's memory (default: built-in\n"
        "                     second-generation logger with four channels)\n"
        "  --link PATH        make PATH a symbolic link to the pty slave\n"
        "  --log FILE         write every request received, one line each\n"
        "  --baud N|any       answer only at this line rate (default from the file)\n"
        "  --pace             send replies at the line rate (10 bits a byte)\n"
        "  --reply-delay MS   wait MS milliseconds before each reply\n"
        "  --fault SPEC       misbehave (repeatable): kind[:arg][@command][#n]\n"
        "                     kinds: silent lost badsum short[:bytes] nak garbage[:bytes]\n"
        "                     oversize[:length] cut:block poke:byte=value\n"
        "The slave path is printed on standard output. SIGUSR1 presses the start key\n"
        "(a manual start begins a run); SIGTERM or SIGINT ends the program.\n");
}

// Command-line values. An empty string means the option was not given, and main then keeps its
// default.
struct Args {
    std::string config, link, log, baud;
    bool pace = false;
    int replyDelay = 0;
    std::vector<std::string> faults;
};

// Later uses of an option replace earlier ones, except --fault, which collects them in order.
// --help prints the usage and exits from inside the loop.
bool ParseArgs(int argc, char** argv, Args* a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it. When none is left it returns false, so an
        // option without its value, such as a final --log, drops through the tests below to the
        // bad-argument message.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc)
                return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        // The name is compared first, so value consumes an argument only for the option that
        // matched.
        if (arg == "--config" && value(&a->config)) continue;
        if (arg == "--link" && value(&a->link)) continue;
        if (arg == "--log" && value(&a->log)) continue;
        if (arg == "--baud" && value(&a->baud)) continue;
        if (arg == "--pace") { a->pace = true; continue; }
        if (arg == "--reply-delay" && value(&v)) { a->replyDelay = std::atoi(v.c_str()); continue; }
        if (arg == "--fault" && value(&v)) { a->faults.push_back(v); continue; }
        if (arg == "--help" || arg == "-h") { Usage(stdout); std::exit(0); }
        std::fprintf(stderr, "qvare-simlogger: bad argument %s\n", arg.c_str());
        return false;
    }
    return true;
}

// Settings used when no --config is given, in the same text form that LoadText reads. By the
// formula in SimMemory.h, channel1 swings around 20: record 30 is 20 + 5 * sin(pi / 2) = 25 and
// record 90 is 15.
const char kDefaultConfig[] =
    "[device]\ngeneration = 2\nfirmware = 0x21\nmodel = QV-T4\nserial = 2026000001\n"
    "features = display key clock sms\n"
    "[record]\ncapacity = 16000\ninterval = 60\nrecords = 300\n"
    "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\n"
    "offset = 20\namplitude = 5\nperiod = 120\n"
    "[channel2]\ntype = 2\nunit = 3\nformat = 0x11\nrange_low = 0\nrange_high = 100\n"
    "offset = 55\namplitude = 10\nperiod = 200\n"
    "[channel3]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\n"
    "offset = 4\namplitude = 1\nperiod = 60\n"
    "[channel4]\ntype = 24\nunit = 8\nformat = 0x19\nrange_low = 0\nrange_high = 200\n"
    "offset = 101.3\namplitude = 0.5\nperiod = 300\n";

}  // namespace

// Exit codes: 2 for bad arguments, settings, faults or log file; 1 when the pty, the link or the
// run fails; 0 after a normal stop.
int main(int argc, char** argv)
{
    Args args;
    if (!ParseArgs(argc, argv, &args)) {
        Usage(stderr);
        return 2;
    }
    std::string error;
    simlogger::SimMemory memory;
    const bool loaded = args.config.empty()
                            ? simlogger::SimConfig::LoadText(kDefaultConfig, &memory, &error)
                            : simlogger::SimConfig::LoadFile(args.config, &memory, &error);
    if (!loaded) {
        std::fprintf(stderr, "qvare-simlogger: %s\n", error.c_str());
        return 2;
    }
    // Applied after loading, so the command line wins over the settings file. "any" becomes 0, the
    // value that lets the logger answer at any rate.
    if (!args.baud.empty())
        memory.baud = args.baud == "any" ? 0 : static_cast<uint32_t>(std::atoi(args.baud.c_str()));
    simlogger::SimOptions options;
    options.pace = args.pace;
    options.replyDelayMs = args.replyDelay;
    // Declared before the logger, so it is destroyed after it; its destructor also removes the
    // link on each return from main.
    simlogger::SimPty pty;
    if (!pty.Open(&error)) {
        std::fprintf(stderr, "qvare-simlogger: %s\n", error.c_str());
        return 1;
    }
    options.slaveFd = pty.Slave();
    simlogger::SimLogger logger(memory, options);
    for (const std::string& f : args.faults)
        if (!logger.AddFault(f, &error)) {
            std::fprintf(stderr, "qvare-simlogger: %s\n", error.c_str());
            return 2;
        }
    if (!args.log.empty() && !logger.OpenLogFile(args.log)) {
        std::fprintf(stderr, "qvare-simlogger: cannot write %s\n", args.log.c_str());
        return 2;
    }
    // Comes after the other setup steps that can fail, so a bad fault or log path leaves an
    // existing link at this path untouched.
    if (!args.link.empty() && !pty.LinkTo(args.link, &error)) {
        std::fprintf(stderr, "qvare-simlogger: %s\n", error.c_str());
        return 1;
    }
    // Signals are taken by this thread alone; the logger plays in another.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGUSR1);
    // Must come before the player thread starts, since a new thread inherits this mask. The
    // blocked signals stay pending for sigwait instead of ending the process. It also precedes the
    // printing of the path, so a script may send SIGUSR1 as soon as it has read that line.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", pty.SlavePath().c_str());
    // Output to a pipe is buffered, and a script waiting for the path would otherwise get nothing
    // while the logger runs.
    std::fflush(stdout);
    std::atomic<bool> stop{false};
    int result = 0;
    std::thread player([&] {
        // A plain int is enough: the player writes it before it ends, and main reads it only after
        // join.
        result = logger.Run(pty.Master(), stop);
        // When Run returns by itself, main is still in sigwait or on its way there. The signal is
        // blocked, so it stays pending and wakes main in either case.
        if (!stop)
            kill(getpid(), SIGTERM);  // ends the wait below
    });
    for (;;) {
        int sig = 0;
        // SIGTERM, SIGINT and a failing sigwait leave the loop; SIGUSR1 presses the key and waits
        // again.
        if (sigwait(&signals, &sig) != 0 || sig != SIGUSR1)
            break;
        std::fprintf(stderr, "qvare-simlogger: %s\n",
                     logger.PressKey() ? "start key pressed" : "start key: not waiting for it");
    }
    // Set before join, so that the player sees a requested stop and sends no SIGTERM of its own.
    stop = true;
    player.join();
    if (result) {
        // A nonzero result is read as an errno value.
        std::fprintf(stderr, "qvare-simlogger: %s\n", std::strerror(result));
        return 1;
    }
    return 0;
}
