// Writes and opens a document of 4 recorded channels and 1 000 000 records; prints the
// times and the file size.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The optional argument replaces the record count, for shorter or longer runs.
    const UINT records = argc > 1 ? static_cast<UINT>(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const UINT channels = 4;
    QTemporaryDir dir;
    qputenv("QVARE_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toUtf8());

    CDeviceInfo2 d;
    d.m_bChannelCount = channels;
    d.m_bRecordChannelCount = channels;
    d.m_dwCapacity = records;
    d.m_dwRecordCount = records;
    d.m_dwRecordInterval = 10;
    d.m_StartTime = DateTimeParts{2012, 1, 1, 0, 0, 0};
    for (UINT c = 0; c < channels; ++c) {
        // Channel number and record index both count from 1, while the array counts from 0.
        d.m_Channels2[c].bChannel = static_cast<BYTE>(c + 1);
        d.m_Channels2[c].bRecordIndex = static_cast<BYTE>(c + 1);
        d.m_Channels2[c].nRecord = 1;
        d.m_Channels2[c].fRangeLow = -100;
        d.m_Channels2[c].fRangeHigh = 100;
    }
    // Called once the loop has filled the entries of m_Channels2.
    d.CopyChannelsFromSecond();
    // The cast comes before the multiplication, so the product is computed in size_t and not in 32
    // bits. The default makes 4 000 000 floats, 16 MB.
    std::vector<float> values(static_cast<size_t>(records) * channels);
    // Gives a sawtooth from 0 to 99.9, inside the channel range of -100 to 100.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 1000) * 0.1f;

    // Started after the test data exists, so generating it is not timed.
    QElapsedTimer timer;
    timer.start();
    CString path = WriteDownloadedDocument(&d, CString(dir.filePath(QStringLiteral("bench.qvd"))), records,
                                           values.data(), nullptr);
    double writeSeconds = timer.nsecsElapsed() / 1e9;
    if (path.IsEmpty()) {
        std::printf("write failed\n");
        return 1;
    }
    // The open time includes constructing the document object.
    timer.restart();
    CCorvaneDoc doc;
    BOOL opened = doc.OnOpenDocument(path);
    double openSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("records %u, channels %u\n", records, channels);
    std::printf("write  %.3f s\n", writeSeconds);
    std::printf("open   %.3f s (%s, %u records read)\n", openSeconds, opened ? "ok" : "failed",
                doc.GetRecordBlock().nCount);
    std::printf("size   %lld bytes\n", static_cast<long long>(QFileInfo(path.toQString()).size()));
    return 0;
}
