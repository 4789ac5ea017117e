#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "media/plans/slideshow_timing.h"

#include <QFrame>

// The bound values of the slideshow's timing, shared with the rest of the window.
struct TimingValues
{
    TextValue &duration_mode;
    const TypedValue<TimingMode> &timing_mode;
    RealValue &seconds_per_image;
    RealValue &desired_total;
    TextValue &calculated_duration;
    // The number of pictures chosen.
    IntValue &photo_count;
};

// The timing of `image_count` pictures as `values` set it.
SlideshowTiming slideshow_timing_of(const TimingValues &values, int image_count);

// "Slideshow timing": seconds per picture or a total length, and the preview of the
// resulting length, which follows the pictures chosen and every change of the timing. The
// spin boxes are named "seconds_per_image" and "desired_total", the preview
// "duration_preview".
class TimingBox : public QFrame
{
    Q_OBJECT
public:
    TimingBox(QWidget *parent, const TimingValues &values);

    SlideshowTiming slideshow_timing(int image_count) const;
    void update_duration_preview();
    // From now on every change of the timing updates the preview; until then only a change
    // of the pictures does, so that loading the remembered timing leaves it as it is.
    void follow_timing();

private:
    TimingValues m_values;
};
