/*
 * Offers the pen styles in a combo box and paints them as sample lines. One routine, PaintPenItem,
 * serves both the delegate's list items and the closed box, and the closed box adds a focus
 * rectangle of its own. Init must fill the list before SelectStyle has any effect.
 */
#include "chart/CPenCombo.h"

#include <QPainter>

#include "chart/StylePickerDelegate.h"
#include "platform/CDC.h"

namespace {

// The position becomes the item's style, so the order must follow the values of the PS_ constants,
// 0 to 4.
const char* const kPenNames[] = {"PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT"};
constexpr int kPenCount = 5;

void PaintPenItem(CDC* dc, const RECT& rect, int index, int style, bool, bool focus)
{
    CPenCombo::DrawItem(dc, rect, index, style, focus);
}

}  // namespace

CPenCombo::CPenCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new StylePickerDelegate(kItemHeight, PaintPenItem, this));
}

void CPenCombo::Init()
{
    clear();
    for (int i = 0; i < kPenCount; ++i)
        addItem(QString::fromLatin1(kPenNames[i]), i);
    setCurrentIndex(0);
}

int CPenCombo::GetStyle() const
{
    const int index = currentIndex();
    return index < 0 ? CB_ERR : itemData(index).toInt();
}

void CPenCombo::SelectStyle(int style)
{
    if (style >= 0 && style < kPenCount && style < count())
        setCurrentIndex(style);
}

void CPenCombo::DrawItem(CDC* dc, const RECT& rect, int index, int style, bool focus)
{
    // The fill comes first, since it would cover the focus mark and line; it also clears the box
    // when nothing is selected.
    dc->FillSolidRect(&rect, dc->GetBkColor());
    dc->SetBkMode(TRANSPARENT);
    if (focus)
        DrawFocusMark(dc, rect);
    if (index < 0)
        return;
    CPen pen(style, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    dc->MoveTo(rect.left + 3, y);
    dc->LineTo(rect.right - 3, y);
    if (old)
        dc->SelectObject(old);
}

void CPenCombo::paintEvent(QPaintEvent*)
{
    PaintClosedPicker(this, PaintPenItem);
    if (hasFocus()) {
        // A focus rectangle around the whole client area.
        QPainter p(this);
        CDC dc(&p, font());
        DrawFocusMark(&dc, RECT{0, 0, width(), height()});
    }
}

void CPenCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Requests the repaint in which paintEvent adds the focus rectangle.
    update();
}
