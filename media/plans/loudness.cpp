#include "media/plans/loudness.h"

#include "media/plans/sound_format.h"
#include "media/texts/number_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString targets(double target)
{
    return QStringLiteral("I=%1:TP=%2:LRA=%3")
        .arg(fixed_text(target, 1),
             fixed_text(TRUE_PEAK_CEILING_DBTP, 1),
             fixed_text(LOUDNESS_RANGE_LU, 1));
}

// loudnorm writes its numbers as JSON strings ("-30.02"); its second pass takes each
// measured value only within [lowest, highest].
std::optional<double>
number_in(const QJsonObject &object, const QString &key, double lowest, double highest)
{
    bool read = false;
    const double value = object.value(key).toString().toDouble(&read);
    if (!read || !(value >= lowest && value <= highest))
        return std::nullopt;
    return value;
}

} // namespace

QString loudness_measure_filter(double target)
{
    // With nothing to convert between the mixdown and loudnorm, FFmpeg 5.1 can choose the
    // layout from the list; the format after it gives the null output one as well.
    return QStringLiteral("aformat=sample_fmts=dbl:sample_rates=192000:channel_layouts=mono|stereo,"
                          "loudnorm=%1:print_format=json,%2")
        .arg(targets(target), sound_format_filter());
}

std::optional<LoudnessMeasure> loudness_measure(const QString &ffmpeg_messages)
{
    // The JSON follows loudnorm's own line, "[Parsed_loudnorm_0 @ 0x…]", at the end.
    const qsizetype mark = ffmpeg_messages.lastIndexOf(QLatin1String("[Parsed_loudnorm_"));
    const qsizetype open = mark < 0 ? -1 : ffmpeg_messages.indexOf(u'{', mark);
    const qsizetype close = open < 0 ? -1 : ffmpeg_messages.indexOf(u'}', open);
    if (close < 0)
        return std::nullopt;
    const QJsonObject json =
        QJsonDocument::fromJson(ffmpeg_messages.mid(open, close - open + 1).toUtf8()).object();
    const auto integrated = number_in(json, QStringLiteral("input_i"), -99, 0);
    const auto true_peak = number_in(json, QStringLiteral("input_tp"), -99, 99);
    const auto range = number_in(json, QStringLiteral("input_lra"), 0, 99);
    const auto threshold = number_in(json, QStringLiteral("input_thresh"), -99, 0);
    const auto offset = number_in(json, QStringLiteral("target_offset"), -99, 99);
    if (!integrated || !true_peak || !range || !threshold || !offset)
        return std::nullopt;
    return LoudnessMeasure{*integrated, *true_peak, *range, *threshold, *offset};
}

QString loudness_apply_filter(double target, const LoudnessMeasure &measured)
{
    return QStringLiteral("loudnorm=%1:measured_I=%2:measured_TP=%3:measured_LRA=%4:"
                          "measured_thresh=%5:offset=%6:linear=true")
        .arg(targets(target),
             fixed_text(measured.integrated, 2),
             fixed_text(measured.true_peak, 2),
             fixed_text(measured.range, 2),
             fixed_text(measured.threshold, 2),
             fixed_text(measured.offset, 2));
}

QStringList
loudness_apply_filters(double target, const LoudnessMeasure &measured, const QString &layout)
{
    const QString mixdown = sound_mixdown_filter(layout);
    QStringList filters;
    if (!mixdown.isEmpty())
        filters << mixdown;
    return filters << loudness_apply_filter(target, measured);
}
