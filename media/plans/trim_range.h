#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// The part of a clip an export keeps: from `start` (from the frame shown there, found from
// the frames' own times; see frame_times.h) to `end`, or to the clip's end when there is none.
// The default is the whole clip, whose export arguments are those of an export without trim.
struct TrimRange
{
    double start = 0;
    std::optional<double> end{};

    bool whole() const { return start == 0 && !end; }
    // How long the export is for a clip `clip_seconds` long.
    double seconds_of(double clip_seconds) const { return end.value_or(clip_seconds) - start; }
};

// The shortest cut ("-t") an export writes, far above the few microseconds that FFmpeg reads
// as no cut at all (it would then keep the rest of the clip).
inline constexpr double SHORTEST_CUT_SECONDS = 0.001;

// FFmpeg states a clip's length in hundredths of a second, cut down, so an End within one
// hundredth past the stated length is still inside the clip.
inline constexpr double CLIP_LENGTH_RESOLUTION = 0.01;

// The range typed as "Start" and "End" (empty or blank: the clip's beginning, its end) of a
// clip `clip_seconds` long, nothing when that is not known; or the message that says what is
// wrong: a text that is not a time, a negative time, an End not after the Start, a Start or
// End past the clip's end.
std::variant<TrimRange, QString>
read_trim_range(const QString &start, const QString &end, std::optional<double> clip_seconds);

// What is wrong with `range` for a clip `clip_seconds` long (nothing when that is not known):
// an End not after the Start, a Start or End past the clip's end; nothing when it fits.
std::optional<QString> trim_range_failure(const TrimRange &range,
                                          std::optional<double> clip_seconds);

// 30000/1001 for the 29.97 FFmpeg states, 24000/1001 for 23.98 and so on; any other rate
// as it is.
double exact_frame_rate(double rate);

// The time of the frame a clip of `frame_rate` frames a second shows at `seconds`: the start
// of the frame interval that holds it, counted from the clip's start. FFmpeg's seek keeps the
// first frame at or after its time, so seeking here keeps the frame shown, and the sound is cut
// at that frame's start. Rates FFmpeg states rounded (29.97, 23.98, 59.94) are taken as the
// exact 30000/1001, 24000/1001 and 60000/1001. `seconds` itself when the rate is not known (0).
// Only a guess when the frames' own times cannot be read (frame_times.h): phones write frames
// whose times wobble, or change rate within a clip.
double frame_shown_at(double seconds, double frame_rate);

// FFmpeg's options before the input of `video` that keep `range`: none for the whole clip or
// for a still picture chosen as the video (one frame, the same at every moment), else
// "-ss" and "-t" in seconds with six decimals, rounded down, so a frame's own time never
// becomes a seek just after it and loses that frame; the cut is never below
// SHORTEST_CUT_SECONDS. Seeking before the input reads from the
// keyframe before Start and drops the frames and samples before it, so picture and sound
// are cut at the same exact points; the output's times start at 0.
QStringList trim_input_arguments(const TrimRange &range, const QString &video);

// `seconds` as FFmpeg's seek takes it: six decimals, rounded down, so a frame's own time never
// becomes a seek just after it.
QString seek_time_text(double seconds);
