#pragma once

#include <QString>
#include <QStringList>

// The sound of every output is what the video platforms ask for: AAC-LC at 48 kHz and
// 192 kb/s. Mono stays mono; more than two channels are mixed down to stereo.

// The last filter of every sound chain: FFmpeg resamples and mixes down to meet it.
QString sound_format_filter();

// Whether a sound laid out as `layout` (FFmpeg's name: "mono", "5.1(side)", "6 channels")
// has more than two channels, and so is mixed down to stereo.
bool is_mixed_down(const QString &layout);

// The mixdown to stereo at 48 kHz that goes before the loudness is set on a sound laid out
// as `layout`, so that it is set on what is encoded; "" for mono, stereo and an unknown
// layout, whose chain stays as it was.
QString sound_mixdown_filter(const QString &layout);

// "-af", `filters` (loudness or fade, or none) then the sound format, and the encoder.
QStringList sound_arguments(const QStringList &filters = {});

// The music's fade-out over the last 2 seconds, or over all of a shorter slideshow:
// "afade=t=out:st={start}:d={length}" with three decimals.
QString fade_filter(double total);
