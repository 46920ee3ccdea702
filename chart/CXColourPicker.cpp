/*
 * Shows one colour as a swatch on a button and lets the user replace it from a popup grid or a
 * full colour dialog. Every click builds the popup anew, and both ways of choosing end in Choose,
 * which stores the colour and emits colourChanged only if it differs from the old one.
 */
#include "chart/CXColourPicker.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/LanguageDll.h"
#include "platform/ModalDialog.h"

namespace {

constexpr int kColumns = 8;
const COLORREF kColours[] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
    RGB(153, 51, 0),    RGB(255, 102, 0),   RGB(51, 153, 102),  RGB(51, 204, 204),
    RGB(51, 102, 255),  RGB(102, 102, 153), RGB(153, 51, 102),  RGB(255, 153, 204),
    RGB(255, 204, 0),   RGB(255, 255, 153), RGB(204, 255, 204), RGB(204, 255, 255),
    RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 204, 153), RGB(51, 51, 51),
};

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

CXColourPicker::CXColourPicker(QWidget* parent) : QPushButton(parent)
{
    setMinimumSize(48, 22);
    connect(this, &QPushButton::clicked, this, [this] { ShowPopup(); });
}

// The count is optional: a null pointer just skips it. The array is static, so the caller must not
// free it.
const COLORREF* CXColourPicker::PopupColours(int* count)
{
    if (count)
        *count = static_cast<int>(sizeof kColours / sizeof kColours[0]);
    return kColours;
}

void CXColourPicker::SetColour(COLORREF colour)
{
    // The high byte of a COLORREF is no part of the colour; dropping it here lets Choose compare
    // plain values. 0x010000FF is kept as 0x0000FF, pure red. No signal is emitted from here.
    m_colour = colour & 0xFFFFFF;
    update();
}

QFrame* CXColourPicker::CreatePopup()
{
    // The previous popup goes together with its cells and their connections; on the first call the
    // pointer is null and delete does nothing.
    delete m_popup;
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("ColourPopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    int n = 0;
    const COLORREF* colours = PopupColours(&n);
    for (int i = 0; i < n; ++i) {
        auto* cell = new QToolButton(m_popup);
        cell->setFixedSize(18, 18);
        cell->setObjectName(QStringLiteral("Colour%1").arg(i));
        cell->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                                .arg(ToQColor(colours[i]).name()));
        const COLORREF c = colours[i];
        connect(cell, &QToolButton::clicked, this, [this, c] { Choose(c); });
        // Fills row by row: the 32 colours make four rows of eight, and entry 10 lands in row 1,
        // column 2.
        grid->addWidget(cell, i / kColumns, i % kColumns);
    }
    layout->addLayout(grid);
    auto* custom = new QPushButton(LoadLangString(kCustomCaption).toQString(), m_popup);
    custom->setObjectName(QStringLiteral("CustomColour"));
    custom->setFlat(true);
    connect(custom, &QPushButton::clicked, this, [this] { ChooseCustom(); });
    layout->addWidget(custom);
    return m_popup;
}

void CXColourPicker::ShowPopup()
{
    QFrame* popup = CreatePopup();
    popup->adjustSize();
    // The popup is a window of its own, so the point just below the button has to be given in
    // screen coordinates.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}

void CXColourPicker::Choose(COLORREF colour)
{
    // Hidden, not deleted: the cell that was clicked is a child of the popup and is still emitting
    // its signal.
    if (m_popup)
        m_popup->hide();
    if ((colour & 0xFFFFFF) != m_colour) {
        SetColour(colour);
        emit colourChanged(m_colour);
    }
}

void CXColourPicker::ChooseCustom()
{
    if (m_popup)
        m_popup->hide();
    QColorDialog dialog(ToQColor(m_colour), window());
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const QColor c = dialog.currentColor();
    // Passing through Choose means that accepting the dialog with the colour unchanged emits
    // nothing.
    Choose(RGB(c.red(), c.green(), c.blue()));
}

void CXColourPicker::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button without its text, leaving the inside to the swatch.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect swatch = rect().adjusted(5, 5, -5, -5);
    p.fillRect(swatch, ToQColor(m_colour));
    p.setPen(QColor(96, 96, 96));
    // One pixel less in width and height, since drawRect with a thin pen draws its right and
    // bottom lines just outside the given rectangle.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}
