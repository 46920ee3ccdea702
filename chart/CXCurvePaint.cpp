// The paint handler of the history chart and the parts around the curves: background,
// border, titles, axes, grid, legend, cross-hair and data tip.
#include "chart/CXCurve.h"

#include <QCheckBox>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

#include "chart/ChartDataTip.h"
#include "chart/ChartLabelStep.h"
#include "chart/ChartPixels.h"
#include "chart/ChartSeries.h"
#include "chart/ChartText.h"
#include "chart/SeriesPen.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"

namespace {

// The fraction is cut to whole pixels and then raised to the minimum: a side of 310 at 0.05 gives
// 15, a side of 120 gives 6 and so the minimum of 10.
int FontHeight(int minSide, double fraction, int minimum)
{
    const int h = static_cast<int>(minSide * fraction);
    return h < minimum ? minimum : h;
}

CString CursorValueText(const CXCurveDataSerie& s, int cursorIndex);

// The shortest line sample left before a legend name that had to be cut.
constexpr int kMinLegendSample = 5;
// The smallest legend name before it is cut.
constexpr int kMinLegendNameHeight = 8;
// The smallest time labels on screen.
constexpr int kMinTimeLabelHeight = 7;

} // namespace

// Does nothing while a buffer exists, so a change of size has to drop the old one first, as
// resizeEvent does.
void CXCurve::EnsureBackBuffer()
{
    if (!m_MemDC.IsCreated())
        m_MemDC.Create(size(), devicePixelRatioF());
}

// Works in two layers. The back buffer holds the chart without the cross-hair; the cross-hair is
// drawn on the window above it. Copying the buffer over an old cross-hair is therefore enough to
// remove it, with no curve drawn again.
void CXCurve::paintEvent(QPaintEvent* event)
{
    ++m_nPaints;
    EnsureBackBuffer();
    if (m_bShown) {
        m_MemDC.BeginDraw(font());
        PaintParts(&m_MemDC);
        m_MemDC.EndDraw();
    }
    CDC dc(this);
    if (QPainter* p = dc.GetPainter()) {
        const QImage& image = m_MemDC.Image();
        // At a ratio of 1 a window rectangle names the same pixels in the image, so it serves as
        // source and target. With any other ratio the image is drawn whole and the painter scales
        // it.
        if (image.devicePixelRatio() == 1.0) {
            // Only what the window asked for, one rectangle at a time: a blit under a clip
            // of several rectangles costs as much as the whole image.
            for (const QRect& r : event->region()) {
                p->setClipRect(r);
                p->drawImage(r.topLeft(), image, r);
            }
            // Without this the cross-hair would be clipped to the last rectangle copied.
            p->setClipping(false);
        } else {
            p->drawImage(QPoint(0, 0), image);
        }
    }
    if (m_bShown)
        PaintCursor(&dc);
}

void CXCurve::RenderTo(QImage* image, bool withCursor)
{
    EnsureBackBuffer();
    if (m_bShown) {
        m_MemDC.BeginDraw(font());
        PaintParts(&m_MemDC);
        m_MemDC.EndDraw();
    }
    *image = m_MemDC.Image().copy();
    // The cross-hair goes onto the copy, as the back buffer has to stay free of it. PaintCursor
    // draws only while a cursor move is pending, and it uses up that flag here too.
    if (withCursor && m_bShown) {
        CDC dc(image, font());
        PaintCursor(&dc);
    }
}

// Repaints from the largest dirty part to the smallest. The axes' erase takes plot and legend with
// it and so flags both; a legend repaint covers the cursor values. The order of the blocks
// matters: a flag raised by one must still be seen by those after it.
void CXCurve::PaintParts(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    const RECT& c = l.rcClient;
    if (m_bDirtyAll) {
        m_bDirtyAll = FALSE;
        FillBackground(dc);
        DrawYTitle(dc);
        DrawTitle(dc);
        DrawAxes(dc);
        DrawGrid(dc);
        DrawCurves(dc, &m_xMinNow, &m_xMaxNow);
        DrawExceptions(dc, &m_xMinNow, &m_xMaxNow);
        DrawLegend(dc);
        DrawBorder(dc);
        // Everything is fresh now, so the smaller flags must not cause a second pass. With
        // m_bDirtyCursor cleared as well, no cross-hair follows a full repaint until the next
        // mouse move.
        m_bDirtyLegend = m_bDirtyPlot = m_bDirtyYAxis = m_bDirtyXAxis = m_bDirtyCursor = FALSE;
        m_bDirtyCursorValues = FALSE;
        return;
    }
    if (m_bDirtyYAxis || m_bDirtyXAxis) {
        m_bDirtyYAxis = m_bDirtyXAxis = FALSE;
        EraseRect(dc, c.left + 1, c.top + 1, c.right - 1, l.nPlotBottom);
        DrawTitle(dc);
        EraseRect(dc, 2, l.nPlotTop - 5, l.nPlotLeft, l.nPlotBottom + 5);
        EraseRect(dc, c.left + 1, l.nPlotBottom, c.right - 1, c.bottom - 1);
        DrawYTitle(dc);
        DrawAxes(dc);
        DrawBorder(dc);
        // The erase above took the plot and the legend strip with it.
        m_bDirtyPlot = m_bDirtyLegend = TRUE;
    }
    if (m_bDirtyPlot) {
        m_bDirtyPlot = FALSE;
        // Starts one pixel inside and, as FillRect leaves out the right and bottom edges, ends one
        // pixel inside too. The plot's outline survives, which matters because DrawAxes does not
        // run in this block.
        EraseRect(dc, l.nPlotLeft + 1, l.nPlotTop + 1, l.nPlotRight, l.nPlotBottom);
        DrawGrid(dc);
        DrawCurves(dc, &m_xMinNow, &m_xMaxNow);
        DrawExceptions(dc, &m_xMinNow, &m_xMaxNow);
        DrawBorder(dc);
    }
    if (m_bDirtyLegend) {
        // DrawLegend ends by drawing the cursor values, so their flag goes down with the legend's.
        m_bDirtyLegend = m_bDirtyCursorValues = FALSE;
        EraseRect(dc, l.nPlotRight + 1, l.nPlotTop, c.right - 1, l.nPlotBottom);
        DrawLegend(dc);
        DrawBorder(dc);
    }
    if (m_bDirtyCursorValues) {
        // A new record under the cursor: only its values in the legend change.
        m_bDirtyCursorValues = FALSE;
        DrawCursorValues(dc, true);
    }
}

void CXCurve::PaintCursor(CDC* dc)
{
    if (!m_bDirtyCursor)
        return;
    m_bDirtyCursor = FALSE;
    DrawCrossHair(dc, m_ptCursor.x, m_ptCursor.y);
    // InvalidateCursor needs the place of the cross-hair really on the window in order to have it
    // wiped.
    m_bCrossDrawn = true;
    m_ptCrossDrawn = m_ptCursor;
    if (m_dwDisplayOption & CURVE_DISPLAY_DATA_TIPS)
        ShowDataTip();
}

void CXCurve::FillBackground(CDC* dc)
{
    CBrush brush(m_crBack);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const RECT& c = LayoutOf(dc).rcClient;
    dc->Rectangle(c.left, c.top, c.right, c.bottom);
    // The local brush must be out of the device before it is destroyed at the end of this method;
    // the pens in the other drawing methods are swapped back for the same reason.
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void CXCurve::EraseRect(CDC* dc, int left, int top, int right, int bottom)
{
    CBrush brush(m_crBack);
    const RECT r{left, top, right, bottom};
    dc->FillRect(&r, &brush);
}

void CXCurve::DrawBorder(CDC* dc)
{
    CPen pen(PS_SOLID, 2, m_crAxis);
    CPen* old = dc->SelectObject(&pen);
    const RECT& c = LayoutOf(dc).rcClient;
    dc->MoveTo(c.left, c.top);
    dc->LineTo(c.right, c.top);
    dc->LineTo(c.right, c.bottom);
    dc->LineTo(c.left, c.bottom);
    dc->LineTo(c.left, c.top);
    if (old)
        dc->SelectObject(old);
}

// Rebuilds the one shared font of the device in the given size and selects it, so the size used
// before is gone and a caller that needs it again has to select it anew.
void CXCurve::SelectFont(CDC* dc, CFont& font, LOGFONTW& lf, int height, LONG weight, int angle)
{
    // A negative height asks GDI for the height of the characters without the internal leading.
    // Angles are in tenths of a degree, so 90 is stored as 900.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfEscapement = lf.lfOrientation = angle * 10;
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
    dc->SelectObject(&font);
}

void CXCurve::DrawTitle(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    SelectFont(dc, font, lf, FontHeight(l.nMinSide, 0.06666666666666667, 10), FW_BOLD, 0);
    dc->SetBkMode(TRANSPARENT);
    const CString& text = print ? m_strPrintTitle : m_strTitle;
    const int x = (l.nPlotLeft + l.nPlotRight) / 2;
    const int y = print ? l.nPlotTop / 2 : (l.rcClient.top + l.nPlotTop) / 2;
    // The alignment fields are shared state that DrawAlignedText reads: 0 is left or top, 1 the
    // middle, 2 right or bottom. Each caller sets them before it draws, since the last user's
    // values remain.
    m_nAlignH = m_nAlignV = 1;
    // A black copy one pixel lower gives the title a shadow; it must be drawn first to lie beneath
    // the coloured text.
    dc->SetTextColor(0x000000);
    DrawAlignedText(dc, x, y + 1, 0, text);
    dc->SetTextColor(m_crTitle);
    DrawAlignedText(dc, x, y, 0, text);
}

void CXCurve::DrawYTitle(CDC* dc)
{
    // The margin has room for one caption, so it is drawn only for a chart with a single series.
    if (m_Series.size() != 1)
        return;
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    const CaptionPlace place = PlaceYTitle(dc);
    if (!place.shown)
        return;
    SelectFont(dc, font, lf, place.height, FW_BOLD, 90);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crTitle);
    m_nAlignH = m_nAlignV = 1;
    DrawAlignedText(dc, place.x, (l.nPlotTop + l.nPlotBottom) / 2, 90, m_strYTitle);
}

void CXCurve::DrawAxes(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    CPen pen(PS_SOLID, print ? 1 : 0, m_crAxis);
    CPen* old = dc->SelectObject(&pen);
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    // PlanTimeLabels measures with whatever font is selected and does not select its starting size
    // itself, so this has to come before DrawAxisLabels.
    SelectFont(dc, font, lf, AxisLabelFontHeight(dc), FW_MEDIUM, 0);
    DrawRectOutline(dc, l.nPlotLeft, l.nPlotTop, l.nPlotRight, l.nPlotBottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crLabel);
    DrawAxisLabels(dc);
    if (old)
        dc->SelectObject(old);
}

// The time axis goes first because it relies on the font DrawAxes selected. The value axis selects
// its own size in PlanValueLabels and may leave a smaller font behind.
void CXCurve::DrawAxisLabels(CDC* dc)
{
    m_nAlignH = 1;
    m_nAlignV = 0;
    DrawTimeAxis(dc);
    m_nAlignH = 2;
    m_nAlignV = 1;
    DrawValueAxis(dc);
}

void CXCurve::FormatTimeLabel(const COleDateTime& t, CString& date, CString& time)
{
    date.Format(u"%.2d-%.2d-%.2d", t.GetYear() % 100, t.GetMonth(), t.GetDay());
    time.Format(u"%.2d:%.2d:%.2d", t.GetHour(), t.GetMinute(), t.GetSecond());
}

// Date and time stand on two lines, so the wider of them decides how much room the label needs.
int CXCurve::TimeLabelWidth(CDC* dc, const COleDateTime& t)
{
    CString date, time;
    FormatTimeLabel(t, date, time);
    return std::max(dc->GetTextExtent(date).cx, dc->GetTextExtent(time).cx);
}

CXCurve::TimeLabelPlan CXCurve::PlanTimeLabels(CDC* dc, int labelY)
{
    // Paper labels every other major tick. The screen labels every k-th, the smallest k that
    // keeps the labels 4 pixels apart, the first and the last moved inside the pane, in a
    // font small enough (down to a floor) for both lines to end above the pane's bottom.
    const ChartLayout& l = LayoutOf(dc);
    // At least every tick, or about a tenth of them, is major: 24 ticks give M = 2 and labels at
    // 0, 2 and so on to 24, while 7 ticks give M = 1.
    const int T = m_nXTicks, M = T / 10 ? T / 10 : 1;
    const double span = m_xMaxNow.m_dt - m_xMinNow.m_dt;
    TimeLabelPlan plan;
    plan.height = AxisLabelFontHeight(dc);
    if (!dc->IsPrinting()) {
        CString date, time;
        FormatTimeLabel(m_xMinNow, date, time);
        // Measures with the font selected at the moment of the call, so it gives a new answer
        // after each smaller font below. The second line counts only down to its lowest ink.
        const auto bottom = [&] { return labelY + dc->GetTextExtent(date).cy + TextInk(dc, time).bottom(); };
        while (bottom() > l.rcClient.bottom - 3 && plan.height > kMinTimeLabelHeight)
            SelectFont(dc, m_FontScreen, m_lfScreen, --plan.height, FW_MEDIUM, 0);
    }
    std::vector<LabelSpan> spans;
    for (int i = 0; i <= T; i += M) {
        // The same formula as for the ticks in DrawTimeAxis, so a label that is not shifted stands
        // centred on its tick.
        const int x = ToPixel(l.nPlotLeft + static_cast<double>(i) * l.nPlotWidth / T);
        const int w = TimeLabelWidth(dc, COleDateTime(m_xMinNow.m_dt + i * span / T));
        spans.push_back(LabelSpan{static_cast<int>(x - w / 2.0), w});
    }
    plan.shifts.assign(spans.size(), 0);
    if (dc->IsPrinting()) {
        plan.step = 2;
        return plan;
    }
    // EveryKthLabel moves the spans it is given. The untouched originals are needed afterwards to
    // tell how far each label went.
    std::vector<LabelSpan> moved = spans;
    plan.step = EveryKthLabel(moved, l.rcClient.left + 2, l.rcClient.right - 3, 4);
    for (size_t j = 0; j < spans.size(); ++j)
        plan.shifts[j] = moved[j].start - spans[j].start;
    return plan;
}

void CXCurve::DrawTimeAxis(CDC* dc)
{
    const bool print = dc->IsPrinting();
    const ChartLayout& l = LayoutOf(dc);
    const bool records = !m_Series.empty() && m_Series[0].nCount > 0;
    // Without records the screen shows no time axis at all, whereas paper gets ticks with plain
    // numbers.
    if (!records && !print)
        return;
    const int T = m_nXTicks, M = T / 10 ? T / 10 : 1;
    const unsigned bm = static_cast<unsigned>(l.nBottomMargin);
    const double span = m_xMaxNow.m_dt - m_xMinNow.m_dt;
    const int labelY = l.nPlotBottom + static_cast<int>(bm / 5);
    // The default plan is never read: without records the loop below draws its number and goes on
    // before it uses a step or a shift.
    const TimeLabelPlan plan = records ? PlanTimeLabels(dc, labelY) : TimeLabelPlan();
    for (int i = 0; i <= T; ++i) {
        const double x = l.nPlotLeft + static_cast<double>(i) * l.nPlotWidth / T;
        const COleDateTime t(m_xMinNow.m_dt + i * span / T);
        const bool major = i % M == 0;
        // Major ticks are about twice as long: a bottom margin of 70 gives 10 and 5 pixels.
        const int tickEnd = l.nPlotBottom + static_cast<int>(major ? bm / 7 : bm / 14);
        // The first and last ticks would only lengthen the sides of the plot's outline, so they
        // get a label but no line.
        if (i > 0 && i < T) {
            dc->MoveTo(ToPixel(x), l.nPlotBottom);
            dc->LineTo(ToPixel(x), tickEnd);
        }
        if (!major)
            continue;
        if (!records) {
            char16_t buf[64];
            FormatAxisValue(m_nXDecimals, buf, static_cast<float>(t.m_dt));
            DrawAlignedText(dc, ToPixel(x), labelY, 0, buf);
            continue;
        }
        // The plan counts major ticks, not ticks. With M = 2 and a step of 2, labels appear at i =
        // 0, 4, 8 and so on.
        const int j = i / M;
        if (j % plan.step != 0)
            continue;
        const int labelX = ToPixel(x) + plan.shifts[static_cast<size_t>(j)];
        CString date, time;
        FormatTimeLabel(t, date, time);
        DrawAlignedText(dc, labelX, labelY, 0, date);
        DrawAlignedText(dc, labelX, labelY + dc->GetTextExtent(date).cy, 0, time);
    }
}

void CXCurve::DrawValueAxis(CDC* dc)
{
    const ChartLayout& l = LayoutOf(dc);
    const int T = m_nYTicks, M = T / 10 ? T / 10 : 1;
    const int lm = l.nLeftMargin;
    for (int i = 1; i < T; ++i) {
        const int y = ValueTickY(l, i);
        dc->MoveTo(i % M == 0 ? l.nPlotLeft - lm / 10 : l.nPlotLeft - lm / 20, y);
        dc->LineTo(l.nPlotLeft, y);
    }
    const ValueLabelPlan plan = PlanValueLabels(dc);
    // A print must not replace the record of the labels that are on the screen.
    const bool keep = !dc->IsPrinting();
    if (keep)
        m_drawnValueLabels.clear();
    for (size_t j = 0; j < plan.drawn.size(); ++j) {
        if (!plan.drawn[j])
            continue;
        const CString text = ValueLabelText(static_cast<int>(j) * M);
        DrawAlignedText(dc, plan.x, plan.y[j], 0, text);
        if (keep) {
            const CSize ext = dc->GetTextExtent(text);
            // The 2 and 1 repeat the alignment DrawAxisLabels set for this axis; they have to
            // change together, or the recorded rectangle no longer matches the drawn text.
            const POINT o = AlignedTextOrigin(plan.x, plan.y[j], 0, 2, 1, ext.cx, ext.cy);
            m_drawnValueLabels.push_back(DrawnLabel{text, TextInk(dc, text).translated(o.x, o.y)});
        }
    }
}

// Ticks count from the top of the plot downwards, so tick 0 belongs to the largest value, as in
// ValueLabelText.
int CXCurve::ValueTickY(const ChartLayout& l, int i) const
{
    return ToPixel(l.nPlotTop + static_cast<double>(i) * l.nPlotHeight / m_nYTicks);
}

CString CXCurve::ValueLabelText(int i) const
{
    // For values from 0 to 50 and 5 ticks, tick 0 reads 50 and tick 2 reads 50 - 2 * 50 / 5 = 30.
    return FormatAxisValueText(m_nYDecimals, static_cast<float>(m_yMaxNow - i * m_dYSpanNow / m_nYTicks));
}

void CXCurve::DrawGrid(CDC* dc)
{
    const ChartLayout& l = LayoutOf(dc);
    CPen pen(PS_DOT, 0, m_crGrid);
    CPen* old = dc->SelectObject(&pen);
    for (int i = 1; i < m_nXGrid; ++i) {
        // Multiplying before dividing spreads the remainder instead of adding it up: 200 pixels in
        // 3 parts put the lines at 66 and 133. Only inner lines are drawn, the outer ones being
        // the outline.
        const int x = l.nPlotLeft + (l.nPlotRight - l.nPlotLeft) * i / m_nXGrid;
        dc->MoveTo(x, l.nPlotTop + 1);
        dc->LineTo(x, l.nPlotBottom - 1);
    }
    for (int i = 1; i < m_nYGrid; ++i) {
        const int y = l.nPlotTop + (l.nPlotBottom - l.nPlotTop) * i / m_nYGrid;
        dc->MoveTo(l.nPlotLeft + 1, y);
        dc->LineTo(l.nPlotRight - 1, y);
    }
    if (old)
        dc->SelectObject(old);
}

int CXCurve::CaptionFontHeight(CDC* dc) const
{
    return FontHeight(LayoutOf(dc).nMinSide, 0.05, 10);
}

int CXCurve::AxisLabelFontHeight(CDC* dc) const
{
    return FontHeight(LayoutOf(dc).nMinSide, dc->IsPrinting() ? 0.03333333333333333 : 0.04, 10);
}

// Also the height of a legend row, so it sets how many rows fit. From 8 series on the screen takes
// a smaller fraction and a lower minimum: a side of 400 gives 16 pixels up to 7 series and 10 from
// there.
int CXCurve::LegendFontHeight(CDC* dc) const
{
    const ChartLayout& l = LayoutOf(dc);
    if (dc->IsPrinting())
        return FontHeight(l.nMinSide, 0.03333333333333333, 10);
    if (m_Series.size() >= 8)
        return FontHeight(l.nMinSide, 0.02512562814070352, 5);
    return FontHeight(l.nMinSide, 0.04, 10);
}

void CXCurve::DrawLegend(CDC* dc)
{
    const bool print = dc->IsPrinting();
    CFont& font = print ? m_FontPrint : m_FontScreen;
    LOGFONTW& lf = print ? m_lfPrint : m_lfScreen;
    SelectFont(dc, font, lf, LegendFontHeight(dc), FW_MEDIUM, 0);
    dc->SetBkMode(TRANSPARENT);
    int row = 0;
    if (!print) {
        m_valueCells.clear(); // a print draws no values and keeps the screen's cells
        m_legendStatRows.clear();
    }
    for (size_t k = 0; k < m_Series.size(); ++k) {
        const _XCurvePrefer_ p = PreferOf(m_Series[k]);
        CPen pen;
        MakeSeriesPen(pen, p);
        // DrawLegendName draws the line sample with whatever pen is selected, so the series' own
        // pen has to be in place before the item is drawn.
        CPen* old = dc->SelectObject(&pen);
        DrawLegendItem(dc, p.LineColor, static_cast<int>(k), m_Series[k].strName, &row);
        if (old)
            dc->SelectObject(old);
    }
    // Boxes beyond the last series may still be visible from an earlier, longer list; with 3
    // series, boxes 3 to 7 are hidden. Printing leaves the widgets alone.
    for (size_t k = m_Series.size(); k < 8; ++k) {
        if (m_LegendBox[k] && !print)
            m_LegendBox[k]->hide();
    }
    if (print)
        return;
    // The cursor values last, over a copy of the strip without them, so that a move of the
    // cursor can put back just their cells.
    KeepLegendBase(dc);
    DrawCursorValues(dc, false);
}

void CXCurve::KeepLegendBase(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    // Emptied first, so that drawing to any other device leaves no outdated copy; DrawCursorValues
    // then refuses to restore from it.
    m_legendBase = QImage();
    if (dc != &m_MemDC)
        return;
    const QImage& image = m_MemDC.Image();
    const qreal dpr = image.devicePixelRatio();
    // QRect includes its second corner, hence the -2 and -1: these are the same pixels that
    // PaintParts erases for the legend.
    m_legendBaseRect = QRect(QPoint(l.nPlotRight + 1, l.nPlotTop), QPoint(l.rcClient.right - 2, l.nPlotBottom - 1));
    // QImage::copy counts device pixels while the layout counts logical ones; at a ratio of 1.5 a
    // width of 100 becomes 150.
    const QRect device(qRound(m_legendBaseRect.left() * dpr), qRound(m_legendBaseRect.top() * dpr),
                       qRound(m_legendBaseRect.width() * dpr), qRound(m_legendBaseRect.height() * dpr));
    if (!m_legendBaseRect.isEmpty())
        m_legendBase = image.copy(device);
}

// Draws the value under the cursor for each cell collected by DrawLegendItem. With restore set,
// the clean background is put back first to remove the old number; right after DrawLegend the
// strip is still clean and needs no restoring.
void CXCurve::DrawCursorValues(CDC* dc, bool restore)
{
    if (m_valueCells.empty() || (restore && m_legendBase.isNull()))
        return;
    SelectFont(dc, m_FontScreen, m_lfScreen, LegendFontHeight(dc), FW_MEDIUM, 0);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0x000000);
    m_nAlignH = 1;
    m_nAlignV = 0;
    const qreal dpr = m_legendBase.isNull() ? 1.0 : m_MemDC.Image().devicePixelRatio();
    const ChartLayout& l = m_Layout;
    for (const ValueCell& cell : m_valueCells) {
        if (restore) {
            // The saved copy begins at the strip's corner, so the cell is moved into its
            // coordinates before they are scaled to device pixels.
            const QRect r = cell.rect.translated(-m_legendBaseRect.topLeft());
            dc->DrawImage(cell.rect, m_legendBase,
                          QRect(qRound(r.left() * dpr), qRound(r.top() * dpr), qRound(r.width() * dpr),
                                qRound(r.height() * dpr)));
        }
        const CString text = CursorValueText(m_Series[static_cast<size_t>(cell.serie)], m_nCursorIndex);
        // Tested after the restore, so a cursor without a record still clears the old number.
        if (text.IsEmpty())
            continue;
        const int saved = dc->SaveDC();
        // right() and bottom() name the last pixel inside a QRect, but a clip rectangle ends one
        // past it, hence the + 1. The clip keeps a wide number out of the areas that a later
        // restore would not clean.
        dc->IntersectClipRect(cell.rect.left(), cell.rect.top(), cell.rect.right() + 1, cell.rect.bottom() + 1);
        DrawAlignedText(dc, (l.rcClient.right + l.nPlotRight + 1) / 2, cell.rect.top(), 0, text);
        dc->RestoreDC(saved);
    }
}

namespace {

// The cursor value of a series: empty without a record under the cursor, "*" when invalid.
CString CursorValueText(const CXCurveDataSerie& s, int cursorIndex)
{
    CString value;
    // The cursor index counts from 1 and 0 means none. A series of 4 records yields nothing at
    // index 5, and at index 4 reads pValues[3].
    if (cursorIndex == 0 || s.nCount < static_cast<UINT>(cursorIndex))
        return value;
    const float v = s.pValues[cursorIndex - 1];
    if (IsValidValue(s, v))
        FormatValue(value, s.byDecimals, v);
    else
        value = u"*";
    return value;
}

// " label: number", or " label:  * " when the window has no such value.
CString StatisticText(UINT labelId, bool present, BYTE decimals, float value)
{
    CString text;
    text.Format(u" %s: ", static_cast<LPCWSTR>(LoadLangString(labelId)));
    if (!present)
        return text + u" * ";
    CString number;
    FormatValue(number, decimals, value);
    return text + number;
}

} // namespace

// Lays out one series from the shared row counter: a row for box and name, one for the cursor
// value and up to three for statistics. The counter moves on only for rows taken, so the next
// series follows without a gap.
void CXCurve::DrawLegendItem(CDC* dc, COLORREF colour, int index, LPCWSTR name, int* row)
{
    (void)colour; // the selected series pen draws the sample
    const CXCurveDataSerie& s = m_Series[static_cast<size_t>(index)];
    const _XCurvePrefer_ p = PreferOf(s);
    const ChartLayout& l = LayoutOf(dc);
    const int H = LegendFontHeight(dc);
    if (dc->IsPrinting()) {
        DrawPrintLegendItem(dc, index, name);
        return;
    }
    // A row must end above the plot's bottom. With H = 16 and a plot from 20 to 120, row 5 starts
    // at 100, below the limit of 104, and fits; row 6 at 116 does not.
    const auto fits = [&](int r) { return l.nPlotTop + H * r < l.nPlotBottom - H; };
    const auto rowY = [&](int r) { return l.nPlotTop + H * r; };
    if (!fits(*row)) {
        if (m_LegendBox[index])
            m_LegendBox[index]->hide(); // a row left out takes its box with it
        return;
    }
    PlaceLegendBox(index, rowY(*row), p.visible != FALSE);
    DrawLegendName(dc, name, rowY(*row), (p.CurveStyle & CURVE_STYLE_LINE) != 0);
    ++*row;
    // A series switched off keeps its name and box, so that it can be switched on again, but gets
    // no values.
    if (!p.visible || !fits(*row))
        return;
    // The cursor value row: its text is drawn after the legend (DrawCursorValues).
    const int y = rowY(*row);
    const int height = std::min(dc->GetTextExtent(u"0", 1).cy, l.nPlotBottom - y);
    // The cell ends at the last column of the copy made by KeepLegendBase, so its whole background
    // can be restored.
    m_valueCells.push_back(ValueCell{index, QRect(l.nPlotRight + 1, y, l.rcClient.right - 2 - l.nPlotRight, height)});
    ++*row;
    if (!p.Statistics)
        return;
    const struct {
        UINT id;
        BYTE flag;
        float value;
    } stats[3] = {{657, STAT_MAX, s.fWinMax}, {658, STAT_AVG, s.fWinAvg}, {659, STAT_MIN, s.fWinMin}};
    m_nAlignH = 0;
    for (const auto& st : stats) {
        if (!fits(*row))
            return;
        const CString text = StatisticText(st.id, (s.byWinFlags & st.flag) != 0, s.byDecimals, st.value);
        m_legendStatRows.push_back(LegendRow{index, text});
        DrawLegendRowText(dc, l.nPlotRight + 1, rowY(*row), text);
        ++*row;
    }
}

void CXCurve::PlaceLegendBox(int index, int y, bool checked)
{
    QCheckBox* box = m_LegendBox[index];
    if (!box)
        return;
    // The box is 13 pixels high and has to end above the plot's bottom.
    if (y >= m_Layout.nPlotBottom - 13) {
        box->hide();
        return;
    }
    box->setChecked(checked);
    const QRect g(m_Layout.nPlotRight + 3, y, 13, 13);
    if (box->geometry() != g)
        box->setGeometry(g);
    box->show();
}

void CXCurve::DrawLegendName(CDC* dc, LPCWSTR name, int y, bool sample)
{
    const ChartLayout& l = m_Layout;
    const bool line = y < l.nPlotBottom && sample;
    // A name wider than the strip right of its box takes a smaller font, down to a floor,
    // and only then is cut with an ellipsis, so that it ends inside the pane and leaves the
    // line sample a few pixels. It keeps the middle of its row.
    const int room = l.rcClient.right - 3 - (l.nPlotRight + 17) - (line ? kMinLegendSample + 1 : 0);
    const int rowHeight = dc->GetTextExtent(u"0", 1).cy;
    // Kept to be selected again at the end: nameFont is local and must not stay in the device, and
    // the rows that follow are measured in the legend's font.
    CFont* legendFont = dc->GetCurrentFont();
    CFont nameFont;
    const FittedText fit = FitTextToWidth(dc, nameFont, m_lfScreen, CString(name), room, kMinLegendNameHeight);
    const CSize ext = dc->GetTextExtent(fit.text);
    const int middle = y + rowHeight / 2;
    int textX = l.nPlotRight + 17;
    // With a sample the name moves to the right end and the line fills what is left. A name using
    // all 74 pixels of the example leaves a line from 317 to 322, the minimum of 5.
    if (line) {
        dc->MoveTo(l.nPlotRight + 17, middle);
        dc->LineTo(l.rcClient.right - ext.cx - 4, middle);
        textX = l.rcClient.right - ext.cx - 3;
    }
    dc->SetTextColor(0x000000);
    m_nAlignH = m_nAlignV = 0;
    DrawAlignedText(dc, textX, middle - ext.cy / 2, 0, fit.text);
    dc->SelectObject(legendFont);
}

void CXCurve::DrawCrossHair(CDC* dc, int x, int y)
{
    CPen pen(PS_SOLID, 1, 0x000000);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(m_Layout.nPlotLeft, y);
    dc->LineTo(m_Layout.nPlotRight, y);
    dc->MoveTo(x, m_Layout.nPlotTop);
    dc->LineTo(x, m_Layout.nPlotBottom);
    if (old)
        dc->SelectObject(old);
}

// Covers the pixels DrawCrossHair may touch, the + 1 taking in both ends of each line. A change to
// one of the two methods needs the same change in the other, or traces remain on the window.
QRegion CXCurve::CrossHairRegion(POINT pt) const
{
    const ChartLayout& l = m_Layout;
    QRegion r(QRect(l.nPlotLeft, pt.y, l.nPlotRight - l.nPlotLeft + 1, 1));
    return r.united(QRect(pt.x, l.nPlotTop, 1, l.nPlotBottom - l.nPlotTop + 1));
}

void CXCurve::InvalidateCursor()
{
    // Anything else to repaint takes the whole window; a cursor move alone takes the old
    // and the new cross-hair and, when the record changed, the legend's value cells.
    if (m_bDirtyAll || m_bDirtyPlot || m_bDirtyLegend || m_bDirtyXAxis || m_bDirtyYAxis) {
        m_lastCursorUpdate = QRegion(rect());
        update();
        return;
    }
    QRegion r = CrossHairRegion(m_ptCursor);
    // Taken from the last painted place, not the last mouse position: several moves can pass
    // before one paint, and only the painted cross-hair has to be wiped.
    if (m_bCrossDrawn)
        r = r.united(CrossHairRegion(m_ptCrossDrawn));
    if (m_bDirtyCursorValues) {
        for (const ValueCell& cell : m_valueCells)
            r = r.united(cell.rect);
    }
    m_lastCursorUpdate = r;
    update(r);
}

CString CXCurve::DataTipText() const
{
    CString text;
    text.Format(u"%s: %d", static_cast<LPCWSTR>(LoadLangString(660)), m_nCursorIndex);
    bool found = false;
    for (const CXCurveDataSerie& s : m_Series) {
        if (m_nCursorIndex < 1 || static_cast<UINT>(m_nCursorIndex) > s.nCount)
            continue;
        // Set before the visibility test, so a record of a hidden series still yields a tip with
        // index and time. The text is empty only when no series reaches the index.
        found = true;
        if (!PreferOf(s).visible)
            continue;
        const float v = s.pValues[m_nCursorIndex - 1];
        if (IsValidValue(s, v))
            text.AppendFormat(u"\n%s: %.1f", static_cast<LPCWSTR>(s.strName), static_cast<double>(v));
        else
            text += u"\n * ";
    }
    if (!found)
        return CString();
    const COleDateTime t = m_Series[0].pTimes[m_nCursorIndex - 1];
    text.AppendFormat(u"\n%s: %d-%.2d-%.2d %.2d:%.2d:%.2d", static_cast<LPCWSTR>(LoadLangString(661)),
                      t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
}

void CXCurve::ShowDataTip()
{
    if (!m_ToolTip)
        return;
    const CString text = DataTipText();
    if (!text.IsEmpty())
        m_ToolTip->SetTipText(text.toQString()); // else the tip keeps its previous text
    m_ToolTip->MouseAt(mapToGlobal(QPoint(m_ptCursor.x, m_ptCursor.y)));
}

// Goes all the way back to the start because LineTo leaves out its end point; stopping earlier
// would leave a gap.
void CXCurve::DrawRectOutline(CDC* dc, int left, int top, int right, int bottom)
{
    dc->MoveTo(left, top);
    dc->LineTo(left, bottom);
    dc->LineTo(right, bottom);
    dc->LineTo(right, top);
    dc->LineTo(left, top);
}

void CXCurve::FormatAxisValue(int decimals, char16_t* out, float value)
{
    const CString text = FormatAxisValueText(decimals, value);
    // At most 62 characters and the closing zero are written, so the caller's buffer needs room
    // for 63.
    const int n = std::min(text.GetLength(), 62);
    for (int i = 0; i < n; ++i)
        out[i] = text.GetAt(i);
    out[n] = 0;
}

// Places the text by m_nAlignH and m_nAlignV, which the caller has to set, and measures it in the
// font selected at that moment.
void CXCurve::DrawAlignedText(CDC* dc, int x, int y, int angle, LPCWSTR text)
{
    ++m_nTextDraws;
    // AlignedTextOrigin has already worked the alignment into the origin, so the device must take
    // that point as the text's top left; its former setting is put back afterwards.
    const UINT old = dc->SetTextAlign(TA_LEFT | TA_TOP);
    const CSize ext = dc->GetTextExtent(text, -1);
    const POINT o = AlignedTextOrigin(x, y, angle, m_nAlignH, m_nAlignV, ext.cx, ext.cy);
    dc->TextOut(o.x, o.y, text, -1);
    dc->SetTextAlign(old);
}
