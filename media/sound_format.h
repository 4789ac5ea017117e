#pragma once

#include <QString>
#include <QStringList>

// The sound of every output is what the video platforms ask for: AAC-LC at 48 kHz and
// 192 kb/s. Mono stays mono; more than two channels are mixed down to stereo.

// The last filter of every sound chain: FFmpeg resamples and mixes down to meet it.
QString sound_format_filter();

// "-af", `filters` (loudness or fade, or none) then the sound format, and the encoder.
QStringList sound_arguments(const QStringList &filters = {});
