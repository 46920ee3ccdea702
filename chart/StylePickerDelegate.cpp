/*
 * Draws the rows of a style combo, in the open list and in the closed box, through one painter
 * function given by the caller. The delegate's paint and PaintClosedPicker both wrap the active
 * QPainter in a CDC, set a white background colour and pass the row and its item data, so the two
 * places can share the same drawing code. The closed box is passed as neither selected nor
 * focused.
 */
#include "chart/StylePickerDelegate.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/CDC.h"

StylePickerDelegate::StylePickerDelegate(int height, Painter painter, QObject* parent)
    : QStyledItemDelegate(parent), m_height(height), m_painter(std::move(painter))
{
}

void StylePickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QRect r = option.rect;
    // RECT edges are exclusive while QRect::right() is left + width - 1, so they are computed from
    // the size: left 10 and width 50 give 60, not 59.
    const RECT rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    CDC dc(painter, option.font);
    dc.SetBkColor(RGB(255, 255, 255));
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focus = (option.state & QStyle::State_HasFocus) != 0;
    m_painter(&dc, rect, index.row(), index.data(Qt::UserRole).toInt(), selected, focus);
}

QSize StylePickerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(m_height);
    return s;
}

void PaintClosedPicker(QComboBox* combo, const StylePickerDelegate::Painter& painter)
{
    QStylePainter p(combo);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = true;
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = combo->currentIndex();
    // With no current item the frame and arrow are all that is drawn.
    if (index < 0)
        return;
    const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, combo);
    const RECT rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    CDC dc(&p, combo->font());
    dc.SetBkColor(RGB(255, 255, 255));
    painter(&dc, rect, index, combo->itemData(index).toInt(), false, false);
}

void DrawFocusMark(CDC* dc, const RECT& rect)
{
    QPainter* p = dc ? dc->GetPainter() : nullptr;
    if (!p || rect.right - rect.left < 2 || rect.bottom - rect.top < 2)
        return;
    p->save();
    QPen pen(QColor(0, 0, 0));
    pen.setStyle(Qt::DotLine);
    // Width 0 makes a cosmetic pen, one pixel wide under any scaling.
    pen.setWidth(0);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // An outline covers one pixel more than the width given to drawRect, so 1 is taken off: edges
    // 0 and 20 draw columns 0 to 19.
    p->drawRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
    p->restore();
}
