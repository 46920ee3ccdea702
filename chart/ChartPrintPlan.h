#pragma once
// What a chart view prints: the settings the print dialog edits, and the page plan of a
// job (chart pages first, one per chosen channel, then the table pages of the records in
// the list range) as pure functions of the settings, the records and the measured sizes.

#include "document/stream/RecordBlock.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

class CDeviceInfo;

constexpr int kPrintTitleUnits = 80;  // 79 characters and a terminator
constexpr int kPrintEntries = 8;
constexpr int kMaxTableBlocks = 255;

struct ChartPrintChannel {
    BYTE bChannel = 0;  // 1..8; 0 = empty entry
    BOOL bList = FALSE;
    BOOL bCurve = FALSE;
};

struct ChartPrintSettings {
    BOOL bPrintTime = FALSE;
    BOOL bPrintPageNumber = FALSE;
    WCHAR szTitle[kPrintTitleUnits] = {};
    ChartPrintChannel aChannels[kPrintEntries];
    COleDateTime dtListFrom;
    COleDateTime dtListTo;
};

struct ChartPageEntry {
    WORD wChannel = 0;
    WORD wPage = 0;  // 0 = no chart page
};

struct ChartPrintLayout {
    int nBlocksAcross = 1;
    int nRowsPerBlock = 1;
    int nRowsPerPage = 1;
    int nBlockWidth = 0;
    int nLineHeight = 1;
    int nListColumns = 0;
    int nChartPages = 0;
    int nTablePages = 0;
    int nTotalPages = 0;
    int nRecordsInRange = 0;
    int nFirstInRange = 0;  // 1-based, 0 when none
    int nLeftMargin = 0;
    int nGap = 0;
    ChartPageEntry aChartPages[kPrintEntries];
    WORD wTimeColumnWidth = 0;
    WORD aColumnWidths[kPrintEntries] = {};
};

// Every recorded channel listed and charted, time and page number on, no title, the range
// of the whole document (both times 0 for a document without records).
void InitPrintSettings(ChartPrintSettings& settings, const CDeviceInfo* info, const RecordBlock& records);
// The title, cut to 79 characters.
void SetPrintTitle(ChartPrintSettings& settings, const QString& title);

// Blocks side by side in a printable width pw: the most (1..255) that fit with a gap before,
// between and after them, at least 1. leftMargin centres them, never below 0 (a block wider
// than pw is cut at the right edge).
short FitTableBlocks(UINT pw, UINT bw, UINT gap, int* leftMargin);
// Records whose time falls in from..to, compared to the whole second; first is 1-based.
void CountRecordsInRange(const RecordBlock& records, const COleDateTime& from, const COleDateTime& to,
                         int* count, int* first);
// The plan for a printable area of pw x ph device units, with the column widths, the gap and the
// line height already measured: blocks, rows, table and chart page counts. Returns the total.
int PlanPrintPages(ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount,
                   const RecordBlock& records, int pw, int ph);
void NumberChartPages(ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount);
// The channel whose chart prints on page, 0 when page is no chart page.
int PageToChannel(const ChartPrintLayout& layout, const ChartPrintSettings& settings, int paneCount, int page);
// 0-based index of the first record of table page t (1-based).
int FirstRecordOfTablePage(const ChartPrintLayout& layout, int tablePage);
// "Page: t / n"
CString FooterPageText(int tablePage, int tablePages);
// y of the footer's rule.
int FooterRuleY(const ChartPrintLayout& layout);
