// The main window against simulated loggers when the link changes under it: a second
// logger after a first, the manual link to a connected logger's port, a line that hangs
// up without a removal event, and a download that cannot be saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

#include "MainFrameRig.h"
#include "device/Comset.h"
#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "device/codec/ValueCodec.h"
#include "document/CorvaneDoc.h"
#include "foundation/AppConfigManager.h"
#include "foundation/RegistryHelper.h"
#include "shell/CommandIds.h"
#include "shell/LinkState.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"
#include "platform/WindowHandle.h"

namespace {

constexpr int kLinkWait = 20000;

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A stopped, manual-start logger with the given stop mode and serial number.
std::string ManualLogger(const char* stopMode, const char* serial, int records, const std::string& extra)
{
    std::string s = MainFrameRig::LoggerSettings(records, false);
    s = Replace(s, "start_mode = immediate", "start_mode = manual");
    s = Replace(s, "stop_mode = full", std::string("stop_mode = ") + stopMode);
    s = Replace(s, "serial = 2026000001", std::string("serial = ") + serial);
    return s + extra;
}

class LinkRecoveryTest : public MainFrameRigTest {
protected:
    static CFirewareManager* Manager()
    {
        CFirewareManager* manager = CFirewareManager::Instance();
        CFirewareManager::Release();
        return manager;
    }
    bool WaitIdle()
    {
        return MainFrameRig::WaitUntil([this] { return !(Frame()->LinkState & LS_BUSY) && !Busy(); }, 3 * kLinkWait);
    }
    QStringList Documents() const
    {
        QStringList files = QDir(m_rig->DownloadDir()).entryList({QStringLiteral("*.qvd")}, QDir::Files, QDir::Name);
        return files;
    }
    // Tools > Communication options: manual link to the port, OK.
    void ManualLinkTo(int port)
    {
        m_rig->Ui().setDialogHandler([port](QDialog& dialog, ModalRequest&) {
            auto* options = dynamic_cast<CComset*>(&dialog);
            if (!options)
                return int(QDialog::Rejected);
            options->m_nLinkOption = LINK_MANUAL;
            options->m_nPort = port;
            options->m_nTimeout = 200;
            return int(QDialog::Accepted);
        });
        Frame()->RunCommand(ID_COMM_OPTIONS);
        m_rig->Ui().setDialogHandler(nullptr);
    }
    // Downloads and gives the new document's name.
    QString Download()
    {
        const QStringList before = Documents();
        Frame()->RunCommand(ID_DOWNLOAD);
        MainFrameRig::WaitUntil([&] { return Documents().size() > before.size(); }, 3 * kLinkWait);
        WaitIdle();
        for (const QString& name : Documents())
            if (!before.contains(name))
                return name;
        return QString();
    }

};

// The time of the document's first record, to the second.
std::string FirstRecordTime(const QString& path, UINT* count)
{
    CCorvaneDoc doc;
    *count = 0;
    if (!doc.OnOpenDocument(CString(path)) || doc.GetRecordBlock().nCount == 0)
        return std::string();
    *count = doc.GetRecordBlock().nCount;
    return doc.GetRecordBlock().pTimes[0].Format(u"%Y-%m-%d %H:%M:%S").toQString().toStdString();
}

// The first logger's recording runs must not date the second logger's records: its
// download reads no runs (its stop mode is not "when full"), so its times go on from its
// own start time (a manual start without runs begins at the start time itself).
TEST_F(LinkRecoveryTest, ASecondLoggerOnAnotherPortGetsItsOwnDates)
{
    RigOptions options;
    options.settings = ManualLogger("full", "2026000001", 30,
                                    "[segments]\nrun = 2026-12-01 08:00:00, 10\nrun = 2026-12-02 08:00:00, 30\n");
    options.secondSettings = ManualLogger("cyclic", "2026000002", 20, "");
    options.secondSettings = Replace(options.secondSettings, "interval = 60",
                                     "interval = 60\nstart_time = 2026-06-01 08:00:00");
    Start(options);
    ASSERT_TRUE(WaitLinked());

    const QString first = Download();
    ASSERT_FALSE(first.isEmpty());
    UINT count = 0;
    EXPECT_EQ(FirstRecordTime(m_rig->DownloadDir() + u'/' + first, &count), "2026-12-01 08:01:00");
    EXPECT_EQ(count, 30u);

    ManualLinkTo(34);
    ASSERT_TRUE(MainFrameRig::WaitUntil([this] { return Frame()->Action(ID_CONNECT)->isEnabled(); }, kLinkWait));
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    ASSERT_EQ(Manager()->GetPortNumber(), 34);
    // Two documents in the same second get different names.
    const QString second = Download();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
    EXPECT_EQ(FirstRecordTime(m_rig->DownloadDir() + u'/' + second, &count), "2026-06-01 08:00:00");
    EXPECT_EQ(count, 20u);
}

// The manual link to the port of the logger already connected reopens it at the slow rate:
// the protocol is chosen again by the next operation, so Connect links the logger.
TEST_F(LinkRecoveryTest, ManualLinkToTheConnectedPortThenConnectLinks)
{
    Start(RigOptions());
    ASSERT_TRUE(WaitLinked());
    ManualLinkTo(33);
    EXPECT_EQ(Manager()->GetCurrentFireware(), nullptr);
    ASSERT_TRUE(Frame()->Action(ID_CONNECT)->isEnabled());
    m_rig->Ui().clear();
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked()) << Frame()->PaneText(ID_INDICATOR_ERROR).toStdString();
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
    ASSERT_NE(Manager()->GetCurrentFireware(), nullptr);
    EXPECT_EQ(Manager()->GetCurrentFireware()->GetGeneration(), PROTOCOL_GEN2);
    EXPECT_TRUE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
}

// The logger's line hangs up and no removal event comes: the port is closed as a removal
// would close it, idle or in the middle of a download.
class HangUpTest : public LinkRecoveryTest, public testing::WithParamInterface<bool> {};

TEST_P(HangUpTest, AHungUpLineIsClosedAndTheLinkLost)
{
    const bool downloading = GetParam();
    RigOptions options;
    options.records = 4000;
    Start(options);
    ASSERT_TRUE(WaitLinked());
    if (downloading) {
        Frame()->RunCommand(ID_DOWNLOAD);
        ASSERT_TRUE(MainFrameRig::WaitUntil([] { return Busy(); }, kLinkWait));
        MainFrameRig::Pump(300);
    }
    m_rig->HangUpLogger();
    ASSERT_TRUE(MainFrameRig::WaitUntil([] { return Manager()->m_bPortOpen.load() == 0; }, 5000));
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    EXPECT_TRUE(WaitIdle());
    MainFrameRig::Pump(200);
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
    EXPECT_EQ(Manager()->GetCurrentFireware(), nullptr);
    EXPECT_FALSE(Frame()->Action(ID_DOWNLOAD)->isEnabled());
    EXPECT_TRUE(Documents().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moments, HangUpTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Downloading" : "Idle");
                         });

// A hang-up still queued from an earlier open never closes the port opened since.
TEST_F(LinkRecoveryTest, AHangUpOfAnEarlierOpenLeavesThePortAlone)
{
    Start(RigOptions());
    ASSERT_TRUE(WaitLinked());
    const unsigned now = Manager()->GetPortOpenCount();
    ::PostMessageW(Frame()->GetSafeHwnd(), WM_SERIAL_HANGUP, now - 1, 0);
    MainFrameRig::Pump(100);
    EXPECT_EQ(Manager()->m_bPortOpen.load(), 1);
    EXPECT_EQ(Frame()->LinkState & LS_LINKED, LS_LINKED);
    ::PostMessageW(Frame()->GetSafeHwnd(), WM_SERIAL_HANGUP, now, 0);
    MainFrameRig::Pump(100);
    EXPECT_EQ(Manager()->m_bPortOpen.load(), 0);
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
}

// A download folder below a regular file cannot be made (ENOTDIR, even for root): the
// records are not on disk, and the follow-up open says the file is missing.
TEST_F(LinkRecoveryTest, ADownloadThatCannotBeSavedReportsTheMissingFile)
{
    m_rig = std::make_unique<MainFrameRig>(RigOptions());
    ASSERT_TRUE(m_rig->Ok());
    const QString blocker = m_rig->ProgramDir() + QStringLiteral("/plain-file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        CRegistryHelper reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.SetKey(u"Software\\TARVO\\Q-VARE\\UserConfig", TRUE);
        reg.WriteString(u"DownloadDir", CString(blocker + QStringLiteral("/Download")));
    }
    ASSERT_TRUE(m_rig->Start());
    ASSERT_TRUE(WaitLinked());
    m_rig->Ui().clear();
    Frame()->RunCommand(ID_DOWNLOAD);
    ASSERT_TRUE(MainFrameRig::WaitUntil(
        [this] {
            const std::vector<UINT> ids = m_rig->Ui().messageIds();
            return std::find(ids.begin(), ids.end(), 480u) != ids.end();
        },
        3 * kLinkWait));
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(Frame()->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>")) << "the job itself went well";
    EXPECT_TRUE(Frame()->MdiClient()->subWindowList().isEmpty());
}

} // namespace
