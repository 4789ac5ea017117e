#pragma once

#include <QString>
#include <QStringList>

// Every path handed to FFmpeg goes through here: absolute, in native form. FFmpeg then never
// reads it as an option ("-clip.mp4") or as a protocol ("rtp:clip.mp4"). Messages show the
// path as the user gave it.
QString ffmpeg_path_argument(const QString &path);

// Whether FFmpeg would read `path` with its picture-sequence reader, judged by the ending of
// its name the way FFmpeg judges it: such a name with "%d" in it names other files.
bool has_picture_ending(const QString &path);

// The input arguments of a picture (a slideshow picture, a thumbnail): read by its content as
// one literal file, so "%d", "*" or "?" in its path never stand for other files.
QStringList picture_input(const QString &path);
// The input arguments of the video of an export: a still picture chosen as the video is read
// like any picture; every other file is read by FFmpeg's own choice of reader.
QStringList video_input(const QString &path);
// The arguments that write one picture to `output` as that literal file, never a numbered
// sequence: "-update 1", then the output.
QStringList picture_output(const QString &output);

// The arguments of every FFmpeg run after its location: "-y", then `args`.
QStringList ffmpeg_arguments(const QStringList &args);

// "scale=W:H:force_original_aspect_ratio=decrease,pad=W:H:(ow-iw)/2:(oh-ih)/2:black,setsar=1":
// fits a picture inside W×H, centred on black, with square pixels.
QString letterbox_filter(int width, int height);
