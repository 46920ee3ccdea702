// The application object: the document-file filter, the recent-file list, the About box.
#include "shell/CAboutDlg.h"
#include "shell/CCorvaneApp.h"

#include "foundation/LanguageDll.h"

#include "platform/CompoundFile.h"
#include "platform/Registry.h"
#include "platform/UiRecorder.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Returns a pointer into the string's own buffer, so it is valid only while the string lives
// unchanged. A temporary argument lasts until the end of the full expression, long enough for a
// call such as OpenDocumentFile(W(...)).
LPCWSTR W(const QString& s)
{
    return reinterpret_cast<LPCWSTR>(s.utf16());
}

// Writes a small compound file holding one stream, "Version", with two bytes. The stream is
// released before the storage that contains it. A failed ASSERT leaves only this helper, not the
// calling test.
void writeCompoundFile(const QString& path)
{
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(W(path), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(root->CreateStream(u"Version", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream), S_OK);
    ULONG written = 0;
    stream->Write("\x01\x00", 2, &written);
    stream->Release();
    root->Release();
}

// The QFile destructor closes the file, so its bytes are written out by the time the function
// returns. Empty input still creates a file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test its own registry and program folders below a temporary one. The store is reset
// after the variables point there, and again before they are put back, so no test works on
// another's entries.
class AppObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("QVARE_REGISTRY_DIR");
        m_savedProgram = qgetenv("QVARE_PROGRAM_DIR");
        qputenv("QVARE_REGISTRY_DIR", m_dir.file("registry").toUtf8());
        qputenv("QVARE_PROGRAM_DIR", m_dir.file("program").toUtf8());
        RegResetStore();
    }
    void TearDown() override
    {
        RegResetStore();
        qputenv("QVARE_REGISTRY_DIR", m_saved);
        qputenv("QVARE_PROGRAM_DIR", m_savedProgram);
    }

    TempDir m_dir;
    QByteArray m_saved;
    QByteArray m_savedProgram;
};

}  // namespace

TEST_F(AppObjectTest, OpenDocumentFileChecksExistenceThenFormat)
{
    const QString compound = m_dir.file("2024_05_01_10_00_00.qvd");
    writeCompoundFile(compound);
    writeFile(m_dir.file("text.qvd"), "not a compound file\r\n");
    writeFile(m_dir.file("empty.qvd"), "");
    QDir().mkpath(m_dir.file("folder.qvd"));

    struct Case {
        QString path;
        std::vector<UINT> messages;
        bool opened;
    };
    // Existence is asked first, with message 480, then the format, with 479. An empty path counts
    // as missing. The folder does exist, so it gets past the first check and fails at the second.
    const Case cases[] = {
        {m_dir.file("missing.qvd"), {480}, false},
        {QString(), {480}, false},
        {m_dir.file("text.qvd"), {479}, false},
        {m_dir.file("empty.qvd"), {479}, false},
        {m_dir.file("folder.qvd"), {479}, false},
        {compound, {}, true},
    };
    CCorvaneApp app;
    std::vector<CString> handed;
    app.SetDocumentOpener([&](const CString& path) {
        handed.push_back(path);
        return reinterpret_cast<CDocument*>(&handed);  // any non-null document
    });
    for (const Case& c : cases) {
        // A new recorder for each case, so the ids compared below belong to this path alone.
        UiRecorder ui;
        handed.clear();
        CDocument* doc = app.OpenDocumentFile(W(c.path));
        EXPECT_EQ(ui.messageIds(), c.messages) << c.path.toStdString();
        EXPECT_EQ(doc != nullptr, c.opened) << c.path.toStdString();
        EXPECT_EQ(handed.size(), c.opened ? 1u : 0u) << c.path.toStdString();
    }
}

TEST_F(AppObjectTest, OnlyOpenedDocumentsEnterTheRecentFileList)
{
    const QString a = m_dir.file("a.qvd");
    const QString b = m_dir.file("b.qvd");
    writeCompoundFile(a);
    writeCompoundFile(b);
    {
        CCorvaneApp app;
        ASSERT_TRUE(app.InitInstance());
        app.SetDocumentOpener([](const CString&) { return reinterpret_cast<CDocument*>(1); });
        // Catches the message box for the missing file, which would otherwise wait for a user.
        UiRecorder ui;
        // The list goes from a, to b and a, stays so when the missing file is refused, and ends as
        // a and b. Opening a again moves its entry to the front and adds no second one, hence the
        // count of 2.
        app.OpenDocumentFile(W(a));
        app.OpenDocumentFile(W(b));
        app.OpenDocumentFile(W(m_dir.file("gone.qvd")));  // not listed
        app.OpenDocumentFile(W(a));                        // moves up
        ASSERT_EQ(app.GetRecentFileList()->GetCount(), 2);
        EXPECT_EQ((*app.GetRecentFileList())[0].toQString(), a);
        EXPECT_EQ((*app.GetRecentFileList())[1].toQString(), b);
        // The application is ended and destroyed and the store reset before a second one starts,
        // so the list found then must have come from saved data and not from memory.
        app.ExitInstance();
    }
    RegResetStore();
    CCorvaneApp again;
    ASSERT_TRUE(again.InitInstance());
    ASSERT_EQ(again.GetRecentFileList()->GetCount(), 2);
    EXPECT_EQ((*again.GetRecentFileList())[0].toQString(), a);
}

TEST_F(AppObjectTest, StartUpShowsAMaximisedMainWindowTitledFromTheStringTable)
{
    CCorvaneApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.GetMainWnd(), nullptr);
    EXPECT_TRUE(app.GetMainWnd()->isVisible());
    EXPECT_TRUE(app.GetMainWnd()->isMaximized());
    EXPECT_EQ(app.GetMainWnd()->windowTitle(), LoadLangString(128).toQString());
    EXPECT_EQ(app.GetProfileKey().toQString(), QStringLiteral("Software\\Tarvo\\Q-VARE"));
    // The major number is in the high word and the minor in the low word: 4 and 2 give 0x00040002.
    EXPECT_EQ(app.m_dwVersion, 0x00040002u);
    EXPECT_EQ(CCorvaneApp::GetApp(), &app);
}

TEST_F(AppObjectTest, AboutBoxShowsOnlyNameVersionAndOk)
{
    CCorvaneApp app;
    UiRecorder ui;
    QString title;
    QString ok;
    std::vector<bool> hidden;
    // The dialog can be examined only while the handler runs, so the texts and flags are copied
    // out for the checks after OnAppAbout(). The controls are found by object name, which is their
    // id written as a number.
    ui.setDialogHandler([&](QDialog& dialog, ModalRequest&) {
        title = dialog.findChild<QLabel*>("1101")->text();
        ok = dialog.findChild<QPushButton*>("1")->text();
        for (const char* id : {"1102", "1103", "1104", "1105", "1106", "1216"})
            hidden.push_back(dialog.findChild<QWidget*>(id)->isHidden());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Q-VARE"));
        return int(QDialog::Accepted);
    });
    app.OnAppAbout();
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].id, 100u);
    EXPECT_EQ(title, QStringLiteral("Q-VARE 4.2.4338.37386"));
    EXPECT_EQ(ok, LoadLangString(240).toQString());
    EXPECT_EQ(hidden, std::vector<bool>(6, true));
}

TEST_F(AppObjectTest, FilesDroppedOnTheMainWindowGoThroughTheFileChecks)
{
    CCorvaneApp app;
    ASSERT_TRUE(app.InitInstance());
    writeFile(m_dir.file("notes.txt"), "text");
    // The events keep just a pointer to this object, so it must outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_dir.file("gone.qvd")), QUrl::fromLocalFile(m_dir.file("notes.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.GetMainWnd(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    UiRecorder ui;
    QCoreApplication::sendEvent(app.GetMainWnd(), &drop);
    // One message for each file, in the order of the list: the missing one gives 480 and the text
    // file 479. The first refusal does not stop the second file from being tried.
    EXPECT_EQ(ui.messageIds(), (std::vector<UINT>{480, 479}));
}
