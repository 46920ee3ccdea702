/*
 * Runs the timed message box with shortened ticks and checks which answer it posts to a notify
 * window, and when. Show creates the box under a parent widget, the tests click, close or wait,
 * and the sink records the message: wParam carries the caller's code, lParam 1 for OK or 2 for
 * Cancel. Tests that let the box finish hold it in a QPointer, which turns null once it is
 * deleted.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "MessageSink.h"
#include "device/TimedMsgBox.h"
#include "foundation/LanguageDll.h"

namespace {

class TimedMsgBoxTest : public testing::Test {
protected:
    // One "second" of the count-down lasts 40 ms here. The interval is shared by the whole class,
    // so TearDown has to put 1000 back.
    void SetUp() override { CTimedMsgBox::SetTickInterval(40); }
    void TearDown() override
    {
        CTimedMsgBox::SetTickInterval(1000);
        Pump(20);
    }
    CTimedMsgBox* Show(int flags, int seconds, HWND notify, int code)
    {
        return ShowTimedMessage(flags, CString(u"question"), CString(u"caption"), seconds, notify, code, &m_parent);
    }
    static QPushButton* Button(QWidget* box, const char* id) { return box->findChild<QPushButton*>(id); }
    static QString Line(QWidget* box) { return box->findChild<QLabel*>("1100")->text(); }

    QWidget m_parent;
    MessageSink m_sink{WM_TIMEDMSGBOX_RESULT};
};

TEST_F(TimedMsgBoxTest, ReportStyleCentresOkAndAnswersOkAtZero)
{
    QPointer<CTimedMsgBox> box = Show(TMB_OK_ONLY, 2, m_sink.GetSafeHwnd(), 0);
    QPushButton* ok = Button(box, "1");
    QPushButton* cancel = Button(box, "2");
    EXPECT_TRUE(cancel->isHidden());
    EXPECT_EQ(ok->width(), 80);
    // The two button places start at 146 and 236 and are 80 wide, so the row runs from 146 to 316
    // and its centre is 231.
    const int rowCentre = (146 + 236 + 80) / 2;
    EXPECT_NEAR(ok->geometry().center().x(), rowCentre, 1);
    EXPECT_EQ(ok->geometry().top(), cancel->geometry().top());
    EXPECT_EQ(ok->text(), LoadLangString(240).toQString());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("caption"));
    EXPECT_EQ(box->findChild<QLabel*>("1099")->text(), QStringLiteral("question"));
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);

    ASSERT_TRUE(m_sink.WaitFor(1, 2000));
    EXPECT_EQ(m_sink.received[0].wParam, 0u);
    EXPECT_EQ(m_sink.received[0].lParam, 1);
    Pump(30);
    EXPECT_TRUE(box.isNull()) << "the box frees itself after answering";
}

TEST_F(TimedMsgBoxTest, QuestionStyleAnswersCancelAtZero)
{
    QPointer<CTimedMsgBox> box = Show(TMB_QUESTION, 2, m_sink.GetSafeHwnd(), 32776);
    EXPECT_FALSE(Button(box, "2")->isHidden());
    EXPECT_EQ(Button(box, "2")->text(), LoadLangString(241).toQString());
    ASSERT_TRUE(m_sink.WaitFor(1, 2000));
    EXPECT_EQ(m_sink.received[0].wParam, 32776u);
    EXPECT_EQ(m_sink.received[0].lParam, 2);
}

TEST_F(TimedMsgBoxTest, CountDownLineFollowsTheSeconds)
{
    // Full-length ticks keep the line at its first value of 5 while it is read.
    CTimedMsgBox::SetTickInterval(1000);
    CTimedMsgBox* box = Show(TMB_QUESTION, 5, m_sink.GetSafeHwnd(), 1);
    CString expected;
    expected.Format(LoadLangString(503), 5);
    EXPECT_EQ(Line(box), expected.toQString());
    Button(box, "1")->click();
}

TEST_F(TimedMsgBoxTest, OneSecondAnswersOnTheFirstTick)
{
    // The tick comes at 300 ms: after the 200 ms pump, but within the 400 ms wait that follows.
    // Needing a second tick would take until 600 ms.
    CTimedMsgBox::SetTickInterval(300);
    Show(TMB_QUESTION, 1, m_sink.GetSafeHwnd(), 7);
    Pump(200);
    EXPECT_TRUE(m_sink.received.empty());
    ASSERT_TRUE(m_sink.WaitFor(1, 400)) << "answered on the first tick";
    EXPECT_EQ(m_sink.received[0].lParam, 2);
}

TEST_F(TimedMsgBoxTest, FirstAnswerWinsAndNothingFollows)
{
    CTimedMsgBox* box = Show(TMB_QUESTION, 1, m_sink.GetSafeHwnd(), 32777);
    Button(box, "1")->click();
    // At 40 ms a tick the count-down of 1 would have ended by now, and a second answer would show
    // in the size.
    Pump(200); // past the count-down
    ASSERT_EQ(m_sink.received.size(), 1u);
    EXPECT_EQ(m_sink.received[0].wParam, 32777u);
    EXPECT_EQ(m_sink.received[0].lParam, 1);
}

TEST_F(TimedMsgBoxTest, ClosingTheWindowIsCancel)
{
    // 30 ticks of 40 ms take 1200 ms, so an answer within 500 ms comes from the closing.
    CTimedMsgBox* box = Show(TMB_QUESTION, 30, m_sink.GetSafeHwnd(), 5);
    box->close();
    ASSERT_TRUE(m_sink.WaitFor(1, 500));
    EXPECT_EQ(m_sink.received[0].lParam, 2);
}

TEST_F(TimedMsgBoxTest, WithoutNotifyWindowItStillEnds)
{
    QPointer<CTimedMsgBox> box = Show(TMB_OK_ONLY, 1, nullptr, 0);
    Pump(300);
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(m_sink.received.empty());
}

TEST_F(TimedMsgBoxTest, TwoBoxesCountOnTheirOwn)
{
    // This box ends after 1 tick and the next after 3, which fixes the order of the answers.
    Show(TMB_QUESTION, 1, m_sink.GetSafeHwnd(), 1);
    Show(TMB_OK_ONLY, 3, m_sink.GetSafeHwnd(), 2);
    ASSERT_TRUE(m_sink.WaitFor(2, 3000));
    EXPECT_EQ(m_sink.received[0].wParam, 1u);
    EXPECT_EQ(m_sink.received[0].lParam, 2);
    EXPECT_EQ(m_sink.received[1].wParam, 2u);
    EXPECT_EQ(m_sink.received[1].lParam, 1);
}

} // namespace
