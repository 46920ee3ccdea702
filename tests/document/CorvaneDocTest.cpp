/*
 * Opens logger documents, which are compound files, and checks what the loaded document holds.
 * Files come from the real download writer, for round trips, or from hand-built fixtures, for
 * older layouts and damaged contents. The version decides which streams are read, the Summary
 * stream decides the kind of description, and the description's channels decide which value arrays
 * exist. Missing or damaged streams lead to defaults such as zero records or a single segment.
 * Fixture writers capture by reference and run inside WriteFixtureFile, so what they capture must
 * live until that call returns.
 */
#include "DocFixtures.h"
#include "support/TempDir.h"
#include "document/CorvaneDoc.h"
#include "document/DocumentFormat.h"
#include "document/DownloadWriter.h"
#include "platform/CWndT.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Writes a download of n records of the two-channel logger; values record by record.
QString WriteDownload(const TempDir& dir, UINT n, CDeviceInfo2& d, const char* name = "doc.qvd")
{
    // Channel 1 rises from 20 and channel 2 falls from -1: record k holds 20 + k and -1 - k, so a
    // misplaced value is noticed.
    std::vector<float> values;
    for (UINT k = 0; k < n; ++k) {
        values.push_back(20.0f + static_cast<float>(k));
        values.push_back(-1.0f - static_cast<float>(k));
    }
    // Keeps the description's count equal to the number of records handed to the writer.
    d.m_dwRecordCount = n;
    return WriteDownloadedDocument(&d, CString(dir.file(QString::fromLatin1(name))), n, values.data(), nullptr)
        .toQString();
}

void WriteDescription(CIStream& out, CDeviceInfo& d)
{
    d.SaveToStream(out);
}

// Writes the stored layout: the count, the times, then the values channel after channel, unlike
// the record order of WriteDownload. Value k of channel c is c x 100 + k, so the third value of
// the second channel is 102. The source code at the end may be left out.
void WriteArchive(CIStream& out, const std::vector<COleDateTime>& times, UINT channels, bool withSource)
{
    out << static_cast<UINT>(times.size());
    for (const COleDateTime& t : times)
        out << t;
    for (UINT c = 0; c < channels; ++c)
        for (size_t k = 0; k < times.size(); ++k)
            out << static_cast<float>(c * 100 + k);
    if (withSource)
        out << static_cast<UINT>(1);
}

// Record k is at 10:k, so n may not exceed 60.
std::vector<COleDateTime> Minutes(int n)
{
    std::vector<COleDateTime> t;
    for (int k = 0; k < n; ++k)
        t.push_back(COleDateTime(2012, 3, 1, 10, k, 0));
    return t;
}

class SpanWindow : public CWnd {
public:
    SpanWindow() { OnMessage(WM_DOC_TIME_SPAN, &SpanWindow::OnSpan); }
    // The message passes two pointers; the times are copied so that the test can look at them
    // after the handler has returned.
    LRESULT OnSpan(WPARAM w, LPARAM l)
    {
        first = *reinterpret_cast<const SYSTEMTIME*>(w);
        last = *reinterpret_cast<const SYSTEMTIME*>(l);
        ++calls;
        return 0;
    }
    SYSTEMTIME first{}, last{};
    int calls = 0;
};

} // namespace

TEST(CorvaneDoc, SavedDocumentReopensWithTheSameContents)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    QString path = WriteDownload(dir, 5, d);
    ASSERT_FALSE(path.isEmpty());

    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(path)));
    ASSERT_NE(doc.GetDeviceInfo(), nullptr);
    EXPECT_EQ(doc.GetDeviceKind(), 2u);
    EXPECT_EQ(doc.GetFileVersion(), 3u);
    const RecordBlock& r = doc.GetRecordBlock();
    ASSERT_EQ(r.nCount, 5u);
    EXPECT_EQ(r.nSource, DOC_SOURCE_DEVICE);
    // The first record lies one interval after the start time, at 10:01.
    EXPECT_EQ(r.pTimes[0], AddSpanTimes(COleDateTime(2012, 3, 1, 10, 0, 0), COleDateTimeSpan(0, 0, 1, 0), 1));
    EXPECT_FLOAT_EQ(r.pValues[1][4], -5.0f);

    QString copy = dir.file("copy.qvd");
    doc.OnSaveDocument(CString(copy));
    // An absent stream reads as no bytes, so two missing streams would compare equal. The size
    // checks below rule that out for the streams they name.
    for (const char16_t* storage : {DOC_STORAGE_V1, DOC_STORAGE_V2})
        for (const char16_t* stream : {DOC_STREAM_SUMMARY, DOC_STREAM_CONTENTS, DOC_STREAM_ARCHIVE})
            EXPECT_EQ(ReadStreamBytes(path, storage, stream), ReadStreamBytes(copy, storage, stream));
    EXPECT_EQ(ReadStreamBytes(path, DOC_STORAGE_V2, DOC_STREAM_ARCHIVE_V2),
              ReadStreamBytes(copy, DOC_STORAGE_V2, DOC_STREAM_ARCHIVE_V2));
    EXPECT_EQ(ReadStreamBytes(path, DOC_STORAGE_V2, DOC_STREAM_CONTENTS2),
              ReadStreamBytes(copy, DOC_STORAGE_V2, DOC_STREAM_CONTENTS2));

    // Sizes of the format: Version and Summary 6, Archive 6 + 16N + 6RN + 6, Archive V2 4 + 6 + 56S.
    EXPECT_EQ(ReadStreamBytes(copy, nullptr, DOC_STREAM_VERSION).size(), 6u);
    EXPECT_EQ(ReadStreamBytes(copy, DOC_STORAGE_V1, DOC_STREAM_SUMMARY).size(), 6u);
    // With N = 5 records and R = 2 recorded channels: 6 + 80 + 60 + 6 = 152 bytes.
    EXPECT_EQ(ReadStreamBytes(copy, DOC_STORAGE_V2, DOC_STREAM_ARCHIVE).size(), 6u + 16 * 5 + 6 * 2 * 5 + 6);
    // A short of 4 bytes, a UINT of 6, then for each segment two dates of 16 and four UINTs of 6,
    // which makes 56.
    EXPECT_EQ(ReadStreamBytes(copy, DOC_STORAGE_V2, DOC_STREAM_ARCHIVE_V2).size(), 4u + 6 + 56);
    EXPECT_EQ(ReadStreamBytes(copy, nullptr, DOC_STREAM_CONTENTS).size(), 6u + 2 * 21 + 2);
}

TEST(CorvaneDoc, VersionProbeAndLoaderByVersion)
{
    // A root Version stream gives the version; without one it follows from the storage found, 1
    // for DOC_STORAGE_V1 alone and 2 for DOC_STORAGE_V2 alone. A version of 4 is reported, but the
    // document opens with no records and no segments. The stored segment table counts for version
    // 3; where it is ignored or absent, one segment over the records takes its place.
    struct Case {
        const char* name;
        bool version;     // a root "Version" stream
        UINT versionValue;
        bool v1, v2, v2Segments;
        UINT wantVersion;
        UINT wantRecords;
        short wantSegments;
    };
    const Case cases[] = {
        {"v3", true, 3, true, true, true, 3, 3, 2},
        {"only Corvane Logger", false, 0, true, false, false, 1, 3, 1},
        {"only RB-Tracer, Archive V2 ignored", false, 0, false, true, true, 2, 3, 1},
        {"version 4", true, 4, true, true, true, 4, 0, 0},
        {"v3 without Archive V2", true, 3, false, true, false, 3, 3, 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        d.m_dwRecordCount = 3;
        std::vector<FixtureStream> streams;
        if (c.version)
            streams.push_back({nullptr, DOC_STREAM_VERSION, [&](CIStream& s) { s << c.versionValue; }});
        if (c.v1) {
            streams.push_back({DOC_STORAGE_V1, DOC_STREAM_CONTENTS, [&](CIStream& s) { WriteDescription(s, d); }});
            streams.push_back({DOC_STORAGE_V1, DOC_STREAM_ARCHIVE, [](CIStream& s) { WriteArchive(s, Minutes(3), 2, true); }});
        }
        if (c.v2) {
            // Names in a compound file compare without regard to case, so these spellings are
            // found as well.
            streams.push_back({DOC_STORAGE_V2, u"SUMMARY", [](CIStream& s) { s << static_cast<UINT>(2); }});
            streams.push_back({DOC_STORAGE_V2, DOC_STREAM_CONTENTS, [&](CIStream& s) { WriteDescription(s, d); }});
            streams.push_back({DOC_STORAGE_V2, u"archive", [](CIStream& s) { WriteArchive(s, Minutes(3), 2, true); }});
        }
        if (c.v2Segments) {
            streams.push_back({DOC_STORAGE_V2, DOC_STREAM_ARCHIVE_V2, [](CIStream& s) {
                                   // Record numbers start at 1: the first segment holds record 1,
                                   // the second records 2 and 3.
                                   RecordSegmentTable t;
                                   t.nSegments = 2;
                                   t.nTotal = 3;
                                   t.aSeg[0] = RecordSegment{COleDateTime(), COleDateTime(), 1, 1, 1, 1};
                                   t.aSeg[1] = RecordSegment{COleDateTime(), COleDateTime(), 2, 2, 2, 2};
                                   s << t.nSegments << t.nTotal;
                                   for (int k = 0; k < 2; ++k)
                                       s << t.aSeg[k].cDTBegin << t.aSeg[k].cDTEnd << t.aSeg[k].nSegFirst
                                         << t.aSeg[k].nSegCount << t.aSeg[k].nSegBase << t.aSeg[k].nSegIndex;
                               }});
        }
        QString path = dir.file("f.qvd");
        ASSERT_TRUE(WriteFixtureFile(path, streams)) << c.name;
        CCorvaneDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(CString(path))) << c.name;
        EXPECT_EQ(doc.GetFileVersion(), c.wantVersion) << c.name;
        EXPECT_EQ(doc.GetRecordBlock().nCount, c.wantRecords) << c.name;
        EXPECT_EQ(doc.GetSegmentTable().nSegments, c.wantSegments) << c.name;
        // A single segment here is one made from the records: it counts all three and ends at the
        // last record's time, 10:02.
        if (c.wantSegments == 1) {
            EXPECT_EQ(doc.GetSegmentTable().aSeg[0].nSegCount, 3u) << c.name;
            EXPECT_EQ(doc.GetSegmentTable().aSeg[0].cDTEnd, COleDateTime(2012, 3, 1, 10, 2, 0)) << c.name;
        }
        if (!c.version && c.v1) {
            EXPECT_EQ(doc.GetDeviceKind(), 1u) << c.name;
        }
    }
}

TEST(CorvaneDoc, ArchiveEdgeCases)
{
    struct Case {
        const char* name;
        std::function<void(CIStream&)> archive;
        UINT wantCount;
        int wantSource;
        float want01, want11; // second value of each channel
    };
    const Case cases[] = {
        {"no source code", [](CIStream& s) { WriteArchive(s, Minutes(2), 2, false); }, 2, 0, 1.0f, 101.0f},
        {"no records", [](CIStream& s) { s << static_cast<UINT>(0) << static_cast<UINT>(2); }, 0, 2, 0, 0},
        {"count beyond the stream",
         [](CIStream& s) {
             // More than a thousand million records at 16 bytes per time cannot fit in this
             // stream; the count is refused and becomes 0.
             s << static_cast<UINT>(0x40000000u);
             s << COleDateTime(2012, 1, 1, 0, 0, 0);
         },
         0, 0, 0, 0},
        {"values cut short",
         [](CIStream& s) {
             // Both times and the first channel are complete; the second channel's values are
             // missing and read as 0.
             s << static_cast<UINT>(2) << COleDateTime(2012, 1, 1, 0, 0, 0) << COleDateTime(2012, 1, 1, 0, 1, 0)
               << 1.5f << 2.5f;
         },
         2, 0, 2.5f, 0.0f},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        QString path = dir.file("f.qvd");
        ASSERT_TRUE(WriteFixtureFile(path, {{nullptr, DOC_STREAM_VERSION, [](CIStream& s) { s << 3u; }},
                                            {DOC_STORAGE_V2, DOC_STREAM_SUMMARY, [](CIStream& s) { s << 2u; }},
                                            {DOC_STORAGE_V2, DOC_STREAM_CONTENTS, [&](CIStream& s) { WriteDescription(s, d); }},
                                            {DOC_STORAGE_V2, DOC_STREAM_ARCHIVE, c.archive}}));
        CCorvaneDoc doc;
        doc.OnOpenDocument(CString(path));
        const RecordBlock& r = doc.GetRecordBlock();
        EXPECT_EQ(r.nCount, c.wantCount) << c.name;
        EXPECT_EQ(r.nSource, c.wantSource) << c.name;
        // With no records there are no values to look at, so the expected ones matter only for a
        // count of two.
        if (r.nCount == 2) {
            EXPECT_FLOAT_EQ(r.pValues[0][1], c.want01) << c.name;
            EXPECT_FLOAT_EQ(r.pValues[1][1], c.want11) << c.name;
        }
    }
}

TEST(CorvaneDoc, WithoutSummaryTheDescriptionIsOfTheFirstKindAndContents2IsSkipped)
{
    struct Case {
        const char* name;
        bool summary;
        UINT wantKind;
        bool wantSecond;
    };
    const Case cases[] = {
        {"Summary of kind 2", true, 2, true},
        {"no Summary", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        // A delay the test can recognise after loading; it shows that the extension was read.
        d.m_Channels2[0].dwAlarmDelay = 600;
        std::vector<FixtureStream> streams = {
            {nullptr, DOC_STREAM_VERSION, [](CIStream& s) { s << 3u; }},
            {DOC_STORAGE_V2, DOC_STREAM_CONTENTS, [&](CIStream& s) { WriteDescription(s, d); }},
            {DOC_STORAGE_V2, DOC_STREAM_CONTENTS2, [&](CIStream& s) { d.SaveExtension(s); }},
            {DOC_STORAGE_V2, DOC_STREAM_ARCHIVE, [](CIStream& s) { WriteArchive(s, Minutes(3), 2, true); }},
        };
        if (c.summary)
            streams.insert(streams.begin() + 1,
                           FixtureStream{DOC_STORAGE_V2, DOC_STREAM_SUMMARY, [](CIStream& s) { s << 2u; }});
        const QString path = dir.file("f.qvd");
        ASSERT_TRUE(WriteFixtureFile(path, streams));
        // Checks the fixture itself: Contents2 is in both files, so a missing extension comes from
        // the loader and not from the file.
        ASSERT_EQ(ReadStreamBytes(path, DOC_STORAGE_V2, DOC_STREAM_SUMMARY).empty(), !c.summary);
        ASSERT_FALSE(ReadStreamBytes(path, DOC_STORAGE_V2, DOC_STREAM_CONTENTS2).empty());

        CCorvaneDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(CString(path)));
        EXPECT_EQ(doc.GetDeviceKind(), c.wantKind);
        ASSERT_NE(doc.GetDeviceInfo(), nullptr);
        // The kind decides the class: without Summary the loaded object is not a CDeviceInfo2, and
        // the cast gives null.
        auto* second = dynamic_cast<CDeviceInfo2*>(doc.GetDeviceInfo());
        EXPECT_EQ(second != nullptr, c.wantSecond);
        if (second) {
            EXPECT_EQ(second->m_Channels2[0].dwAlarmDelay, 600u) << "read from Contents2";
        }
        // The rest of the file reads the same either way.
        EXPECT_EQ(doc.GetDeviceInfo()->m_bChannelCount, 2);
        const RecordBlock& r = doc.GetRecordBlock();
        ASSERT_EQ(r.nCount, 3u);
        EXPECT_EQ(r.nSource, DOC_SOURCE_DEVICE);
        EXPECT_FLOAT_EQ(r.pValues[1][2], 102.0f);
        EXPECT_EQ(doc.GetSegmentTable().nSegments, 1);
    }
}

TEST(CorvaneDoc, SegmentTablesAreCheckedAgainstTheRecords)
{
    struct Case {
        const char* name;
        short s;
        UINT total;
        std::vector<RecordSegment> segs;
        short wantSegments;
        UINT wantTotal;
        std::vector<UINT> wantCounts;
    };
    // Base and index repeat the first record number, and the dates stay default, since the checks
    // look at counts only.
    auto seg = [](UINT first, UINT count) { return RecordSegment{COleDateTime(), COleDateTime(), first, count, first, first}; };
    // Each case runs over six records. The stored total limits the counts in order: with 4, the
    // first segment keeps 3, the second gets 1 and the third 0, so its start at 7 does no harm. A
    // segment count of 0, 7 or -1, a start of 0 or a range past the last record (5 + 3 - 1 = 7)
    // discards the table in favour of one segment of six.
    const Case cases[] = {
        {"T above the capacity and the records", 2, 5000, {seg(1, 3), seg(4, 3)}, 2, 6, {3, 3}},
        {"remaining runs out", 3, 4, {seg(1, 3), seg(4, 3), seg(7, 3)}, 3, 4, {3, 1, 0}},
        {"S = 0", 0, 6, {}, 1, 6, {6}},
        {"S = 7", 7, 6, {}, 1, 6, {6}},
        {"S = -1", -1, 6, {}, 1, 6, {6}},
        {"a segment past N", 1, 6, {seg(5, 3)}, 1, 6, {6}},
        {"index 0", 1, 6, {seg(0, 3)}, 1, 6, {6}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        QString path = dir.file("f.qvd");
        ASSERT_TRUE(WriteFixtureFile(
            path, {{nullptr, DOC_STREAM_VERSION, [](CIStream& s) { s << 3u; }},
                   {DOC_STORAGE_V2, DOC_STREAM_SUMMARY, [](CIStream& s) { s << 2u; }},
                   {DOC_STORAGE_V2, DOC_STREAM_CONTENTS, [&](CIStream& s) { WriteDescription(s, d); }},
                   {DOC_STORAGE_V2, DOC_STREAM_ARCHIVE, [](CIStream& s) { WriteArchive(s, Minutes(6), 2, true); }},
                   {DOC_STORAGE_V2, DOC_STREAM_ARCHIVE_V2, [&](CIStream& s) {
                        s << c.s << c.total;
                        for (const RecordSegment& g : c.segs)
                            s << g.cDTBegin << g.cDTEnd << g.nSegFirst << g.nSegCount << g.nSegBase << g.nSegIndex;
                    }}}));
        CCorvaneDoc doc;
        doc.OnOpenDocument(CString(path));
        const RecordSegmentTable& t = doc.GetSegmentTable();
        ASSERT_EQ(t.nSegments, c.wantSegments) << c.name;
        EXPECT_EQ(t.nTotal, c.wantTotal) << c.name;
        for (size_t k = 0; k < c.wantCounts.size(); ++k)
            EXPECT_EQ(t.aSeg[k].nSegCount, c.wantCounts[k]) << c.name << " segment " << k;
    }
}

TEST(CorvaneDoc, HostileFilesOpenWithoutCrashing)
{
    TempDir dir;
    // A description claiming nine channels is refused; the records then have no arrays.
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    QString path = dir.file("nine.qvd");
    ASSERT_TRUE(WriteFixtureFile(path, {{nullptr, DOC_STREAM_VERSION, [](CIStream& s) { s << 3u; }},
                                        {DOC_STORAGE_V2, DOC_STREAM_CONTENTS, [&](CIStream& s) {
                                             d.m_bChannelCount = 9;
                                             d.m_bRecordChannelCount = 9;
                                             d.SaveToStream(s);
                                         }},
                                        {DOC_STORAGE_V2, DOC_STREAM_ARCHIVE, [](CIStream& s) { WriteArchive(s, Minutes(2), 9, true); }}}));
    CCorvaneDoc doc;
    doc.OnOpenDocument(CString(path));
    ASSERT_NE(doc.GetDeviceInfo(), nullptr);
    EXPECT_EQ(doc.GetDeviceInfo()->m_bChannelCount, 0);
    // With the description refused there are no recorded channels, so no array is made although
    // the file holds values for nine.
    EXPECT_EQ(doc.GetRecordBlock().pValues[0], nullptr);

    QFile plain(dir.file("plain.qvd"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Lacks the signature that a compound file starts with, so the open itself fails.
    plain.write("not a compound file at all");
    plain.close();
    CCorvaneDoc other;
    EXPECT_FALSE(other.OnOpenDocument(CString(dir.file("plain.qvd"))));
}

TEST(CorvaneDoc, TimeSpanGoesToTheFrameWithFirstAndLastRecord)
{
    TempDir dir;
    // One record makes first and last the same time; with four the last is at 10:04.
    for (UINT n : {1u, 4u}) {
        CDeviceInfo2 d;
        FillTwoChannelGen2(d);
        QString path = WriteDownload(dir, n, d, n == 1 ? "one.qvd" : "four.qvd");
        // Declared before the document, so the window still exists while the document is
        // destroyed.
        SpanWindow frame;
        CCorvaneDoc doc;
        doc.SetTimeSpanTarget(frame.GetSafeHwnd());
        doc.OnOpenDocument(CString(path));
        ASSERT_EQ(frame.calls, 1);
        EXPECT_EQ(frame.first.wMinute, 1);
        EXPECT_EQ(frame.last.wMinute, n);
    }
}

TEST(CorvaneDoc, WrittenFileIsARealCompoundFile)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    QString path = WriteDownload(dir, 3, d);
    // Reads the file with an outside program, so an error made alike in the project's own writer
    // and reader would still show. The test needs gsf on the search path.
    QProcess gsf;
    gsf.start(QStringLiteral("gsf"), {QStringLiteral("list"), path});
    ASSERT_TRUE(gsf.waitForFinished(10000));
    QString listing = QString::fromUtf8(gsf.readAllStandardOutput());
    for (const char* name : {"Version", "Contents", "Corvane Logger", "RB-Tracer", "Summary", "Archive", "Contents2",
                             "Archive V2"})
        EXPECT_TRUE(listing.contains(QString::fromLatin1(name))) << name << "\n" << listing.toStdString();
}
