/*
 * Shows an SVG picture with a light running along a row of dots. Open loads the picture and ends
 * any run, Play starts the timer, each tick advances the frame and requests a repaint, and
 * paintEvent works out the lit dots from that frame. An id of 0 means no picture, and then Play
 * and painting do nothing.
 */
#include "device/AnimationCtrl.h"

#include <QPainter>
#include <QTimerEvent>

static void InitDeviceResources()
{
    // Registers the compiled-in pictures, which does not happen by itself if they are linked from
    // a static library. The macro must not be used inside a namespace.
    Q_INIT_RESOURCE(device);
}

CAnimationCtrl::CAnimationCtrl(QWidget* parent) : QWidget(parent)
{
    InitDeviceResources();
    setObjectName(QString::number(IDC));
}

bool CAnimationCtrl::Open(int id)
{
    Stop();
    m_frame = 0;
    if (!m_picture.load(QStringLiteral(":/device/anim/%1.svg").arg(id))) {
        m_id = 0;
        update();
        return false;
    }
    m_id = id;
    update();
    return true;
}

void CAnimationCtrl::Play()
{
    if (m_id == 0)
        return;
    m_frame = 0;
    // A running timer is kept, so a repeated Play just goes back to frame 0.
    if (!m_timer)
        m_timer = startTimer(120);
    update();
}

void CAnimationCtrl::Stop()
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
    update();
}

void CAnimationCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer)
        return;
    m_frame = (m_frame + 1) % FRAMES;
    update();
}

void CAnimationCtrl::paintEvent(QPaintEvent*)
{
    if (m_id == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = m_picture.defaultSize();
    const double scale = std::min(width() / size.width(), height() / size.height());
    const QRectF area((width() - size.width() * scale) / 2, (height() - size.height() * scale) / 2,
                      size.width() * scale, size.height() * scale);
    m_picture.render(&painter, area);
    // The dots travel between the two pictures.
    const double left = area.left() + area.width() * 0.30;
    const double right = area.left() + area.width() * 0.70;
    const double y = area.top() + area.height() * 0.48;
    const double step = (right - left) / (FRAMES - 1);
    for (int i = 0; i < FRAMES; ++i) {
        // The current dot and the one before it are lit; at frame 0 the latter is (0 + 11) % 12 =
        // 11, the last dot.
        const bool lit = IsPlaying() && (i == m_frame || i == (m_frame + FRAMES - 1) % FRAMES);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lit ? QColor(0x2f, 0x9e, 0x44) : QColor(0xc8, 0xcf, 0xd6));
        painter.drawEllipse(QPointF(left + i * step, y), 3.0 * scale, 3.0 * scale);
    }
}
