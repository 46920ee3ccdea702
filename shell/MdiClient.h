#pragma once
// The main window's document area: tabbed, grey, with the product name in its corner.

#include <QMdiArea>

class CMdiClient : public QMdiArea {
public:
    explicit CMdiClient(QWidget* parent = nullptr);

    // Lines the minimised windows up along the bottom, left to right and then in rows above;
    // the other windows stay where they are.
    void ArrangeIcons();

protected:
    void paintEvent(QPaintEvent* event) override;
};
