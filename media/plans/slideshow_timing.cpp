#include "media/plans/slideshow_timing.h"

#include "media/plans/frame_grid.h"
#include "media/texts/number_text.h"

#include <cmath>

namespace {

SlideshowTiming failed(const QString &message)
{
    return {0, 0, message};
}

// The longest that works, named: "The total length must be at most 216000 seconds for 2
// pictures."
QString total_too_long(int image_count)
{
    return QStringLiteral("The total length must be at most %1 seconds for %2 pictures.")
        .arg(fixed_text(MAX_PICTURE_SECONDS * image_count, 0), QString::number(image_count));
}

} // namespace

QString timing_mode_key(TimingMode mode)
{
    return mode == TimingMode::Total ? QStringLiteral("total") : QStringLiteral("per_image");
}

std::optional<TimingMode> timing_mode_keyed(const QString &key)
{
    for (const TimingMode mode : {TimingMode::PerImage, TimingMode::Total}) {
        if (key == timing_mode_key(mode))
            return mode;
    }
    return std::nullopt;
}

TimingMode timing_mode_of(const QString &text)
{
    return text == timing_mode_key(TimingMode::Total) ? TimingMode::Total : TimingMode::PerImage;
}

SlideshowTiming
timing_for(TimingMode mode, const QString &seconds_text, const QString &total_text, int image_count)
{
    if (mode == TimingMode::Total) {
        const std::optional<double> total = parse_real(total_text);
        if (!total)
            return failed(real_conversion_message(total_text));
        if (*total <= 0)
            return failed(QStringLiteral("The total length must be greater than zero."));
        if (*total > MAX_PICTURE_SECONDS * image_count)
            return failed(total_too_long(image_count));
        // With less than a frame each, FFmpeg silently leaves pictures out.
        if (*total * SLIDESHOW_FRAME_RATE < image_count)
            return failed(QStringLiteral("The total length must give each picture at least one "
                                         "frame (1/30 second)."));
        return {*total / image_count, *total, std::nullopt};
    }
    const std::optional<double> seconds = parse_real(seconds_text);
    if (!seconds)
        return failed(real_conversion_message(seconds_text));
    if (*seconds < 1)
        return failed(QStringLiteral("Seconds per image must be at least one second."));
    const double total = *seconds * image_count;
    // A product too large to hold is as unreadable as "inf" typed in.
    if (!std::isfinite(total))
        return failed(real_conversion_message(seconds_text));
    if (*seconds > MAX_PICTURE_SECONDS) {
        return failed(QStringLiteral("Seconds per image must be at most %1 seconds.")
                          .arg(fixed_text(MAX_PICTURE_SECONDS, 0)));
    }
    return {*seconds, total, std::nullopt};
}

QString duration_preview_text(int count, const SlideshowTiming &timing)
{
    if (timing.failure)
        return QStringLiteral("Enter a valid duration");
    return QStringLiteral("%1 images  |  %2 s per image  |  total %3 s")
        .arg(QString::number(count),
             fixed_text(timing.image_duration, 2),
             fixed_text(timing.total_duration, 2));
}

SlideshowTimeline
slideshow_timeline(int count, const SlideshowTiming &timing, int transition_frames)
{
    SlideshowTimeline timeline{.segment_starts = {}, .transition_frames = transition_frames};
    const double frames_each = timing.image_duration * SLIDESHOW_FRAME_RATE;
    timeline.segment_starts << 0;
    for (int k = 1; k < count; ++k)
        timeline.segment_starts << std::llround(k * frames_each) - transition_frames / 2;
    timeline.segment_starts << std::llround(timing.total_duration * SLIDESHOW_FRAME_RATE);
    return timeline;
}

FrameSpan segment_span(const SlideshowTimeline &timeline, int index)
{
    return {timeline.segment_starts[index], timeline.segment_starts[index + 1]};
}

FrameSpan picture_span(const SlideshowTimeline &timeline, int index)
{
    FrameSpan span = segment_span(timeline, index);
    if (index + 1 < timeline.pictures())
        span.end += timeline.transition_frames;
    return span;
}

int segment_at(const SlideshowTimeline &timeline, qint64 frame)
{
    int index = 0;
    while (index + 1 < timeline.pictures() && timeline.segment_starts[index + 1] <= frame)
        ++index;
    return index;
}
