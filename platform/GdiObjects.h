#pragma once
// Pens, brushes, fonts and regions for CDC. An object holds an immutable description;
// a DC that selects it shares that description, so deleting or destroying the object
// never changes what a DC draws with.

#include <memory>

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRegion>

#include "platform/gdidefs.h"
#include "platform/wintypes.h"

class CDC;
class QPaintDevice;

inline QColor QColorFromRef(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF RefFromQColor(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

struct PenData {
    LOGPEN log;
};
struct BrushData {
    LOGBRUSH log;
};
struct FontData {
    LOGFONTW log;
};
struct RgnData {
    QRegion region;
};

// Qt pen with GDI's rules: width 0 is one pixel, styled pens wider than one pixel draw
// solid, wide pens have round caps and joins; PS_NULL draws nothing.
QPen QPenFromLogPen(const LOGPEN& pen);
// Qt font for a LOGFONTW on a device: a negative height is the character height in device
// pixels, a positive one the cell height (ascent + descent), 0 the fallback's height; a width w
// stretches the font to 100 * w / its average character width.
QFont QFontFromLogFont(const LOGFONTW& lf, const QPaintDevice* device, const QFont& fallback);
// The description of a Qt font at a logical DPI: negative height, width 0.
LOGFONTW LogFontFromQFont(const QFont& font, int logicalDpiY);
// The region type GDI reports for a region.
int RegionType(const QRegion& region);
// A GDI rectangle (right and bottom exclusive) as a Qt one; empty when inverted.
QRect QRectFromRect(const RECT& r);

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    BOOL DeleteObject();
    const void* GetSafeHandle() const { return Data().get(); }
    bool IsNull() const { return !Data(); }
    // Makes this object a copy of a stock object (WHITE_BRUSH .. NULL_PEN, DEFAULT_GUI_FONT).
    BOOL CreateStockObject(int index);

protected:
    virtual std::shared_ptr<const void> Data() const = 0;
    virtual void Reset() = 0;

private:
    friend class CDC;
    // Expires with the object, so a DC knows whether a pointer it kept is still good.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    // FALSE for an unknown style; the object then stays empty.
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    std::shared_ptr<const PenData> Get() const { return m_data; }
    void Set(std::shared_ptr<const PenData> data) { m_data = std::move(data); }

protected:
    std::shared_ptr<const void> Data() const override { return m_data; }
    void Reset() override { m_data.reset(); }

private:
    std::shared_ptr<const PenData> m_data;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    int GetLogBrush(LOGBRUSH* brush) const;
    std::shared_ptr<const BrushData> Get() const { return m_data; }
    void Set(std::shared_ptr<const BrushData> data) { m_data = std::move(data); }

protected:
    std::shared_ptr<const void> Data() const override { return m_data; }
    void Reset() override { m_data.reset(); }

private:
    std::shared_ptr<const BrushData> m_data;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName);
    // Height in tenths of a point on dc (the screen's DPI without a DC).
    BOOL CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc = nullptr);
    // Size of the record written, 0 for an empty font.
    int GetLogFont(LOGFONTW* lf) const;
    std::shared_ptr<const FontData> Get() const { return m_data; }
    void Set(std::shared_ptr<const FontData> data) { m_data = std::move(data); }

protected:
    std::shared_ptr<const void> Data() const override { return m_data; }
    void Reset() override { m_data.reset(); }

private:
    std::shared_ptr<const FontData> m_data;
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // Region type of the result; a missing source is RGN_ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const;
    int GetRgnBox(LPRECT rect) const;
    std::shared_ptr<const RgnData> Get() const { return m_data; }

protected:
    std::shared_ptr<const void> Data() const override { return m_data; }
    void Reset() override { m_data.reset(); }

private:
    std::shared_ptr<const RgnData> m_data;
};
