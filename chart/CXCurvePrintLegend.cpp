// The legend of a printed chart: a line sample and the name of each series.
#include "chart/CXCurve.h"

#include <algorithm>

#include "chart/ChartText.h"
#include "platform/CDC.h"

namespace {

// The smallest legend name on paper: 6 points.
int SmallestPrintedName(const CDC* dc)
{
    return std::max(10, dc->GetDeviceCaps(LOGPIXELSY) * 6 / 72);
}

}  // namespace

void CXCurve::DrawPrintLegendItem(CDC* dc, int index, LPCWSTR name)
{
    const ChartLayout& l = LayoutOf(dc);
    const int H = LegendFontHeight(dc);
    const int d = (l.rcClient.right - l.nPlotRight) / 20 + 1;
    const int y = l.nPlotTop + (index * H * 3) / 2;
    dc->MoveTo(l.nPlotRight + 2 * d, y);
    dc->LineTo(l.nPlotRight + 6 * d, y);
    // The layout runs to the paper's edge; the name is fitted into the printable width.
    const int x = l.nPlotRight + 7 * d;
    CFont fitted;
    const FittedText shown = FitTextToWidth(dc, fitted, m_lfPrint, CString(name), dc->GetDeviceCaps(HORZRES) - x,
                                            std::min(H, SmallestPrintedName(dc)));
    dc->SetTextColor(0x000000);
    m_nAlignH = 0;
    m_nAlignV = 1;
    if (!shown.text.IsEmpty())
        DrawAlignedText(dc, x, y, 0, shown.text);
    dc->SelectObject(&m_FontPrint);
}
