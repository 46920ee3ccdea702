/*
 * Exports a small saved document as text, as a table, as a document copy and as JPEG, and checks
 * the files byte by byte or by their key fields. The dialog tests send command 57604 to the
 * document and act as the user from inside a modal handler, which works the file dialog and
 * decides its result. UiRecorder supplies the queued message box answers and keeps the calls for
 * later checks. The text tests call ExportText directly, without a dialog, and the JPEG tests need
 * no document at all.
 */
#include "DocFixtures.h"
#include "support/TempDir.h"
#include "document/ChartSnapshot.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "document/JpegWriter.h"
#include "foundation/LanguageDll.h"
#include "platform/ModalDialog.h"
#include "platform/UiRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two channels, only the first recorded; a value at the upper limit and one just above it.
QString WriteSmallDocument(const TempDir& dir)
{
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    // The flag, the record index and the count of recorded channels have to agree. The second
    // array is edited first and then copied, so both describe one recorded channel and three
    // records need only three values.
    d.m_Channels2[1].nRecord = 0;
    d.m_Channels2[1].bRecordIndex = 0;
    d.m_bRecordChannelCount = 1;
    d.CopyChannelsFromSecond();
    const char name[] = "\xca\xb5\xd1\xe9\xca\xd2"; // the user name in code page 936
    // Six bytes are copied, without the terminating zero. They are written as escapes so that the
    // encoding of this source file has no influence on them.
    std::memcpy(d.m_szUserName, name, sizeof name - 1);
    d.m_dwRecordCount = 3;
    std::vector<float> values = {20.5f, 85.0f, 85.001f};
    return WriteDownloadedDocument(&d, CString(dir.file("small.qvd")), 3, values.data(), nullptr).toQString();
}

QString Fixture(const char* name)
{
    return QStringLiteral(QVARE_TEST_FIXTURES "/export/") + QString::fromLatin1(name);
}

// The file-type box as a user works it: the Down key moves to the next type.
void ChooseType(QFileDialog& dialog, int index)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // Moves only downwards and stops only at index, so the index must exist in the box and not lie
    // above the current entry.
    while (types->currentIndex() < index)
        QTest::keyClick(types, Qt::Key_Down);
}

void TypeName(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A fatal assertion leaves only this helper; the calling handler goes on.
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
}

} // namespace

TEST(ExportDialog, ListsEachTypeOnceAndStartsInTheDocumentsFolderWithNoName)
{
    TempDir dir;
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(WriteSmallDocument(dir))));
    QStringList shown;
    QString folder, name, suffix;
    UiRecorder ui;
    ui.setDialogHandler([&](QDialog& dialog, ModalRequest&) {
        auto& files = static_cast<QFileDialog&>(dialog);
        auto* types = files.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < types->count(); ++i)
            shown << types->itemText(i);
        folder = files.directory().absolutePath();
        name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        suffix = files.defaultSuffix();
        // Rejecting the dialog ends the command without an export; only the collected state
        // matters here.
        return int(QDialog::Rejected);
    });
    doc.OnCmdMsg(57604);
    QStringList names;
    const QStringList parts = LoadLangString(488).toQString().split(u'|');
    // The string alternates names and patterns, so every second part is a name. For instance
    // "A|*.a|B|*.b||" splits into six parts, of which 0 and 2 are taken and 4 is skipped as empty.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty())
            names << parts[i];
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(shown, names);
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(suffix, QStringLiteral("qvd"));
}

// "f" typed with the text type over an existing "f.txt": our question, and on No nothing is
// written and the dialog stays open; on Yes the export replaces the file.
TEST(ExportDialog, AnExistingFileIsReplacedOnlyAfterYes)
{
    TempDir dir;
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(WriteSmallDocument(dir))));
    // The type is the position in the file-type box, counted from 0. Each case creates its old
    // file anew, so the Yes case does not depend on the No case before it.
    struct Case {
        int type;
        const char* existing;
        int answer;
        bool replaced;
    } cases[] = {
        {1, "f.txt", IDNO, false}, {1, "f.txt", IDYES, true}, {2, "f.xls", IDNO, false}, {4, "f.jpg", IDNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.existing) + (c.answer == IDYES ? " yes" : " no"));
        const QString existing = dir.file(QString::fromLatin1(c.existing));
        const QByteArray old = "an older file\r\n";
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        bool stayedOpen = false;
        UiRecorder ui;
        ui.queueAnswer(c.answer);
        ui.setDialogHandler([&](QDialog& dialog, ModalRequest&) {
            auto& files = static_cast<QFileDialog&>(dialog);
            ChooseType(files, c.type);
            TypeName(files, QStringLiteral("f"));
            // QFileDialog::accept is protected while QDialog::accept is public, hence the cast.
            // The call is virtual and still runs the file dialog's own handling, including the
            // question.
            static_cast<QDialog&>(files).accept(); // as the Save button does
            // After No the result is still not Accepted, which shows that accept() returned
            // without closing the dialog.
            stayedOpen = files.result() != QDialog::Accepted;
            return files.result();
        });
        doc.OnCmdMsg(57604);
        // Exactly one message may appear; a second question, for example from the dialog itself,
        // would fail here.
        EXPECT_EQ(ui.messageIds(), std::vector<UINT>{61719});
        for (const UiRecorder::Call& call : ui.calls())
            if (call.kind == UiRecorder::Kind::MessageBox) {
                // The question names the file without its folder, and already with the extension
                // of the chosen type.
                EXPECT_EQ(call.args.value(0).toString(), QString::fromLatin1(c.existing));
            }
        EXPECT_EQ(stayedOpen, !c.replaced);
        EXPECT_EQ(ReadAll(existing) == old, !c.replaced);
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("f")))) << "never the bare name";
        // The default suffix is qvd, so this file would appear if the chosen type did not decide
        // the extension.
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("f.qvd"))));
        QFile::remove(existing);
    }
    // A new name is written without a question.
    UiRecorder ui;
    // No answer is queued, since none should be asked for.
    ui.setDialogHandler([&](QDialog& dialog, ModalRequest&) {
        auto& files = static_cast<QFileDialog&>(dialog);
        ChooseType(files, 1);
        TypeName(files, QStringLiteral("g"));
        static_cast<QDialog&>(files).accept();
        return files.result();
    });
    doc.OnCmdMsg(57604);
    EXPECT_TRUE(ui.messageIds().empty());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("g.txt"))));
}

TEST(TextExport, BytesMatchTheGoldenFiles)
{
    TempDir dir;
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(WriteSmallDocument(dir))));
    doc.ExportText(CString(dir.file("out.txt")), FALSE);
    doc.ExportText(CString(dir.file("out.xls")), TRUE);
    // Whole files are compared, so column widths, line ends and the bytes of the user name all
    // count.
    EXPECT_EQ(ReadAll(dir.file("out.txt")), ReadAll(Fixture("one_recorded_of_two_fixed.txt")));
    EXPECT_EQ(ReadAll(dir.file("out.xls")), ReadAll(Fixture("one_recorded_of_two_tabs.xls")));
}

TEST(TextExport, WithoutDescriptionTheHeaderStaysEmpty)
{
    TempDir dir;
    UiRecorder ui;
    CCorvaneDoc doc; // nothing loaded
    for (const BOOL tabs : {FALSE, TRUE}) {
        SCOPED_TRACE(tabs);
        const QString path = dir.file(tabs ? "empty.xls" : "empty.txt");
        doc.ExportText(CString(path), tabs);
        // Three lines ended by CR LF split into four parts, the last one empty. The CR stays at
        // the end of each line, which is why the 19-byte time column below measures 20.
        const QList<QByteArray> lines = ReadAll(path).split('\n');
        ASSERT_EQ(lines.size(), 4); // three header lines and the end
        // Model and serial number empty; user name 20 blanks, remark empty.
        EXPECT_TRUE(lines[0].contains(":  \t")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(":  \r")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].contains(": " + QByteArray(20, ' ') + "\t")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(": \r")) << lines[1].toStdString();
        // The time column alone, centred in 19 bytes: no channel columns, no records.
        EXPECT_EQ(lines[2].size(), 20) << lines[2].toStdString();
        EXPECT_FALSE(lines[2].contains('\t'));
        EXPECT_TRUE(lines[3].isEmpty());
    }
    // A file that cannot be made: nothing written, nothing shown.
    doc.ExportText(CString(u"/nonexistent-folder/x.txt"), FALSE);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent-folder/x.txt")));
    // The recorder was set up before the loop, so this covers the two empty exports as well as the
    // failed one.
    EXPECT_TRUE(ui.calls().empty());
}

TEST(ExportCommand, DispatchesOnTheExactExtension)
{
    TempDir dir;
    CCorvaneDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(WriteSmallDocument(dir))));
    struct Case {
        const char* chosen;
        const char* written; // null: nothing
    };
    // Each case has its own base name, so a file left by one case cannot satisfy another. The
    // extension is compared with case: "e.TXT" matches no format and writes nothing.
    const Case cases[] = {
        {"a.txt", "a.txt"}, {"b.xls", "b.xls"}, {"c.doc", "c.doc"}, {"d.qvd", "d.qvd"}, {"e.TXT", nullptr},
        {"f", "f.qvd"}, // no extension: the selected filter's
    };
    for (const Case& c : cases) {
        QString chosen = dir.file(QString::fromLatin1(c.chosen));
        // Returns Accepted without calling accept(), so the chosen name reaches the command as it
        // was selected. The hook captures the loop's local variable by reference and must be put
        // back before the iteration ends.
        ModalHook previous = SetModalHook([&](QDialog& dialog, ModalRequest&) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectFile(chosen);
            return int(QDialog::Accepted);
        });
        doc.OnCmdMsg(57604);
        SetModalHook(previous);
        if (c.written)
            EXPECT_TRUE(QFile::exists(dir.file(QString::fromLatin1(c.written)))) << c.chosen;
        else
            EXPECT_FALSE(QFile::exists(chosen)) << c.chosen;
    }
    // Opening the copy shows that the qvd choice wrote a complete document with its three records.
    CCorvaneDoc copy;
    EXPECT_TRUE(copy.OnOpenDocument(CString(dir.file("d.qvd"))));
    EXPECT_EQ(copy.GetRecordBlock().nCount, 3u);
}

TEST(Jpeg, QualityNinetyAndNinetySixDotsPerInch)
{
    TempDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QString path = dir.file("s.jpg");
    ASSERT_TRUE(SaveJpeg(image, path));
    QByteArray b = ReadAll(path);
    ASSERT_GT(b.size(), 20);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xD8);
    int app0 = b.indexOf("JFIF");
    ASSERT_GT(app0, 0);
    EXPECT_EQ(b[app0 + 7], 1); // density in dots per inch
    // Counted from the identifier, its five bytes with the zero and two version bytes come first,
    // then the unit at 7 and the two densities at 8 and 10, high byte first. The casts keep a
    // signed char from spoiling the sum.
    EXPECT_EQ((static_cast<unsigned char>(b[app0 + 8]) << 8) | static_cast<unsigned char>(b[app0 + 9]), 96);
    EXPECT_EQ((static_cast<unsigned char>(b[app0 + 10]) << 8) | static_cast<unsigned char>(b[app0 + 11]), 96);
    // Quality 90 scales the standard luminance table by 20%: its first entry 16 becomes 3.
    int dqt = b.indexOf(QByteArray("\xFF\xDB", 2));
    ASSERT_GT(dqt, 0);
    // The marker, the length and the table number take five bytes, so the first entry is at 5. Its
    // value is (16 * 20 + 50) / 100 = 3 in integer arithmetic.
    EXPECT_EQ(static_cast<unsigned char>(b[dqt + 5]), 3);
    EXPECT_EQ(QImage(path).size(), QSize(40, 30));
}

TEST(Jpeg, SnapshotNameIsTodaysDateInTheProgramFolder)
{
    QString path = ChartSnapshotPath();
    COleDateTime now = COleDateTime::GetCurrentTime();
    // Month and day are padded to two digits: 5 March 2012 gives 20120305.jpg.
    EXPECT_TRUE(path.endsWith(QStringLiteral("%1%2%3.jpg")
                                  .arg(now.GetYear())
                                  .arg(now.GetMonth(), 2, 10, QLatin1Char('0'))
                                  .arg(now.GetDay(), 2, 10, QLatin1Char('0'))));
    QWidget chart;
    chart.resize(64, 48);
    WriteChartSnapshot(&chart);
    EXPECT_EQ(QImage(path).size(), QSize(64, 48));
    // This file is not in a TempDir, so nothing else here removes it.
    QFile::remove(path);
}
