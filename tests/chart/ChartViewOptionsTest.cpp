// The chart view's chart-options and print commands through the real document window:
// OK rearranges and repaints the panes, the dialog bar's Print reaches the print dialog,
// and a printed document reads back from its PDF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include "ChartFixture.h"
#include "chart/CPreferDialog.h"
#include "chart/CPrintDialogX.h"
#include "chart/CXColourPicker.h"
#include "chart/CorvaneView.h"
#include "document/ChildFrame.h"
#include "document/CorvaneDoc.h"
#include "document/DockDlgBar.h"
#include "document/DocWindowIds.h"
#include "document/DownloadWriter.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/ProcessReset.h"
#include "platform/UiRecorder.h"
#include "support/ChannelFixtures.h"
#include "support/PumpEvents.h"

namespace {

class ChartViewOptions : public ChartTestBase {
protected:
    // The order matters: the documents close while their template still exists, the events this
    // posts are handled, and only then do the template and the base's services go. m_template is
    // null if a test stopped before Open made one.
    void TearDown() override
    {
        if (m_template)
            m_template->CloseAllDocuments();
        PumpPostedEvents();
        m_template.reset();
        ChartTestBase::TearDown();
    }
    // A downloaded document of n channels, 60 records a minute apart, in its frame.
    CChildFrame* Open(int channels, int option)
    {
        // Stored before the document is opened, so the view comes up in the mode the test asked
        // for.
        Store()->SetDisplayOption(option);
        CDeviceInfo2 d;
        FillRecordedChannelsGen2(d, channels, 1000, DateTimeParts{2024, 5, 1, 10, 0, 0},
                                 [](int c) { return static_cast<BYTE>(c % 2 ? 2 : 1); });
        std::vector<float> values(60 * static_cast<size_t>(channels));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(i % 37);
        // Must equal the 60 records handed to the writer below and the size of the values array.
        d.m_dwRecordCount = 60;
        // The path to open is the one the writer returns, not the one passed in.
        const CString path = WriteDownloadedDocument(&d, CString(m_dir.file(QStringLiteral("d.qvd"))), 60,
                                                     values.data(), nullptr);
        m_template = std::make_unique<CMultiDocTemplate>(129, [] { return new CCorvaneDoc; },
                                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CCorvaneView));
        CDocument* document = m_template->OpenDocumentFile(path);
        if (!document)
            return nullptr;
        auto* frame = qobject_cast<CChildFrame*>(document->GetFrames().front());
        // A fixed size, then shown and pumped, so the panes are laid out before a test reads their
        // geometry.
        frame->resize(1015, 820);
        frame->show();
        PumpPostedEvents();
        return frame;
    }
    static CCorvaneView* View(CChildFrame* frame) { return qobject_cast<CCorvaneView*>(frame->GetChartView()); }
    // Control ids serve as object names, and several pages of a dialog may hold the same id. The
    // one wanted is on the page now open, which isVisibleTo finds relative to the dialog. The
    // result is null if no such control is on view.
    template <class W>
    static W* Visible(QWidget& d, int id)
    {
        for (W* w : d.findChildren<W*>(QString::number(id)))
            if (w->isVisibleTo(&d))
                return w;
        return nullptr;
    }
    // Turns to the page with this caption at any depth of the tree. The pump lets the page change
    // finish, so a following Visible() finds the controls of the new page.
    static void Open(CPreferDialog& d, const QString& caption)
    {
        d.Tree()->setCurrentItem(d.Tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        PumpPostedEvents();
    }
    static int Count(const QImage& img, QColor c)
    {
        // The qualification is needed, because this overload hides the base's three-argument
        // Count.
        return ChartTestBase::Count(img, img.rect(), c);
    }

    UiRecorder m_ui;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

TEST_F(ChartViewOptions, OkArrangesThePanesForTheNewModeAndRepaintsThemAll)
{
    CChildFrame* frame = Open(4, CURVE_DISPLAY_DATA_TIPS);
    ASSERT_NE(frame, nullptr);
    CCorvaneView* view = View(frame);
    ASSERT_EQ(view->Pane(CCorvaneView::COMBINED).nState, PANE_SHOWN);
    const QColor green(0, 255, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Count(Render(view->Pane(k).pChart), green), 0);
    // Runs in place of the user while the modal dialog is up. It works on the general page first,
    // then turns to channel 3, since ids are looked up on the open page only.
    m_ui.setDialogHandler([](QDialog& dialog, ModalRequest&) {
        auto& d = static_cast<CPreferDialog&>(dialog);
        Visible<QRadioButton>(d, 1015)->click();  // multiple panes
        Open(d, QStringLiteral("通道3"));
        Visible<CXColourPicker>(d, 1003)->SetColour(RGB(0, 255, 0));
        Visible<QLineEdit>(d, 1002)->setText(QStringLiteral("3"));
        d.findChild<QPushButton*>(QString::number(IDOK))->click();
        // The click on OK has already set the result, which becomes the answer of the modal call.
        return d.result();
    });
    frame->GetDialogBar()->Button(ID_BAR_OPTIONS)->click();
    PumpPostedEvents();
    // Also proves that the handler ran; without it the checks below would test an unchanged view.
    ASSERT_EQ(m_ui.calls().size(), 1u);
    // Choosing multiple panes adds its bit and leaves the data tips bit as it was.
    EXPECT_EQ(view->GetDisplayOptionCopy(), CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_DATA_TIPS);
    EXPECT_EQ(view->Pane(CCorvaneView::COMBINED).nState, PANE_HIDDEN);
    EXPECT_FALSE(view->Pane(CCorvaneView::COMBINED).pChart->isVisible());
    // A 2 x 2 grid of the four single panes.
    const int w = (view->width() - 15) / 2, h = (view->height() - 15) / 2;
    for (int k = 0; k < 4; ++k) {
        const ChartPane& p = view->Pane(k);
        EXPECT_EQ(p.nState, PANE_SHOWN);
        // The 15 pixels taken off are two margins and one gap of 5. For a view 1015 wide w is 500,
        // so the right column starts at 5 + 505 = 510.
        EXPECT_EQ(p.rcCurrent.left, 5 + (k % 2) * (w + 5)) << k;
        EXPECT_EQ(p.rcCurrent.top, 5 + (k / 2) * (h + 5)) << k;
        EXPECT_EQ(p.pChart->width(), w) << k;
    }
    // Channel 3's pane draws its curve in the new colour; the others do not.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Count(Render(view->Pane(k).pChart), green) > 0, k == 2) << k;
}

TEST_F(ChartViewOptions, ChangingOnlyTheDataTipsLeavesThePanesWhereTheyAre)
{
    CChildFrame* frame = Open(4, CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_DATA_TIPS);
    ASSERT_NE(frame, nullptr);
    CCorvaneView* view = View(frame);
    std::vector<QRect> before;
    for (int k = 0; k < 4; ++k)
        before.push_back(view->Pane(k).pChart->geometry());
    // The check box is on the page the dialog opens with, so no tree item is selected first.
    m_ui.setDialogHandler([](QDialog& dialog, ModalRequest&) {
        Visible<QCheckBox>(dialog, 1027)->setChecked(false);
        dialog.findChild<QPushButton*>(QString::number(IDOK))->click();
        return dialog.result();
    });
    // Sent as a command through the frame this time, not by the bar's button.
    EXPECT_TRUE(frame->OnCmdMsg(ID_CHART_OPTIONS));
    PumpPostedEvents();
    EXPECT_EQ(view->GetDisplayOptionCopy(), CURVE_DISPLAY_MULTIPLE);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(view->Pane(k).pChart->geometry(), before[k]) << k;
        EXPECT_EQ(view->Pane(k).nState, PANE_SHOWN);
    }
}

TEST_F(ChartViewOptions, WithTheRecordsTabShownToolsChartOptionsReachesTheChartView)
{
    CChildFrame* frame = Open(2, CURVE_DISPLAY_MULTIPLE);
    ASSERT_NE(frame, nullptr);
    // Puts another tab in front, so the command has to find the chart view while it is not the one
    // on show.
    frame->SelectTab(1);
    PumpPostedEvents();
    // Cancels at once: only the way to the dialog is tested, and no option changes.
    m_ui.setDialogHandler([](QDialog&, ModalRequest& r) {
        EXPECT_EQ(r.id, static_cast<UINT>(IDD_PREFER_DIALOG));
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(frame->OnCmdMsg(ID_CHART_OPTIONS));
    PumpPostedEvents();
    EXPECT_EQ(m_ui.calls().size(), 1u);
}

TEST_F(ChartViewOptions, TheBarsPrintPrintsTheDocumentChartsFirst)
{
    // A program printer of its own: the reset drops every process-wide service, the
    // preference store included, so the fixture lets go of it first and takes it again.
    m_store.reset();
    ProcessReset::runAll();
    // Runs a second time within this test, after the framework's own call, to set up again what
    // the reset dropped. It must come before Open, which writes to the store.
    ChartTestBase::SetUp();
    CChildFrame* frame = Open(2, CURVE_DISPLAY_MULTIPLE);
    ASSERT_NE(frame, nullptr);
    const QString pdf = m_dir.file(QStringLiteral("view.pdf"));
    m_ui.setDialogHandler([pdf](QDialog& d, ModalRequest& r) {
        EXPECT_EQ(r.id, IDD_PRINT_CHART);
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"));
        // The suggested name comes from the document: d.qvd becomes d.pdf. It is then replaced by
        // a path the test can read back.
        EXPECT_TRUE(file->text().endsWith(QStringLiteral("d.pdf"))) << file->text().toStdString();
        d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
        file->setText(pdf);
        d.findChild<QPushButton*>(QString::number(IDOK))->click();
        return d.result();
    });
    frame->GetDialogBar()->Button(ID_BAR_PRINT)->click();
    PumpPostedEvents();
    ASSERT_EQ(m_ui.calls().size(), 1u);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool fails the test instead of skipping it.
    ASSERT_FALSE(tool.isEmpty()) << "pdftotext is missing (poppler-utils)";
    QProcess p;
    // The last argument sends the text to standard output, and -layout keeps the columns of a row
    // on one line.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty and dropped below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // One page for each of the two charts, then one page of records.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page:")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Page:")));
    // The 60 records are a minute apart, so the first at 10:01 and the last at 11:00 show that the
    // whole list is on this page.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("2024-05-01 10:01:00"))) << pages[2].left(1500).toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("2024-05-01 11:00:00")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Page: 1 / 1")));
}

} // namespace
