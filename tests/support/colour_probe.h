#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

// What the end-to-end tests read back of the colours and the sound the real FFmpeg wrote.

// "primaries/transfer/matrix/range" of the first video stream, as ffprobe names them
// ("bt709/bt709/bt709/tv"); "unknown" for a tag not set.
QString colour_tags(const QString &file);

// The frame shown at `seconds` as RGB, decoded as a player would: with the matrix and range
// the file's tags name; an untagged matrix is `assumed`, an untagged range limited (full
// for a JPEG's pixels). RGB pictures are read as they are. A null image when unreadable.
QImage
tagged_frame(const QString &file, double seconds, const QString &assumed = QStringLiteral("bt709"));

// The largest difference between `a` and `b` on any of the three channels.
int channel_distance(QRgb a, QRgb b);

// The first sound stream: codec and profile ("aac LC"), sample rate and channels.
struct SoundFacts
{
    QString codec;
    int sample_rate = 0;
    int channels = 0;
};
SoundFacts probe_sound(const QString &file);

// EBU R128 of the first sound stream, measured with FFmpeg's ebur128 filter (peak=true).
struct LoudnessReading
{
    double integrated = 0; // LUFS
    double true_peak = 0;  // dBTP
    bool read = false;
};
LoudnessReading measure_loudness(const QString &file);
