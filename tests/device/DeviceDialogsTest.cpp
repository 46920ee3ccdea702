/*
 * Drives the download box, the USB arrival box and their animation control through real window
 * messages. The dialogs are created on the heap, entered in a registry by name and activated
 * through it, and the download box also joins the broadcast list. Posted messages and deferred
 * deletions take effect only while the event loop runs, which is why Pump or WaitFor comes between
 * an action and its check. Closing a box has to remove it from the registry and end the object as
 * well.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QPushButton>

#include "MessageSink.h"
#include "device/AnimationCtrl.h"
#include "device/CommDlg.h"
#include "device/DialogMessages.h"
#include "device/UsbArrivalDlg.h"
#include "foundation/CModelessDialogHelper.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/ProcessReset.h"
#include "support/TempDir.h"

namespace {

class DeviceDialogsTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The boxes go while their parent widget still exists, and the pump lets pending deletions
        // finish before the next test uses the same shared registry.
        m_dialogs->DestroyAll();
        Pump(20);
    }
    // As the main frame opens the download box.
    CCommDlg* OpenCommDlg(HWND owner)
    {
        // The box belongs to the parent widget and may also end itself, so callers that close it
        // hold it in a QPointer.
        auto* dlg = new CCommDlg(owner, &m_parent);
        m_dialogs->AddDialog(CString(u"CCommDlg"), dlg->GetSafeHwnd());
        m_broadcast->Register(dlg->GetSafeHwnd());
        // Activation comes after the entry in the registry, since it finds the box by this name.
        // It is also what starts the animation.
        m_dialogs->ActivateDialog(CString(u"CCommDlg"));
        Pump(20);
        return dlg;
    }

    QWidget m_parent;
    CSingletonPtr<CModelessDialogHelper> m_dialogs;
    CSingletonPtr<CMsgBroadcast> m_broadcast;
};

TEST(AnimationCtrlTest, PlaysTheOpenedPictureAndStops)
{
    CAnimationCtrl animation;
    // An id without a picture makes Open fail, and Play then has no effect.
    EXPECT_FALSE(animation.Open(12345));
    animation.Play();
    EXPECT_FALSE(animation.IsPlaying()) << "nothing to play";
    for (int id : {224, 226, 700}) {
        ASSERT_TRUE(animation.Open(id)) << id;
        animation.Play();
        EXPECT_TRUE(animation.IsPlaying());
        // Long enough for the frame timer to fire, so the frame number has to leave zero.
        Pump(300);
        EXPECT_GT(animation.CurrentFrame(), 0) << "frames advance";
        animation.Stop();
        EXPECT_FALSE(animation.IsPlaying());
    }
}

TEST_F(DeviceDialogsTest, DownloadBoxAnimatesWhenActivatedAndCaptionsItself)
{
    MessageSink owner{WM_COMMAND};
    CCommDlg* dlg = OpenCommDlg(owner.GetSafeHwnd());
    EXPECT_EQ(dlg->Animation()->OpenedId(), 226);
    EXPECT_TRUE(dlg->Animation()->IsPlaying());
    EXPECT_EQ(dlg->windowTitle(), LoadLangString(597).toQString());
    EXPECT_EQ(dlg->findChild<QPushButton*>("2")->text(), LoadLangString(241).toQString());
    // The stop request travels through the message queue, so the state changes only after the
    // pump.
    PostMessageW(dlg->GetSafeHwnd(), WM_DIALOG_STOP_ANIMATION, 0, 0);
    Pump(20);
    EXPECT_FALSE(dlg->Animation()->IsPlaying());
    EXPECT_TRUE(m_dialogs->ActivateDialog(CString(u"CCommDlg"))) << "a second request finds the open box";
    Pump(20);
    EXPECT_TRUE(dlg->Animation()->IsPlaying()) << "and restarts its animation";
}

TEST_F(DeviceDialogsTest, DownloadBoxCancelPostsTheCancelCommandAndGoes)
{
    MessageSink owner{WM_COMMAND};
    // QPointer turns null when the box is deleted, which is how the test sees the end of the
    // object without touching freed memory.
    QPointer<CCommDlg> dlg = OpenCommDlg(owner.GetSafeHwnd());
    const HWND hwnd = dlg->GetSafeHwnd();
    dlg->findChild<QPushButton*>("2")->click();
    ASSERT_TRUE(owner.WaitFor(1, 500));
    EXPECT_EQ(owner.received[0].wParam, ID_CANCEL_OPERATION);
    // The window handle and the registry entry must be gone at this point already. The object
    // itself is only required to be gone after the next pump.
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(m_dialogs->ActivateDialog(CString(u"CCommDlg"))) << "no registry entry left";
    Pump(20);
    EXPECT_TRUE(dlg.isNull());
    // Its slot in the broadcast list is free again: a broadcast reaches only live windows.
    MessageSink other{0x599};
    m_broadcast->Register(other.GetSafeHwnd());
    m_broadcast->Broadcast(0x599, 1, 0);
    EXPECT_TRUE(other.WaitFor(1, 300));
    m_broadcast->Unregister(other.GetSafeHwnd());
}

TEST_F(DeviceDialogsTest, DownloadBoxWithoutOwnerPostsNothingAndStillCloses)
{
    // With no owner there is no window to receive the cancel command, yet the button must still
    // close and delete the box.
    QPointer<CCommDlg> dlg = OpenCommDlg(nullptr);
    dlg->findChild<QPushButton*>("2")->click();
    Pump(30);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(DeviceDialogsTest, DownloadBoxRecaptionsOnLanguageChange)
{
    CCommDlg* dlg = OpenCommDlg(nullptr);
    // A wrong caption is set first, so the check passes only if the broadcast made the box load
    // its text again.
    dlg->setWindowTitle(QStringLiteral("x"));
    m_broadcast->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    Pump(30);
    EXPECT_EQ(dlg->windowTitle(), LoadLangString(597).toQString());
}

TEST_F(DeviceDialogsTest, ArrivalBoxAnimatesAndClosesThroughTheRegistry)
{
    QPointer<CUsbArrivalDlg> dlg = new CUsbArrivalDlg(&m_parent);
    m_dialogs->AddDialog(CString(u"CUsbArrivalDlg"), dlg->GetSafeHwnd());
    m_dialogs->ActivateDialog(CString(u"CUsbArrivalDlg"));
    Pump(20);
    EXPECT_EQ(dlg->Animation()->OpenedId(), 224);
    EXPECT_TRUE(dlg->Animation()->IsPlaying());
    m_dialogs->CloseDialog(CString(u"CUsbArrivalDlg"));
    Pump(20);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(DeviceDialogsTest, ArrivalBoxTakesItsCaptionFromTheStringTable)
{
    TempDir folder;
    QFile lang(folder.file(QStringLiteral("en_US.lang")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    // After the header line with the version, each line holds a string id, a tab and the text. Id
    // 128 is the one the caption uses.
    lang.write("QVARE-LANG 4.2.0.0\n128\tLogger Suite\n");
    lang.close();
    const CString path = CString::fromQString(folder.path() + QStringLiteral("/"));
    ScanLanguageDlls(path, TRUE);
    ASSERT_TRUE(SelectLanguageDll(path, 1033));
    // This box lives on the stack. It is destroyed before its parent and so leaves the parent's
    // child list in time.
    CUsbArrivalDlg dlg(&m_parent);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Logger Suite"));
    // The chosen language is shared by the process and would otherwise stay in force for later
    // tests.
    ResetLanguageState();
}

} // namespace
