#pragma once
// The main window's document area: tabbed, grey, with the product name in its corner.

#include <QMdiArea>

class CMdiClient : public QMdiArea {
public:
    explicit CMdiClient(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
