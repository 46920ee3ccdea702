// Loads generated settings files (one key 5000 levels deep, 100 000 keys, 100 000 values in
// one key) and writes the last one back; prints the times and sizes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/Registry.h"

namespace {

const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";

QByteArray DeepKey()
{
    // 4999 repeats plus the last name make 5000 levels, a path of 4999 * 6 + 5 = 29 999 characters
    // in one section line.
    return kHeader + "[" + QByteArray("abcde\\").repeated(4999) + "abcde]\n\"v\"=hex:01\n";
}

QByteArray ManyKeys()
{
    QByteArray text = kHeader;
    for (int i = 0; i < 100000; ++i)
        text += "[Software\\Many\\K" + QByteArray::number(i) + "]\n\"v\"=dword:00000001\n";
    return text;
}

QByteArray ManyValues()
{
    QByteArray text = kHeader + "[Software\\Many]\n";
    for (int i = 0; i < 100000; ++i)
        text += "\"V" + QByteArray::number(i) + "\"=hex:01,02,03,04,05,06,07,08\n";
    return text;
}

// Writes the text as the file of one root key, then times the first access and the close. The
// folder has to be the one main puts in QVARE_REGISTRY_DIR; the next call overwrites the same
// file.
void Run(const char* what, const QByteArray& text, const QString& folder)
{
    const QString path = folder + QStringLiteral("/HKEY_LOCAL_MACHINE.reg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text);
    file.close();
    // Comes after the file is closed and before the timer starts, so that the store begins afresh
    // with the new text.
    RegResetStore();
    QElapsedTimer timer;
    timer.start();
    HKEY key = nullptr;
    // None of the generated texts contains this key, so it is an addition to the loaded tree. The
    // time of this first access is reported as the load time.
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const qint64 load = timer.elapsed();
    const DWORD one = 1;
    // Changes the store so that the close below has something to write back.
    RegSetValueExW(key, u"Changed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    timer.restart();
    const LSTATUS closed = RegCloseKey(key);
    const qint64 write = timer.elapsed();
    // The first size is that of the generated text, the second that of the file after the close.
    std::printf("%-22s file %8lld bytes  load %6lld ms  write-back %6lld ms (%lld bytes, code %ld)\n", what,
                static_cast<long long>(text.size()), static_cast<long long>(load), static_cast<long long>(write),
                static_cast<long long>(QFileInfo(path).size()), static_cast<long>(closed));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QVARE_REGISTRY_DIR", QFile::encodeName(dir.path()));
    Run("key 5000 levels deep", DeepKey(), dir.path());
    Run("100 000 keys", ManyKeys(), dir.path());
    Run("100 000 values", ManyValues(), dir.path());
    return 0;
}
