/*
 * Drives a tip label with two single-shot timers: mouse moves restart the first while the tip is
 * hidden, its timeout shows the tip and starts the second, and that one hides it again.
 */
#include "chart/ChartDataTip.h"

ChartDataTip::ChartDataTip() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ChartDataTip"));
    setText(QStringLiteral("ToolTip"));
    setWordWrap(true);
    setMaximumWidth(kMaxWidth);
    setMargin(2);
    setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; }"));
    m_initial.setSingleShot(true);
    m_initial.setInterval(kInitialDelayMs);
    m_autoPop.setSingleShot(true);
    m_autoPop.setInterval(kAutoPopMs);
    connect(&m_initial, &QTimer::timeout, this, &ChartDataTip::Pop);
    connect(&m_autoPop, &QTimer::timeout, this, &ChartDataTip::hide);
}

void ChartDataTip::MouseAt(const QPoint& global)
{
    m_pos = global + QPoint(12, 18);
    // Moving a visible tip leaves m_autoPop running, so it still hides 30 s after it was shown.
    if (isVisible())
        move(m_pos);
    else
        m_initial.start();
}

void ChartDataTip::SetTipText(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    if (isVisible())
        adjustSize();
}

void ChartDataTip::Withdraw()
{
    // A delay still running would otherwise bring the tip up after the withdrawal.
    m_initial.stop();
    m_autoPop.stop();
    hide();
}

void ChartDataTip::Pop()
{
    adjustSize();
    move(m_pos);
    show();
    m_autoPop.start();
}
