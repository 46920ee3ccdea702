// The property panel's rows, the communication options and the port search dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "MessageSink.h"
#include "PtyPair.h"
#include "device/AnimationCtrl.h"
#include "device/Comset.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "device/MeterDlg.h"
#include "device/MeterExplorer.h"
#include "device/PropertyGrid.h"
#include "device/SearchRS232.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/ProcessReset.h"
#include "support/TempDir.h"

namespace {

// Settings and ports of the test's own.
class DeviceUiTest : public testing::Test {
protected:
    // The variables are set before the reset, so state built after it starts from an empty
    // settings folder and a port list without entries.
    void SetUp() override
    {
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        qputenv("QVARE_COM_PORTS_ONLY", "1");
        qputenv("QVARE_COM_PORTS", "");
        ProcessReset::runAll();
    }
    void TearDown() override
    {
        // Messages still queued are delivered while the test's environment is in place. Only then
        // are the port variables removed and the process state reset.
        Pump(20);
        qunsetenv("QVARE_COM_PORTS");
        qunsetenv("QVARE_COM_PORTS_ONLY");
        ProcessReset::runAll();
    }
    TempDir m_dir;
};

TEST_F(DeviceUiTest, PanelStartsWithTheDefaultRowsAndRefillsWithoutDoubling)
{
    CMeterExplorer bar;
    ASSERT_TRUE(bar.Create(LoadLangString(358), nullptr));
    EXPECT_EQ(bar.objectName(), QStringLiteral("2454"));
    CPropertyGrid* grid = bar.Panel()->Grid();
    // An empty panel already shows its captions: two sections with 9 and 4 rows, whose values are
    // blank until a logger is known.
    ASSERT_EQ(grid->GetSectionCount(), 2);
    EXPECT_EQ(grid->GetSectionTitle(0), LoadLangString(411));
    EXPECT_EQ(grid->GetItemCount(0), 9);
    EXPECT_EQ(grid->GetItemCount(1), 4);
    EXPECT_EQ(grid->GetItemName(1, 3), LoadLangString(429));
    EXPECT_EQ(grid->GetItemValue(0, 0), CString());
    EXPECT_EQ(grid->GetBackColor(), RGB(255, 255, 224));
    EXPECT_EQ(grid->GetShadeColor(), RGB(0, 187, 94));
    EXPECT_EQ(grid->GetTextColor(), RGB(0, 0, 192));
    EXPECT_EQ(grid->GetTitleColor(), RGB(255, 255, 255));
    // A refresh while no logger is current shows the default rows, twice without doubling.
    CSingletonPtr<CMsgBroadcast> broadcast;
    broadcast->Broadcast(WM_METER_INFO_UPDATE, 1, 0);
    broadcast->Broadcast(WM_METER_INFO_UPDATE, 1, 0);
    // The language change fills the grid as well, so three refills are waiting when the pump runs.
    // Each must clear the old rows first, or the counts below would grow.
    broadcast->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    Pump(30);
    EXPECT_EQ(grid->GetSectionCount(), 2);
    EXPECT_EQ(grid->GetItemCount(0), 9);
    // The grid fills the panel.
    bar.resize(300, 500);
    bar.show();
    Pump(20);
    // The layout gets its final size only after the bar is shown and its events have run, hence
    // the pump before this comparison.
    EXPECT_EQ(grid->size(), bar.Panel()->size());
}

TEST(ComsetTimeoutTest, TypedTimeoutIsHeldInItsBounds)
{
    const struct {
        const char* text;
        // Results lie in 200 to 2000. Text that is not a whole number, such as 12ab, counts as too
        // small, while -5 and a value too long for an int end at the upper bound. Spaces around a
        // number do not matter.
        int expected;
    } cases[] = {{"50", 200},   {"5000", 2000}, {"", 200},   {"abc", 200},         {"-5", 2000},
                 {"300", 300},  {" 750 ", 750}, {"12ab", 200}, {"99999999999", 2000}, {"2000", 2000}};
    for (const auto& c : cases)
        EXPECT_EQ(CComset::ClampTimeoutText(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(DeviceUiTest, ComsetListsLoggerPortsOfTheUsbLinkAndFoldsItsAdvancedPart)
{
    // Pseudo terminals give the dialog ports that really exist. They have to stay open as long as
    // the dialog may look at them.
    PtyPair a, b, c;
    ASSERT_TRUE(a.IsValid() && b.IsValid() && c.IsValid());
    // The text after the semicolon is the adapter's model. It decides the listing: 33 and 35 are
    // offered, the modem on 34 is not.
    const QByteArray ports = QByteArray("33=") + a.SlavePath().c_str() + ";CH340 serial converter," + "34=" +
                             b.SlavePath().c_str() + ";Modem," + "35=" + c.SlavePath().c_str() + ";Tarvo logger";
    qputenv("QVARE_COM_PORTS", ports);
    CSingletonPtr<CAppConfigManager> config;
    // These settings come before the dialog is built, because its controls take their first values
    // from them.
    config->LinkOption = LINK_AUTO_DOWNLOAD;
    config->Timeouts = 450;
    CComset dialog;
    auto* combo = dialog.findChild<QComboBox*>("1066");
    ASSERT_EQ(combo->count(), 3);
    // The blank entry carries port 0. The others are labelled by their place in the list, so port
    // 33 appears as number 1, and the real port is kept in the item data.
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    CString first;
    first.Format(LoadLangString(460), 1);
    EXPECT_EQ(combo->itemText(1), first.toQString());
    EXPECT_EQ(combo->itemData(1).toInt(), 33);
    EXPECT_EQ(combo->itemData(2).toInt(), 35);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("1015")->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1069")->text(), QStringLiteral("450"));
    EXPECT_FALSE(combo->isEnabled()) << "folded";
    auto* more = dialog.findChild<QPushButton*>("3");
    more->click();
    EXPECT_EQ(more->text(), QStringLiteral("<<"));
    // Unfolding also enables the controls, so a folded part cannot be reached by keyboard either.
    EXPECT_TRUE(combo->isEnabled());
    combo->setCurrentIndex(2);
    // The typed 5000 is not corrected here. It is limited to 2000 when OK reads the field.
    dialog.findChild<QLineEdit*>("1069")->setText(QStringLiteral("5000"));
    dialog.findChild<QRadioButton*>("1078")->setChecked(true);
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The choices are handed over in the dialog's members, and the caller reads them after it was
    // accepted.
    EXPECT_EQ(dialog.m_nLinkOption, LINK_MANUAL);
    EXPECT_EQ(dialog.m_nPort, 35);
    EXPECT_EQ(dialog.m_nTimeout, 2000);
    EXPECT_EQ(dialog.windowTitle(), LoadLangString(459).toQString());
}

TEST_F(DeviceUiTest, ComsetWithoutLoggerPortsOffersOnlyTheBlank)
{
    CComset dialog;
    EXPECT_EQ(dialog.findChild<QComboBox*>("1066")->count(), 1);
    dialog.findChild<QPushButton*>("1")->click();
    // The blank is the only entry, so accepting the dialog unchanged reports port 0, meaning none.
    EXPECT_EQ(dialog.m_nPort, 0);
}

TEST_F(DeviceUiTest, SearchThatFindsNothingStaysOpenAndAFoundLoggerClosesIt)
{
    CSearchRS232 dialog;
    EXPECT_EQ(dialog.windowTitle(), LoadLangString(701).toQString());
    auto* search = dialog.findChild<QPushButton*>("1210");
    auto* close = dialog.findChild<QPushButton*>("1");
    // Construction alone starts the search, so its button is disabled until the end message
    // arrives.
    EXPECT_FALSE(search->isEnabled()) << "the search runs at once";
    EXPECT_TRUE(dialog.Animation()->IsPlaying());
    // The comm thread's end with nothing found.
    PostMessageW(dialog.GetSafeHwnd(), WM_METER_SEARCH_END, 0, 0);
    Pump(20);
    // An end message with 0 makes a new attempt possible: the buttons come back, the animation
    // stops and the text changes, but the dialog is not ended.
    EXPECT_TRUE(search->isEnabled());
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel*>("1208")->text(), LoadLangString(706).toQString());
    EXPECT_FALSE(dialog.Animation()->IsPlaying());
    EXPECT_EQ(dialog.result(), 0) << "still open";
    // A found logger ends it with OK and the port.
    dialog.show();
    PostMessageW(dialog.GetSafeHwnd(), WM_METER_SEARCH_END, 33, 0);
    Pump(20);
    // The message's first parameter is the port that answered. It becomes the result, and any
    // value but 0 accepts the dialog.
    EXPECT_EQ(dialog.m_nResult, 33);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
