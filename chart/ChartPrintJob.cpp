/*
 * Prints a chart view as numbered pages, the charts first and the record table after them. The
 * calls build on each other: OnPreparePrinting fills the settings and hands them to the dialog,
 * OnBeginPrinting measures text on the printer's context and plans the pages, OnPrepareDC ends the
 * job after the last planned page, and OnPrint asks the plan whether a page is a chart or a table.
 * m_settings and m_layout carry the results from step to step, while device info, records and
 * panes are fetched from the source when needed.
 */
#include "chart/ChartPrintJob.h"

#include <algorithm>

#include "chart/CPrintDialogX.h"
#include "chart/CXCurve.h"
#include "device/DeviceInfo.h"
#include "foundation/DateTimeHelpers.h"
#include "foundation/LanguageDll.h"
#include "foundation/ScriptText.h"
#include "foundation/TextUtils.h"
#include "platform/CDC.h"
#include "platform/PrintInfo.h"

namespace {

constexpr UINT IDS_TIME = 494;
constexpr UINT IDS_CH = 495;
constexpr UINT IDS_PAGE_DESC = 497;
constexpr UINT IDS_DEVICE = 498;
constexpr UINT IDS_MODEL = 499;
constexpr UINT IDS_SERIAL = 500;
constexpr UINT IDS_TITLE = 501;
constexpr UINT IDS_REMARK = 502;
constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// Returned when there is no source or no record block, so that Records() can hand out a reference
// in these cases too.
const RecordBlock kNoRecords;

// The variable arguments are not converted to fit the format, so callers cast a CString to LPCWSTR
// for %s.
CString TextOf(LPCWSTR format, ...)
{
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}

int WidthOf(CDC* dc, const CString& text)
{
    return dc->GetTextExtent(text).cx;
}

}  // namespace

// The source is held as a plain pointer and not deleted here, so it must outlive the job.
CChartPrintJob::CChartPrintJob(CChartPrintSource* source) : m_source(source) {}

CChartPrintJob::~CChartPrintJob() = default;

// The clamp bounds the loops over the per-channel arrays, whatever number of panes the source
// reports.
int CChartPrintJob::PaneCount() const
{
    return m_source ? std::clamp(m_source->PrintPaneCount(), 0, kPrintEntries) : 0;
}

const RecordBlock& CChartPrintJob::Records() const
{
    const RecordBlock* r = m_source ? m_source->PrintRecords() : nullptr;
    return r ? *r : kNoRecords;
}

void CChartPrintJob::InitPrintSettings()
{
    ::InitPrintSettings(m_settings, m_source ? m_source->PrintDeviceInfo() : nullptr, Records());
}

BOOL CChartPrintJob::OnPreparePrinting(CPrintInfo* info)
{
    auto dialog = std::make_unique<CPrintDialogX>(
        FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION, nullptr);
    dialog->SetFlags(dialog->Flags() | PD_ENABLEPRINTTEMPLATE);
    if (m_source)
        dialog->SetDefaultFileName(m_source->PrintFileSuggestion());
    // Ownership passes to info here, so the dialog is reached through m_pPD from now on.
    info->m_pPD = std::move(dialog);
    info->SetMinPage(1);
    // The real page count depends on text measured later, in OnBeginPrinting, so the limit is left
    // high and OnPrepareDC stops the job.
    info->SetMaxPage(0xFFFF);
    // Must come before SetChannelData, which gives the dialog a pointer to these settings. It also
    // resets whatever an earlier job left in them.
    InitPrintSettings();
    static_cast<CPrintDialogX*>(info->m_pPD.get())->SetChannelData(&m_settings, PaneCount());
    const BOOL result = DoPreparePrinting(info);
    info->m_strPageDesc = LoadLangString(IDS_PAGE_DESC);
    return result;
}

void CChartPrintJob::OnBeginPrinting(CDC* dc, CPrintInfo*)
{
    // The font is made anew for each job because its pixel size depends on the resolution of this
    // context. The size is in tenths of a point, so 90 is 9 points.
    m_printFont.DeleteObject();
    m_printFont.CreatePointFont(90, u"Arial", dc);
    // Selected before measuring, so that the column widths belong to the font OnPrint uses for the
    // table.
    CFont* old = dc->SelectObject(&m_printFont);
    ComputePrintPages(dc);
    // Has to follow ComputePrintPages, which replaces the whole layout and would wipe the page
    // numbers.
    NumberChartPages(m_layout, m_settings, PaneCount());
    if (old)
        dc->SelectObject(old);
}

void CChartPrintJob::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CPrintTarget::OnPrepareDC(dc, info);
    // Set after the base call, so that this value stands. With 5 planned pages, page 5 is printed
    // and page 6 ends the job; with none, page 1 already ends it.
    if (info)
        info->m_bContinuePrinting = m_layout.nTotalPages >= static_cast<int>(info->m_nCurPage) ? TRUE : FALSE;
}

int CChartPrintJob::ComputePrintPages(CDC* dc)
{
    // Starts from an empty layout, so nothing of an earlier plan remains. The gap and the column
    // widths must be in place before PlanPrintPages adds them up.
    m_layout = ChartPrintLayout();
    m_layout.nGap = WidthOf(dc, CString(u"  "));
    MeasureTableColumns(dc, m_layout.nGap);
    // The blocks and rows fill the printable area, not the paper, so that every column is
    // printed whole.
    return PlanPrintPages(m_layout, m_settings, PaneCount(), Records(), dc->GetDeviceCaps(HORZRES),
                          dc->GetDeviceCaps(VERTRES));
}

void CChartPrintJob::MeasureTableColumns(CDC* dc, int gap)
{
    // One sample time stands for the whole time column, with a space on both sides as padding.
    const CSize sample = dc->GetTextExtent(CString(u" 2009-01-01 01:01:01 "));
    m_layout.wTimeColumnWidth = static_cast<WORD>(sample.cx + gap);
    m_layout.nLineHeight = std::max<int>(1, sample.cy);
    const CDeviceInfo* info = m_source ? m_source->PrintDeviceInfo() : nullptr;
    const CString ch = LoadLangString(IDS_CH);
    for (int k = 0; k < PaneCount(); ++k) {
        m_layout.aColumnWidths[k] = 0;
        const BYTE channel = m_settings.aChannels[k].bChannel;
        const int at = info ? info->FindChannel(channel) : -1;
        if (at < 0 || at >= MAX_CHANNELS)
            continue;  // a channel that is not there gets no width
        const ChannelInfo& c = info->m_Channels[at];
        CString unit;
        info->GetChannelUnitName(channel, unit);
        const CSize unitSize = dc->GetTextExtent(unit);
        // The widest of both range limits, the heading and the unit decides: 52, 40, 30 and 18
        // pixels with a gap of 8 give a column of 60. The sum is capped so that it cannot wrap
        // around in a WORD.
        int widest = std::max({WidthOf(dc, TextOf(u" %.1f ", static_cast<double>(c.fRangeHigh))),
                               WidthOf(dc, TextOf(u" %.1f ", static_cast<double>(c.fRangeLow))),
                               WidthOf(dc, TextOf(u" %s%d ", static_cast<LPCWSTR>(ch), static_cast<int>(channel))),
                               static_cast<int>(unitSize.cx)});
        m_layout.aColumnWidths[k] = static_cast<WORD>(std::min(0xFFFF, widest + gap));
        // One line height serves the whole table, so the tallest unit raises it for all rows.
        m_layout.nLineHeight = std::max<int>(m_layout.nLineHeight, unitSize.cy);
    }
}

void CChartPrintJob::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int page = static_cast<int>(info->m_nCurPage);
    // 0 means that the page is not a chart and leads to the table branch.
    const int ch = PageToChannel(m_layout, m_settings, PaneCount(), page);
    if (ch >= 1 && ch <= 8) {
        const CDeviceInfo* device = m_source ? m_source->PrintDeviceInfo() : nullptr;
        const int at = device ? device->FindChannel(static_cast<BYTE>(ch)) : -1;
        const int r = at >= 0 && at < MAX_CHANNELS ? device->m_Channels[at].bRecordIndex : 0;
        // bRecordIndex counts from 1, panes from 0. An r of at least 1 can only come from the
        // source's device info, so m_source is not null here.
        if (r >= 1 && r <= PaneCount())
            if (CXCurve* pane = m_source->PrintPane(r - 1))
                pane->PrintChart(dc, m_settings.szTitle);
    } else {
        // Table pages count from 1 again: after 3 chart pages, page 4 is table page 1.
        const int t = page - m_layout.nChartPages;
        CFont* old = dc->SelectObject(&m_printFont);
        if (page <= m_layout.nTotalPages) {
            PrintTableHeader(dc);
            PrintTableRows(dc, t);
            PrintTableFooter(dc, t);
        }
        if (old)
            dc->SelectObject(old);
    }
    CPrintTarget::OnPrint(dc, info);
}

void CChartPrintJob::DrawCentredText(const CString& text, CDC* dc, int y)
{
    const int x = dc->GetDeviceCaps(HORZRES) / 2 - WidthOf(dc, text) / 2;
    dc->TextOut(x, y, text);
}

void CChartPrintJob::DrawRule(CDC* dc, int y)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(m_layout.nLeftMargin, y);
    dc->LineTo(dc->GetDeviceCaps(HORZRES) - m_layout.nLeftMargin, y);
    // Takes the local pen out of the context before its destructor runs at the end of the
    // function.
    if (old)
        dc->SelectObject(old);
}

CString CChartPrintJob::UnitsLine() const
{
    const CDeviceInfo* info = m_source ? m_source->PrintDeviceInfo() : nullptr;
    const CString ch = LoadLangString(IDS_CH);
    CString line;
    for (int k = 0; k < PaneCount(); ++k) {
        const ChartPrintChannel& e = m_settings.aChannels[k];
        if (!e.bList)
            continue;
        CString unit;
        if (info)
            info->GetChannelUnitName(e.bChannel, unit);
        // The separator goes in front of each entry but the first, so the line has none at its
        // ends.
        if (!line.IsEmpty())
            line += u"   ";
        line += TextOf(u"%s%d: ", static_cast<LPCWSTR>(ch), static_cast<int>(e.bChannel)) + unit;
    }
    return line;
}

void CChartPrintJob::PrintTableHeader(CDC* dc)
{
    // The header is laid out in line heights: title at 1, device at 2, user text at 3, units from
    // 4 to 5.5, column headings from 5.5 to 6.5 with the rule right below. Records start at 7, so
    // a change here must keep to that, as FooterRuleY also counts on 7 lines.
    const int L = m_layout.nLineHeight;
    const int x0 = m_layout.nLeftMargin;
    DrawCentredText(CString(m_settings.szTitle), dc, L);
    CString model, serial, user, notes;
    if (const CDeviceInfo* info = m_source ? m_source->PrintDeviceInfo() : nullptr) {
        info->GetModelName(model);
        info->GetSerialNumber(serial);
        info->GetUserName(user);
        info->GetUserNotes(notes);
    }
    dc->TextOut(x0, 2 * L,
                LoadLangString(IDS_DEVICE) + u": RB-TRACER   " + LoadLangString(IDS_MODEL) + u":  " + model + u"  " +
                    LoadLangString(IDS_SERIAL) + u":  " + serial + u"  ");
    dc->TextOut(x0, 3 * L, LoadLangString(IDS_TITLE) + u": " + user + u"  " + LoadLangString(IDS_REMARK) + u": " + notes);
    const CString units = UnitsLine();
    RECT unitsRect{x0, 4 * L, x0 + WidthOf(dc, units), 4 * L + static_cast<int>(1.5 * L)};
    DrawScriptText(dc, units, &unitsRect, kCellFormat);
    PrintColumnHeadings(dc);
    DrawRule(dc, L / 2 + 6 * L);
}

void CChartPrintJob::PrintColumnHeadings(CDC* dc)
{
    const int L = m_layout.nLineHeight;
    const int top = 5 * L + L / 2;
    const CString ch = LoadLangString(IDS_CH);
    const CString time = LoadLangString(IDS_TIME);
    int x = m_layout.nLeftMargin;
    for (int b = 0; b < m_layout.nBlocksAcross; ++b) {
        RECT cell{x, top, x + m_layout.wTimeColumnWidth, top + L};
        dc->DrawText(time, &cell, kCellFormat);
        for (int k = 0; k < PaneCount(); ++k) {
            const ChartPrintChannel& e = m_settings.aChannels[k];
            if (!e.bList)
                continue;
            // Each cell begins at the right edge of the one before, so unlisted channels leave no
            // hole.
            cell = RECT{cell.right, top, cell.right + m_layout.aColumnWidths[k], top + L};
            dc->DrawText(TextOf(u"%s%d", static_cast<LPCWSTR>(ch), static_cast<int>(e.bChannel)), &cell, kCellFormat);
        }
        x = cell.right + m_layout.nGap;
    }
}

void CChartPrintJob::PrintTableRows(CDC* dc, int tablePage)
{
    if (tablePage < 1 || tablePage > m_layout.nTablePages)
        return;
    const RecordBlock& records = Records();
    const CDeviceInfo* info = m_source ? m_source->PrintDeviceInfo() : nullptr;
    const int L = m_layout.nLineHeight;
    // Both the index and the sum with the row offset are kept in 64 bits for the range check
    // below.
    const long long start = FirstRecordOfTablePage(m_layout, tablePage);
    int x = m_layout.nLeftMargin;
    int y = 7 * L;
    int rowInBlock = 0;
    // Rows run down a block and go on at the top of the next one to the right. With 50 rows per
    // block and 3 blocks, row 51 opens the second block and the page is full after 150.
    for (int printed = 0; printed < m_layout.nRowsPerPage; ++printed) {
        const long long i = start + printed;
        if (i < 0 || i >= records.nCount || !records.pTimes)
            break;
        const COleDateTime& t = records.pTimes[i];
        // The first time outside the range ends the page, which fits records stored in ascending
        // time.
        if (CompareDateTime(t, m_settings.dtListFrom) < 0 || CompareDateTime(t, m_settings.dtListTo) > 0)
            break;
        RECT cell{x, y, x + m_layout.wTimeColumnWidth, y + L};
        dc->DrawText(FormatDateTime(t), &cell, kCellFormat);
        for (int k = 0; k < PaneCount(); ++k) {
            const ChartPrintChannel& e = m_settings.aChannels[k];
            if (!e.bList)
                continue;
            // The cell moves on before the values are checked, so a channel without values leaves
            // its column blank and the later columns stay under their headings.
            cell = RECT{cell.right, y, cell.right + m_layout.aColumnWidths[k], y + L};
            if (!records.pValues[k])
                continue;
            BYTE format = 0;
            if (info)
                info->GetChannelFormat(e.bChannel, &format);
            CString value;
            FormatValue(value, format, records.pValues[k][i]);
            dc->DrawText(value, &cell, kCellFormat);
        }
        y += L;
        if (++rowInBlock == m_layout.nRowsPerBlock) {
            rowInBlock = 0;
            x += m_layout.nBlockWidth + m_layout.nGap;
            y = 7 * L;
        }
    }
}

void CChartPrintJob::PrintTableFooter(CDC* dc, int tablePage)
{
    CString text;
    if (m_settings.bPrintTime)
        text = FormatDateTime(COleDateTime::GetCurrentTime());
    if (m_settings.bPrintPageNumber) {
        CString page = FooterPageText(tablePage, m_layout.nTablePages);
        PadStringToWidth(dc, page, 30, 2);
        text += page;
    }
    // Taken from the plan and not from the rows printed, so the footer keeps its height on a
    // partly filled last page.
    const int y = FooterRuleY(m_layout);
    dc->MoveTo(m_layout.nLeftMargin, y);
    dc->LineTo(dc->GetDeviceCaps(HORZRES) - m_layout.nLeftMargin, y);
    dc->TextOut(m_layout.nLeftMargin, y + m_layout.nLineHeight / 2, text);
}
