#include "chart/CMarkCombo.h"

#include <QGuiApplication>
#include <QPalette>

#include "chart/ChartMarkers.h"
#include "chart/StylePickerDelegate.h"
#include "platform/CDC.h"

namespace {

const char* const kMarkNames[] = {"CIRCLE", "CROSS",    "DIAMOND", "FCIRCLE", "FDIAMOND", "FSQUARE",
                                  "FTRIANGLE", "SQUARE", "STAR",    "TRIANGLE", "XCROSS"};
constexpr int kMarkCount = 11;

void PaintMarkItem(CDC* dc, const RECT& rect, int index, int shape, bool selected, bool focus)
{
    CMarkCombo::DrawItem(dc, rect, index, shape, selected, focus);
}

COLORREF HighlightColour()
{
    const QColor c = QGuiApplication::palette().color(QPalette::Highlight);
    return RGB(c.red(), c.green(), c.blue());
}

void DrawShape(CDC* dc, const MarkerShape& s)
{
    const std::vector<POINT>& p = s.points;
    switch (s.kind) {
    case MARKER_LINES:
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            dc->MoveTo(p[i]);
            dc->LineTo(p[i + 1]);
        }
        break;
    case MARKER_POLYLINE: dc->Polyline(p.data(), static_cast<int>(p.size())); break;
    case MARKER_POLYGON: dc->Polygon(p.data(), static_cast<int>(p.size())); break;
    case MARKER_ARC: {
        CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
        dc->Ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
        if (old)
            dc->SelectObject(old);
        break;
    }
    case MARKER_ELLIPSE: dc->Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case MARKER_RECTANGLE: dc->Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
    }
}

}  // namespace

CMarkCombo::CMarkCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new StylePickerDelegate(kItemHeight, PaintMarkItem, this));
}

void CMarkCombo::Init()
{
    clear();
    for (int i = 0; i < kMarkCount; ++i)
        addItem(QString::fromLatin1(kMarkNames[i]), i);
    setCurrentIndex(0);
}

void CMarkCombo::SetCurSel(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

POINT CMarkCombo::ItemCentre(const RECT& rect)
{
    return POINT{rect.left + 10, rect.top + (rect.bottom - rect.top) / 2};
}

void CMarkCombo::DrawItem(CDC* dc, const RECT& rect, int index, int shape, bool selected, bool focus)
{
    if (focus)
        DrawFocusMark(dc, rect);
    if (index < 0)
        return;
    dc->FillSolidRect(&rect, selected ? HighlightColour() : dc->GetBkColor());
    dc->SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const POINT c = ItemCentre(rect);
    for (const MarkerShape& s : MarkerPrimitives(shape, c.x, c.y, kHalfSize))
        DrawShape(dc, s);
    if (oldPen)
        dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void CMarkCombo::paintEvent(QPaintEvent*)
{
    PaintClosedPicker(this, PaintMarkItem);
}
