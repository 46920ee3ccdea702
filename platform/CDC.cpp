/*
 * Gives GDI-style drawing calls on top of a QPainter. The selected objects, colours, modes,
 * position and clip live in m_state, which SaveDC and RestoreDC copy as a whole; they reach the
 * painter when something is drawn, through ApplyClip, PrepareShape and DrawTextLine. Begin creates
 * a painter of its own and Attach borrows one, both ending in Init, which must run before drawing
 * because it fills the pen, brush and font slots. Without a painter, measuring and state changes
 * still work while drawing calls do nothing.
 */
#include "platform/CDC.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// In the order of the stock numbers, since SelectStockObject indexes m_stockPens by the distance
// from WHITE_PEN; entry 1 is the black pen that Init selects.
constexpr int kStockPens[3] = {WHITE_PEN, BLACK_PEN, NULL_PEN};

QPolygon ToPolygon(const POINT* points, int count)
{
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

// GDI's shape box: l..r-1 by t..b-1, normalised; Qt outlines cover x..x+w.
QRect OutlineBox(int left, int top, int right, int bottom)
{
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    // Left 10 and right 20 give width 9, an outline from 10 to 19. Equal edges give -1, which
    // Rectangle and Ellipse take as nothing to draw.
    return QRect(l, t, r - l - 1, b - t - 1);
}

// Removes the ampersands that mark access keys: &File becomes File, and A&&B becomes A&B. An
// ampersand at the very end is dropped. No underline is recorded.
QString StripPrefixes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&';
            ++i;
            if (i < text.size() && text[i] != u'&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// Shortens from the end one unit at a time until the text with its dots fits. If even the dots are
// too wide, they are returned alone.
QString Elide(const QString& line, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(line) <= width)
        return line;
    const QString dots = QStringLiteral("...");
    qsizetype keep = line.size();
    while (keep > 0 && fm.horizontalAdvance(line.left(keep) + dots) > width)
        --keep;
    return line.left(keep) + dots;
}

// Fills lines greedily at blanks. A word wider than the limit gets a line of its own uncut,
// because a break is made only when something is already on the line. An empty line yields one
// empty entry, so blank lines keep their height.
QStringList WrapWords(const QString& line, const QFontMetrics& fm, int width)
{
    QStringList out;
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            out << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    out << current;
    return out;
}

} // namespace

CDC::CDC() = default;

CDC::CDC(QWidget* widget)
{
    Begin(widget, widget ? widget->font() : QFont());
}

CDC::CDC(QImage* image, const QFont& font)
{
    Begin(image, font);
}

CDC::CDC(QPrinter* printer)
{
    Begin(printer, QGuiApplication::font());
}

CDC::CDC(QPainter* painter, const QFont& font)
{
    Attach(painter, font);
}

// Knows the device but has no painter, so it can measure and hold state; AttachPainter can supply
// the painter later.
CDC::CDC(QPaintDevice* device, const QFont& font, AttributesOnly)
{
    m_device = device;
    Init(font);
}

CDC::~CDC()
{
    End();
}

void CDC::Begin(QPaintDevice* device, const QFont& font)
{
    End();
    if (device) {
        m_ownPainter = std::make_unique<QPainter>(device);
        // If the painter could not start on the device, both pointers stay null and the drawing
        // calls return early.
        m_painter = m_ownPainter->isActive() ? m_ownPainter.get() : nullptr;
        m_device = m_painter ? device : nullptr;
    }
    Init(font);
}

void CDC::Attach(QPainter* painter, const QFont& font)
{
    End();
    if (painter && painter->isActive()) {
        // Pairs with the restore in End, so the owner of the painter gets it back with its former
        // pen, clip and transform.
        painter->save();
        m_painter = painter;
        m_device = painter->device();
        m_attached = true;
    }
    Init(font);
}

// A borrowed painter is restored and left to its owner; one created by Begin is destroyed by the
// reset, which ends its painting. Calling it twice is harmless, as the flags and pointers are
// cleared.
void CDC::End()
{
    if (m_attached && m_painter)
        m_painter->restore();
    m_attached = false;
    m_printing = false;
    m_painter = nullptr;
    m_device = nullptr;
    m_ownPainter.reset();
}

// Expects m_device and m_painter to be set already, as the printing flag and the font's resolution
// are read from the device.
void CDC::Init(const QFont& font)
{
    m_baseFont = font;
    m_saved.clear();
    m_state = State();
    m_cachedFor.reset();
    ++m_clipVersion;
    m_appliedClip = -1;
    // The device stays the same while the DC lives.
    m_printing = dynamic_cast<QPrinter*>(GetDevice()) != nullptr;
    for (int i = 0; i < 3; ++i)
        m_stockPens[i].CreateStockObject(kStockPens[i]);
    for (int i = 0; i < 6; ++i)
        m_stockBrushes[i].CreateStockObject(WHITE_BRUSH + i);
    const QPaintDevice* device = GetDevice();
    const LOGFONTW lf = LogFontFromQFont(font, device ? device->logicalDpiY() : 96);
    m_firstFont.CreateFontIndirect(&lf);
    // A new DC starts with a black pen, a white brush and the given font. The state was reset
    // above, so these slots are empty and Swap has no previous object to hand out.
    Swap(m_state.pen, &m_stockPens[1]);
    Swap(m_state.brush, &m_stockBrushes[WHITE_BRUSH]);
    Swap(m_state.font, &m_firstFont);
    if (m_painter) {
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        m_painter->setClipping(false);
    }
    m_appliedClip = -1;
}

// Adds a painter to a DC that has none, provided it draws on the same device. Unlike Attach it
// does not go through Init, so selections, colours and saved levels survive.
BOOL CDC::AttachPainter(QPainter* painter)
{
    if (m_painter || !painter || !painter->isActive() || !m_device || painter->device() != m_device)
        return FALSE;
    painter->save();
    m_painter = painter;
    m_attached = true;
    StartPage();
    return TRUE;
}

void CDC::StartPage()
{
    // Settings sent to the painter earlier may no longer hold on a new page, so the clip counts as
    // not applied and the font is converted again at its next use. The DC's own state is kept.
    m_appliedClip = -1;
    m_cachedFor.reset();
    if (!m_painter)
        return;
    // A preview page may begin with the clip of the page before while the painter believes
    // clipping off: set a clip and take it off, so that the device hears both.
    const QPaintDevice* device = GetDevice();
    m_painter->setClipRect(QRect(0, 0, device->width(), device->height()));
    m_painter->setClipping(false);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

QPaintDevice* CDC::GetDevice() const
{
    return m_device;
}

BOOL CDC::IsPrinting() const
{
    return m_printing ? TRUE : FALSE;
}

int CDC::GetDeviceCaps(int index) const
{
    QPaintDevice* device = GetDevice();
    if (!device)
        return 0;
    auto* printer = dynamic_cast<QPrinter*>(device);
    // For a printer the resolution is that of the printable page, while the physical sizes are
    // those of the sheet; the offsets are the distance between their top left corners.
    const QRect paper = printer ? printer->paperRect(QPrinter::DevicePixel).toRect() : QRect();
    const QRect page = printer ? printer->pageRect(QPrinter::DevicePixel).toRect() : QRect();
    switch (index) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return device->widthMM();
    case VERTSIZE: return device->heightMM();
    case HORZRES: return printer ? page.width() : device->width();
    case VERTRES: return printer ? page.height() : device->height();
    case BITSPIXEL: return device->depth();
    case PLANES: return 1;
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case PHYSICALWIDTH: return printer ? paper.width() : 0;
    case PHYSICALHEIGHT: return printer ? paper.height() : 0;
    case PHYSICALOFFSETX: return printer ? page.left() - paper.left() : 0;
    case PHYSICALOFFSETY: return printer ? page.top() - paper.top() : 0;
    default: return 0;
    }
}

// Finds the object to report as selected, given that the slot remembers both the object and the
// data it had when selected. Drawing uses that data, so changing or destroying the object does not
// alter what the DC draws with.
template <typename Obj, typename Data>
Obj* CDC::Current(const Slot<Obj, Data>& slot)
{
    if (!slot.data)
        return nullptr;
    // The lifetime test must come first, because slot.object may point to a destroyed object.
    if (!slot.alive.expired() && slot.object->Get() == slot.data)
        return slot.object;
    // The object that was selected is gone or holds something else now: hand out a
    // stand-in that the DC keeps, so selecting it back restores what was drawn with.
    for (const auto& orphan : m_orphans)
        if (auto* same = dynamic_cast<Obj*>(orphan.get()); same && same->Get() == slot.data)
            return same;
    auto orphan = std::make_unique<Obj>();
    orphan->Set(slot.data);
    Obj* result = orphan.get();
    m_orphans.push_back(std::move(orphan));
    return result;
}

// Selects an object and returns the one before it. A null object or one without data is refused
// and leaves the slot alone; thus after Init the slots hold data, which the drawing code
// dereferences without checking.
template <typename Obj, typename Data>
Obj* CDC::Swap(Slot<Obj, Data>& slot, Obj* object)
{
    if (!object || !object->Get())
        return nullptr;
    // Must be asked before the slot is overwritten, as the answer comes from the slot.
    Obj* previous = Current(slot);
    slot.object = object;
    slot.alive = object->m_alive;
    slot.data = object->Get();
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return Swap(m_state.pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return Swap(m_state.brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    return Swap(m_state.font, font);
}

// Finds the real type at run time and forwards to the matching overload; a region or null gives
// null and selects nothing.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return SelectObject(&m_stockBrushes[index]);
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return SelectObject(&m_stockPens[index - WHITE_PEN]);
    // Both font numbers give the font this DC was started with.
    if (index == DEFAULT_GUI_FONT || index == SYSTEM_FONT)
        return SelectObject(&m_firstFont);
    return nullptr;
}

CPen* CDC::GetCurrentPen()
{
    return Current(m_state.pen);
}

CBrush* CDC::GetCurrentBrush()
{
    return Current(m_state.brush);
}

CFont* CDC::GetCurrentFont()
{
    return Current(m_state.font);
}

QFont CDC::GetQFont() const
{
    // The conversion is repeated only when other font data is selected, or after Init or StartPage
    // dropped the cache.
    if (m_cachedFor != m_state.font.data) {
        m_cachedFont = QFontFromLogFont(m_state.font.data->log, GetDevice(), m_baseFont);
        m_cachedFor = m_state.font.data;
    }
    return m_cachedFont;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    // Keeps the low 24 bits, blue, green and red, and returns the colour it replaces.
    return std::exchange(m_state.text, color & 0x00FFFFFFu);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_state.bk, color & 0x00FFFFFFu);
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode leaves the state alone and returns 0.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

UINT CDC::SetTextAlign(UINT align)
{
    return std::exchange(m_state.align, align);
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state.polyFill, mode);
}

int CDC::SaveDC()
{
    m_saved.push_back(m_state);
    // Levels count from 1, so the result can be given to RestoreDC directly.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    const int levels = static_cast<int>(m_saved.size());
    // Negative numbers count back from the newest level: with three saved, -1 means level 3 and -3
    // means level 1. Restoring a level also discards it and those above it.
    const int target = saved < 0 ? levels + 1 + saved : saved;
    if (saved == 0 || target < 1 || target > levels)
        return FALSE;
    m_state = m_saved[static_cast<size_t>(target - 1)];
    m_saved.resize(static_cast<size_t>(target - 1));
    // The restored state may carry another clip, so the painter has to be told again.
    ++m_clipVersion;
    return TRUE;
}

// Without a clip of its own the DC counts as clipped to the whole device, which gives the
// intersecting and excluding calls a region to start from.
QRegion CDC::ClipOrDevice() const
{
    if (m_state.clipped)
        return m_state.clip;
    const QPaintDevice* device = GetDevice();
    return device ? QRegion(0, 0, device->width(), device->height()) : QRegion();
}

int CDC::SetClip(const QRegion& region)
{
    m_state.clip = region;
    m_state.clipped = true;
    // A new version number makes the next ApplyClip send the region; nothing goes to the painter
    // here.
    ++m_clipVersion;
    return RegionType(region);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRgn rgn;
    rgn.CreateRectRgn(left, top, right, bottom);
    return SetClip(ClipOrDevice().intersected(rgn.Get()->region));
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    CRgn rgn;
    rgn.CreateRectRgn(left, top, right, bottom);
    return SetClip(ClipOrDevice().subtracted(rgn.Get()->region));
}

int CDC::ExcludeClipRect(LPCRECT rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}

// Null removes the clip altogether, while an empty region object is refused and the old clip
// stays.
int CDC::SelectClipRgn(CRgn* region)
{
    if (!region) {
        m_state.clipped = false;
        m_state.clip = QRegion();
        ++m_clipVersion;
        return SIMPLEREGION;
    }
    if (!region->Get())
        return RGN_ERROR;
    return SetClip(region->Get()->region);
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!rect)
        return RGN_ERROR;
    const QRegion clip = ClipOrDevice();
    const QRect b = clip.boundingRect();
    *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionType(clip);
}

void CDC::ApplyClip(const QRect* extra)
{
    // The painter keeps the last clip set without an extra rectangle; set it again only
    // when the DC's clip changed since.
    if (!extra && m_appliedClip == m_clipVersion)
        return;
    if (!m_state.clipped && !extra) {
        m_painter->setClipping(false);
    } else {
        QRegion clip = ClipOrDevice();
        if (extra)
            clip = clip.intersected(*extra);
        m_painter->setClipRegion(clip);
    }
    // After an extra rectangle the painter's clip is narrower than the DC's, so -1 forces the next
    // call without one to set it again.
    m_appliedClip = extra ? -1 : m_clipVersion;
}

QBrush CDC::CurrentQBrush() const
{
    const LOGBRUSH& log = m_state.brush.data->log;
    if (log.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    return QBrush(QColorFromRef(log.lbColor));
}

// Hands the selected pen and brush to the painter before a shape, leaving out what the shape
// should not use. The background colour shows in the gaps of a styled pen when the mode is OPAQUE.
void CDC::PrepareShape(bool withPen, bool withBrush)
{
    ApplyClip();
    m_painter->setPen(withPen ? QPenFromLogPen(m_state.pen.data->log) : QPen(Qt::NoPen));
    m_painter->setBrush(withBrush ? CurrentQBrush() : QBrush(Qt::NoBrush));
    m_painter->setBackgroundMode(m_state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(QColorFromRef(m_state.bk)));
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous(m_state.pos);
    m_state.pos = POINT{x, y};
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    const POINT from = m_state.pos;
    // The position moves even without a painter, so later lines still start at the right point.
    m_state.pos = POINT{x, y};
    if (!m_painter)
        return FALSE;
    if (from.x == x && from.y == y)
        return TRUE; // GDI leaves out the end point, so nothing is drawn
    PrepareShape(true, false);
    m_painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!m_painter || !points || count < 2)
        return FALSE;
    PrepareShape(true, false);
    // Read after PrepareShape, which has just set this pen. The current position is neither used
    // nor moved by this method.
    const QPen& pen = m_painter->pen();
    if (pen.style() != Qt::SolidLine || pen.isCosmetic()) {
        // A styled pen starts its pattern again at every piece, as separate lines do; a
        // one-pixel line joined in one stroke would leave out other pixels than GDI.
        for (int i = 1; i < count; ++i) {
            const POINT& a = points[i - 1];
            const POINT& b = points[i];
            if (a.x != b.x || a.y != b.y)
                m_painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
        }
        return TRUE;
    }
    // A wide solid pen (round caps and joins) gives the pixels of the separate pieces in
    // strokes of several pieces each; pieces without length draw nothing, so repeated
    // points are left out. Short strokes keep the filled outline small where the line
    // zigzags over itself.
    constexpr int kStrokePoints = 24;
    QPolygon stroke;
    stroke.reserve(kStrokePoints);
    stroke << QPoint(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        if (points[i].x == points[i - 1].x && points[i].y == points[i - 1].y)
            continue;
        stroke << QPoint(points[i].x, points[i].y);
        if (stroke.size() == kStrokePoints) {
            m_painter->drawPolyline(stroke);
            // The next stroke starts at the point where this one ended, so the line has no gap.
            // For 47 distinct points the strokes cover points 1 to 24 and 24 to 47.
            const QPoint last = stroke.back();
            stroke.clear();
            stroke << last;
        }
    }
    // A single point left over is just the end of the stroke already drawn.
    if (stroke.size() >= 2)
        m_painter->drawPolyline(stroke);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!m_painter || !points || count < 2)
        return FALSE;
    PrepareShape(true, true);
    m_painter->drawPolygon(ToPolygon(points, count),
                           m_state.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_painter)
        return FALSE;
    const QRect box = OutlineBox(left, top, right, bottom);
    if (box.width() < 0 || box.height() < 0)
        return TRUE;
    const bool nullPen = m_state.pen.data->log.lopnStyle == static_cast<UINT>(PS_NULL);
    // Fill and outline are drawn in two steps. For 0,0,10,10 the box is 9 wide: with a pen 10 by
    // 10 pixels are filled and then framed, with a null pen 9 by 9.
    PrepareShape(false, true);
    // Without a pen GDI fills one pixel less to the right and at the bottom.
    m_painter->fillRect(nullPen ? box : box.adjusted(0, 0, 1, 1), m_painter->brush());
    if (!nullPen) {
        PrepareShape(true, false);
        m_painter->drawRect(box);
    }
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_painter)
        return FALSE;
    const QRect box = OutlineBox(left, top, right, bottom);
    if (box.width() < 0 || box.height() < 0)
        return TRUE;
    PrepareShape(true, true);
    m_painter->drawEllipse(box);
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

// Takes the colour from the brush given and leaves the selected one alone. A null brush or an
// empty rectangle draws nothing.
void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!m_painter || !rect || !brush || !brush->Get())
        return;
    const QRect r = QRectFromRect(*rect);
    if (r.isEmpty() || brush->Get()->log.lbStyle == BS_NULL)
        return;
    ApplyClip();
    m_painter->fillRect(r, QColorFromRef(brush->Get()->log.lbColor));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // The background colour stays changed afterwards, as in GDI, and is set even when nothing can
    // be drawn.
    SetBkColor(color);
    if (!m_painter || !rect)
        return;
    const QRect r = QRectFromRect(*rect);
    if (r.isEmpty())
        return;
    ApplyClip();
    m_painter->fillRect(r, QColorFromRef(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect)
        return;
    const RECT& r = *rect;
    // Four strips one pixel thick, lying inside the rectangle. The corners are covered twice,
    // which does not show with a solid colour.
    const RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top, r.left + 1, r.bottom},
                           {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& edge : edges)
        FillRect(&edge, brush);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!m_painter || !region || !region->Get() || !brush || !brush->Get())
        return FALSE;
    // A null brush counts as success although nothing is painted.
    if (brush->Get()->log.lbStyle == BS_NULL)
        return TRUE;
    ApplyClip();
    const QColor color = QColorFromRef(brush->Get()->log.lbColor);
    for (const QRect& r : region->Get()->region)
        m_painter->fillRect(r, color);
    return TRUE;
}

void CDC::DrawImage(const QRect& target, const QImage& image, const QRect& source)
{
    if (!m_painter || target.isEmpty() || source.isEmpty())
        return;
    ApplyClip();
    // The source part is scaled when its size differs from the target's.
    m_painter->drawImage(QRectF(target), image, QRectF(source));
}

QString CDC::Text(LPCWSTR text, int count) const
{
    if (!text)
        return QString();
    // A negative count means the text runs to its terminator; otherwise count is in UTF-16 units.
    if (count < 0)
        return QString::fromUtf16(text);
    return QString::fromUtf16(text, count);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    const QFontMetrics fm(GetQFont(), GetDevice());
    // Ascent plus descent is also the line height in GetTextMetrics, DrawTextLine and
    // DrawTextLines, so measured and drawn text agree.
    return CSize(fm.horizontalAdvance(Text(text, count)), fm.ascent() + fm.descent());
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(static_cast<LPCWSTR>(text), text.GetLength());
}

BOOL CDC::GetTextExtentPoint32(LPCWSTR text, int count, LPSIZE size) const
{
    if (!size || (!text && count > 0))
        return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* tm) const
{
    if (!tm)
        return FALSE;
    const QFont font = GetQFont();
    const QFontMetrics fm(font, GetDevice());
    const LOGFONTW& lf = m_state.font.data->log;
    const QPaintDevice* device = GetDevice();
    *tm = TEXTMETRICW{};
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // The part of the line height beyond the font's pixel size: height 16 with size 13 gives 3.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = device ? device->logicalDpiX() : 96;
    tm->tmDigitizedAspectY = device ? device->logicalDpiY() : 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    // Outline font; the low bit set means variable pitch.
    tm->tmPitchAndFamily = static_cast<BYTE>(0x06 | (QFontInfo(font).fixedPitch() ? 0 : 1));
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

// Draws one line relative to a reference point, following the alignment flags. The caller must
// have applied the clip and made sure there is a painter.
void CDC::DrawTextLine(const QString& text, int x, int y, bool updateCp)
{
    const QFont font = GetQFont();
    const QFontMetrics fm(font, GetDevice());
    const int width = fm.horizontalAdvance(text);
    const int height = fm.ascent() + fm.descent();
    const UINT align = m_state.align;
    const POINT origin = updateCp ? m_state.pos : POINT{x, y};
    int dx = 0;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the wider
    // value is compared whole and tested first.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    int dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -fm.ascent();
    else if (align & TA_BOTTOM)
        dy = -height;
    m_painter->save();
    // The origin moves to the reference point so that the text turns around it. Escapement is in
    // tenths of a degree counterclockwise while Qt turns clockwise: 900 becomes -90.
    m_painter->translate(origin.x, origin.y);
    if (m_state.font.data->log.lfEscapement != 0)
        m_painter->rotate(-m_state.font.data->log.lfEscapement / 10.0);
    if (m_state.bkMode == OPAQUE)
        m_painter->fillRect(QRect(dx, dy, width, height), QColorFromRef(m_state.bk));
    // The background was filled above over the full line box, so the painter must not add its own.
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->setPen(QColorFromRef(m_state.text));
    m_painter->setFont(font);
    m_painter->drawText(QPoint(dx, dy + fm.ascent()), text);
    m_painter->restore();
    if (updateCp) {
        // Centred text leaves the position where it was; right-aligned text moves it left by the
        // width, other text moves it right.
        if ((align & TA_CENTER) == TA_CENTER)
            return;
        m_state.pos.x += (align & TA_RIGHT) ? -width : width;
    }
}

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count)
{
    // A negative count travels as the largest UINT, which ExtTextOut turns back into -1.
    return ExtTextOut(x, y, 0, nullptr, text, count < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(count), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, static_cast<LPCWSTR>(text), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, const int* dx)
{
    (void)dx; // advances come from the font
    if (!m_painter || (!text && count > 0 && count != static_cast<UINT>(-1)))
        return FALSE;
    const QString s = Text(text, count == static_cast<UINT>(-1) ? -1 : static_cast<int>(count));
    const QRect box = rect ? QRectFromRect(*rect) : QRect();
    if (rect && (options & ETO_OPAQUE)) {
        // The opaque rectangle is filled under the DC's own clip; the extra clip to the rectangle
        // follows for the text.
        ApplyClip();
        if (!box.isEmpty())
            m_painter->fillRect(box, QColorFromRef(m_state.bk));
    }
    const bool clipped = rect && (options & ETO_CLIPPED);
    ApplyClip(clipped ? &box : nullptr);
    DrawTextLine(s, x, y, (m_state.align & TA_UPDATECP) != 0);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx)
{
    return ExtTextOut(x, y, options, rect, static_cast<LPCWSTR>(text), static_cast<UINT>(text.GetLength()), dx);
}

int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
{
    if (!rect || (!text && count != 0))
        return 0;
    QString s = Text(text, count);
    if (!(format & DT_NOPREFIX))
        s = StripPrefixes(s);
    QStringList lines;
    if (format & DT_SINGLELINE) {
        s.remove(u'\r');
        s.remove(u'\n');
        lines << s;
    } else {
        // Pairs go first: replacing lone carriage returns before them would turn one line break
        // into two.
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
        lines = s.split(u'\n');
    }
    return DrawTextLines(lines, rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(static_cast<LPCWSTR>(text), text.GetLength(), rect, format);
}

// Wraps, shortens and measures the lines before placing them. With DT_CALCRECT it adjusts the
// rectangle and draws nothing, so no painter is needed.
int CDC::DrawTextLines(const QStringList& source, LPRECT rect, UINT format)
{
    const QFontMetrics fm(GetQFont(), GetDevice());
    const int width = rect->right - rect->left;
    QStringList lines;
    for (const QString& line : source) {
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            lines << WrapWords(line, fm, width);
        else
            lines << line;
    }
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            line = Elide(line, fm, width);
    const int lineHeight = fm.ascent() + fm.descent();
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        // Wrapped text keeps the given width unless an unbreakable word is wider.
        if (!(format & DT_WORDBREAK) || widest > width)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    if (!m_painter)
        return 0;
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = (rect->top + rect->bottom - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const QRect box = QRectFromRect(*rect);
    ApplyClip((format & DT_NOCLIP) ? nullptr : &box);
    // The x values below are already left edges, so the DC's own alignment is set aside or it
    // would shift the text a second time.
    const UINT savedAlign = std::exchange(m_state.align, TA_LEFT | TA_TOP);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineWidth = fm.horizontalAdvance(lines[i]);
        int x = rect->left;
        if (format & DT_CENTER)
            x = (rect->left + rect->right - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lineWidth;
        DrawTextLine(lines[i], x, y + lineHeight * static_cast<int>(i), false);
    }
    m_state.align = savedAlign;
    // Here the result reaches from the rectangle's top to the text's bottom: 3 plus 14 gives 17 in
    // the example above.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return y + total - rect->top;
    return total;
}
