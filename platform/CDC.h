#pragma once
// CDC: a device context over QPainter with GDI's meanings: MM_TEXT device pixels,
// rectangles that exclude their right and bottom edges, LOGFONTW fonts, COLORREF colours,
// an opaque text background by default, and a saved-state stack. Text is antialiased,
// geometry is not.

#include <memory>
#include <vector>

#include <QFont>
#include <QRegion>

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/gdidefs.h"

class QImage;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

class CDC {
public:
    // Paints on a widget (inside its paint event); the first font is the widget's.
    explicit CDC(QWidget* widget);
    // Paints on an image; the first font is the given one (the application's by default).
    explicit CDC(QImage* image, const QFont& font = QFont());
    // Paints on a printer that is ready to print; the first font is the application's.
    explicit CDC(QPrinter* printer);
    // Works through a painter that is already active; its state is restored at the end.
    CDC(QPainter* painter, const QFont& font);
    // Answers the device's capabilities and text metrics without painting on it (a printer
    // before its job has begun); drawing does nothing until a painter is attached.
    struct AttributesOnly {};
    CDC(QPaintDevice* device, const QFont& font, AttributesOnly);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    QPainter* GetPainter() const { return m_painter; }
    QPaintDevice* GetDevice() const;
    BOOL IsPrinting() const;
    int GetDeviceCaps(int index) const;
    // Starts painting through an active painter on the DC's device, keeping the selected
    // objects, colours and clip; the painter's state is restored at the end. FALSE (and no
    // change) for a painter that is not active or paints elsewhere.
    BOOL AttachPainter(QPainter* painter);
    // A new page: the painter may come with any state, so the DC forgets what it last set.
    void StartPage();

    // Selection returns the object selected before; null (and no change) for an empty object.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    // Region type of the new clip region.
    int SelectObject(CRgn* region) { return SelectClipRgn(region); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen();
    CBrush* GetCurrentBrush();
    CFont* GetCurrentFont();
    // The Qt font the current LOGFONTW gives on this device.
    QFont GetQFont() const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.text; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bk; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_state.align; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_state.polyFill; }

    // Saved-state level (1, 2, ...), 0 on failure.
    int SaveDC();
    // n > 0: back to the state SaveDC returned n for; n < 0: relative to the newest.
    BOOL RestoreDC(int saved);

    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect);
    // A null region removes the clipping; otherwise the clip region becomes a copy of it.
    int SelectClipRgn(CRgn* region);
    int GetClipBox(LPRECT rect) const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return CPoint(m_state.pos); }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);
    void FillRect(LPCRECT rect, CBrush* brush);
    // Also makes the colour the background colour, as the class library does.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    // Copies `source` (device pixels of the image) onto `target` (logical), within the clip.
    void DrawImage(const QRect& target, const QImage& image, const QRect& source);

    // Extents: cx the advance, cy the cell height (tmHeight). A count of -1 takes the text to its end.
    CSize GetTextExtent(LPCWSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(LPCWSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(LPCWSTR text, int count, LPSIZE size) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const;

    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, const int* dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx);
    // Height of the text; with DT_VCENTER or DT_BOTTOM the offset from rect.top to its bottom.
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);

protected:
    // For derived device contexts that pick their device later.
    CDC();
    void Begin(QPaintDevice* device, const QFont& font);
    void Attach(QPainter* painter, const QFont& font);
    void End();

private:
    template <typename Obj, typename Data>
    struct Slot {
        Obj* object = nullptr;
        std::weak_ptr<int> alive;
        std::shared_ptr<const Data> data;
    };
    struct State {
        Slot<CPen, PenData> pen;
        Slot<CBrush, BrushData> brush;
        Slot<CFont, FontData> font;
        COLORREF text = RGB(0, 0, 0);
        COLORREF bk = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT align = TA_LEFT | TA_TOP;
        int polyFill = ALTERNATE;
        POINT pos{0, 0};
        bool clipped = false;
        QRegion clip;
    };

    void Init(const QFont& font);
    template <typename Obj, typename Data>
    Obj* Swap(Slot<Obj, Data>& slot, Obj* object);
    template <typename Obj, typename Data>
    Obj* Current(const Slot<Obj, Data>& slot);
    QRegion ClipOrDevice() const;
    int SetClip(const QRegion& region);
    void ApplyClip(const QRect* extra = nullptr);
    void PrepareShape(bool withPen, bool withBrush);
    QBrush CurrentQBrush() const;
    void DrawTextLine(const QString& text, int x, int y, bool updateCp);
    int DrawTextLines(const QStringList& lines, LPRECT rect, UINT format);
    QString Text(LPCWSTR text, int count) const;

    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    bool m_attached = false;
    bool m_printing = false;
    QFont m_baseFont;
    State m_state;
    std::vector<State> m_saved;
    CPen m_stockPens[3];
    CBrush m_stockBrushes[6];
    CFont m_firstFont;
    std::vector<std::unique_ptr<CGdiObject>> m_orphans;
    int m_clipVersion = 0;
    int m_appliedClip = -1;
    mutable std::shared_ptr<const FontData> m_cachedFor;
    mutable QFont m_cachedFont;
};
