#pragma once

#include <QByteArray>

#include <optional>

// The input (0 the video or the concat list, 1 the music) whose mapped stream FFmpeg did not
// find, from FFmpeg's own output ("Stream map '0:V:0' matches no streams."), or nothing. It
// tells "the video has no picture" and "the music has no sound" apart from other failures.
std::optional<int> input_without_mapped_stream(const QByteArray &ffmpeg_output);
