#pragma once
// Drop-down list of the eleven marker shapes, each drawn in black around a point near the
// item's left edge; the item data of an item is its shape, its position equals its shape.

#include <QComboBox>

#include "platform/wintypes.h"

class CDC;

class CMarkCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 27;
    static constexpr int kHalfSize = 8;

    explicit CMarkCombo(QWidget* parent = nullptr);

    void Init();
    // The position selected; an index outside the list selects nothing.
    void SetCurSel(int index);
    int GetCurSel() const { return currentIndex(); }

    // Where an item's shape is centred.
    static POINT ItemCentre(const RECT& rect);
    static void DrawItem(CDC* dc, const RECT& rect, int index, int shape, bool selected, bool focus);

protected:
    void paintEvent(QPaintEvent* event) override;
};
