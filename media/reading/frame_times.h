#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The frames' own times near a moment of a clip, read from its picture stream's packets
// (no frame is decoded), and where a seek to that moment must go so that the first frame
// kept is the one shown there.

// At most this many packets are read: their lines stay within the messages a print-only step
// keeps, the input's description before them included.
inline constexpr int FRAME_TIMES_PACKETS = 600;

// FFmpeg's arguments (after "-y") that print the times and key flags of the packets of the
// first picture stream of `video` from some way before `seconds` to a second after it, with
// the input's description: up to FRAME_TIMES_PACKETS of them, half of them before `seconds`
// at `frame_rate` (ten seconds when the rate is not known). None for a still picture.
QStringList frame_times_arguments(const QString &video, double seconds, double frame_rate);

// The frames' times in the clip's own time (0 is where FFmpeg's seek counts from: the start
// the input's description states), in order, and which of them are keyframes.
struct FrameTimes
{
    QList<double> frames;
    QList<double> keyframes;
    // The container holds an index of its frames that FFmpeg's seek lands on exactly
    // (MP4/MOV, Matroska/WebM); any other input is seeked some way early (frame_seek).
    bool seek_trusted = false;
    // The packets were cut at FRAME_TIMES_PACKETS, so the reading may end before `seconds`.
    bool cut_short = false;
    // The start the input's description states, in the source's own times.
    double origin = 0;
};

// The times in what a run of frame_times_arguments printed; nothing when its lines are not
// there (no packets, no time base, no start).
std::optional<FrameTimes> read_frame_times(const QString &printed);

// The times around `seconds` in a listing of every frame of the clip (picture_listing.h, as a
// probe makes it, "-copyts" before the input) with the `messages` that describe the input: what
// a reading around that moment would find, read from what is already known. Only the lines near
// the moment are read closely, so a listing of hours costs little.
std::optional<FrameTimes>
frame_times_in_listing(const QString &messages, QByteArrayView listing, double seconds);

// Where an export starting at a moment seeks.
struct FrameSeek
{
    // The time of the frame shown at the moment: the export's first frame and where its
    // sound starts.
    double frame = 0;
    // Where the input is seeked: `frame` when the container's seek can be trusted, else
    // before the keyframe before the keyframe at or before it (20 s before the keyframe, or
    // the frame, when the reading did not reach that far), from where the frames and sound up
    // to `frame` are decoded and dropped.
    double input = 0;
    // How far the first frame's time may be from `frame`: the frames' times are exact when
    // they were read, else `frame` is a guess from the average rate.
    double tolerance = 0;
    // Where the source's own times put the clip's 0, when the run keeps them to cut after
    // decoding: FFmpeg counts an MPEG-TS from the start of the streams it maps when it is not
    // seeked, so only the source's own times mean the same in every run.
    std::optional<double> origin{};
};

// Where to seek for a start at `seconds`, from the frames' `times` read around it; when they
// were not read, or do not reach it, from the grid of the average `frame_rate` (0: not
// known), as frame_shown_at gives it, with the input seeked there.
FrameSeek frame_seek(const std::optional<FrameTimes> &times, double seconds, double frame_rate);
