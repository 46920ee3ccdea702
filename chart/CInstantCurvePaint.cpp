// The live chart's painting: the parts are drawn into the back buffer by their repaint
// flags, and the buffer is copied to the window.
#include "chart/CInstantCurve.h"

#include <QCheckBox>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "chart/CXCurvePreferManager.h"
#include "chart/SeriesPen.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"

namespace {

// The fraction is cut off, not rounded: a size of 400 / 15.0 gives 26, while 120 / 15.0 gives 8
// and is raised to a minimum of 10.
int FontHeight(double size, int minimum)
{
    const int h = static_cast<int>(size);
    return h < minimum ? minimum : h;
}

// Channels are numbered from 1 but the store counts from 0, hence channel - 1. The store is asked
// on each call, so a changed preference takes effect at the next drawing.
_XCurvePrefer_ PreferOf(BYTE channel)
{
    _XCurvePrefer_ p;
    CSingletonPtr<CXCurvePreferManager> store;
    store->GetCurvePrefer(channel - 1, &p);
    return p;
}

} // namespace

// A new buffer is blank, so repainting single parts would leave the rest white; m_bDirtyAll forces
// the complete drawing.
void CInstantCurve::EnsureBackBuffer()
{
    if (!m_MemDC.IsCreated()) {
        m_MemDC.Create(size(), devicePixelRatioF());
        m_bDirtyAll = TRUE;
    }
}

void CInstantCurve::paintEvent(QPaintEvent*)
{
    EnsureBackBuffer();
    // While the chart is not shown, nothing is drawn and the repaint flags stay set; the window
    // still gets whatever the buffer holds.
    if (m_bShown) {
        m_MemDC.BeginDraw(font());
        PaintParts(&m_MemDC);
        m_MemDC.EndDraw();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_MemDC.Image());
}

// Draws even when m_bShown is false and uses up the repaint flags as a normal paint does; the next
// paint loses nothing, because the result stays in the buffer. The caller gets a deep copy,
// independent of later drawing.
void CInstantCurve::RenderTo(QImage* image)
{
    EnsureBackBuffer();
    m_MemDC.BeginDraw(font());
    PaintParts(&m_MemDC);
    m_MemDC.EndDraw();
    *image = m_MemDC.Image().copy();
}

void CInstantCurve::PaintParts(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    const RECT& c = l.rcClient;
    if (m_bDirtyAll) {
        m_bDirtyAll = m_bDirtyLegend = m_bDirtyPlot = m_bDirtyYAxis = m_bDirtyXAxis = m_bDirtyCross = FALSE;
        DrawBackground(dc);
        DrawTitle(dc);
        DrawAxes(dc);
        DrawGrid(dc);
        DrawCurves(dc);
        DrawCrossHair(dc);
        DrawLegend(dc);
        return;
    }
    if (m_bDirtyYAxis || m_bDirtyXAxis) {
        m_bDirtyYAxis = m_bDirtyXAxis = FALSE;
        // The whole margin beside the plot, so that labels of a new range replace the old ones.
        EraseRect(dc, c.left + 1, l.nPlotTop - l.nTopMargin / 2, l.nPlotLeft, l.nPlotBottom);
        // This strip includes the frame's lower edge, which DrawAxes then puts back.
        EraseRect(dc, c.left + 1, l.nPlotBottom, c.right - 1, c.bottom - 1);
        DrawAxes(dc);
    }
    if (m_bDirtyPlot || m_bDirtyCross) {
        const bool cross = m_bDirtyCross;
        m_bDirtyPlot = m_bDirtyCross = FALSE;
        // Starting one pixel inside, with the right and bottom edges exclusive, leaves the frame
        // standing, so DrawAxes need not run here.
        EraseRect(dc, l.nPlotLeft + 1, l.nPlotTop + 1, l.nPlotRight, l.nPlotBottom);
        DrawGrid(dc);
        DrawCurves(dc);
        if (cross)
            DrawCrossHair(dc);
    }
    if (m_bDirtyLegend) {
        m_bDirtyLegend = FALSE;
        EraseRect(dc, l.nPlotRight + 1, l.nPlotTop, c.right - 1, l.nPlotBottom);
        DrawLegend(dc);
    }
}

void CInstantCurve::EraseRect(CDC* dc, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const RECT r{left, top, right, bottom};
    dc->FillSolidRect(&r, m_crBackground);
}

// The title, axes and legend share one font object, so each selects its own size before measuring
// or drawing. A negative lfHeight asks for a character height, not a cell height.
void CInstantCurve::SelectFont(CDC* dc, int height, LONG weight)
{
    m_lf.lfHeight = -height;
    m_lf.lfWeight = weight;
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&m_lf);
    dc->SelectObject(&m_Font);
}

void CInstantCurve::DrawBackground(CDC* dc)
{
    CBrush brush;
    brush.CreateSolidBrush(m_crBackground);
    CBrush* old = dc->SelectObject(&brush);
    // Rectangle also outlines with the current pen; the partial erases stay one pixel off the
    // client edge to keep that outline.
    dc->Rectangle(&m_Layout.rcClient);
    if (old)
        dc->SelectObject(old);
}

void CInstantCurve::DrawTitle(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    SelectFont(dc, FontHeight(l.nMinSide / 15.0, 10), FW_BOLD);
    dc->SetBkMode(TRANSPARENT);
    const int x = (l.nPlotLeft + l.nPlotRight) / 2;
    const int y = (l.rcClient.top + l.nPlotTop) / 2;
    m_nAlignH = m_nAlignV = 1;
    dc->SetTextColor(0x000000);
    // The black copy, one pixel lower, acts as a shadow and must come first so that the coloured
    // title lies over it.
    DrawAlignedText(dc, x, y + 1, 0, m_strTitle);
    dc->SetTextColor(m_crTitle);
    DrawAlignedText(dc, x, y, 0, m_strTitle);
}

// Spreads the ticks over the time ring, whose elements count from 1: tick 0 reads element 1 and
// tick m_nXTicks reads element INSTANT_RING. Only every fifth tick has a label; an empty text
// tells DrawAxes to draw none.
CString CInstantCurve::TimeLabel(int tick) const
{
    if (!m_bRunning || tick < 0 || tick > m_nXTicks || tick % 5 != 0)
        return CString();
    const COleDateTime* t = m_TimeRing.Element(tick * (INSTANT_RING - 1) / m_nXTicks + 1);
    if (!t)
        return CString();
    CString text;
    text.Format(u"%.2d:%.2d:%.2d", t->GetHour(), t->GetMinute(), t->GetSecond());
    return text;
}

void CInstantCurve::DrawAxes(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    CPen frame(PS_SOLID, 0, m_crFrame);
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(l.nPlotLeft, l.nPlotTop);
    dc->LineTo(l.nPlotRight, l.nPlotTop);
    dc->LineTo(l.nPlotRight, l.nPlotBottom);
    dc->LineTo(l.nPlotLeft, l.nPlotBottom);
    dc->LineTo(l.nPlotLeft, l.nPlotTop);
    SelectFont(dc, FontHeight(l.nMinSide * 0.04, 10), FW_MEDIUM);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crLabel);
    for (int i = 0; i <= m_nXTicks; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up: with a width of 503
        // and 20 ticks, the last tick lands on 503, where a rounded step of 25 would end at 500.
        const int x = l.nPlotLeft + i * l.nPlotWidth / m_nXTicks;
        const bool major = i % 5 == 0;
        if (i > 0 && i < m_nXTicks) {
            dc->MoveTo(x, l.nPlotBottom);
            dc->LineTo(x, l.nPlotBottom + (major ? l.nBottomMargin / 7 : l.nBottomMargin / 14));
        }
        const CString label = TimeLabel(i);
        if (!label.IsEmpty()) {
            m_nAlignH = 1;
            m_nAlignV = 0;
            DrawAlignedText(dc, x, l.nPlotBottom + l.nBottomMargin / 5, 0, label);
        }
    }
    for (int i = 0; i <= m_nYTicks; ++i) {
        const int y = l.nPlotTop + i * l.nPlotHeight / m_nYTicks;
        const bool major = i % 5 == 0;
        if (i > 0 && i < m_nYTicks) {
            dc->MoveTo(l.nPlotLeft, y);
            dc->LineTo(l.nPlotLeft - (major ? l.nLeftMargin / 10 : l.nLeftMargin / 20), y);
        }
        // Pixel rows grow downwards, so tick 0 carries the maximum: with a maximum of 100, a span
        // of 50 and 10 ticks, tick 5 is labelled 75.
        if (major) {
            m_nAlignH = 2;
            m_nAlignV = 1;
            DrawAlignedText(dc, l.nPlotLeft - l.nLeftMargin / 6, y, 0,
                            FormatAxisValue(m_nYDecimals, m_dYMax - i * m_dYSpan / m_nYTicks));
        }
    }
    if (old)
        dc->SelectObject(old);
}

void CInstantCurve::DrawGrid(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    CPen pen(PS_DOT, 1, m_crGrid);
    CPen* old = dc->SelectObject(&pen);
    // The outermost positions are left to the frame; a count of 0 or 1 draws no line and never
    // reaches the division.
    for (int i = 1; i < m_nXGrid; ++i) {
        const int x = l.nPlotLeft + l.nPlotWidth * i / m_nXGrid;
        dc->MoveTo(x, l.nPlotTop + 1);
        dc->LineTo(x, l.nPlotBottom - 1);
    }
    for (int i = 1; i < m_nYGrid; ++i) {
        const int y = l.nPlotTop + l.nPlotHeight * i / m_nYGrid;
        dc->MoveTo(l.nPlotLeft + 1, y);
        dc->LineTo(l.nPlotRight - 1, y);
    }
    if (old)
        dc->SelectObject(old);
}

// Maps the value range linearly onto the plot, upside down: with top 20, bottom 220 and a range of
// 0 to 50, the value 10 gives 220 - 0.2 * 200 = 180. Values out of range stick to the nearer edge.
// A zero span can yield NaN, which clamp would let through to the integer cast, so it is set to
// the bottom first.
int CInstantCurve::ValueY(double v) const
{
    const ChartLayout& l = m_Layout;
    double y = l.nPlotBottom + (v - m_dYMin) / m_dYSpan * (l.nPlotTop - l.nPlotBottom);
    if (std::isnan(y))
        y = l.nPlotBottom;
    return static_cast<int>(std::clamp<double>(y, l.nPlotTop, l.nPlotBottom));
}

int CInstantCurve::SampleX(int k) const
{
    const ChartLayout& l = m_Layout;
    return l.nPlotLeft + (k - 1) * l.nPlotWidth / (INSTANT_RING - 1);
}

void CInstantCurve::DrawCurves(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    const float step = static_cast<float>(l.nPlotWidth) / (INSTANT_RING - 1);
    for (int i = 0; i < m_nChannelCount; ++i) {
        const InstantChannel& rec = m_Channels[i];
        if (!rec.bShown)
            continue;
        CPen pen(PS_SOLID, 1, PreferOf(rec.byChannel).LineColor);
        CPen* old = dc->SelectObject(&pen);
        float x = static_cast<float>(l.nPlotLeft);
        float prevX = x;
        int prevY = 0;
        bool prevValid = false;
        for (int k = 1; k <= INSTANT_RING; ++k) {
            // x advances over missing points too, so a gap keeps its width on the time axis.
            if (k > 1)
                x += step;
            const InstantPoint* p = rec.ring.Element(k);
            const bool valid = p && p->valid;
            if (valid) {
                const int y = ValueY(p->value);
                // After a gap there is no earlier height to join, so the segment runs level from
                // the previous position: if point 3 is missing, point 4 is drawn as a flat line
                // from x3 to x4 at its own height.
                dc->MoveTo(static_cast<int>(prevX), prevValid ? prevY : y);
                dc->LineTo(static_cast<int>(x), y);
                prevY = y;
            }
            prevValid = valid;
            prevX = x;
        }
        if (old)
            dc->SelectObject(old);
    }
}

void CInstantCurve::DrawCrossHair(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    CPen pen(PS_SOLID, 1, 0x000000);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(l.nPlotLeft, m_ptCross.y);
    dc->LineTo(l.nPlotRight, m_ptCross.y);
    dc->MoveTo(m_ptCross.x, l.nPlotTop);
    dc->LineTo(m_ptCross.x, l.nPlotBottom);
    if (old)
        dc->SelectObject(old);
}

CString CInstantCurve::FormatChannelValue(int k, float value) const
{
    CString text;
    FormatValue(text, m_Channels[k].byFormat, value);
    return text;
}

CString CInstantCurve::CursorValueText(int k) const
{
    if (k < 0 || k >= m_nChannelCount)
        return CString();
    const InstantPoint* p = m_Channels[k].ring.Element(m_nCursorIndex);
    if (!p || !p->valid)
        return CString(u"*");
    return FormatChannelValue(k, p->value);
}

// which: 0 maximum, 1 average, 2 minimum; the maximum and minimum are "*" while the ring
// holds no valid point.
CString CInstantCurve::StatisticText(int k, int which) const
{
    if (k < 0 || k >= m_nChannelCount || which < 0 || which > 2)
        return CString();
    const InstantChannel& rec = m_Channels[k];
    // Indexed by which, so the order must stay maximum, average, minimum.
    static const UINT labels[3] = {650, 651, 652};
    CString number;
    if (which == 1)
        number = FormatChannelValue(k, static_cast<float>(rec.dAvg));
    else if (!rec.bHasValid)
        number = u"*";
    else
        number = FormatChannelValue(k, which == 0 ? rec.fMax : rec.fMin);
    CString text;
    text.Format(u" %s: %s", static_cast<LPCWSTR>(LoadLangString(labels[which])), static_cast<LPCWSTR>(number));
    return text;
}

void CInstantCurve::DrawLegend(CDC* dc)
{
    const ChartLayout& l = m_Layout;
    // Eight channels get a smaller font to fit more rows: a shorter side of 398 gives 10 instead
    // of 11.
    const double size = m_nChannelCount == 8 ? l.nMinSide * 5.0 / 199 : l.nMinSide / 34.0;
    SelectFont(dc, FontHeight(size, 5), FW_MEDIUM);
    dc->SetBkMode(TRANSPARENT);
    const int rowHeight = std::max(1, static_cast<int>(dc->GetTextExtent(CString(u"0")).cy));
    int row = 0;
    const CString channelWord = LoadLangString(653);
    for (int k = 0; k < m_nChannelCount; ++k) {
        InstantChannel& rec = m_Channels[k];
        CString name;
        name.Format(u"%s%d", static_cast<LPCWSTR>(channelWord), rec.byChannel);
        const int n = std::min(name.GetLength(), 10);
        std::copy_n(static_cast<LPCWSTR>(name), n, rec.szName);
        rec.szName[n] = 0;
        DrawLegendChannel(dc, k, rowHeight, &row);
    }
}

// Draws one channel from *row on and moves *row past it, so that the next channel starts below. A
// shown channel takes five rows (name, cursor value, three statistics), a hidden one only its
// name: with the second of three hidden, they start at rows 0, 5 and 6.
void CInstantCurve::DrawLegendChannel(CDC* dc, int k, int rowHeight, int* row)
{
    const ChartLayout& l = m_Layout;
    const InstantChannel& rec = m_Channels[k];
    CPen pen;
    MakeSeriesPen(pen, PreferOf(rec.byChannel));
    CPen* old = dc->SelectObject(&pen);
    const int top = l.nPlotTop + *row * rowHeight;
    PlaceLegendBox(k, top);
    const CString name(rec.szName);
    const int nameWidth = dc->GetTextExtent(name).cx;
    // The sample line begins just right of the check box, which ends 16 pixels from the plot, and
    // stops just short of the right-aligned name.
    dc->MoveTo(l.nPlotRight + 17, top + rowHeight / 2);
    dc->LineTo(l.rcClient.right - nameWidth - 4, top + rowHeight / 2);
    if (old)
        dc->SelectObject(old);
    dc->SetTextColor(0x000000);
    m_nAlignH = 2;
    m_nAlignV = 0;
    DrawAlignedText(dc, l.rcClient.right - 3, top, 0, name);
    ++*row;
    if (!rec.bShown)
        return;
    m_nAlignH = 1;
    DrawAlignedText(dc, (l.nPlotRight + 1 + l.rcClient.right) / 2, l.nPlotTop + *row * rowHeight, 0,
                    CursorValueText(k));
    ++*row;
    m_nAlignH = 0;
    for (int which = 0; which < 3; ++which) {
        DrawAlignedText(dc, l.nPlotRight + 1, l.nPlotTop + *row * rowHeight, 0, StatisticText(k, which));
        ++*row;
    }
}

void CInstantCurve::PlaceLegendBox(int k, int y)
{
    QCheckBox* box = m_LegendBox[k];
    if (!box)
        return;
    box->setChecked(m_Channels[k].bShown != FALSE);
    const QRect g(m_Layout.nPlotRight + 3, y, 13, 13);
    // This runs during painting, so the box is moved only when its place changed; moving a child
    // widget asks for further paints.
    if (box->geometry() != g)
        box->setGeometry(g);
}

// The alignment members count half extents: 0 starts the text at the point, 1 centres it and 2
// ends it there. A text 40 wide at x = 100 starts at 100, 80 or 60. The offsets assume left
// alignment, so that is set for the output and the former one restored.
void CInstantCurve::DrawAlignedText(CDC* dc, int x, int y, int, const CString& text)
{
    const CSize ext = dc->GetTextExtent(text);
    const UINT align = dc->SetTextAlign(TA_LEFT);
    dc->TextOut(x - m_nAlignH * ext.cx / 2, y - m_nAlignV * ext.cy / 2, text);
    dc->SetTextAlign(align);
}
