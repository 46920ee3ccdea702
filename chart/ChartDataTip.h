#pragma once
// The data tip of the history chart: a small tip window that appears after the mouse has
// rested for 3 s over the chart, wraps its text at 150 pixels, follows later text updates
// in place and hides itself after 30 s or when the mouse leaves.

#include <QLabel>
#include <QPoint>
#include <QTimer>

class ChartDataTip : public QLabel {
    Q_OBJECT
public:
    static constexpr int kInitialDelayMs = 3000;
    static constexpr int kAutoPopMs = 30000;
    static constexpr int kMaxWidth = 150;

    ChartDataTip();

    // The mouse moved to a global position over the chart.
    void MouseAt(const QPoint& global);
    // The chart's tip text; shown at once when the tip is up.
    void SetTipText(const QString& text);
    void Withdraw();

private:
    void Pop();

    QTimer m_initial;
    QTimer m_autoPop;
    QPoint m_pos;
};
