// Main-frame states that only a late or missing device message reaches: an arrival whose
// search finds no logger, and job ends still queued when the logger was unplugged.
#include <gtest/gtest.h>

#include <QApplication>

#include "MainFrameRig.h"
#include "device/SerialPortList.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/UsbArrivalDlg.h"
#include "platform/WindowHandle.h"
#include "shell/DeviceMonitor.h"
#include "shell/MainFrame.h"

namespace {

class ReviewFixesTest : public MainFrameRigTest {
protected:
    static CUsbArrivalDlg* ArrivalBox()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<CUsbArrivalDlg*>(w); box && IsWindow(box->GetSafeHwnd()))
                return box;
        return nullptr;
    }
    void Unplug()
    {
        Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, OurPort());
        ASSERT_EQ(Frame()->LinkState, LS_LOST);
    }

};

// A converter that is no logger: the search ends without a find, and the animation box,
// which has no close button of its own, must not stay on the screen.
TEST_F(ReviewFixesTest, ArrivalWhoseSearchFindsNothingClosesItsAnimation)
{
    RigOptions options;
    options.withLogger = false;
    Start(options);
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, OurPort());
    ASSERT_NE(ArrivalBox(), nullptr);
    EXPECT_TRUE(MainFrameRig::WaitUntil([] { return ArrivalBox() == nullptr; }, 5000));
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
}

// The end of a job that finished just before the unplug is still queued: the link stays
// lost, and no records are looked for (they went with the driver).
struct LateEnd {
    UINT message;
    const char* name;
};

class LateJobEndTest : public ReviewFixesTest, public testing::WithParamInterface<LateEnd> {};

TEST_P(LateJobEndTest, ASuccessQueuedBeforeTheUnplugLeavesTheLinkLost)
{
    Start();
    ASSERT_TRUE(WaitLinked());
    Unplug();
    m_rig->Ui().clear();
    ::PostMessageW(Frame()->GetSafeHwnd(), GetParam().message, 0, 0);
    MainFrameRig::Pump(100);
    EXPECT_EQ(Frame()->LinkState, LS_LOST) << GetParam().name;
    EXPECT_TRUE(m_rig->Ui().messageIds().empty()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Ends, LateJobEndTest,
                         testing::Values(LateEnd{WM_METER_DOWNLOAD_END, "download"},
                                         LateEnd{WM_METER_STOP_RESULT, "stop"},
                                         LateEnd{WM_METER_CLEAR_RESULT, "clear"},
                                         LateEnd{WM_METER_CONFIG_END, "config"}),
                         [](const testing::TestParamInfo<LateEnd>& info) { return std::string(info.param.name); });

} // namespace
