// Texts of the history chart that must fit the room beside the plot: the turned value-axis
// caption in the left margin and the legend's statistics rows.
#include "chart/CXCurve.h"

#include <algorithm>

#include "chart/ChartLabelStep.h"
#include "chart/ChartText.h"

namespace {

// Clear pixels kept between the caption's glyphs and those of a value label.
constexpr int kCaptionGap = 1;
// Below this height the caption is left out rather than drawn unreadably small.
constexpr int kMinCaptionHeight = 7;
// The smallest value labels on screen, their first column (right of the border on the
// pane's first column) and their clear pixels between two of them.
constexpr int kMinValueLabelHeight = 7;
constexpr int kValueLabelInset = 1;
constexpr int kValueLabelGap = 2;

} // namespace

CXCurve::ValueLabelPlan CXCurve::PlanValueLabels(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    const int T = m_nYTicks, M = T / 10 ? T / 10 : 1;
    std::vector<CString> texts;
    for (int i = 0; i <= T; i += M)
        texts.push_back(ValueLabelText(i));
    ValueLabelPlan plan;
    plan.height = AxisLabelFontHeight(dc);
    plan.x = l.nPlotLeft - l.nLeftMargin / 6;
    plan.drawn.assign(texts.size(), true);
    for (size_t j = 0; j < texts.size(); ++j)
        plan.y.push_back(ValueTickY(l, static_cast<int>(j) * M));
    SelectFont(dc, font, lf, plan.height, FW_MEDIUM, 0);
    if (print)
        return plan;
    // A label is never cut by the pane's edge: the font shrinks to its floor, then the labels
    // move right as far as the axis, over the short ticks of a small pane, and a label that
    // still would not fit is left out.
    const int first = l.rcClient.left + kValueLabelInset;
    // How far left of its right anchor a label's glyphs reach.
    const auto reach = [&](const CString& t) {
        const QRect ink = TextInk(dc, t);
        return ink.isEmpty() ? 0 : static_cast<int>(dc->GetTextExtent(t).cx) - ink.left();
    };
    const auto widest = [&] {
        int w = 0;
        for (const CString& t : texts)
            w = std::max(w, reach(t));
        return w;
    };
    int w = widest();
    while (plan.x - w < first && plan.height > kMinValueLabelHeight) {
        SelectFont(dc, font, lf, --plan.height, FW_MEDIUM, 0);
        w = widest();
    }
    if (plan.x - w < first)
        plan.x = std::max(plan.x, std::min(first + w, l.nPlotLeft - 1));
    // Every k-th label where the drawn ones would come closer than the gap.
    std::vector<LabelSpan> spans;
    for (size_t j = 0; j < texts.size(); ++j) {
        const CSize ext = dc->GetTextExtent(texts[j]);
        const QRect ink = TextInk(dc, texts[j]);
        const int top = plan.y[j] - ext.cy / 2 + ink.top();
        spans.push_back(LabelSpan{top, ink.isEmpty() ? 0 : ink.height()});
        plan.drawn[j] = plan.x - reach(texts[j]) >= first;
    }
    std::vector<LabelSpan> moved = spans;
    const int step = EveryKthLabel(moved, l.rcClient.top + 2, l.rcClient.bottom - 3, kValueLabelGap);
    for (size_t j = 0; j < texts.size(); ++j) {
        plan.drawn[j] = plan.drawn[j] && j % static_cast<size_t>(step) == 0;
        plan.y[j] += moved[j].start - spans[j].start;
    }
    return plan;
}

std::vector<QRect> CXCurve::ValueLabelInk(CDC* dc)
{
    const int M = m_nYTicks / 10 ? m_nYTicks / 10 : 1;
    const ValueLabelPlan plan = PlanValueLabels(dc);
    std::vector<QRect> ink;
    for (size_t j = 0; j < plan.drawn.size(); ++j) {
        if (!plan.drawn[j])
            continue;
        const CString text = ValueLabelText(static_cast<int>(j) * M);
        const CSize ext = dc->GetTextExtent(text);
        // Anchored right/middle, as the value axis draws them.
        const POINT o = AlignedTextOrigin(plan.x, plan.y[j], 0, 2, 1, ext.cx, ext.cy);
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
