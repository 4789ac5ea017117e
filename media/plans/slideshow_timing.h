#pragma once

#include <QList>
#include <QString>

#include <optional>

// Seconds per picture and total seconds of a slideshow, or the message why they cannot
// be computed from what the user entered.
struct SlideshowTiming
{
    double image_duration = 0;
    double total_duration = 0;
    std::optional<QString> failure;
};

// How the slideshow's length is given: seconds per picture, or the whole length.
enum class TimingMode { PerImage, Total };

// The mode's stable key, "per_image" or "total", as the settings file and the window's
// timing choice hold it.
QString timing_mode_key(TimingMode mode);
// The mode whose key `key` is, or nothing for any other text.
std::optional<TimingMode> timing_mode_keyed(const QString &key);
// The mode a timing choice's text means: "total" is total mode, any other text per-image.
TimingMode timing_mode_of(const QString &text);

// The longest one picture may show: FFmpeg takes a picture that comes more than 30 hours
// after the one before it for a broken timestamp and drops its time, and the slideshow then
// ends after a few frames.
inline constexpr double MAX_PICTURE_SECONDS = 108000;

// The timing rule: in total mode the total is `total_text`, shared out over the pictures; in
// per-image mode each picture shows for `seconds_text`. Only the current mode's
// text is read. `image_count` is at least 1. A total that is not finite is unreadable, one
// that gives a picture more than MAX_PICTURE_SECONDS too long, and in total mode each picture
// needs at least one frame.
SlideshowTiming timing_for(TimingMode mode,
                           const QString &seconds_text,
                           const QString &total_text,
                           int image_count);

// The preview line for `count` pictures (at least 1) and their timing.
QString duration_preview_text(int count, const SlideshowTiming &timing);

// A run of frames of the slideshow's grid, from `first` up to but not including `end`.
struct FrameSpan
{
    qint64 first = 0;
    qint64 end = 0;
    qint64 length() const { return end - first; }
};

// Where the pictures of a slideshow show, in frames of its grid. Picture k of n owns the slot
// of a hard cut, from frame round(k·d·30) to round((k+1)·d·30) (the last one up to the total's
// frame); a crossfade is centred on the boundary between two slots, so neighbours overlap by
// its length and the video keeps the length the timing shows. Segment k holds the crossfade
// into picture k and then picture k alone, so the segments follow each other without a gap
// and add up to the total exactly.
struct SlideshowTimeline
{
    QList<qint64> segment_starts; // one a picture, then the total's frame
    int transition_frames = 0;
    int pictures() const { return static_cast<int>(segment_starts.size()) - 1; }
};

// The timeline of `count` pictures (at least 1) of `timing` with crossfades of
// `transition_frames` (0 for hard cuts, at most half a picture's frames).
SlideshowTimeline
slideshow_timeline(int count, const SlideshowTiming &timing, int transition_frames);

// The frames of segment `index`.
FrameSpan segment_span(const SlideshowTimeline &timeline, int index);
// The frames where picture `index` shows, its crossfades included.
FrameSpan picture_span(const SlideshowTimeline &timeline, int index);
// The segment that holds `frame`; frames past the end belong to the last one.
int segment_at(const SlideshowTimeline &timeline, qint64 frame);
