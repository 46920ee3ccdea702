/*
 * Models pens, brushes, fonts and regions as objects that hold a shared, constant description, and
 * converts those descriptions to and from Qt's types. The create methods check their input and
 * then install a new description, so a refused call leaves the old one in place. The simpler
 * create methods fill a structure and pass it to the matching indirect method. Font sizes depend
 * on the resolution or the metrics of a device, with the primary screen as the default for
 * resolution.
 */
#include "platform/GdiObjects.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPolygon>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/CDC.h"

namespace {

// Multiplies in double, so the product cannot overflow an int, and rounds halves away from zero. A
// zero divisor gives -1. For example 96 * 90 / 720 gives 12.
int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int ScreenDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dpi is used when there is no primary screen.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

QString FaceName(const LOGFONTW& lf)
{
    int n = 0;
    // The length limit matters when the name fills the whole array and leaves no terminator.
    while (n < LF_FACESIZE && lf.lfFaceName[n] != 0)
        ++n;
    return QString::fromUtf16(lf.lfFaceName, n);
}

int CellHeight(const QFont& font, const QPaintDevice* device)
{
    const QFontMetrics fm(font, device);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell (ascent + descent) is not above cell.
int PixelSizeForCell(QFont font, const QPaintDevice* device, int cell)
{
    font.setPixelSize(cell);
    const int measured = CellHeight(font, device);
    // Scales the request by the cell it produced: for a cell of 16 that measures 19, 256 / 19
    // rounds to 13. Without a usable measurement the cell itself is the first guess.
    int px = measured > 0 ? std::max(1, static_cast<int>(std::lround(double(cell) * cell / measured))) : cell;
    // Corrects an estimate that is too large, one pixel at a time, down to 1 at the least.
    for (int i = 0; i < 16 && px > 1; ++i) {
        font.setPixelSize(px);
        if (CellHeight(font, device) <= cell)
            break;
        --px;
    }
    // Tries the next size up, so a low estimate grows until one more pixel would exceed the cell.
    // Both loops stop after 16 steps.
    for (int i = 0; i < 16; ++i) {
        font.setPixelSize(px + 1);
        if (CellHeight(font, device) > cell)
            break;
        ++px;
    }
    return px;
}

int FallbackPixelSize(const QFont& fallback, const QPaintDevice* device)
{
    // Qt reports -1 here for a font sized in points. Its size is then converted at 72 points per
    // inch: 9 points at 96 dpi give 12 pixels.
    if (fallback.pixelSize() > 0)
        return fallback.pixelSize();
    const int dpi = device ? device->logicalDpiY() : ScreenDpiY();
    return std::max(1, static_cast<int>(std::lround(fallback.pointSizeF() * dpi / 72.0)));
}

} // namespace

QPen QPenFromLogPen(const LOGPEN& log)
{
    const int style = static_cast<int>(log.lopnStyle);
    if (style == PS_NULL)
        return QPen(Qt::NoPen);
    // A negative width counts as 0, and widths 0 and 1 both give a one-pixel pen.
    const int width = std::max<LONG>(log.lopnWidth.x, 0);
    QPen pen(QColorFromRef(log.lopnColor));
    pen.setWidth(std::max(width, 1));
    // A cosmetic pen keeps its width under a scaled painter, so thin lines stay one pixel wide;
    // wider pens scale with the drawing.
    pen.setCosmetic(width <= 1);
    // Dash patterns apply only to thin pens. Wider ones are drawn solid with round ends and joins,
    // whatever the style says.
    if (width <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        switch (style) {
        case PS_DASH: pen.setStyle(Qt::DashLine); break;
        case PS_DOT: pen.setStyle(Qt::DotLine); break;
        case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
        case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
        }
    } else {
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QFont QFontFromLogFont(const LOGFONTW& lf, const QPaintDevice* device, const QFont& fallback)
{
    QFont font(fallback);
    // An empty face name keeps the family of the fallback font.
    const QString face = FaceName(lf);
    if (!face.isEmpty())
        font.setFamily(face);
    // A weight of 0 or less means "not given" and becomes normal; others are held to 1 to 1000,
    // the range Qt accepts.
    font.setWeight(lf.lfWeight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Clears a stretch inherited from the fallback before the measurements below, which it would
    // distort.
    font.setStretch(QFont::Unstretched);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The sign selects the meaning: -13 asks for a 13-pixel font, 13 for a font whose ascent plus
    // descent fits 13 pixels, and 0 for the size of the fallback.
    if (lf.lfHeight < 0)
        font.setPixelSize(std::max(1, -lf.lfHeight));
    else if (lf.lfHeight > 0)
        font.setPixelSize(PixelSizeForCell(font, device, lf.lfHeight));
    else
        font.setPixelSize(FallbackPixelSize(fallback, device));
    // Must follow the sizing, since the average width depends on it. A requested width of 9
    // against an average of 6 gives a stretch of 150 percent.
    if (lf.lfWidth != 0) {
        const int average = QFontMetrics(font, device).averageCharWidth();
        if (average > 0) {
            const long stretch = std::lround(100.0 * std::abs(lf.lfWidth) / average);
            font.setStretch(static_cast<int>(std::clamp<long>(stretch, 1, 4000)));
        }
    }
    return font;
}

LOGFONTW LogFontFromQFont(const QFont& font, int logicalDpiY)
{
    LOGFONTW lf{};
    // Stored as negative, so QFontFromLogFont reads it back as a pixel size and not as a cell
    // height.
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else
        lf.lfHeight = -std::max(1, static_cast<int>(std::lround(font.pointSizeF() * logicalDpiY / 72.0)));
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // QFontInfo names the family that Qt matched, which can differ from the one the font asked
    // for.
    const QString family = QFontInfo(font).family();
    // One element stays free, and as the structure starts zeroed, that element ends the name.
    const int n = std::min<int>(static_cast<int>(family.size()), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, family.utf16(), static_cast<size_t>(n) * sizeof(WCHAR));
    return lf;
}

int RegionType(const QRegion& region)
{
    // Tested first: an empty region has no rectangles and would otherwise be reported as complex.
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRect QRectFromRect(const RECT& r)
{
    // Empty and inverted rectangles both become a null QRect. Right and bottom lie outside the
    // area, so {10, 20, 30, 50} is 20 wide and 30 high.
    if (r.right <= r.left || r.bottom <= r.top)
        return QRect();
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

BOOL CGdiObject::DeleteObject()
{
    if (IsNull())
        return FALSE;
    Reset();
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // The object's own class decides which indexes are accepted, so a brush index on a pen returns
    // FALSE. The object receives its own description with the stock values.
    if (auto* pen = dynamic_cast<CPen*>(this)) {
        switch (index) {
        case WHITE_PEN: return pen->CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        case BLACK_PEN: return pen->CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        case NULL_PEN: return pen->CreatePen(PS_NULL, 0, 0);
        default: return FALSE;
        }
    }
    if (auto* brush = dynamic_cast<CBrush*>(this)) {
        static constexpr BYTE grey[] = {255, 192, 128, 64, 0};
        // The stock brushes from white to black are numbered 0 to 4, so the index picks the grey
        // level directly: 2 gives 128.
        if (index >= WHITE_BRUSH && index <= BLACK_BRUSH)
            return brush->CreateSolidBrush(RGB(grey[index], grey[index], grey[index]));
        if (index != NULL_BRUSH)
            return FALSE;
        const LOGBRUSH log{BS_NULL, 0, 0};
        return brush->CreateBrushIndirect(&log);
    }
    if (auto* font = dynamic_cast<CFont*>(this)) {
        // Both indexes give the application's font, measured at the screen's resolution.
        if (index != DEFAULT_GUI_FONT && index != SYSTEM_FONT)
            return FALSE;
        const LOGFONTW lf = LogFontFromQFont(QGuiApplication::font(), ScreenDpiY());
        return font->CreateFontIndirect(&lf);
    }
    return FALSE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    const LOGPEN log{static_cast<UINT>(style), {width, 0}, color};
    return CreatePenIndirect(&log);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    // The unsigned comparison also refuses a negative style passed through CreatePen, which turns
    // into a very large number.
    if (!pen || pen->lopnStyle > static_cast<UINT>(PS_INSIDEFRAME))
        return FALSE;
    // Replaces the block instead of editing it, so anyone who shares the earlier one keeps its
    // values. The brush, font and region methods do the same.
    m_data = std::make_shared<const PenData>(PenData{*pen});
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* pen) const
{
    // 0 tells the caller that nothing was copied; on success the result is the size of the
    // structure.
    if (!m_data || !pen)
        return 0;
    *pen = m_data->log;
    return static_cast<int>(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    const LOGBRUSH log{BS_SOLID, color, 0};
    return CreateBrushIndirect(&log);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    // Only solid and null brushes exist here; hatched and patterned styles are refused.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL))
        return FALSE;
    m_data = std::make_shared<const BrushData>(BrushData{*brush});
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (!m_data || !brush)
        return 0;
    *brush = m_data->log;
    return static_cast<int>(sizeof(LOGBRUSH));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lf)
{
    if (!lf)
        return FALSE;
    m_data = std::make_shared<const FontData>(FontData{*lf});
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW lf{height, width, escapement, orientation, weight, italic, underline, strikeOut,
                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    // Longer names are cut so that the zeroed last element still ends them. A null name leaves the
    // face empty, which QFontFromLogFont takes as the fallback's family.
    for (int i = 0; faceName && i < LF_FACESIZE - 1 && faceName[i] != 0; ++i)
        lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc)
{
    LOGFONTW lf{};
    // Still in tenths of a point; CreatePointFontIndirect turns it into pixels.
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; faceName && i < LF_FACESIZE - 1 && faceName[i] != 0; ++i)
        lf.lfFaceName[i] = faceName[i];
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc)
{
    if (!lf)
        return FALSE;
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : ScreenDpiY();
    LOGFONTW copy = *lf;
    // 720 is 72 points per inch times ten, so 90 tenths at 96 dpi give -12. The result is made
    // negative for either sign of the input, to mean a font size and not a cell height.
    copy.lfHeight = -std::abs(MulDivRound(dpi, lf->lfHeight, 720));
    return CreateFontIndirect(&copy);
}

int CFont::GetLogFont(LOGFONTW* lf) const
{
    if (!m_data || !lf)
        return 0;
    *lf = m_data->log;
    return static_cast<int>(sizeof(LOGFONTW));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // The corners may come in either order. QRect includes its bottom-right point, hence the -1:
    // edges 10 and 30 cover pixels 10 to 29.
    const QRect r = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    // Equal edges make an invalid QRect, which is stored as an empty region; the creation still
    // succeeds.
    m_data = std::make_shared<const RgnData>(RgnData{r.isValid() ? QRegion(r) : QRegion()});
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    if (!rect)
        return FALSE;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    // Values other than WINDING select the odd-even rule.
    const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    m_data = std::make_shared<const RgnData>(RgnData{QRegion(polygon, rule)});
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // The second region may be missing only for RGN_COPY, which does not read it.
    if (!a || !a->m_data || (mode != RGN_COPY && (!b || !b->m_data)))
        return RGN_ERROR;
    const QRegion& ra = a->m_data->region;
    // Built separately and stored at the end, so this object may also be one of the operands, and
    // an unknown mode leaves it unchanged.
    QRegion result;
    switch (mode) {
    case RGN_AND: result = ra.intersected(b->m_data->region); break;
    case RGN_OR: result = ra.united(b->m_data->region); break;
    case RGN_XOR: result = ra.xored(b->m_data->region); break;
    case RGN_DIFF: result = ra.subtracted(b->m_data->region); break;
    case RGN_COPY: result = ra; break;
    default: return RGN_ERROR;
    }
    m_data = std::make_shared<const RgnData>(RgnData{result});
    return RegionType(result);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    // An object without a region contains no point. For a region made with edges 10 and 30, x = 29
    // is inside and x = 30 is not.
    return m_data && m_data->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    if (!m_data || !rect)
        return RGN_ERROR;
    // QRect's right and bottom name the last pixel inside, so adding 1 restores the outer edges:
    // pixels 10 to 29 give 10 and 30 again. An empty region gives a zero rectangle and NULLREGION.
    const QRect b = m_data->region.boundingRect();
    *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionType(m_data->region);
}
