// Texts of the history chart that must fit the room beside the plot: the turned value-axis
// caption in the left margin and the legend's statistics rows.
#include "chart/CXCurve.h"

#include <algorithm>

#include "chart/ChartText.h"

namespace {

// Clear pixels kept between the caption's glyphs and those of a value label.
constexpr int kCaptionGap = 1;
// Below this height the caption is left out rather than drawn unreadably small.
constexpr int kMinCaptionHeight = 7;

} // namespace

std::vector<QRect> CXCurve::ValueLabelInk(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    SelectFont(dc, print ? m_FontPrint : m_FontScreen, print ? m_lfPrint : m_lfScreen, AxisLabelFontHeight(dc),
               FW_MEDIUM, 0);
    const int T = m_nYTicks, M = T / 10 ? T / 10 : 1;
    std::vector<QRect> ink;
    for (int i = 0; i <= T; i += M) {
        const CString text = ValueLabelText(i);
        const CSize ext = dc->GetTextExtent(text);
        // Anchored right/middle, as the value axis draws them.
        const POINT o = AlignedTextOrigin(l.nPlotLeft - l.nLeftMargin / 6, ValueTickY(l, i), 0, 2, 1, ext.cx, ext.cy);
        const QRect r = TextInk(dc, text);
        if (!r.isEmpty())
            ink.push_back(r.translated(o.x, o.y));
    }
    return ink;
}

CXCurve::CaptionPlace CXCurve::PlaceYTitle(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    const int partX = print ? l.nPlotLeft / 8 : l.rcClient.left + (l.nPlotLeft - l.rcClient.left) / 3;
    const int y = (l.nPlotTop + l.nPlotBottom) / 2;
    const std::vector<QRect> labels = ValueLabelInk(dc);
    // The free part of the left margin: inside the border, left of the ticks and of every
    // value label beside the caption.
    const int first = l.rcClient.left + 2;
    const int tickLimit = l.nPlotLeft - l.nLeftMargin / 10 - kCaptionGap - 1;
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    int h = CaptionFontHeight(dc);
    while (h >= kMinCaptionHeight) {
        SelectFont(dc, font, lf, h, FW_BOLD, 90);
        const CSize ext = dc->GetTextExtent(m_strYTitle);
        const QRect ink = TextInk(dc, m_strYTitle);
        if (ink.isEmpty())
            return {false, partX, h};
        // Turned a quarter to the left about the cell's corner o: (u, v) goes to (o.x + v, o.y - u).
        const POINT o = AlignedTextOrigin(partX, y, 90, 1, 1, ext.cx, ext.cy);
        const int left = o.x + ink.top(), right = o.x + ink.bottom();
        const int top = o.y - ink.right(), bottom = o.y - ink.left();
        int last = tickLimit;
        for (const QRect& r : labels) {
            if (r.bottom() + kCaptionGap >= top && r.top() - kCaptionGap <= bottom)
                last = std::min(last, r.left() - kCaptionGap - 1);
        }
        const int width = right - left + 1, room = last - first + 1;
        if (width <= room) {
            // As near the usual place as the free part allows; unchanged where it fits there.
            int shift = 0;
            if (right > last)
                shift = last - right;
            if (left + shift < first)
                shift = first - left;
            return {true, partX + shift, h};
        }
        h = std::min(h - 1, room > 0 ? h * room / width : 0);
    }
    return {false, partX, 0};
}

void CXCurve::DrawLegendRowText(CDC* dc, int x, int y, const CString& text)
{
    const int room = m_Layout.rcClient.right - 3 - x;
    const int H = LegendFontHeight(dc);
    const int width = dc->GetTextExtent(text).cx;
    if (width <= room || width <= 0) {
        DrawAlignedText(dc, x, y, 0, text);
        return;
    }
    // A number is never cut: a row too wide for the strip takes a smaller font.
    int h = std::max(1, H * room / width);
    SelectFont(dc, m_FontScreen, m_lfScreen, h, FW_MEDIUM, 0);
    while (h > 1 && dc->GetTextExtent(text).cx > room)
        SelectFont(dc, m_FontScreen, m_lfScreen, --h, FW_MEDIUM, 0);
    DrawAlignedText(dc, x, y, 0, text);
    SelectFont(dc, m_FontScreen, m_lfScreen, H, FW_MEDIUM, 0);
}
