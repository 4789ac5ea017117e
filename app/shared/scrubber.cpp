#include "app/shared/scrubber.h"

#include "app/blocks/widget_factories.h"
#include "media/editing/scrub_steps.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SECOND_MS = 1000;
constexpr int PAGE_MS = 10 * SECOND_MS;

} // namespace

Scrubber::Scrubber(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    style_slider(this);
    setFocusPolicy(Qt::StrongFocus);
    setPageStep(PAGE_MS);
    set_frame_rate(0);
}

void Scrubber::set_frame_rate(double frame_rate)
{
    m_frame_rate = frame_rate > 0 ? frame_rate : 0;
    // The wheel's step, as near a frame as whole milliseconds come.
    const double rate = m_frame_rate > 0 ? m_frame_rate : UNKNOWN_RATE_STEPS;
    setSingleStep(std::max(1, static_cast<int>(std::lround(SECOND_MS / rate))));
}

void Scrubber::step_frames(int frames)
{
    setValue(frame_step_ms(value(), frames, m_frame_rate, maximum()));
}

void Scrubber::step_ms(int ms)
{
    setValue(std::clamp(value() + ms, minimum(), maximum()));
}

void Scrubber::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up;
    const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Down;
    if ((forward || back) && modifiers == Qt::NoModifier)
        return step_frames(forward ? 1 : -1);
    if ((forward || back) && modifiers == Qt::ShiftModifier)
        return step_ms(forward ? SECOND_MS : -SECOND_MS);
    QSlider::keyPressEvent(event);
}

void Scrubber::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && maximum() > minimum()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const QPoint at = event->position().toPoint();
        if (!handle.contains(at)) {
            const QRect groove =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            // The handle's middle goes under the pointer; the press then grabs it for a drag.
            setValue(QStyle::sliderValueFromPosition(minimum(),
                                                     maximum(),
                                                     at.x() - groove.x() - handle.width() / 2,
                                                     groove.width() - handle.width(),
                                                     option.upsideDown));
        }
    }
    QSlider::mousePressEvent(event);
}
