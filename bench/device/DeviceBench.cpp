// Downloads 10 000 records of two 2-byte channels from the simulated logger,
// paced at the line rate, once for each protocol generation, through the
// link manager, the drivers and the serial port; prints the time, the
// exchanges, the payload rate and the ratio of the time to the protocol's
// own floor (see DownloadFloor.h). The pty paces only the logger's replies;
// requests pass at once, so the ratio can fall below 1 by their line time.
//   bench_device [1|2]   (both generations when no argument is given)

#include "DownloadFloor.h"

#include "device/FirewareManager.h"
#include "device/SerialEx.h"
#include "foundation/AppConfigManager.h"
#include "tools/simlogger/SimConfig.h"
#include "tools/simlogger/SimPtyLogger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Stays below the capacity of 16000 that LoggerSettings writes, so the records fit in the
// simulated memory. At 4 bytes a record the payload is 40 000 bytes.
constexpr int kRecords = 10000;
// Goes both into the application's Timeouts setting and into the floor's reply time. If the two
// differed, the ratio would compare the download with waits it does not make.
constexpr unsigned kTimeoutMs = 300;
constexpr int kPort = 33;

// Builds the settings text that SimConfig::LoadText parses. The generation changes just the device
// section; notes, clock, records and channels are the same for both, which keeps the two results
// comparable.
std::string LoggerSettings(int generation)
{
    std::string s = "[device]\n";
    if (generation == 1)
        s += "generation = 1\nfirmware = 0x12\nmodel = QV-T2\nserial = 1999000042\nfeatures = display\n";
    else
        s += "generation = 2\nfirmware = 0x21\nmodel = QV-T2\nserial = 2026000002\nfeatures = display key clock\n";
    s += "[notes]\nuser = Bench\nremark = Download\n"
         "[record]\ncapacity = 16000\ninterval = 60\nstart_mode = immediate\nstop_mode = full\nrunning = 1\n"
         "records = " +
         std::to_string(kRecords) +
         "\n"
         "[clock]\ntime = 2026-12-31 10:00:00\n"
         "[channel1]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\nalarm = 1\n"
         "alarm_low = 2\nalarm_high = 8\noffset = 5\namplitude = 2.5\nperiod = 120\n"
         "[channel2]\ntype = 2\nunit = 3\nformat = 0x11\nrange_low = 0\nrange_high = 100\noffset = 60\n"
         "amplitude = 15\nperiod = 200\n";
    return s;
}

// Polls about once a millisecond and checks the condition before the time, so one that already
// holds returns true at once. No Qt events are processed here: the condition has to be changed by
// another thread. The sleep also means that the end of a job is noticed slightly late, and that
// delay is part of the measured seconds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Translates the logger's memory into the few figures that reply sizes depend on. The baud rate
// comes from the caller because it belongs to the link, not to the memory.
FloorLogger FloorLoggerOf(const simlogger::SimMemory& m, unsigned baud)
{
    FloorLogger f;
    f.generation = m.generation;
    f.baud = baud;
    f.timeoutMs = kTimeoutMs;
    f.recordSize = m.RecordSize();
    f.records = m.ServedRecords();
    // Counts the channels that are both alarmed and present: masks 0x01 and 0x03 give 1, masks
    // 0x04 and 0x03 give 0.
    f.alarmedChannels = __builtin_popcount(m.alarmMask & m.channelMask);
    f.segments = static_cast<int>(m.segments.size());
    f.smsNumbers = m.remoteAlarm[2];
    f.smsLongForm = m.smsText;
    return f;
}

// Largest difference between the downloaded values and the logger's records.
double WorstDifference(const simlogger::SimMemory& m, const float* values, unsigned count)
{
    // The downloaded values are interleaved by record, so channel index 1 of record 3 is
    // values[7]. The expected value is decoded from the logger's own record bytes, with offset
    // moving on by the sample size of the channel just read. The fixed 2 has to match the two
    // channels in LoggerSettings.
    double worst = 0;
    for (unsigned i = 0; i < count; ++i) {
        const simlogger::Bytes record = m.RecordBytes(i);
        int offset = 0;
        for (int c = 0; c < 2; ++c) {
            const uint8_t format = m.channels[c].format;
            const double want = simlogger::DecodeSampleValue(format, record.data() + offset);
            worst = std::max(worst, std::fabs(values[i * 2 + c] - want));
            offset += simlogger::SampleBytes(format);
        }
    }
    return worst;
}

// Returns 0 when the full record count arrived and 1 otherwise, so main can add the results up.
// The worst difference is printed but does not affect the result.
int RunGeneration(int generation)
{
    simlogger::SimMemory memory;
    std::string error;
    if (!simlogger::SimConfig::LoadText(LoggerSettings(generation), &memory, &error)) {
        std::printf("settings: %s\n", error.c_str());
        return 1;
    }
    simlogger::SimOptions options;
    options.pace = true;
    simlogger::SimPtyLogger sim(memory, options);
    if (!sim.Ok()) {
        std::printf("pty: %s\n", sim.Error().c_str());
        return 1;
    }
    // The port list has to be in the environment before the search starts. The last argument of
    // setenv overwrites the old value, which matters for the second generation: its simulator has
    // a pty path of its own.
    const std::string ports = std::to_string(kPort) + "=" + sim.SlavePath() + ";CH340 serial converter";
    setenv("QVARE_COM_PORTS", ports.c_str(), 1);
    setenv("QVARE_COM_PORTS_ONLY", "1", 1);

    // The port search picks the rate and the driver, then connects.
    CFirewareManager* manager = CFirewareManager::Instance();
    manager->SetLinkType(LINK_USB);
    CFireware* driver = nullptr;
    // The order of the chain matters: the driver is fetched after the search thread has ended, and
    // IsBusy is called on it after the null check. If an earlier step fails, driver stays null and
    // the test below stops at !connected without touching it.
    const bool connected = manager->StartCommThread(TRUE) &&
                           WaitUntil([&] { return !manager->IsCommThreadRunning(); }, 30000) &&
                           (driver = manager->GetCurrentFireware()) != nullptr &&
                           WaitUntil([&] { return !driver->IsBusy(); }, 30000);
    if (!connected || driver->GetGeneration() != generation) {
        std::printf("generation %d: no logger found\n", generation);
        manager->ClosePort();
        CFirewareManager::Release();
        return 1;
    }
    manager->GetDeviceInfo();
    // Asked after connecting, since the search chooses the rate.
    const unsigned baud = static_cast<unsigned>(g_SerialPort.QueryBaudRate());
    // Drops the requests of the search and of the device query, so that the floor covers the same
    // stretch as the timer.
    sim.Logger().Log().Clear();

    QElapsedTimer timer;
    timer.start();
    const bool started = manager->DoOperation(OP_DOWNLOAD);
    // A job that was refused skips the wait, which could otherwise last ten minutes.
    const bool ended = started && WaitUntil([&] { return !driver->IsBusy(); }, 600000);
    const double seconds = timer.nsecsElapsed() / 1e9;

    manager->GetDeviceInfo();
    float* values = nullptr;
    unsigned count = 0;
    const bool got = ended && manager->GetRecords(&values, &count);
    // Taken after the download, and used for the value check, the floor and the payload alike, so
    // the three refer to one state of the memory.
    const simlogger::SimMemory served = sim.Logger().Memory();
    const double worst = got ? WorstDifference(served, values, count) : 0;
    const FloorSum floor = DownloadFloor(FloorLoggerOf(served, baud)).Sum(sim.Logger().Log().Entries());
    const double payload = static_cast<double>(count) * served.RecordSize();

    std::printf("generation %d at %u baud: %s, %u records (worst difference %.4g)\n", generation, baud,
                got && count == static_cast<unsigned>(kRecords) ? "downloaded" : "FAILED", count, worst);
    std::printf("  seconds %.3f, exchanges %d (+%d wake-ups), payload %.0f bytes/s\n", seconds, floor.exchanges,
                floor.wakeUps, payload / seconds);
    std::printf("  floor %.3f s = reply times %.3f + early ends %.3f (%d) + pauses %.3f + requests %.3f\n",
                floor.TotalMs() / 1000, floor.replyWaitMs / 1000, floor.earlyEndMs / 1000, floor.earlyEnds,
                floor.pauseMs / 1000, floor.requestLineMs / 1000);
    // Seconds become milliseconds to match the floor: 12.6 s against a floor of 12 000 ms gives
    // 1.050.
    std::printf("  ratio %.3f\n", seconds * 1000 / floor.TotalMs());
    std::fflush(stdout);

    // The values pointer is last used in WorstDifference above, so the records can go now. The
    // manager is released while the simulator still exists, and the next generation asks for its
    // instance anew.
    manager->FreeRecords();
    manager->ClosePort();
    CFirewareManager::Release();
    return got && count == static_cast<unsigned>(kRecords) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the configuration manager is first requested, so that settings are looked up in
    // the temporary folder from the start.
    qputenv("QVARE_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toUtf8());
    CAppConfigManager* config = CAppConfigManager::Instance();
    config->Timeouts = static_cast<int>(kTimeoutMs);
    // Text that does not start with a number becomes 0, which runs both generations.
    const int only = argc > 1 ? std::atoi(argv[1]) : 0;
    int failures = 0;
    for (int generation = 1; generation <= 2; ++generation) {
        if (only == 0 || only == generation)
            failures += RunGeneration(generation);
    }
    CAppConfigManager::Release();
    return failures == 0 ? 0 : 1;
}
