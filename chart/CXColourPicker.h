#pragma once
// Colour button: a swatch of the chosen colour; a click opens a popup of colours whose last
// entry asks for any colour ("custom", string 662).

#include <QPushButton>

#include "platform/wintypes.h"

class QFrame;

class CXColourPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CXColourPicker(QWidget* parent = nullptr);

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour);

    // Builds the popup (as a click does) without showing it; owned by the button.
    QFrame* CreatePopup();
    // The popup's colours, in grid order.
    static const COLORREF* PopupColours(int* count);
    static constexpr UINT kCustomCaption = 662;

signals:
    void colourChanged(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPopup();
    void Choose(COLORREF colour);
    void ChooseCustom();

    COLORREF m_colour = 0;
    QFrame* m_popup = nullptr;
};
