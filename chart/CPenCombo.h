#pragma once
// Drop-down list of the five pen styles, each drawn as a black line; the item data of
// an item is its style, its position equals its style.

#include <QComboBox>

#include "platform/wintypes.h"

class CDC;

constexpr int CB_ERR = -1;

class CPenCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 20;

    explicit CPenCombo(QWidget* parent = nullptr);

    void Init();
    // The selected item's style; CB_ERR when nothing is selected.
    int GetStyle() const;
    // Selects style 0..4; any other value changes nothing.
    void SelectStyle(int style);

    // One list item: a line of the item's style across the middle of rect.
    static void DrawItem(CDC* dc, const RECT& rect, int index, int style, bool focus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
