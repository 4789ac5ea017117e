#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

// What the end-to-end tests make and read back with the real ffmpeg and ffprobe.

// A one-colour picture of the given size, made by FFmpeg itself.
void make_picture(const QString &path, const QString &colour, int width, int height);
// The frame shown at `seconds`, as raw RGB bytes (three a pixel, rows top to bottom).
QByteArray frame_at(const QString &video, double seconds);
// The first frame of `video`, written to `frame` (a PNG path) and read back.
QImage first_frame(const QString &video, const QString &frame);
// The frame of `video` shown at `seconds`, decoded to the PNG `picture` and read back.
QImage frame_picture(const QString &video, double seconds, const QString &picture);
// Root mean square of the mono 8 kHz audio between `from` and `to` seconds.
double loudness(const QString &video, double from, double to);
// ffprobe's streams and format of `video`.
QJsonObject probe(const QString &video);
// "codec_type:codec_name" for each stream, and the video's "WxH SAR".
QStringList stream_summary(const QString &file);
// The types of the top-level boxes of an MP4 file, in order.
QStringList top_level_boxes(const QString &file);

// What ffprobe reports of the first video stream of a file (a picture counts as one).
struct VideoStreamFacts
{
    QString codec;
    QSize size;
    QString sample_aspect_ratio;
    QString pixel_format;
};

VideoStreamFacts probe_video_stream(const QString &file);

// The first frame of `file` at its own size as 8-bit gray, decoded by the real ffmpeg;
// a null image when it cannot be read.
QImage first_gray_frame(const QString &file);

// A run of frames that show the same colour: its index in the colours asked for (-1 when the
// frame's centre is near none of them) and how many frames in a row show it.
struct ColourRun
{
    int colour = -1;
    int frames = 0;
};

// Every frame of `video` in order, decoded small, told by the colour at its centre, as runs.
QList<ColourRun> colour_runs(const QString &video, const QList<QRgb> &colours);
// The mean gray level of the top and of the bottom half of every frame of `video`, in order.
struct HalfLevels
{
    double top = 0;
    double bottom = 0;
};
QList<HalfLevels> half_levels(const QString &video);
// The peak signal-to-noise ratio of `a` against `b` (same size) over their RGB values, in
// decibels; infinite for equal pictures, 0 for pictures of different sizes.
double psnr(const QImage &a, const QImage &b);

// How many frames the first video stream holds, counted by decoding it.
int counted_frames(const QString &video);
// The length in seconds of the first stream of `type` ("video", "audio"); -1 when none.
double stream_seconds(const QString &video, const QString &type);

// Every frame of `video` (`width` × `height`, or the part of that size `filter` makes of it)
// as 8-bit gray, in order.
QList<QImage> gray_frames(const QString &video, int width, int height, const QString &filter = {});
