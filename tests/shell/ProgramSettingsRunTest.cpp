// The built program with large settings files: it starts and ends within a few seconds, and
// what it writes back reads as it was.
#include "platform/RegFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Writes a registry file with a hundred thousand binary values, lets the program load it, ends it
// with SIGTERM and parses the file that it wrote back. ValueBytes produces the content for both
// the writing and the checking, so no table of expected values is needed. The steps depend on the
// lock: it shows that the program is far enough along to be signalled.
const QString kProgram = QStringLiteral(QVARE_BINARY_DIR "/QVare/QVare");
constexpr int kValues = 100000;

// Derives eight bytes from the index by shifting three more bits each time. For 1000 they are E8
// 7D 0F 01 and four zeros, from 1000, 125, 15 and 1.
QByteArray ValueBytes(int i)
{
    QByteArray b(8, '\0');
    for (int k = 0; k < 8; ++k)
        b[k] = static_cast<char>((i >> (k * 3)) & 0xFF);
    return b;
}

// The program's single-instance lock, seen in /proc/locks.
bool HoldsLock(qint64 pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Field 1 is the lock's kind and field 4 the process that holds it.
        if (fields.size() > 4 && fields[1] == "FLOCK" && fields[4].toLongLong() == pid)
            return true;
    }
    return false;
}

TEST(ProgramSettingsRun, ExitWithAHundredThousandValuesIsQuickAndKeepsThem)
{
    ASSERT_TRUE(QFile::exists(kProgram));
    TempDir dir;
    const QString registry = dir.file("registry");
    ASSERT_TRUE(QDir().mkpath(registry));
    ASSERT_TRUE(QDir().mkpath(dir.file("runtime")));
    QFile::setPermissions(dir.file("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray text = "Windows Registry Editor Version 5.00\n\n[Software\\TARVO\\Q-VARE\\Bulk]\n";
    for (int i = 0; i < kValues; ++i) {
        text += "\"V" + QByteArray::number(i) + "\"=hex:";
        const QByteArray hex = ValueBytes(i).toHex();
        // Two hex digits make one byte, with a comma before each but the first: value 1 gives
        // "V1"=hex:01,00,00,00,00,00,00,00.
        for (int k = 0; k < hex.size(); k += 2)
            text += (k ? "," : "") + hex.mid(k, 2);
        text += '\n';
    }
    QFile file(registry + "/HKEY_LOCAL_MACHINE.reg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the text to disk before the program reads it, and the same object is opened
    // again later for the result.
    file.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.file("runtime"));
    env.insert("QVARE_REGISTRY_DIR", registry);
    env.insert("QVARE_PROGRAM_DIR", dir.file("program"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QVARE_AUTO_ANSWER", "1");
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (!HoldsLock(program.processId()) && timer.elapsed() < 20000 && program.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(HoldsLock(program.processId()));
    QThread::msleep(500); // let the main window come up
    // Measures the exit alone, without the start and the loading.
    timer.restart();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(15000);
    const qint64 took = timer.elapsed();
    // A program that hangs is killed before the assertion leaves the test, so it does not go on
    // running.
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "no exit within 15 s";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_LT(took, 8000); // a few seconds, also on a busy machine

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    RegKeyList keys;
    std::vector<RegBadLine> bad;
    ASSERT_TRUE(ParseRegFile(file.readAll(), "HKEY_LOCAL_MACHINE", keys, &bad));
    EXPECT_TRUE(bad.empty());
    const RegKeyData* bulk = nullptr;
    bool hasConfig = false;
    for (const RegKeyData& k : keys) {
        if (k.path == "Software\\TARVO\\Q-VARE\\Bulk")
            bulk = &k;
        hasConfig = hasConfig || k.path == "Software\\TARVO\\Q-VARE\\UserConfig";
    }
    EXPECT_TRUE(hasConfig);
    ASSERT_NE(bulk, nullptr);
    // Stops here on a wrong count, since the loop below indexes up to kValues.
    ASSERT_EQ(bulk->values.size(), static_cast<size_t>(kValues));
    for (int i = 0; i < kValues; ++i) {
        // Values are taken by position, so the program must also keep their order: V2 comes before
        // V10, which sorting by name would reverse.
        const RegValueData& v = bulk->values[static_cast<size_t>(i)];
        ASSERT_EQ(v.name, QStringLiteral("V%1").arg(i));
        ASSERT_EQ(v.type, static_cast<DWORD>(REG_BINARY));
        ASSERT_EQ(v.data, ValueBytes(i)) << i;
    }
}

} // namespace
