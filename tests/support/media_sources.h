#pragma once

#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

// Sources the end-to-end tests make with the real ffmpeg from its own generators: tiny and
// short, so each takes a fraction of a second.

// One picture drawn by the lavfi `graph`, written as `path` in the kind its ending names.
void make_still(const QString &graph, const QString &path);

struct ClipShape
{
    // The lavfi picture source, without its rate and length.
    QString pattern = QStringLiteral("testsrc2=s=160x120");
    double seconds = 0.5;
    int rate = 10;
    QString pixel_format = QStringLiteral("yuv420p");
    bool sound = true;
};

// An H.264 clip of `shape.pattern` (a 160x120 test pattern unless told) at `shape.rate` frames
// a second, with a tone unless `shape.sound` is false.
void make_clip(const QString &path, const ClipShape &shape = {});
// A 16:9 clip whose picture and sound mark the time: each frame n is a flat gray of level
// marked_level(n) in its top half, and the first frame of each second shows white in its bottom
// half while a 1 kHz beep sounds for the first tenth of that second. Silent otherwise.
void make_marked_clip(const QString &path, double seconds, int rate);
// The gray level of frame `n` of a marked clip: steps of 7 a frame, between 20 and 219.
int marked_level(int n);

// A clip whose file's length is not its picture's: `picture_seconds` of a 64x36 test pattern
// at 10 frames a second, `sound_seconds` of a tone, its times starting `offset` seconds in.
// A ".mkv" holds PCM sound, which no encoder delay starts early; any other name AAC.
struct UnevenClip
{
    double picture_seconds = 2;
    double sound_seconds = 2;
    double offset = 0;
};
void make_uneven_clip(const QString &path, const UnevenClip &shape);

// Counted clips are marked clips whose grays step by 23 a frame (counted_level), so that no
// frame's gray is near its neighbours' after any encode.
// `frames` frames of a counted clip.
void make_counted_clip(const QString &path, int frames, int rate);
// A counted clip as an MPEG-TS with a keyframe every 60 frames and B-frames, as broadcast
// and camera streams are cut.
void make_marked_stream(const QString &path, double seconds, int rate);
// The counted picture alone as an MP4 whose frame n is shown from `times` (an FFmpeg
// expression of N, in seconds) on: wobbling or changing rates, as phones write them.
void make_marked_clip_timed(const QString &path, double seconds, int rate, const QString &times);
// The gray level of frame `n` of a counted clip, between 20 and 219.
int counted_level(int n);

// An MP4 that holds one second of AAC sound and no picture.
void make_sound_only_clip(const QString &path);
// A WAV tone of `seconds`.
void make_tone(const QString &path, double seconds);
// A WAV file without a single sample.
void make_empty_wav(const QString &path);
// An MP3 of one second with a cover picture (an attached picture stream).
void make_mp3_with_cover(const QString &path);
// An M4A that holds a picture and no sound.
void make_picture_only_m4a(const QString &path);

// `count` colours far apart from each other, in an order where neighbours differ.
QList<QRgb> distinct_colours(int count);
// One small 16:9 PNG of each colour in `folder`, named "001.png", "002.png" …, in order.
QStringList make_colour_pictures(const QString &folder, const QList<QRgb> &colours);
// A 16:9 picture of one colour at `path`, whatever its name says ("%d" included).
void make_colour_picture(const QString &path, QRgb colour);

// A picture of grey noise at `path`, 640x360 unless told: detail everywhere, so that any move
// of it shows.
void make_detailed_picture(const QString &path, int seed, const QSize &size = QSize(640, 360));

// A 16:9 test pattern (shapes, gradients, text) at `path`, its hues turned by `seed`.
void make_pattern_picture(const QString &path, int seed);
