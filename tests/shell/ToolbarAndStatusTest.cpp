// The toolbar's table and its layout in the registry, the status panes, the link-state
// transitions and the enable rules of the commands that exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProgressBar>

#include "MainFrameRig.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "platform/Registry.h"
#include "shell/CommandIds.h"
#include "shell/EditToolBar.h"
#include "shell/LinkState.h"
#include "shell/MainFrame.h"

namespace {


LPCWSTR ToolbarKey()
{
    return u"Software\\TARVO\\Q-VARE\\Settings\\Toolbar";
}

// Gives an empty array when the key or value is missing, the value is not binary, or it exceeds
// the 512-byte buffer and the query fails.
QByteArray StoredLayout()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ToolbarKey(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    BYTE data[512];
    // Goes in as the capacity of the buffer and comes back as the number of bytes stored, which
    // becomes the length of the returned array.
    DWORD size = sizeof data;
    DWORD type = 0;
    const LSTATUS result = RegQueryValueExW(key, u"ToolBar Settings", nullptr, &type, data, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_BINARY)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// The function returns void because ASSERT_EQ needs that; a failed assertion leaves only this
// helper, and the calling test runs on.
void StoreLayout(const QByteArray& bytes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ToolbarKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, u"ToolBar Settings", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.constData()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

RigOptions NoLogger()
{
    RigOptions options;
    options.withLogger = false;
    return options;
}

// The order matters, since layouts are compared entry by entry. The three zeros are no commands
// but count as entries: 15 commands and 3 zeros make the 18 expected below.
const std::vector<int> kDefaultLayout = {57601, 32772, 0,     32774, 32800, 0,     32775, 32778, 32776,
                                         32777, 32788, 32796, 32781, 32785, 0,     32784, 32802, 32813};

TEST(ToolbarLayoutTest, BytesRoundTripAndDamagedBytesAreRefused)
{
    std::vector<int> out;
    ASSERT_TRUE(DecodeToolbarLayout(EncodeToolbarLayout(kDefaultLayout), out));
    EXPECT_EQ(out, kDefaultLayout);
    const QByteArray good = EncodeToolbarLayout({57601, 0, 32775});
    // The damaged forms are: nothing at all, the tag alone, one byte too few, one too many, a
    // wrong tag, other values in the two bytes after the tag, and an eight-byte header ending in
    // ff ff with no entries behind it. The explicit lengths 2 and 8 are needed because the
    // literals contain zero bytes, where a plain C string would end.
    for (const QByteArray& bad : {QByteArray(), QByteArray("QVTB"), good.left(good.size() - 1), good + "x",
                                  QByteArray("XXTB") + good.mid(4), good.left(4) + QByteArray("\x02\x00", 2) + good.mid(6),
                                  QByteArray("QVTB\x01\x00\xff\xff", 8)})
        EXPECT_FALSE(DecodeToolbarLayout(bad, out)) << bad.toHex().toStdString();
}

// The layout travels through the registry: closing the first frame writes it, and LoadFrame of
// each later frame reads it. StoreLayout therefore has to run before the LoadFrame that is to see
// its bytes. The later frames live inside the rig's scope, so they work on the same store.
TEST(ToolbarFrameTest, EighteenEntriesStateSavedAtCloseAndRestoredAtStart)
{
    {
        MainFrameRig rig(NoLogger());
        ASSERT_TRUE(rig.Start());
        EXPECT_EQ(rig.Frame()->ToolBar()->GetLayout(), kDefaultLayout);
        EXPECT_EQ(rig.Frame()->ToolBar()->EntryCount(), 18);
        for (int command : kDefaultLayout) {
            // A zero entry has no command whose icon could be checked.
            if (command) {
                EXPECT_FALSE(rig.Frame()->ToolBar()->ActionOf(command)->icon().isNull()) << command;
            }
        }
        // The user's layout (as the customize dialog would leave it), kept at close.
        rig.Frame()->ToolBar()->SetLayout({32775, 32778, 0, 32785});
        rig.Frame()->close();
        std::vector<int> stored;
        ASSERT_TRUE(DecodeToolbarLayout(StoredLayout(), stored));
        EXPECT_EQ(stored, (std::vector<int>{32775, 32778, 0, 32785}));
        // The next start in the same store shows it.
        CMainFrame again;
        ASSERT_TRUE(again.LoadFrame());
        EXPECT_EQ(again.ToolBar()->GetLayout(), stored);
        // Unknown commands in a stored layout are dropped; garbage keeps the default.
        StoreLayout(EncodeToolbarLayout({4242, 32778}));
        // From the stored pair 4242 and 32778 only 32778 remains; one unknown entry does not
        // discard the rest of the layout.
        CMainFrame third;
        ASSERT_TRUE(third.LoadFrame());
        EXPECT_EQ(third.ToolBar()->GetLayout(), (std::vector<int>{32778}));
        StoreLayout(QByteArray("garbage"));
        CMainFrame fourth;
        ASSERT_TRUE(fourth.LoadFrame());
        EXPECT_EQ(fourth.ToolBar()->GetLayout(), kDefaultLayout);
    }
}

// Messages are posted to the frame as a device job would send them, so no logger is needed. The
// panes are checked at their start values first, then after each message.
TEST(StatusPanesTest, CommandAndResultPanesFollowTheSteps)
{
    MainFrameRig rig(NoLogger());
    ASSERT_TRUE(rig.Start());
    CMainFrame* frame = rig.Frame();
    EXPECT_EQ(frame->PaneText(ID_INDICATOR_CMD), QStringLiteral("CMD<0>"));
    EXPECT_EQ(frame->PaneText(ID_INDICATOR_ERROR), QStringLiteral("<OK!>"));
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* cmd;
        const char* error;
    } cases[] = {
        {WM_METER_READ_CHANNEL_CONFIG_RESULT, 3, "CMD<2048>", "ERROR<#3>"},
        {WM_METER_READ_PROPERTY_RESULT, 0, "CMD<256>", "<OK!>"},
        {WM_METER_CLEAR_RESULT, 1, "CMD<2>", "ERROR<#1>"},
        {WM_METER_INSTANT_DATA, (3u << 16) | 0u, "CMD<65536>", "ERROR<#3>"},
        {WM_METER_DOWNLOAD_END, 5, "CMD<131072>", "ERROR<#5>"},
    };
    for (const Case& c : cases) {
        PostMessageW(frame->GetSafeHwnd(), c.message, c.wParam, 0);
        // PostMessageW only queues the message; the pane text changes when the pump delivers it.
        MainFrameRig::Pump(20);
        EXPECT_EQ(frame->PaneText(ID_INDICATOR_CMD), QString::fromLatin1(c.cmd)) << c.message;
        EXPECT_EQ(frame->PaneText(ID_INDICATOR_ERROR), QString::fromLatin1(c.error)) << c.message;
    }
    // Progress: start with the block count, each block, reset on failure; other codes nothing.
    PostMessageW(frame->GetSafeHwnd(), WM_METER_PROGRESS, 0, 12);
    // Both messages wait in the queue and are handled in the order posted, so one pump sets the
    // maximum to 12 and then the value to 5.
    PostMessageW(frame->GetSafeHwnd(), WM_METER_PROGRESS, 1, 5);
    MainFrameRig::Pump(20);
    EXPECT_EQ(frame->ProgressBar()->maximum(), 12);
    EXPECT_EQ(frame->ProgressBar()->value(), 5);
    // The 9 sent with code 7 must not reach the bar, which stays at 5.
    PostMessageW(frame->GetSafeHwnd(), WM_METER_PROGRESS, 7, 9);
    MainFrameRig::Pump(20);
    EXPECT_EQ(frame->ProgressBar()->value(), 5);
    PostMessageW(frame->GetSafeHwnd(), WM_METER_PROGRESS, 2, 0);
    MainFrameRig::Pump(20);
    EXPECT_EQ(frame->ProgressBar()->value(), 0);
}

// In these cases the result holds one of linked, busy and lost, replacing what was there, while
// the flags for records and a running device are carried over unchanged.
TEST(LinkStateTest, TransitionsOfTheStateWord)
{
    EXPECT_EQ(LinkStateJobStarted(LS_LINKED | LS_HAS_RECORDS), LS_BUSY | LS_HAS_RECORDS);
    EXPECT_EQ(LinkStateJobStarted(LS_LOST), LS_BUSY);
    EXPECT_EQ(LinkStateCancelled(LS_BUSY | LS_DEVICE_RUNNING), LS_LOST | LS_DEVICE_RUNNING);
    // The second argument is the result and the third the number of steps left. Result 3 ends in
    // lost; result 0 ends in linked only when no step is left.
    EXPECT_EQ(LinkStateStepEnd(LS_BUSY, 3, 0), LS_LOST);
    EXPECT_EQ(LinkStateStepEnd(LS_BUSY, 0, 0), LS_LINKED);
    EXPECT_EQ(LinkStateStepEnd(LS_BUSY, 0, 1), LS_BUSY) << "steps left: still busy";
    EXPECT_EQ(LinkStateLinkEnd(LS_BUSY | LS_LOST | LS_HAS_RECORDS, 0), LS_LINKED | LS_HAS_RECORDS);
    EXPECT_EQ(LinkStateLinkEnd(LS_BUSY | LS_LINKED | LS_DEVICE_RUNNING, 3), LS_LOST | LS_DEVICE_RUNNING);
}

// The state word is set directly and UpdateCommandStates called, so each case is tested without a
// device. Every command in the device list is checked in each state, so one enabled by mistake
// fails as well as one missing.
TEST(EnableRulesTest, CommandsFollowTheStateWord)
{
    MainFrameRig rig(NoLogger());
    ASSERT_TRUE(rig.Start());
    CMainFrame* frame = rig.Frame();
    struct Case {
        int state;
        std::vector<UINT> enabled;
    } cases[] = {
        {LS_LOST, {}},
        {LS_LINKED, {ID_DOWNLOAD, ID_CONFIGURE_DEVICE, ID_INSTANT_START, ID_HISTORY_DATA}},
        {LS_LINKED | LS_DEVICE_RUNNING | LS_HAS_RECORDS,
         {ID_DOWNLOAD, ID_STOP_DEVICE, ID_CONFIGURE_DEVICE, ID_INSTANT_START, ID_HISTORY_DATA}},
        {LS_LINKED | LS_HAS_RECORDS, {ID_DOWNLOAD, ID_CLEAR_DATA, ID_CONFIGURE_DEVICE, ID_INSTANT_START, ID_HISTORY_DATA}},
        {LS_BUSY, {ID_CANCEL_OPERATION}},
    };
    // ID_CONNECT and ID_ALARM_FUNCTION are in none of the enabled lists, so they are expected to
    // be disabled in all five states.
    const UINT device[] = {ID_CONNECT, ID_DOWNLOAD, ID_STOP_DEVICE, ID_CLEAR_DATA, ID_CANCEL_OPERATION,
                           ID_CONFIGURE_DEVICE, ID_ALARM_FUNCTION, ID_INSTANT_START, ID_HISTORY_DATA};
    for (const Case& c : cases) {
        frame->LinkState = c.state;
        frame->UpdateCommandStates();
        for (UINT id : device) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(frame->Action(id)->isEnabled(), expected) << "state " << c.state << " command " << id;
            // Not every command has a button. Where one exists it must be the same QAction as the
            // menu item, so that the two cannot differ in their enabled state.
            if (QAction* button = frame->ToolBar()->ActionOf(static_cast<int>(id))) {
                EXPECT_EQ(button, frame->Action(id)) << "menu item and button are one command";
            }
        }
    }
    // The loop leaves the state at busy, so these commands are shown to stay available even during
    // a job.
    for (UINT id : {ID_DEVICE_BAR, ID_COMM_OPTIONS, ID_APP_ABOUT, ID_SWITCH_LANGUAGE})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->Popup(5)->menuAction()->isVisible()) << "Window: documents only";
}

} // namespace
