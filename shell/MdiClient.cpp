#include "shell/MdiClient.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

CMdiClient::CMdiClient(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabsClosable(true);
    setTabsMovable(true);
    setDocumentMode(true);
    setBackground(QColor(0xB2, 0xB2, 0xB2));
}

void CMdiClient::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    QFont font(QStringLiteral("System"));
    font.setPointSize(90);
    font.setBold(true);
    painter.setFont(font);
    const QRect area = viewport()->rect();
    const QString text = QStringLiteral(" Q-VARE");
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawText(area.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void CMdiClient::ArrangeIcons()
{
    const int width = viewport()->width();
    int x = 0;
    int bottom = viewport()->height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : subWindowList()) {
        if (!sub->isMinimized() || sub->isHidden())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > width) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}
