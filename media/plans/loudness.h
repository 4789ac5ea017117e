#pragma once

#include <QString>

#include <optional>

// Even loudness: EBU R128 in two passes of FFmpeg's loudnorm. The first measures the sound,
// the second applies one gain from that measurement (linear), falling back to loudnorm's
// dynamic mode only where one gain would push the true peak over the ceiling.

// The target the window offers: "Even loudness (−14 LUFS)", where the platforms play.
inline constexpr double EVEN_LOUDNESS_LUFS = -14;
// The ceiling loudnorm aims for. The AAC encoder adds a little on peaks, so it aims half a
// decibel under the −1 dBTP the file must keep.
inline constexpr double TRUE_PEAK_CEILING_DBTP = -1.5;
inline constexpr double LOUDNESS_RANGE_LU = 11;
// The targets loudnorm accepts.
inline constexpr double LOWEST_LOUDNESS_LUFS = -70;
inline constexpr double HIGHEST_LOUDNESS_LUFS = -5;

// What the measuring pass printed of the sound.
struct LoudnessMeasure
{
    double integrated = 0; // LUFS
    double true_peak = 0;  // dBTP
    double range = 0;      // LU
    double threshold = 0;  // LUFS
    double offset = 0;     // LU
};

// The measuring pass's filter for `target` LUFS: it prints its measurement as JSON of the
// sound as it is encoded, mixed down to mono or stereo first (loudnorm measures at 192 kHz,
// so the mixdown gives it that rate: a 5.1 source measures as its stereo mixdown does).
QString loudness_measure_filter(double target);

// The last measurement in FFmpeg's messages, or nothing when there is none or one of its
// values is not a number the second pass takes (silence measures "-inf": nothing to even
// out).
std::optional<LoudnessMeasure> loudness_measure(const QString &ffmpeg_messages);

// The second pass's filter: `target` LUFS from `measured`.
QString loudness_apply_filter(double target, const LoudnessMeasure &measured);

// The second pass's filters for a sound laid out as `layout` (FFmpeg's name, as the source's
// description states it): a sound of more than two channels is mixed down first, so the
// loudness is set on the sound that was measured and is encoded.
QStringList
loudness_apply_filters(double target, const LoudnessMeasure &measured, const QString &layout);
