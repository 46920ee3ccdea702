/*
 * Checks a compound file implementation behind the Stg functions, IStorage and IStream by writing
 * files and reading them back, having other programs list them, and feeding it foreign, cut and
 * damaged ones. Several tests share one document layout, which the fixture writes into a temporary
 * folder and against which names, sizes and bytes are compared. The tests release a stream before
 * its storage and the storage before the root, and releasing the root is what puts a written file
 * in its place. Failures are expected as result codes or short counts, not as wrong data.
 */
#include "platform/CompoundFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/CfbFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr DWORD kCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE; // 0x1011
constexpr DWORD kRead = STGM_SHARE_EXCLUSIVE | STGM_READ;                  // 0x10

// Byte i is seed + 7 * i, cut to 8 bits: Pattern(6, 1) is 1, 8, 15, 22, 29, 36. Different seeds
// make streams of equal length differ, so a mix-up of two streams shows.
std::vector<BYTE> Pattern(size_t size, BYTE seed)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(seed + i * 7);
    return bytes;
}

std::u16string Wide(const QString& text)
{
    return text.toStdU16String();
}

// Writes one stream and commits its parent. A failed create returns at once; after a failed write
// the stream is still released and the parent still committed, and the write's error is returned
// in preference to the commit's.
HRESULT PutStream(IStorage* parent, LPCWSTR name, const std::vector<BYTE>& bytes)
{
    IStream* stream = nullptr;
    HRESULT hr = parent->CreateStream(name, kCreate, 0, 0, &stream);
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (SUCCEEDED(hr) && written != bytes.size())
        hr = E_FAIL;
    stream->Release();
    const HRESULT commit = parent->Commit(STGC_DEFAULT);
    return FAILED(hr) ? hr : commit;
}

// Reads a whole stream in chunks; the chunks' sizes show where the stream ended.
std::vector<BYTE> ReadAll(IStream* stream, ULONG chunk, std::vector<ULONG>* counts = nullptr)
{
    std::vector<BYTE> out;
    std::vector<BYTE> buffer(chunk);
    for (;;) {
        ULONG got = 0;
        // A failed read only ends the loop, so the caller sees it as missing bytes when it
        // compares.
        if (FAILED(stream->Read(buffer.data(), chunk, &got)))
            break;
        if (counts)
            counts->push_back(got);
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
        // A short read marks the end. When the size is a multiple of the chunk, one more read
        // returning 0 is needed: 5000 bytes in chunks of 1000 take six reads.
        if (got < chunk)
            break;
    }
    return out;
}

// The layout of a document file, with a stream big enough to leave the mini stream.
struct Entry {
    // A stream in the root, or storage and stream joined by one slash; WriteDocument splits at the
    // first slash only.
    QString path;
    std::vector<BYTE> bytes;
};
const std::vector<Entry>& DocumentEntries()
{
    // The format keeps streams below 4096 bytes in the mini stream, so only the 10000-byte one
    // gets sectors of its own; the empty one has no data at all. Expected() names the two storages
    // by hand and must be changed along with this list.
    static const std::vector<Entry> entries = {
        {"Version", Pattern(6, 1)},
        {"Contents", Pattern(50, 2)},
        {"Corvane Logger/Summary", Pattern(6, 3)},
        {"Corvane Logger/Archive", Pattern(10000, 4)},
        {"RB-Tracer/Summary", Pattern(6, 3)},
        {"RB-Tracer/Contents2", {}},
        {"RB-Tracer/Archive V2", Pattern(66, 5)},
    };
    return entries;
}

class CompoundFile : public ::testing::Test {
protected:
    QString Path(const QString& name = QStringLiteral("doc.qvd")) const { return m_dir.file(name); }

    // Writes the document layout the way the document writers do.
    void WriteDocument(const QString& path)
    {
        IStorage* root = nullptr;
        // An ASSERT in a helper only leaves the helper, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
        // Each storage is created when its first stream comes, and the same pointer serves the
        // later ones until all are released below.
        std::map<QString, IStorage*> storages;
        for (const Entry& e : DocumentEntries()) {
            // Without a slash the index is -1: the parent stays the root and mid(slash + 1) is
            // mid(0), the whole name.
            const int slash = e.path.indexOf(u'/');
            IStorage* parent = root;
            if (slash > 0) {
                const QString storage = e.path.left(slash);
                if (!storages.count(storage)) {
                    ASSERT_EQ(root->CreateStorage(Wide(storage).c_str(), kCreate, 0, 0, &storages[storage]), S_OK);
                }
                parent = storages[storage];
            }
            ASSERT_EQ(PutStream(parent, Wide(e.path.mid(slash + 1)).c_str(), e.bytes), S_OK);
        }
        // Storages are committed and released before the root, whose release finishes the file.
        for (auto& [name, storage] : storages) {
            EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
            storage->Release();
        }
        EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }

    // Returns null after a failed expectation, so callers check before use; the caller must
    // release the root.
    IStorage* OpenRoot(const QString& path)
    {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kRead, nullptr, 0, &root), S_OK);
        return root;
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    QStringList FolderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    TempDir m_dir;
};

// An interpreter that can import olefile (Debian's python3 need not be first on PATH).
QString OlefilePython()
{
    QStringList candidates{QStandardPaths::findExecutable(QStringLiteral("python3")),
                           QStringLiteral("/usr/bin/python3"), QStringLiteral("/usr/bin/python3.11")};
    for (const QString& exe : candidates) {
        if (exe.isEmpty() || !QFile::exists(exe))
            continue;
        QProcess p;
        p.start(exe, {QStringLiteral("-c"), QStringLiteral("import olefile")});
        // The import itself is the test: python exits with a nonzero code when the module cannot
        // be loaded.
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return exe;
    }
    return QString();
}

// "path size" per stream and "path/" per storage, sorted.
QStringList Expected()
{
    // Sorted like the readers' output, so the order in which a reader walks the tree does not
    // matter. A line reads "Contents 50" for a stream.
    QStringList out{QStringLiteral("Corvane Logger/"), QStringLiteral("RB-Tracer/")};
    for (const Entry& e : DocumentEntries())
        out << QStringLiteral("%1 %2").arg(e.path).arg(e.bytes.size());
    out.sort();
    return out;
}

} // namespace

TEST_F(CompoundFile, WrittenFileReadsBackStreamByStream)
{
    WriteDocument(Path());
    // Written under a temporary name and moved into place: nothing else is left.
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("doc.qvd")});
    EXPECT_EQ(StgIsStorageFile(Wide(Path()).c_str()), S_OK);
    IStorage* root = OpenRoot(Path());
    ASSERT_NE(root, nullptr);
    for (const Entry& e : DocumentEntries()) {
        SCOPED_TRACE(e.path.toStdString());
        const int slash = e.path.indexOf(u'/');
        IStorage* parent = root;
        IStorage* sub = nullptr;
        if (slash > 0) {
            ASSERT_EQ(root->OpenStorage(Wide(e.path.left(slash)).c_str(), nullptr, kRead, nullptr, 0, &sub), S_OK);
            parent = sub;
        }
        IStream* stream = nullptr;
        ASSERT_EQ(parent->OpenStream(Wide(e.path.mid(slash + 1)).c_str(), nullptr, kRead, 0, &stream), S_OK);
        ULONGLONG size = 0;
        EXPECT_EQ(stream->GetSize(&size), S_OK);
        EXPECT_EQ(size, e.bytes.size());
        EXPECT_EQ(ReadAll(stream, 4096), e.bytes);
        stream->Release();
        if (sub)
            sub->Release();
    }
    root->Release();
}

TEST_F(CompoundFile, IndependentReadersListTheSameTree)
{
    WriteDocument(Path());

    QProcess gsf;
    gsf.start(QStringLiteral("gsf"), {QStringLiteral("list"), Path()});
    // waitForFinished also returns false when the program could not be started, hence the hint.
    ASSERT_TRUE(gsf.waitForFinished(20000)) << "the gsf tool (libgsf-bin) is needed";
    ASSERT_EQ(gsf.exitCode(), 0) << gsf.readAllStandardError().toStdString();
    QStringList listed;
    // Captures the kind, the size and the path. Lines of another shape, such as a heading, are
    // skipped, and so is the root entry, which Expected() does not list.
    const QRegularExpression line(QStringLiteral("^([df])\\s+(\\d+)\\s+(.+)$"));
    for (const QString& text : QString::fromUtf8(gsf.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch() || m.captured(3) == QStringLiteral("*root*"))
            continue;
        listed << (m.captured(1) == u"d" ? m.captured(3) + u'/' : m.captured(3) + u' ' + m.captured(2));
    }
    listed.sort();
    EXPECT_EQ(listed, Expected());

    const QString python = OlefilePython();
    ASSERT_FALSE(python.isEmpty()) << "a python3 with olefile (python3-olefile) is needed";
    QProcess ole;
    ole.start(python, {QStringLiteral("-c"), QStringLiteral(
                                                 "import olefile, sys\n"
                                                 "o = olefile.OleFileIO(sys.argv[1])\n"
                                                 "for e in o.listdir(streams=True, storages=True):\n"
                                                 "    p = '/'.join(e)\n"
                                                 "    if o.get_type(e) == olefile.STGTY_STORAGE: print(p + '/')\n"
                                                 "    else: print(p, o.get_size(e))\n"),
                       Path()});
    ASSERT_TRUE(ole.waitForFinished(20000));
    ASSERT_EQ(ole.exitCode(), 0) << ole.readAllStandardError().toStdString();
    // The last line break would otherwise leave an empty entry and break the comparison.
    QStringList fromOle = QString::fromUtf8(ole.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    fromOle.sort();
    EXPECT_EQ(fromOle, Expected());
}

TEST_F(CompoundFile, ChildrenAreFoundIgnoringCase)
{
    WriteDocument(Path());
    IStorage* root = OpenRoot(Path());
    ASSERT_NE(root, nullptr);
    for (const char16_t* name : {u"Version", u"VERSION", u"version", u"vErSiOn"}) {
        IStream* stream = nullptr;
        EXPECT_EQ(root->OpenStream(name, nullptr, kRead, 0, &stream), S_OK);
        if (stream)
            stream->Release();
    }
    for (const char16_t* name : {u"rb-tracer", u"RB-TRACER", u"corvane LOGGER"}) {
        IStorage* storage = nullptr;
        EXPECT_EQ(root->OpenStorage(name, nullptr, kRead, nullptr, 0, &storage), S_OK);
        if (storage)
            storage->Release();
    }
    IStorage* tracer = nullptr;
    ASSERT_EQ(root->OpenStorage(u"rb-tracer", nullptr, kRead, nullptr, 0, &tracer), S_OK);
    IStream* stream = nullptr;
    EXPECT_EQ(tracer->OpenStream(u"ARCHIVE v2", nullptr, kRead, 0, &stream), S_OK);
    ULONGLONG size = 0;
    stream->GetSize(&size);
    EXPECT_EQ(size, 66u);
    stream->Release();
    // A name of the other kind, a missing name, a missing child: not found.
    stream = reinterpret_cast<IStream*>(1);
    // RB-Tracer exists, but as a storage, so asking for a stream of that name must find nothing.
    EXPECT_EQ(root->OpenStream(u"RB-Tracer", nullptr, kRead, 0, &stream), STG_E_FILENOTFOUND);
    // The pointer was set to a non-null marker, so this holds only if the failed call cleared it.
    EXPECT_EQ(stream, nullptr);
    IStorage* storage = nullptr;
    EXPECT_EQ(root->OpenStorage(u"Version", nullptr, kRead, nullptr, 0, &storage), STG_E_FILENOTFOUND);
    EXPECT_EQ(root->OpenStream(u"Versio", nullptr, kRead, 0, &stream), STG_E_FILENOTFOUND);
    EXPECT_EQ(tracer->OpenStream(u"Version", nullptr, kRead, 0, &stream), STG_E_FILENOTFOUND);
    // A file opened for reading takes no new children.
    EXPECT_EQ(root->CreateStream(u"New", kCreate, 0, 0, &stream), STG_E_ACCESSDENIED);
    tracer->Release();
    root->Release();
}

TEST_F(CompoundFile, ShortReadsGiveFewerBytesAndSizesStayTrue)
{
    WriteDocument(Path());
    IStorage* root = OpenRoot(Path());
    ASSERT_NE(root, nullptr);
    IStream* version = nullptr;
    ASSERT_EQ(root->OpenStream(u"Version", nullptr, kRead, 0, &version), S_OK);
    BYTE buffer[16] = {};
    ULONG got = 99;
    // Asking for more than is left is no error: 10 bytes wanted, 6 given, and at the end 0 with
    // S_OK.
    EXPECT_EQ(version->Read(buffer, 10, &got), S_OK);
    EXPECT_EQ(got, 6u);
    EXPECT_EQ(version->Read(buffer, 10, &got), S_OK);
    EXPECT_EQ(got, 0u);
    ULONGLONG pos = 0;
    EXPECT_EQ(version->Seek(4, STREAM_SEEK_SET, &pos), S_OK);
    // From position 4 of 6 only bytes 4 and 5 are left; the first is 1 + 4 * 7 = 29.
    EXPECT_EQ(version->Read(buffer, 4, &got), S_OK);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(buffer[0], Pattern(6, 1)[4]);
    EXPECT_EQ(version->Seek(-1, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos, 5u);
    // Seeking past the end is allowed and the read there gives 0 bytes, while a position below 0
    // is refused.
    EXPECT_EQ(version->Seek(100, STREAM_SEEK_SET, &pos), S_OK);
    EXPECT_EQ(version->Read(buffer, 4, &got), S_OK);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(version->Seek(-1, STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(version->Write(buffer, 1, &got), STG_E_ACCESSDENIED);
    version->Release();

    IStorage* logger = nullptr;
    ASSERT_EQ(root->OpenStorage(u"Corvane Logger", nullptr, kRead, nullptr, 0, &logger), S_OK);
    IStream* archive = nullptr;
    ASSERT_EQ(logger->OpenStream(u"Archive", nullptr, kRead, 0, &archive), S_OK);
    std::vector<ULONG> counts;
    ReadAll(archive, 4096, &counts);
    // 10000 bytes are 2 * 4096 + 1808, and the short third read ends the loop.
    EXPECT_EQ(counts, (std::vector<ULONG>{4096, 4096, 1808}));
    archive->Release();
    logger->Release();
    root->Release();
}

TEST_F(CompoundFile, OtherFilesAreRefusedWithAResultCode)
{
    QByteArray signatureOnly("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // 8 + 504 bytes fill the 512-byte header, so the file is long enough for one and fails for its
    // contents.
    QByteArray badHeader = signatureOnly + QByteArray(504, '\x7F');
    // Without the signature the open answers STG_E_FILEALREADYEXISTS, with it but no usable header
    // STG_E_DOCFILECORRUPT. StgIsStorageFile says S_FALSE for all four, so the signature alone is
    // not enough for it.
    const struct {
        const char* name;
        QByteArray bytes;
        HRESULT open;
        HRESULT isStorage;
    } cases[] = {
        {"empty.qvd", QByteArray(), STG_E_FILEALREADYEXISTS, S_FALSE},
        {"text.qvd", QByteArray("Tarvo Technology Ltd.\r\n"), STG_E_FILEALREADYEXISTS, S_FALSE},
        {"signature.qvd", signatureOnly, STG_E_DOCFILECORRUPT, S_FALSE},
        {"header.qvd", badHeader, STG_E_DOCFILECORRUPT, S_FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(Path(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        IStorage* root = reinterpret_cast<IStorage*>(1);
        EXPECT_EQ(StgOpenStorage(Wide(Path(c.name)).c_str(), nullptr, kRead, nullptr, 0, &root), c.open);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(StgIsStorageFile(Wide(Path(c.name)).c_str()), c.isStorage);
    }
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(Wide(Path("missing.qvd")).c_str(), nullptr, kRead, nullptr, 0, &root), STG_E_FILENOTFOUND);
    EXPECT_EQ(StgIsStorageFile(Wide(Path("missing.qvd")).c_str()), STG_E_FILENOTFOUND);
    EXPECT_EQ(StgOpenStorage(Wide(m_dir.path()).c_str(), nullptr, kRead, nullptr, 0, &root), STG_E_ACCESSDENIED);
    EXPECT_EQ(StgOpenStorage(nullptr, nullptr, kRead, nullptr, 0, &root), STG_E_INVALIDNAME);
    EXPECT_EQ(StgOpenStorage(Wide(Path()).c_str(), nullptr, STGM_READWRITE, nullptr, 0, &root), STG_E_INVALIDFLAG);
}

TEST_F(CompoundFile, CutFileFailsCleanly)
{
    WriteDocument(Path());
    // The lengths lie below the 10000 bytes of Archive, so that stream cannot be whole; 600 leaves
    // the header and 88 bytes.
    for (qint64 keep : {4096, 1536, 600}) {
        SCOPED_TRACE(keep);
        // QFile::copy does not overwrite, so the copy from the round before has to go first.
        QFile::remove(Path("cut.qvd"));
        ASSERT_TRUE(QFile::copy(Path(), Path("cut.qvd")));
        ASSERT_TRUE(QFile::resize(Path("cut.qvd"), keep));
        IStorage* root = nullptr;
        const HRESULT hr = StgOpenStorage(Wide(Path("cut.qvd")).c_str(), nullptr, kRead, nullptr, 0, &root);
        if (FAILED(hr)) {
            EXPECT_EQ(hr, STG_E_DOCFILECORRUPT);
            continue;
        }
        // Opened: whatever cannot be reached must fail, never read as if it were there.
        IStorage* logger = nullptr;
        IStream* archive = nullptr;
        // The second open runs only if the first succeeded, so logger may be set while archive is
        // not; it is released on its own below.
        if (SUCCEEDED(root->OpenStorage(u"Corvane Logger", nullptr, kRead, nullptr, 0, &logger)) &&
            SUCCEEDED(logger->OpenStream(u"Archive", nullptr, kRead, 0, &archive))) {
            std::vector<BYTE> buffer(10000);
            ULONG got = 0;
            const HRESULT read = archive->Read(buffer.data(), 10000, &got);
            // Either an error or a short count is accepted; 10000 bytes with success would be
            // invented data.
            EXPECT_TRUE(FAILED(read) || got < 10000);
            archive->Release();
        }
        if (logger)
            logger->Release();
        root->Release();
    }
}

TEST_F(CompoundFile, CreateModesNamesAndDuplicates)
{
    QFile existing(Path("old.qvd"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    IStorage* root = nullptr;
    // Without STGM_CREATE an existing file is refused and keeps its 3 bytes.
    EXPECT_EQ(StgCreateDocfile(Wide(Path("old.qvd")).c_str(), STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(QFileInfo(Path("old.qvd")).size(), 3);
    EXPECT_EQ(StgCreateDocfile(Wide(Path("new.qvd")).c_str(), STGM_READ, 0, &root), STG_E_INVALIDFLAG);
    EXPECT_EQ(StgCreateDocfile(Wide(Path("no/such/dir.qvd")).c_str(), kCreate, 0, &root), STG_E_PATHNOTFOUND);
    EXPECT_EQ(root, nullptr);

    ASSERT_EQ(StgCreateDocfile(Wide(Path("old.qvd")).c_str(), kCreate, 0, &root), S_OK);
    EXPECT_EQ(PutStream(root, u"Version", Pattern(6, 1)), S_OK);
    IStream* stream = nullptr;
    // Names differing only in case are duplicates, and STGM_CREATE does not replace a child within
    // the file.
    EXPECT_EQ(root->CreateStream(u"VERSION", kCreate, 0, 0, &stream), STG_E_FILEALREADYEXISTS);
    IStorage* storage = nullptr;
    EXPECT_EQ(root->CreateStorage(u"version", kCreate, 0, 0, &storage), STG_E_FILEALREADYEXISTS);
    for (const char16_t* bad : {u"", u"a/b", u"a\\b", u"a:b", u"a!b", u"12345678901234567890123456789012"})
        EXPECT_EQ(root->CreateStream(bad, kCreate, 0, 0, &stream), STG_E_INVALIDNAME);
    EXPECT_EQ(PutStream(root, u"1234567890123456789012345678901", {}), S_OK);
    // Until the root goes, the old file stays as it was.
    EXPECT_EQ(QFileInfo(Path("old.qvd")).size(), 3);
    root->Release();
    EXPECT_EQ(StgIsStorageFile(Wide(Path("old.qvd")).c_str()), S_OK);
}

TEST_F(CompoundFile, ReplacingKeepsTheFilesModeAndLinks)
{
    WriteDocument(Path());
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(Path(), Path("link.qvd")));
    IStorage* root = nullptr;
    // Created through the link: the file it points to must be replaced, not the link.
    ASSERT_EQ(StgCreateDocfile(Wide(Path("link.qvd")).c_str(), kCreate, 0, &root), S_OK);
    EXPECT_EQ(PutStream(root, u"Only", Pattern(3, 1)), S_OK);
    // Releasing the root puts the new file in place, so the checks come after it.
    root->Release();
    EXPECT_TRUE(QFileInfo(Path("link.qvd")).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &st), 0);
    // 0600 is owner read and write, as set above; a new file left with default permissions would
    // usually allow more.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    IStorage* file = OpenRoot(Path());
    ASSERT_NE(file, nullptr);
    // The new content replaced the old one behind the link.
    IStream* stream = nullptr;
    EXPECT_EQ(file->OpenStream(u"Only", nullptr, kRead, 0, &stream), S_OK);
    if (stream)
        stream->Release();
    EXPECT_EQ(file->OpenStream(u"Version", nullptr, kRead, 0, &stream), STG_E_FILENOTFOUND);
    file->Release();
}

TEST_F(CompoundFile, StreamsWriteWhereTheyAreSought)
{
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(Wide(Path()).c_str(), kCreate, 0, &root), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(root->CreateStream(u"Data", kCreate, 0, 0, &stream), S_OK);
    ULONG written = 0;
    stream->Write("abcdef", 6, &written);
    ULONGLONG pos = 0;
    // Writing XY at 2 overwrites in place and gives abXYef without shortening the stream.
    EXPECT_EQ(stream->Seek(2, STREAM_SEEK_SET, &pos), S_OK);
    stream->Write("XY", 2, &written);
    // Two past the end of 6 is 8; writing Z there makes the size 9 and fills bytes 6 and 7 with
    // zeros.
    EXPECT_EQ(stream->Seek(2, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos, 8u);
    stream->Write("Z", 1, &written);
    ULONGLONG size = 0;
    stream->GetSize(&size);
    EXPECT_EQ(size, 9u);
    // The position is 9 after Z, so going back 10 would give -1.
    EXPECT_EQ(stream->Seek(-10, STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
    stream->Release();
    root->Release();

    root = OpenRoot(Path());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->OpenStream(u"data", nullptr, kRead, 0, &stream), S_OK);
    const std::vector<BYTE> expected{'a', 'b', 'X', 'Y', 'e', 'f', 0, 0, 'Z'};
    EXPECT_EQ(ReadAll(stream, 64), expected);
    stream->Release();
    root->Release();
}

TEST_F(CompoundFile, AFailedWriteLatchesAndLeavesNoFile)
{
    QFile existing(Path());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous");
    existing.close();

    // A file-size limit makes the disk look full.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which would end the process; ignored, the write fails with
    // an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. 64 KiB is well
    // below the 300 KiB stream.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    IStorage* root = nullptr;
    HRESULT created = StgCreateDocfile(Wide(Path()).c_str(), kCreate, 0, &root);
    HRESULT big = E_FAIL, after = S_OK, commit = S_OK;
    if (SUCCEEDED(created)) {
        big = PutStream(root, u"Big", Pattern(300 * 1024, 9));
        // Ten bytes are few enough to fit, so the failure expected here shows that the earlier
        // error sticks to the root.
        after = PutStream(root, u"After", Pattern(10, 1));
        commit = root->Commit(STGC_DEFAULT);
        root->Release();
    }
    // Restored before any assertion, because a failing ASSERT returns at once and would leave the
    // limit on for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(created, S_OK);
    EXPECT_TRUE(FAILED(big));
    EXPECT_TRUE(FAILED(after));
    EXPECT_TRUE(FAILED(commit));
    // The failed file is gone and the one it was to replace is untouched.
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("doc.qvd")});
    QFile kept(Path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("previous"));
}

namespace {

QByteArray Bytes(const std::vector<BYTE>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed, and its buffer written, when it goes out of scope, so the caller can
    // open it at once.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST_F(CompoundFile, ReadsAFileItDidNotWrite)
{
    // Names in the letter case another writer may use, a small and a big stream.
    const cfb::Node root = cfb::Storage(QString(), {
        cfb::Stream("VERSION", Bytes(Pattern(6, 1))),
        cfb::Storage("rb-tracer", {cfb::Stream("archive v2", Bytes(Pattern(66, 5))),
                                   cfb::Stream("ARCHIVE", Bytes(Pattern(5000, 4))),
                                   cfb::Stream("Contents2", QByteArray())}),
    });
    WriteFile(Path(), cfb::Build(root));
    EXPECT_EQ(StgIsStorageFile(Wide(Path()).c_str()), S_OK);
    IStorage* file = OpenRoot(Path());
    ASSERT_NE(file, nullptr);
    IStream* version = nullptr;
    ASSERT_EQ(file->OpenStream(u"Version", nullptr, kRead, 0, &version), S_OK);
    EXPECT_EQ(ReadAll(version, 64), Pattern(6, 1));
    version->Release();
    IStorage* tracer = nullptr;
    ASSERT_EQ(file->OpenStorage(u"RB-Tracer", nullptr, kRead, nullptr, 0, &tracer), S_OK);
    // Each name differs in case from the one in the file. 66 bytes lie in the mini stream, 5000
    // are past the 4096 limit, and the third stream is empty.
    const struct {
        const char16_t* name;
        std::vector<BYTE> bytes;
    } streams[] = {{u"Archive V2", Pattern(66, 5)}, {u"Archive", Pattern(5000, 4)}, {u"contents2", {}}};
    for (const auto& s : streams) {
        IStream* stream = nullptr;
        ASSERT_EQ(tracer->OpenStream(s.name, nullptr, kRead, 0, &stream), S_OK);
        // Starts at 1 so that the empty stream passes only if GetSize stores 0.
        ULONGLONG size = 1;
        stream->GetSize(&size);
        EXPECT_EQ(size, s.bytes.size());
        EXPECT_EQ(ReadAll(stream, 1000), s.bytes);
        stream->Release();
    }
    tracer->Release();
    file->Release();
}

TEST_F(CompoundFile, DamagedChainsFailInsteadOfReading)
{
    // A filler stream makes the file large enough for the sizes claimed.
    const struct {
        const char* what;
        // Bytes really stored, fewer than claimed in every row. 4608 and the claims beside it are
        // above 4096, while 100, 200 and 3000 are below, so real and claimed size put the stream
        // in the same kind of chain.
        int size;
        int64_t claimed;
        bool loop;
        bool othersRead; // libgsf drops a bad entry with the entries sorted after it
    } cases[] = {
        {"big stream longer than its chain", 4608, 9000, false, true},
        {"big stream whose chain loops early", 4608, 9000, true, true},
        {"small stream longer than its chain", 100, 3000, false, true},
        {"small stream whose chain loops early", 200, 3000, true, true},
        {"stream longer than the file", 4608, 1 << 30, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cfb::Node archive = cfb::Stream("Archive", Bytes(Pattern(c.size, 4)));
        archive.claimedSize = c.claimed;
        archive.loopChain = c.loop;
        const cfb::Node filler = cfb::Stream("Filler", Bytes(Pattern(20000, 8)));
        // The 20000-byte filler exceeds the claims of 9000 and 3000, so the file's length alone
        // does not refute them; it does refute 1 << 30.
        WriteFile(Path(), cfb::Build(cfb::Storage(QString(), {archive, filler, cfb::Stream("Version", "123456")})));
        IStorage* file = nullptr;
        const HRESULT opened = StgOpenStorage(Wide(Path()).c_str(), nullptr, kRead, nullptr, 0, &file);
        if (FAILED(opened)) {
            EXPECT_EQ(opened, STG_E_DOCFILECORRUPT);
            continue;
        }
        IStream* stream = nullptr;
        const HRESULT hr = file->OpenStream(u"Archive", nullptr, kRead, 0, &stream);
        if (SUCCEEDED(hr)) {
            ULONGLONG size = 0;
            stream->GetSize(&size);
            // The buffer has the size the stream reports, so a full count would mean bytes beyond
            // the chain were made up.
            std::vector<BYTE> buffer(static_cast<size_t>(size));
            ULONG got = 0;
            const HRESULT read = stream->Read(buffer.data(), static_cast<ULONG>(size), &got);
            EXPECT_TRUE(FAILED(read) || got < size) << std::hex << read << " " << got;
            stream->Release();
        } else {
            // libgsf leaves out an entry it cannot use: the stream is then missing.
            EXPECT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == STG_E_FILENOTFOUND) << std::hex << hr;
        }
        IStream* version = nullptr;
        // The format sorts names by length, then by letters, so Version comes after Archive and is
        // lost with it in the last row.
        EXPECT_EQ(file->OpenStream(u"Version", nullptr, kRead, 0, &version), c.othersRead ? S_OK : STG_E_FILENOTFOUND);
        if (version)
            version->Release();
        file->Release();
    }
}
