#pragma once

#include "media/reading/frame_times.h"

#include <QString>
#include <QStringList>

#include <optional>

// What an export or a preview that starts at a moment hands FFmpeg so that its first frame is
// the one shown there (see FrameSeek), and the check that it is.

// Whether `seek` cuts anything off the clip's beginning.
bool seeks(const FrameSeek &seek);

// Whether a run starting at `start` into `video` first reads the frames' times around it: a
// video's from a moment on, never a still picture's, which is the same at every moment. The
// export and its preview ask the same, so that they seek alike.
bool reads_frame_times(const QString &video, double start);

// The options before the input of `video` that seek it to `seek.input`. A trusted seek also
// ends the reading at `end` when there is one; a seek some way early keeps the source's own
// times, and its filters cut both ends. None for a still picture.
QStringList
seek_input_arguments(const FrameSeek &seek, const std::optional<double> &end, const QString &video);

// The picture's chain: for a seek some way early, the frames before `seek.frame` and from
// `end` on dropped; the first frame kept told in FFmpeg's messages (first_frame_failure reads
// it); then `rest`. `rest` alone when nothing is cut.
QString
seek_picture_filter(const FrameSeek &seek, const std::optional<double> &end, const QString &rest);

// The sound filter that cuts the sound as seek_picture_filter cuts the picture, for the head
// of the sound's chain; none when the input seek itself cuts it.
QStringList seek_sound_filters(const FrameSeek &seek, const std::optional<double> &end);

// What is wrong when the first frame kept, as told in the `messages` of the run that used
// seek_picture_filter, is not the one at `seek.frame`: `headline`, then both times. "" when it
// is, or when the messages do not tell (nothing else is known against it).
QString
first_frame_failure(const FrameSeek &seek, const QString &messages, const QString &headline);

// The headline of that failure for `shown`, the output's final path.
QString wrong_first_frame_headline(const QString &shown);
