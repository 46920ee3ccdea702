#include "platform/PrefsStatic.h"

#include <QLinearGradient>
#include <QPainter>

CSAPrefsStatic::CSAPrefsStatic(QWidget* parent) : QWidget(parent), m_textColour(240, 240, 240)
{
    m_font = font();
}

void CSAPrefsStatic::SetWindowText(const QString& text)
{
    m_text = text;
    update();
}

void CSAPrefsStatic::SetConstantText(const QString& text)
{
    m_constant = text;
    update();
}

void CSAPrefsStatic::SetTextColor(COLORREF colour)
{
    m_textColour = QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    update();
}

void CSAPrefsStatic::SetFont(int height, int weight, const QString& face)
{
    m_font = QFont(face);
    m_font.setPixelSize(height > 0 ? height : 14);
    m_font.setWeight(static_cast<QFont::Weight>(weight));
    updateGeometry();
    update();
}

QSize CSAPrefsStatic::sizeHint() const
{
    return QSize(200, QFontMetrics(m_font).height() + 10);
}

void CSAPrefsStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(96, 128, 192));
    p.fillRect(rect(), g);
    p.setFont(m_font);
    const QRect inner = rect().adjusted(6, 0, -6, 0);
    // The constant text embossed on the right, the caption on the left.
    p.setPen(QColor(0, 0, 64));
    p.drawText(inner.translated(1, 1), Qt::AlignRight | Qt::AlignVCenter, m_constant);
    p.setPen(QColor(150, 170, 220));
    p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, m_constant);
    p.setPen(m_textColour);
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
