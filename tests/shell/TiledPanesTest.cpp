// The chart panes of four document windows tiled in a main window of 1280 x 800: every drawn
// value label is the whole number, and the time labels keep apart inside their panes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include "MainFrameRig.h"
#include "chart/AxisLabelChecks.h"
#include "chart/CorvaneView.h"
#include "chart/XCurvePrefer.h"
#include "document/ChildFrame.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/MdiClient.h"

namespace {

// One downloaded document is copied three times, so the four windows show the same records. Label
// faults are added as non-fatal failures, so one run reports them for all panes instead of
// stopping at the first.
TEST(TiledPanesTest, FourTiledDocumentsKeepTheirLabelsWhole)
{
    RigOptions options;
    options.linkOption = 1; // connect and download at once
    options.languageId = 1033;
    options.channels = 4;
    options.records = 300;
    options.displayOption = CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE;
    MainFrameRig rig(options);
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.Start());
    CMainFrame* main = rig.Frame();
    // The first window comes from the download that linkOption starts, so the test waits for it,
    // up to 60 seconds, before it looks for the file to copy.
    ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return !main->MdiClient()->subWindowList().isEmpty(); }, 60000));
    const QDir download(rig.DownloadDir());
    const QString first = download.entryList({QStringLiteral("*.qvd")}).value(0);
    ASSERT_FALSE(first.isEmpty());
    // Gives copy1.qvd to copy3.qvd, which with the download makes the four windows asserted below.
    // QFile::copy does not overwrite, so a copy already there would fail the test.
    for (int i = 1; i < 4; ++i) {
        const QString copy = download.filePath(QStringLiteral("copy%1.qvd").arg(i));
        ASSERT_TRUE(QFile::copy(download.filePath(first), copy));
        ASSERT_NE(main->OpenDocument(CString::fromQString(copy)), nullptr);
    }
    main->showNormal();
    main->resize(1280, 800);
    MainFrameRig::Pump(300);
    main->RunCommand(ID_WINDOW_TILE_HORZ);
    // Tiling changes the pane sizes; the pending layout events have to run before the charts are
    // measured and rendered.
    MainFrameRig::Pump(500);
    const QList<QMdiSubWindow*> windows = main->MdiClient()->subWindowList();
    ASSERT_EQ(windows.size(), 4);
    for (QMdiSubWindow* w : windows) {
        auto* child = qobject_cast<CChildFrame*>(w->widget());
        ASSERT_NE(child, nullptr);
        auto* view = qobject_cast<CCorvaneView*>(child->GetChartView());
        ASSERT_NE(view, nullptr);
        for (int k = 0; k < view->GetPaneCount(); ++k) {
            CXCurve* chart = view->Pane(k).pChart;
            QImage img;
            chart->RenderTo(&img, false);
            // Gives the checks one fixed pixel layout, 32 bits without alpha, whatever format
            // RenderTo chose.
            img = img.convertToFormat(QImage::Format_RGB32);
            const std::string where = child->windowTitle().toStdString() + " pane " + std::to_string(k) + " " +
                                      std::to_string(chart->width()) + "x" + std::to_string(chart->height());
            for (const std::string& f : axischecks::ValueLabelFaults(chart, img, 5))
                ADD_FAILURE() << where << ": " << f;
            for (const std::string& f : axischecks::TimeLabelFaults(img, chart->GetLayout()))
                ADD_FAILURE() << where << ": " << f;
        }
    }
}

} // namespace
