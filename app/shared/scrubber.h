#pragma once

#include <QSlider>

// A themed horizontal slider over a clip's milliseconds that moves as a viewer expects: Left
// and Right (Down and Up) step one frame of the clip's rate, with Shift one second; Home and
// End go to either end, PageUp and PageDown ten seconds; a click on the track jumps there
// (and a drag goes on from there) instead of paging.
class Scrubber : public QSlider
{
    Q_OBJECT
public:
    explicit Scrubber(QWidget *parent);

    // Frames a second of the clip shown; 0 when not known (scrub_steps.h then steps by
    // UNKNOWN_RATE_STEPS).
    void set_frame_rate(double frame_rate);
    double frame_rate() const { return m_frame_rate; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void step_frames(int frames);
    void step_ms(int ms);

    double m_frame_rate = 0;
};
