#pragma once

#include <QImage>
#include <QSize>
#include <QString>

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
