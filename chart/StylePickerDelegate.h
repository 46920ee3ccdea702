#pragma once
// Item delegate of the style pickers: a fixed row height and an owner-drawn row.

#include <QStyledItemDelegate>

#include <functional>

#include "platform/wintypes.h"

class CDC;
class QComboBox;

class StylePickerDelegate : public QStyledItemDelegate {
public:
    // index, item data, selected, focused
    using Painter = std::function<void(CDC*, const RECT&, int, int, bool, bool)>;

    StylePickerDelegate(int height, Painter painter, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
    Painter m_painter;
};

// Paints the closed combo's frame and arrow, then the current item into its edit area.
void PaintClosedPicker(QComboBox* combo, const StylePickerDelegate::Painter& painter);
// A dotted rectangle just inside rect, as a focus mark.
void DrawFocusMark(CDC* dc, const RECT& rect);
