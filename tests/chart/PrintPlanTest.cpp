// The page plan of a chart view's print job, as tables of cases.
#include <gtest/gtest.h>

#include <vector>

#include "ChartFixture.h"
#include "LoggerFixture.h"
#include "chart/ChartPrintPlan.h"
#include "device/DeviceInfo.h"

namespace {

// Paper width, block width and gap go in; the number of blocks and the left margin are expected
// back.
struct FitCase {
    UINT pw, bw, gap;
    short blocks;
    int margin;
};

TEST(PrintPlan, FitTableBlocks)
{
    // n blocks need n * bw + (n + 1) * gap, since a gap stands on both outer sides too, and half
    // of what is left over becomes the margin. For 255 blocks of width 1 and gap 1 that is 511 of
    // 2000, and 1489 / 2 gives 744. There is at least one block, and the margin does not go below
    // 0.
    const FitCase cases[] = {
        {1000, 100, 10, 9, 0},   // 9 x 100 + 10 x 10 fills the paper
        {1000, 300, 20, 3, 10},  // 980 of 1000: centred
        {500, 600, 10, 1, 0},    // one block wider than the paper starts at the edge
        {2000, 1, 1, 255, 744},  // at most 255 blocks
        {1000, 0, 0, 255, 500},
        {0, 10, 2, 1, 0},
    };
    for (const FitCase& c : cases) {
        // Starts at a value that no case expects, so an output left unwritten shows up.
        int margin = -1;
        EXPECT_EQ(FitTableBlocks(c.pw, c.bw, c.gap, &margin), c.blocks) << c.pw << " " << c.bw << " " << c.gap;
        EXPECT_EQ(margin, c.margin) << c.pw << " " << c.bw << " " << c.gap;
    }
}

// A document of n records a minute apart from 2024-05-01 10:00 on `channels` channels.
struct Doc {
    CDeviceInfo info;
    ChartRecords records;
    Doc(int channels, int n)
        : info(RecordingLogger(channels)),
          records(std::vector<std::vector<float>>(static_cast<size_t>(channels), std::vector<float>(n, 1.0f)), 60)
    {
    }
};

// Line height 10, time column 100, every channel column 50, gap 10.
ChartPrintLayout Measured(int channels)
{
    // The widths are set by hand, so the plan can be tested without a device to measure text on.
    ChartPrintLayout layout;
    layout.nLineHeight = 10;
    layout.nGap = 10;
    layout.wTimeColumnWidth = 100;
    for (int k = 0; k < channels; ++k)
        layout.aColumnWidths[k] = 50;
    return layout;
}

// Input first, then the expected plan. fromRecord and toRecord count from 0, but first counts from
// 1 and is 0 when no record is in range.
struct PlanCase {
    const char* name;
    int channels;
    int records;
    int pw, ph;
    bool list, curve;
    int fromRecord, toRecord;  // 0-based; -1: the settings' own range
    int blocks, rowsPerBlock, inRange, first, tablePages, chartPages;
};

TEST(PrintPlan, PagesOfAJob)
{
    // With three channels a block is 100 + 3 * 50 = 250 wide, so two fit on 600: 2 * 250 + 3 * 10
    // = 530. A height of 710 is 71 lines, of which 60 are rows; 11 lines go to other parts of the
    // page, and at least one row remains on short paper. 121 records at 120 per page need a second
    // page. Chart pages depend on neither the range nor the number of records.
    const PlanCase cases[] = {
        // 3 channels, 100 records, 60 rows x 2 blocks: three charts and one table page.
        {"example", 3, 100, 600, 710, true, true, -1, -1, 2, 60, 100, 1, 1, 3},
        {"two table pages", 3, 121, 600, 710, true, true, -1, -1, 2, 60, 121, 1, 2, 3},
        {"no list", 3, 100, 600, 710, false, true, -1, -1, 1, 60, 100, 1, 0, 3},
        {"no curve", 3, 100, 600, 710, true, false, -1, -1, 2, 60, 100, 1, 1, 0},
        {"range after the first record", 2, 100, 600, 710, true, true, 10, 39, 2, 60, 30, 11, 1, 2},
        {"empty range", 2, 100, 600, 710, true, true, 50, 40, 2, 60, 0, 0, 0, 2},
        {"no records", 2, 0, 600, 710, true, true, -1, -1, 2, 60, 0, 0, 0, 2},
        {"paper shorter than 12 lines", 1, 5, 600, 50, true, true, -1, -1, 3, 1, 5, 1, 2, 1},
        {"one channel", 1, 500, 2000, 1110, true, true, -1, -1, 12, 100, 500, 1, 1, 1},
        {"eight channels wider than the paper", 8, 50, 400, 710, true, true, -1, -1, 1, 60, 50, 1, 1, 8},
    };
    for (const PlanCase& c : cases) {
        Doc doc(c.channels, c.records);
        ChartPrintSettings s;
        InitPrintSettings(s, &doc.info, doc.records.info);
        for (int k = 0; k < c.channels; ++k) {
            s.aChannels[k].bList = c.list;
            s.aChannels[k].bCurve = c.curve;
        }
        // Cases with -1 keep the range that InitPrintSettings() took from the records. At() takes
        // seconds, so record 10 is at 600.
        if (c.fromRecord >= 0) {
            s.dtListFrom = doc.records.At(60.0 * c.fromRecord);
            s.dtListTo = doc.records.At(60.0 * c.toRecord);
        }
        ChartPrintLayout layout = Measured(c.channels);
        const int total = PlanPrintPages(layout, s, c.channels, doc.records.info, c.pw, c.ph);
        EXPECT_EQ(layout.nBlocksAcross, c.blocks) << c.name;
        EXPECT_EQ(layout.nRowsPerBlock, c.rowsPerBlock) << c.name;
        EXPECT_EQ(layout.nRowsPerPage, c.rowsPerBlock * c.blocks) << c.name;
        EXPECT_EQ(layout.nRecordsInRange, c.inRange) << c.name;
        EXPECT_EQ(layout.nFirstInRange, c.first) << c.name;
        EXPECT_EQ(layout.nTablePages, c.tablePages) << c.name;
        EXPECT_EQ(layout.nChartPages, c.chartPages) << c.name;
        EXPECT_EQ(total, c.tablePages + c.chartPages) << c.name;
        // The table gives no margin; only its lower bound matters here, above all for the block
        // that is wider than the paper.
        EXPECT_GE(layout.nLeftMargin, 0) << c.name;
    }
}

TEST(PrintPlan, ChartPagesComeFirstInEntryOrder)
{
    Doc doc(4, 10);
    ChartPrintSettings s;
    InitPrintSettings(s, &doc.info, doc.records.info);
    s.aChannels[1].bCurve = FALSE;  // channel 2 gets no chart
    ChartPrintLayout layout = Measured(4);
    PlanPrintPages(layout, s, 4, doc.records.info, 600, 710);
    NumberChartPages(layout, s, 4);
    // Pages count from 1, so page 0 and the pages after the last chart give channel 0. Channel 2
    // has no curve, which moves channels 3 and 4 up to pages 2 and 3.
    const int want[] = {0, 1, 3, 4, 0, 0};  // channel printed on pages 0..5
    for (int page = 0; page <= 5; ++page)
        EXPECT_EQ(PageToChannel(layout, s, 4, page), want[page]) << page;
    EXPECT_EQ(layout.aChartPages[1].wChannel, 2);
    // An entry without a chart keeps its channel number and gets page 0.
    EXPECT_EQ(layout.aChartPages[1].wPage, 0);
    EXPECT_EQ(layout.aChartPages[3].wPage, 3);
    // Entries past the pane count never print.
    EXPECT_EQ(PageToChannel(layout, s, 2, 3), 0);
}

TEST(PrintPlan, RecordsInRangeCountWholeSecondsWithBothBoundsIncluded)
{
    ChartRecords r({{1, 2, 3, 4, 5, 6}}, 60);
    // Record times built by additions land a hair below the whole second.
    for (COleDateTime& t : r.times)
        t.m_dt -= 0.2 / 86400.0;
    // The range 60..240 holds the records at 60, 120, 180 and 240 seconds, so four, starting with
    // the second. Each is really 0.2 s early and still counts for its full second. For the same
    // reason -60..-1 finds nothing: the first record, at -0.2 s, belongs to second 0. A reversed
    // range is empty.
    struct Case {
        double from, to;  // seconds after the first record's second
        int count, first;
    } cases[] = {
        {0, 300, 6, 1}, {60, 240, 4, 2}, {120, 120, 1, 3}, {301, 400, 0, 0}, {-60, -1, 0, 0}, {240, 60, 0, 0},
    };
    const COleDateTime start(2024, 5, 1, 10, 0, 0);
    for (const Case& c : cases) {
        int count = -1, first = -1;
        CountRecordsInRange(r.info, COleDateTime(start.m_dt + c.from / 86400.0),
                            COleDateTime(start.m_dt + c.to / 86400.0), &count, &first);
        EXPECT_EQ(count, c.count) << c.from << ".." << c.to;
        EXPECT_EQ(first, c.first) << c.from << ".." << c.to;
    }
}

TEST(PrintPlan, SettingsStartFromTheDocument)
{
    Doc doc(3, 5);
    doc.info.m_Channels[1].nRecord = 0;  // channel 2 is not recorded
    ChartPrintSettings s;
    // Dirties the title beforehand, so the check below proves that InitPrintSettings() clears it.
    s.szTitle[0] = u'x';
    InitPrintSettings(s, &doc.info, doc.records.info);
    EXPECT_EQ(s.aChannels[0].bChannel, 1);
    // Entries are packed: channel 3 moves into the place of the unrecorded channel 2, and a
    // channel number of 0 marks an unused entry.
    EXPECT_EQ(s.aChannels[1].bChannel, 3);
    EXPECT_EQ(s.aChannels[2].bChannel, 0);
    EXPECT_TRUE(s.aChannels[1].bList && s.aChannels[1].bCurve);
    EXPECT_TRUE(s.bPrintTime && s.bPrintPageNumber);
    EXPECT_EQ(s.szTitle[0], 0);
    EXPECT_EQ(s.dtListFrom.m_dt, doc.records.times.front().m_dt);
    EXPECT_EQ(s.dtListTo.m_dt, doc.records.times.back().m_dt);
    // Without records (or without a description) nothing is read and nothing is in range.
    RecordBlock none;
    // The settings still hold the values from above, so the zeros below show that the call
    // overwrites them.
    InitPrintSettings(s, nullptr, none);
    EXPECT_EQ(s.aChannels[0].bChannel, 0);
    EXPECT_EQ(s.dtListFrom.m_dt, 0.0);
    EXPECT_EQ(s.dtListTo.m_dt, 0.0);
}

TEST(PrintPlan, TitleIsCutTo79Characters)
{
    ChartPrintSettings s;
    // Each of the 100 characters is one UTF-16 unit. 79 are kept, and index 79 holds the
    // terminator.
    SetPrintTitle(s, QString(100, u'标'));
    EXPECT_EQ(QString::fromUtf16(s.szTitle).size(), 79);
    EXPECT_EQ(s.szTitle[79], 0);
    // A shorter title must end at its own terminator, with nothing left of the longer one before
    // it.
    SetPrintTitle(s, QStringLiteral("Room 3"));
    EXPECT_EQ(QString::fromUtf16(s.szTitle), QStringLiteral("Room 3"));
}

TEST(PrintPlan, TablePageRowsAndFooter)
{
    ChartPrintLayout layout = Measured(3);
    layout.nRowsPerBlock = 60;
    layout.nBlocksAcross = 2;
    layout.nRowsPerPage = 120;
    layout.nFirstInRange = 11;
    // The result is a 0-based record index: the range starts at record 11, so page 1 begins at
    // index 10 and page 2 at 10 + 120 = 130.
    EXPECT_EQ(FirstRecordOfTablePage(layout, 1), 10);
    EXPECT_EQ(FirstRecordOfTablePage(layout, 2), 130);
    // The rule lies half a line below the rows and seven more lines: 67 * 10 + 5 = 675.
    EXPECT_EQ(FooterRuleY(layout), 10 * (60 + 7) + 5);
    EXPECT_EQ(FooterPageText(2, 3).toQString(), QStringLiteral("Page: 2 / 3"));
    EXPECT_EQ(FooterPageText(1, 1).toQString(), QStringLiteral("Page: 1 / 1"));
}

} // namespace
