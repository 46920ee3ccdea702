/*
 * Works out what a print job contains without touching a device context: default settings, table
 * blocks, page counts, and which channel or record a page begins with. PlanPrintPages expects the
 * line height, gap and column widths to be in the layout already, and NumberChartPages must run
 * before PageToChannel, which reads the numbers it stores. Pages and nFirstInRange count from 1,
 * while FirstRecordOfTablePage returns an index from 0.
 */
#include "chart/ChartPrintPlan.h"

#include <algorithm>

#include "device/DeviceInfo.h"
#include "foundation/DateTimeHelpers.h"

void InitPrintSettings(ChartPrintSettings& settings, const CDeviceInfo* info, const RecordBlock& records)
{
    settings = ChartPrintSettings();
    int next = 0;
    if (info) {
        const int count = std::min<int>(info->m_bChannelCount, MAX_CHANNELS);
        for (int c = 0; c < count && next < kPrintEntries; ++c) {
            if (!info->m_Channels[c].nRecord)
                continue;
            // next advances for recorded channels only, so entries are packed: records in slots 0
            // and 3 fill entries 0 and 1.
            ChartPrintChannel& e = settings.aChannels[next++];
            e.bChannel = info->m_Channels[c].bChannel;
            e.bList = TRUE;
            e.bCurve = TRUE;
        }
    }
    settings.bPrintTime = TRUE;
    settings.bPrintPageNumber = TRUE;
    // A document without records keeps both times at 0: nothing is in range.
    if (records.nCount > 0 && records.pTimes) {
        // The first and last record bound the range, which covers the whole block when times
        // ascend.
        settings.dtListFrom = records.pTimes[0];
        settings.dtListTo = records.pTimes[records.nCount - 1];
    } else {
        settings.dtListFrom = COleDateTime(0.0);
        settings.dtListTo = COleDateTime(0.0);
    }
}

void SetPrintTitle(ChartPrintSettings& settings, const QString& title)
{
    // Leaves one unit for the closing zero; clearing the array first removes the rest of a longer
    // earlier title.
    const QString cut = title.left(kPrintTitleUnits - 1);
    std::fill(std::begin(settings.szTitle), std::end(settings.szTitle), WCHAR(0));
    std::copy(cut.utf16(), cut.utf16() + cut.size(), settings.szTitle);
}

short FitTableBlocks(UINT pw, UINT bw, UINT gap, int* leftMargin)
{
    int n = 0;
    for (int j = 1; j <= kMaxTableBlocks; ++j) {
        // j blocks need j + 1 gaps, one at each outer edge. With pw 1000, bw 300 and gap 10, three
        // blocks need 940 and four 1250, so three fit and the margin is 30. The sum is 64-bit so
        // that large widths do not wrap.
        const unsigned long long need =
            static_cast<unsigned long long>(bw) * j + static_cast<unsigned long long>(gap) * (j + 1);
        if (need > pw)
            break;
        n = j;
    }
    // One block is planned even if it is wider than the page; the negative margin is then raised
    // to 0.
    if (n == 0)
        n = 1;
    const long long margin = (static_cast<long long>(pw) - static_cast<long long>(gap) * (n + 1) -
                              static_cast<long long>(bw) * n) / 2;
    if (leftMargin)
        *leftMargin = static_cast<int>(std::max<long long>(0, margin));
    return static_cast<short>(n);
}

void CountRecordsInRange(const RecordBlock& records, const COleDateTime& from, const COleDateTime& to,
                         int* count, int* first)
{
    int n = 0;
    int firstIndex = 0;
    if (records.pTimes) {
        for (UINT i = 0; i < records.nCount; ++i) {
            const COleDateTime& t = records.pTimes[i];
            // Both ends belong to the range, and the scan goes on after a miss, so the count does
            // not depend on record order.
            if (CompareDateTime(t, from) < 0 || CompareDateTime(t, to) > 0)
                continue;
            if (n == 0)
                firstIndex = static_cast<int>(i) + 1;
            ++n;
        }
    }
    if (count)
        *count = n;
    if (first)
        *first = firstIndex;
}

int PlanPrintPages(ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount,
                   const RecordBlock& records, int pw, int ph)
{
    const int entries = std::clamp(paneCount, 0, kPrintEntries);
    // The line height is a divisor below and must not be 0.
    layout.nLineHeight = std::max(1, layout.nLineHeight);
    layout.nBlockWidth = layout.wTimeColumnWidth;
    layout.nListColumns = 0;
    for (int k = 0; k < entries; ++k) {
        const ChartPrintChannel& e = settings.aChannels[k];
        if (e.bChannel && e.bList) {
            ++layout.nListColumns;
            layout.nBlockWidth += layout.aColumnWidths[k];
        }
    }
    // At least one row, however short the paper.
    layout.nRowsPerBlock = std::max(1, (ph - 11 * layout.nLineHeight) / layout.nLineHeight);
    CountRecordsInRange(records, settings.dtListFrom, settings.dtListTo, &layout.nRecordsInRange,
                        &layout.nFirstInRange);
    layout.nTablePages = 0;
    layout.nBlocksAcross = 1;
    layout.nRowsPerPage = layout.nRowsPerBlock;
    // Without a listed column there is no table, and nTablePages stays 0 however many records are
    // in range.
    if (layout.nListColumns > 0) {
        layout.nBlocksAcross = FitTableBlocks(static_cast<UINT>(std::max(0, pw)),
                                              static_cast<UINT>(layout.nBlockWidth),
                                              static_cast<UINT>(std::max(0, layout.nGap)), &layout.nLeftMargin);
        layout.nRowsPerPage = layout.nRowsPerBlock * layout.nBlocksAcross;
        const unsigned inRange = static_cast<unsigned>(layout.nRecordsInRange);
        const unsigned perPage = static_cast<unsigned>(layout.nRowsPerPage);
        // Rounds up: at 50 rows per page 100 records take 2 pages, 101 take 3 and none take 0.
        layout.nTablePages = static_cast<int>(inRange / perPage + (inRange % perPage ? 1 : 0));
    }
    layout.nChartPages = 0;
    for (int k = 0; k < entries; ++k)
        if (settings.aChannels[k].bCurve)
            ++layout.nChartPages;
    layout.nTotalPages = layout.nTablePages + layout.nChartPages;
    return layout.nTotalPages;
}

void NumberChartPages(ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount)
{
    const int entries = std::clamp(paneCount, 0, kPrintEntries);
    WORD page = 1;
    for (int k = 0; k < kPrintEntries; ++k)
        layout.aChartPages[k] = ChartPageEntry();
    for (int k = 0; k < entries; ++k) {
        const ChartPrintChannel& e = settings.aChannels[k];
        layout.aChartPages[k].wChannel = e.bChannel;
        // Only curves use up a number: with curves on, off and on, the entries get 1, 0 and 2.
        layout.aChartPages[k].wPage = e.bCurve ? page : 0;
        if (e.bCurve)
            ++page;
    }
}

int PageToChannel(const ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount, int page)
{
    const int entries = std::clamp(paneCount, 0, kPrintEntries);
    for (int k = 0; k < entries; ++k) {
        const ChartPrintChannel& e = settings.aChannels[k];
        // Entries without a curve hold page 0, which no real page number matches.
        if (e.bChannel && e.bCurve && layout.aChartPages[k].wPage == page)
            return layout.aChartPages[k].wChannel;
    }
    return 0;
}

int FirstRecordOfTablePage(const ChartPrintLayout& layout, int tablePage)
{
    // With 150 rows per page and the first match at position 21, page 1 starts at index 20 and
    // page 2 at 170.
    return layout.nRowsPerPage * (tablePage - 1) + layout.nFirstInRange - 1;
}

CString FooterPageText(int tablePage, int tablePages)
{
    CString text;
    text.Format(u"Page: %d / %d", tablePage, tablePages);
    return text;
}

int FooterRuleY(const ChartPrintLayout& layout)
{
    const int L = layout.nLineHeight;
    // The division gives back the rows of one block, and 7 lines of header lie above them. For L =
    // 100 and 49 rows the last row ends at 5600 and the rule is at 5650.
    return L * (layout.nRowsPerPage / std::max(1, layout.nBlocksAcross) + 7) + L / 2;
}
