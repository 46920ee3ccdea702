// Screenshots of the chart-options dialog and of the print dialog. Runs only when
// QVARE_SCREENSHOT_DIR names a folder (under Xvfb: xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ChartFixture.h"
#include "chart/CPreferDialog.h"
#include "chart/CPrintDialogX.h"
#include "chart/ChartOptionsCommand.h"
#include "chart/ChartPrintJob.h"
#include "device/DeviceInfo.h"
#include "platform/MessageBox.h"
#include "platform/PrintInfo.h"
#include "platform/UiRecorder.h"

namespace {

// The fixture is itself the print source, so a print job can be opened without a chart view. It
// describes four recorded channels with three records each.
class DialogScreenshot : public ChartTestBase, public CChartPrintSource {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QVARE_SCREENSHOT_DIR");
        // The skip leaves SetUp() before the records are made, and the test body does not run.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "QVARE_SCREENSHOT_DIR is not set";
        ChartTestBase::SetUp();
        m_info.m_bChannelCount = m_info.m_bRecordChannelCount = 4;
        for (int c = 0; c < 4; ++c) {
            m_info.m_Channels[c].bChannel = m_info.m_Channels[c].bRecordIndex = static_cast<BYTE>(c + 1);
            m_info.m_Channels[c].nRecord = 1;
        }
        m_records = std::make_unique<ChartRecords>(std::vector<std::vector<float>>(4, std::vector<float>{1, 2, 3}), 60);
    }
    const CDeviceInfo* PrintDeviceInfo() const override { return &m_info; }
    const RecordBlock* PrintRecords() const override { return &m_records->info; }
    int PrintPaneCount() const override { return 4; }
    // Four panes are counted but each one is null; the print dialog is rejected, so the test asks
    // for no printed page.
    CXCurve* PrintPane(int) const override { return nullptr; }

    void Shoot(QDialog& d, const QString& file)
    {
        d.show();
        // Keeps the event loop running for 300 ms so that layout and painting can settle before
        // the grab.
        QTest::qWait(300);
        QDir().mkpath(m_folder);
        EXPECT_TRUE(d.grab().save(QDir(m_folder).filePath(file)));
    }

    QString m_folder;
    CDeviceInfo m_info;
    std::unique_ptr<ChartRecords> m_records;
    UiRecorder m_ui;
};

TEST_F(DialogScreenshot, ChartOptionsDialog)
{
    // The handler must be in place before RunChartOptions(), which opens the dialog it answers.
    // Rejected ends the dialog as a cancel.
    m_ui.setDialogHandler([this](QDialog& d, ModalRequest&) {
        auto& dialog = static_cast<CPreferDialog&>(d);
        // The channel entry may sit below another item, hence the recursive match. If it is not
        // found, the shot shows whatever entry the dialog selected itself.
        const auto items = dialog.Tree()->findItems(QStringLiteral("通道2"), Qt::MatchExactly | Qt::MatchRecursive);
        if (!items.isEmpty())
            dialog.Tree()->setCurrentItem(items.first());
        QCoreApplication::processEvents();
        Shoot(d, QStringLiteral("chart-options.png"));
        return static_cast<int>(QDialog::Rejected);
    });
    RunChartOptions(&m_info, nullptr, nullptr);
}

TEST_F(DialogScreenshot, PrintDialog)
{
    m_ui.setDialogHandler([this](QDialog& d, ModalRequest&) {
        Shoot(d, QStringLiteral("print-dialog.png"));
        return static_cast<int>(QDialog::Rejected);
    });
    CChartPrintJob job(this);
    CPrintInfo info;
    job.OnPreparePrinting(&info);
}

} // namespace
