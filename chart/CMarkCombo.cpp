/*
 * Fills a combo box with marker shapes and paints them itself, both in the open list and in the
 * closed box. The delegate and paintEvent are given the same PaintMarkItem, which forwards to
 * DrawItem, so the two views look alike. Init must run before a selection can be made.
 */
#include "chart/CMarkCombo.h"

#include <QGuiApplication>
#include <QPalette>

#include "chart/ChartMarkers.h"
#include "chart/StylePickerDelegate.h"
#include "platform/CDC.h"

namespace {

// Init stores each name's position as its shape code, so the order must match what
// DrawMarkerPrimitives expects.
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
    // With a half size of 8, a centre 10 pixels in leaves 2 pixels free on the left.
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
    // The brush gives the filled shapes their black inside; the pen draws outlines.
    CBrush brush(RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const POINT c = ItemCentre(rect);
    DrawMarkerPrimitives(dc, shape, c.x, c.y, kHalfSize);
    if (oldPen)
        dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void CMarkCombo::paintEvent(QPaintEvent*)
{
    PaintClosedPicker(this, PaintMarkItem);
}
