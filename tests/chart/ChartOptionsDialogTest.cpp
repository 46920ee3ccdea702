// The chart-options dialog with real widgets: pages built when shown, the page-change
// check, the repairs on OK, Cancel, Escape, and the store written at exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cmath>

#include "ChartFixture.h"
#include "LoggerFixture.h"
#include "chart/CGraphPrefer.h"
#include "chart/CPenCombo.h"
#include "chart/CPreferChDlg.h"
#include "chart/CPreferDialog.h"
#include "chart/ChartOptionsCommand.h"
#include "device/DeviceInfo.h"
#include "platform/MessageBox.h"
#include "platform/PrefsStatic.h"
#include "platform/UiRecorder.h"

namespace {

// Each dialog test builds a recording with a given number of channels, hands Run a lambda that
// works the real widgets, and then compares the stored preferences with what was typed. Run
// installs that lambda as the modal handler before it starts the command, so the lambda executes
// inside RunChartOptions and has to press a button itself to end with IDOK or IDCANCEL. Open
// selects a page by its tree caption, and has to come before Find or Type, which see just the
// widgets of the page on show. Results are read back through GetPrefer and Store, and m_target
// records whether the chart was told to apply anything.
CDeviceInfo Logger(int channels)
{
    return RecordingLogger(channels);
}

// Starts at zero calls and option -1, so a test can tell "never applied" from "applied with option
// 0".
struct Target : CChartOptionsTarget {
    int calls = 0;
    int option = -1;
    void ApplyChartOptions(int d) override
    {
        ++calls;
        option = d;
    }
};

class ChartOptions : public ChartTestBase {
protected:
    // Runs the command; act fills the dialog in and presses its buttons.
    int Run(const CDeviceInfo& info, std::function<void(CPreferDialog&)> act)
    {
        // Captures act by value, so the handler owns its copy of the function for as long as it
        // stays installed.
        m_ui.setDialogHandler([act](QDialog& d, ModalRequest& r) {
            EXPECT_EQ(r.id, static_cast<UINT>(IDD_PREFER_DIALOG));
            auto& dialog = static_cast<CPreferDialog&>(d);
            act(dialog);
            // Evaluated after act has run. It stays 0 if act pressed nothing or its button was
            // refused, which is neither IDOK nor IDCANCEL.
            return d.result();
        });
        return RunChartOptions(&info, nullptr, &m_target);
    }
    static void Pump() { QCoreApplication::processEvents(); }
    static QTreeWidgetItem* ItemNamed(CPreferDialog& d, const QString& text)
    {
        // The recursive flag is needed because channel items are children of the root item; a
        // plain match would look at the top level alone.
        const auto found = d.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void Open(CPreferDialog& d, const QString& caption)
    {
        d.Tree()->setCurrentItem(ItemNamed(d, caption));
        // Delivers queued events, so work posted by the selection change is done before the caller
        // looks at the page.
        Pump();
    }
    template <class W>
    static W* Find(CPreferDialog& d, int id)
    {
        // Widgets are named by their numeric id, and pages share ids: 1079 is a sensitivity button
        // on the general page and the manual-axis button on a channel page. The visibility check
        // picks the one on the current page. isVisibleTo asks relative to the dialog, so it works
        // even when the dialog itself is not on screen.
        for (W* w : d.findChildren<W*>(QString::number(id)))
            if (w->isVisibleTo(&d))
                return w;
        // Callers mostly use the result unchecked, so a test must open the right page first.
        return nullptr;
    }
    // Looks the button up without the visibility check used by Find, which suits OK and Cancel
    // because they are pressed with any page in front.
    static void Press(CPreferDialog& d, int id) { d.findChild<QPushButton*>(QString::number(id))->click(); }
    static void Type(CPreferDialog& d, int id, const QString& text) { Find<QLineEdit>(d, id)->setText(text); }

    UiRecorder m_ui;
    // Not reset between runs, so calls adds up when a test runs the dialog more than once.
    Target m_target;
};

TEST_F(ChartOptions, TreeHoldsTheGeneralPageWithOneChildPerRecordedChannel)
{
    const CDeviceInfo info = Logger(2);
    Run(info, [](CPreferDialog& d) {
        ASSERT_EQ(d.Tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* root = d.Tree()->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("选项"));
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(0)->text(0), QStringLiteral("通道1"));
        EXPECT_EQ(root->child(1)->text(0), QStringLiteral("通道2"));
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("图表选项"));
        EXPECT_EQ(d.CaptionBar()->GetWindowText(), QStringLiteral("选项"));
        EXPECT_EQ(d.CaptionBar()->GetConstantText(), QStringLiteral("内容"));
        EXPECT_EQ(d.CurrentPage(), 0);
        // The channel pages are built only when shown.
        EXPECT_EQ(d.findChildren<CPreferChannelPage*>().size(), 0u);
        Press(d, IDCANCEL);
    });
}

TEST_F(ChartOptions, AStoredLineStyleOpensSelectedAndSurvivesOk)
{
    _XCurvePrefer_ p = PlainPrefer();
    // Style 2 is the value of PS_DOT, which is the text the pen combo must show below.
    p.LineStyle = 2;
    SetPrefer(0, p);
    const CDeviceInfo info = Logger(1);
    EXPECT_EQ(Run(info, [](CPreferDialog& d) {
                  Open(d, QStringLiteral("通道1"));
                  EXPECT_EQ(d.CaptionBar()->GetWindowText(), QStringLiteral("通道1"));
                  auto* pen = Find<CPenCombo>(d, 1020);
                  // A failed ASSERT leaves this lambda alone; Run still returns and the checks
                  // after it still execute.
                  ASSERT_NE(pen, nullptr);
                  EXPECT_EQ(pen->currentText(), QStringLiteral("PS_DOT"));
                  Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(GetPrefer(0).LineStyle, 2);
    EXPECT_EQ(m_target.calls, 1);
}

TEST_F(ChartOptions, AnIntegerFieldThatHoldsNoIntegerKeepsThePage)
{
    const CDeviceInfo info = Logger(2);
    const _XCurvePrefer_ before = GetPrefer(1);
    for (int field : {1001, 1002}) {
        // Drops the messages of the previous field, so the count below belongs to a single run.
        m_ui.clear();
        EXPECT_EQ(Run(info, [&](CPreferDialog& d) {
                      Open(d, QStringLiteral("通道2"));
                      Type(d, field, QStringLiteral("12a"));
                      const int page = d.CurrentPage();
                      Open(d, QStringLiteral("选项"));  // refused
                      EXPECT_EQ(d.CurrentPage(), page);
                      EXPECT_EQ(d.Tree()->currentItem()->text(0), QStringLiteral("通道2"));
                      Press(d, IDOK);  // refused as well
                      // 0 means OK did not close the dialog; a cancelled one would give IDCANCEL.
                      EXPECT_EQ(d.result(), 0);
                      EXPECT_EQ(d.CurrentPage(), page);
                      Press(d, IDCANCEL);
                  }),
                  IDCANCEL);
        // One message for the refused page change and one for the refused OK.
        EXPECT_EQ(m_ui.messageIds(), (std::vector<UINT>{61712, 61712})) << field;
    }
    EXPECT_EQ(GetPrefer(1).LineSize, before.LineSize);
    EXPECT_EQ(m_target.calls, 0);
}

struct LimitCase {
    const char* up;
    const char* low;
    float wantUp;
    float wantLow;
};

// Text that gives no finite float counts as 0, reversed limits are swapped, and limits that are
// nearly equal are spread to low + 5. So "abc" over 20 becomes 0 over 20 and is swapped to 20 over
// 0, while "-infinity" over 0 becomes 0 over 0 and ends as 5 over 0. "1e39" is a valid number but
// overflows a float, so it is treated like "abc".
TEST_F(ChartOptions, ManualAxisLimitsAreRepairedOnOk)
{
    const LimitCase cases[] = {
        {"50", "80", 80.0f, 50.0f},        {"20", "20", 25.0f, 20.0f},   {"20.00005", "20", 25.0f, 20.0f},
        {"abc", "20", 20.0f, 0.0f},        {"nan", "10", 10.0f, 0.0f},   {"inf", "-5", 0.0f, -5.0f},
        {"1e39", "3", 3.0f, 0.0f},         {"-infinity", "0", 5.0f, 0.0f}, {"100", "-40", 100.0f, -40.0f},
    };
    const CDeviceInfo info = Logger(1);
    for (const LimitCase& c : cases) {
        Run(info, [&](CPreferDialog& d) {
            Open(d, QStringLiteral("通道1"));
            // Switches the channel to manual limits, which is why CoordinateAuto is expected to be
            // 0 afterwards.
            Find<QRadioButton>(d, 1079)->click();
            Type(d, 1075, QString::fromLatin1(c.up));
            Type(d, 1076, QString::fromLatin1(c.low));
            Press(d, IDOK);
        });
        const _XCurvePrefer_ p = GetPrefer(0);
        EXPECT_EQ(p.CoordinateAuto, 0);
        EXPECT_FLOAT_EQ(p.YAxisUp, c.wantUp) << c.up << " " << c.low;
        EXPECT_FLOAT_EQ(p.YAxisLow, c.wantLow) << c.up << " " << c.low;
        EXPECT_TRUE(std::isfinite(p.YAxisUp) && std::isfinite(p.YAxisLow));
    }
}

// The upper shading limit is raised to low + 1 when the gap is smaller: 30 over 29.5 gives 30.5,
// while 31 over 30 stays. Unlike the axis limits, a reversed pair is not swapped: "nan" counts as
// 0, and 0 over 2 gives 3. Marker size is held to 1..10 and line size to 1..5.
TEST_F(ChartOptions, ShadingBandAndSizesAreRepairedOnOk)
{
    struct Case {
        const char* high;
        const char* low;
        const char* marker;
        const char* line;
        float wantHigh;
        int wantMarker;
        int wantLine;
    };
    const Case cases[] = {
        {"30", "29.5", "0", "9", 30.5f, 1, 5},
        {"31", "30", "11", "0", 31.0f, 10, 1},
        {"nan", "2", "5", "3", 3.0f, 5, 3},
    };
    const CDeviceInfo info = Logger(1);
    for (const Case& c : cases) {
        Run(info, [&](CPreferDialog& d) {
            Open(d, QStringLiteral("通道1"));
            Find<QCheckBox>(d, 1025)->setChecked(true);
            Type(d, 1077, QString::fromLatin1(c.high));
            Type(d, 1080, QString::fromLatin1(c.low));
            Type(d, 1001, QString::fromLatin1(c.marker));
            Type(d, 1002, QString::fromLatin1(c.line));
            Press(d, IDOK);
        });
        const _XCurvePrefer_ p = GetPrefer(0);
        EXPECT_FLOAT_EQ(p.ExceptionH, c.wantHigh) << c.high;
        EXPECT_EQ(p.MarkerSize, c.wantMarker);
        EXPECT_EQ(p.LineSize, c.wantLine);
        EXPECT_TRUE(p.CurveStyle & CURVE_STYLE_MARKER);
    }
}

TEST_F(ChartOptions, NeitherLineNorMarkersMakesTheChannelInvisibleWithoutStatistics)
{
    const CDeviceInfo info = Logger(1);
    Run(info, [&](CPreferDialog& d) {
        Open(d, QStringLiteral("通道1"));
        Find<QCheckBox>(d, 1026)->setChecked(false);
        Find<QCheckBox>(d, 1025)->setChecked(false);
        Find<QCheckBox>(d, 1022)->setChecked(true);
        Press(d, IDOK);
    });
    const _XCurvePrefer_ p = GetPrefer(0);
    EXPECT_FALSE(p.visible);
    // Cleared although box 1022 was ticked just before OK, because an invisible channel keeps no
    // statistics.
    EXPECT_FALSE(p.Statistics);
    EXPECT_EQ(p.CurveStyle, 0);
}

TEST_F(ChartOptions, OnlyPagesThatWereShownWriteTheirChannel)
{
    _XCurvePrefer_ p = PlainPrefer();
    // Three decimals make a write visible: a page that was shown stores the value rounded to one
    // decimal, 123.5, while an untouched channel keeps 123.456.
    p.YAxisUp = 123.456f;
    SetPrefer(0, p);
    SetPrefer(1, p);
    Store()->SetDisplayOption(CURVE_DISPLAY_MULTIPLE);
    const CDeviceInfo info = Logger(2);
    Run(info, [](CPreferDialog& d) {
        Open(d, QStringLiteral("通道2"));
        // Returning to the general page brings its controls back for Find. The channel page left
        // behind still writes its values on OK.
        Open(d, QStringLiteral("选项"));
        Find<QRadioButton>(d, 1014)->click();  // single pane
        Find<QCheckBox>(d, 1027)->setChecked(true);
        Press(d, IDOK);
    });
    EXPECT_FLOAT_EQ(GetPrefer(0).YAxisUp, 123.456f);
    EXPECT_FLOAT_EQ(GetPrefer(1).YAxisUp, 123.5f);
    // Button 1014 removed the multiple-pane bit and box 1027 added the data-tips bit, and the
    // target receives the same combined value.
    EXPECT_EQ(Store()->GetDisplayOption(), CURVE_DISPLAY_DATA_TIPS);
    EXPECT_EQ(m_target.option, CURVE_DISPLAY_DATA_TIPS);
}

TEST_F(ChartOptions, GeneralPageShowsTheStoredSettings)
{
    // Data tips are left out of the stored value, so the page has to show both ticked and unticked
    // boxes correctly.
    Store()->SetDisplayOption(CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE);
    Store()->SetMouseSensitivity(2);
    const CDeviceInfo info = Logger(1);
    Run(info, [](CPreferDialog& d) {
        EXPECT_TRUE(Find<QRadioButton>(d, 1015)->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(d, 1026)->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(d, 1027)->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(d, 1080)->isChecked());
        Find<QRadioButton>(d, 1079)->click();
        Press(d, IDOK);
    });
    EXPECT_EQ(Store()->GetMouseSensitivity(), 1);
    EXPECT_EQ(Store()->GetDisplayOption(), CURVE_DISPLAY_MULTIPLE | CURVE_DISPLAY_SYNC_MOUSE);
}

TEST_F(ChartOptions, CancelAndEscapeChangeNothing)
{
    const _XCurvePrefer_ before = GetPrefer(0);
    const int display = Store()->GetDisplayOption();
    const CDeviceInfo info = Logger(1);
    EXPECT_EQ(Run(info, [](CPreferDialog& d) {
                  Open(d, QStringLiteral("通道1"));
                  Type(d, 1002, QStringLiteral("4"));
                  Find<QRadioButton>(d, 1014)->click();
                  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&d, &escape);
                  // Key presses normally arrive at the focused widget and travel up to the dialog,
                  // so Escape is tried on that path as well as on the dialog directly.
                  QApplication::sendEvent(d.focusWidget() ? d.focusWidget() : &d, &escape);
                  EXPECT_EQ(d.result(), 0);  // still open
                  Press(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(GetPrefer(0).LineSize, before.LineSize);
    EXPECT_EQ(Store()->GetDisplayOption(), display);
    EXPECT_EQ(m_target.calls, 0);
}

TEST_F(ChartOptions, AddPageIsRefusedOnceTheDialogExists)
{
    // Declared before the pages and so destroyed after them. A Qt parent that is destroyed first
    // deletes its children, which must not happen to objects on the stack.
    CPreferDialog dialog;
    CGraphPrefer general;
    CPreferCh1Dlg ch1;
    EXPECT_TRUE(dialog.AddPage(&general, u"a"));
    // From this call on the page list is fixed: the second AddPage returns false and the count
    // stays at 1.
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.AddPage(&ch1, u"b", &general));
    EXPECT_EQ(dialog.PageCount(), 1);
    // An index past the last page is reported as false.
    EXPECT_FALSE(dialog.ShowPageAt(3));
}

TEST_F(ChartOptions, TheStoreWritesTheNewSettingsAtExit)
{
    const CDeviceInfo info = Logger(2);
    Run(info, [](CPreferDialog& d) {
        Open(d, QStringLiteral("通道2"));
        Find<QRadioButton>(d, 1079)->click();
        Type(d, 1075, QStringLiteral("abc"));
        Type(d, 1076, QStringLiteral("20"));
        Find<CPenCombo>(d, 1020)->SelectStyle(3);
        Press(d, IDOK);
    });
    m_store.reset();  // the last reference: the store saves
    const QString file = m_dir.file(QStringLiteral("HKEY_LOCAL_MACHINE.reg"));
    ASSERT_TRUE(QFile::exists(file));
    // The registry store and the singleton are both reset before a new reference is taken, so the
    // values checked below come from a newly created manager and not from the one that saved them.
    RegResetStore();
    CSingleton<CXCurvePreferManager>::ResetForTests();
    m_store = std::make_unique<CSingletonPtr<CXCurvePreferManager>>();
    const _XCurvePrefer_ p = GetPrefer(1);
    // "abc" over 20 was repaired to 20 over 0 on OK, and it is the repaired pair that was saved.
    EXPECT_FLOAT_EQ(p.YAxisUp, 20.0f);
    EXPECT_FLOAT_EQ(p.YAxisLow, 0.0f);
    EXPECT_EQ(p.LineStyle, 3);
    EXPECT_EQ(p.CoordinateAuto, 0);
}

} // namespace
