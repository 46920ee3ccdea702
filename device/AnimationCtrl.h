#pragma once
// The animation control of the device dialogs: a picture of our own per animation id
// (224 arrival, 226 download, 700 search) with a run of dots that moves between its ends.

#include <QSvgRenderer>
#include <QWidget>

class CAnimationCtrl : public QWidget {
public:
    static constexpr int IDC = 1090;
    static constexpr int FRAMES = 12;

    explicit CAnimationCtrl(QWidget* parent = nullptr);

    // FALSE when the id has no picture.
    bool Open(int id);
    // Plays from the first to the last frame, again and again.
    void Play();
    void Stop();

    bool IsPlaying() const { return m_timer != 0; }
    int CurrentFrame() const { return m_frame; }
    int OpenedId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QSvgRenderer m_picture;
    int m_id = 0;
    int m_frame = 0;
    int m_timer = 0;
};
