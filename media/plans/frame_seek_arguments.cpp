#include "media/plans/frame_seek_arguments.h"

#include "media/plans/trim_range.h"
#include "media/running/ffmpeg_command.h"
#include "media/texts/time_text.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// "start=…[:end=…]" of a trim in the source's own times.
QString cut_options(const FrameSeek &seek, const std::optional<double> &end)
{
    QString options = QStringLiteral("start=%1").arg(seek_time_text(seek.frame + *seek.origin));
    if (end)
        options += QStringLiteral(":end=%1").arg(seek_time_text(*end + *seek.origin));
    return options;
}

// The time of the first frame kept, in the time base its branch states.
std::optional<double> first_frame_time(const QString &messages)
{
    static const QRegularExpression base(
        QStringLiteral("Parsed_showinfo_[0-9]+ @ [^]]*\\] config in time_base: ([0-9]+)/([0-9]+)"));
    static const QRegularExpression first(QStringLiteral("\\] n: *0 pts: *(-?[0-9]+) "));
    const QRegularExpressionMatch based = base.match(messages);
    const QRegularExpressionMatch match = first.match(messages);
    if (!based.hasMatch() || !match.hasMatch() || based.captured(2).toDouble() <= 0)
        return std::nullopt;
    const double time =
        match.captured(1).toDouble() * based.captured(1).toDouble() / based.captured(2).toDouble();
    return std::isfinite(time) ? std::optional(time) : std::nullopt;
}

} // namespace

bool seeks(const FrameSeek &seek)
{
    return seek.frame > 0;
}

bool reads_frame_times(const QString &video, double start)
{
    return start > 0 && !has_picture_ending(video);
}

QStringList
seek_input_arguments(const FrameSeek &seek, const std::optional<double> &end, const QString &video)
{
    if (!seek.origin || !seeks(seek) || has_picture_ending(video))
        return trim_input_arguments({.start = seek.input, .end = end}, video);
    QStringList arguments{QStringLiteral("-copyts")};
    if (seek.input > 0)
        arguments << QStringLiteral("-ss") << seek_time_text(seek.input);
    return arguments;
}

QString
seek_picture_filter(const FrameSeek &seek, const std::optional<double> &end, const QString &rest)
{
    if (!seeks(seek))
        return rest;
    const bool cuts = seek.origin.has_value();
    QString chain = cuts ? QStringLiteral("trim=%1,").arg(cut_options(seek, end)) : QString();
    // The first frame kept goes to a branch that prints its time and ends there.
    chain += QStringLiteral("split[kept][first];[first]select=eq(n\\,0),showinfo,nullsink;[kept]");
    if (cuts)
        chain += QStringLiteral("setpts=PTS-STARTPTS,");
    return chain + rest;
}

QStringList seek_sound_filters(const FrameSeek &seek, const std::optional<double> &end)
{
    if (!seeks(seek) || !seek.origin)
        return {};
    return {QStringLiteral("atrim=%1,asetpts=PTS-STARTPTS").arg(cut_options(seek, end))};
}

QString first_frame_failure(const FrameSeek &seek, const QString &messages, const QString &headline)
{
    const std::optional<double> time = seeks(seek) ? first_frame_time(messages) : std::nullopt;
    if (!time)
        return {};
    // The source's own times when the run keeps them, else counted from the input seek.
    const double shown = seek.origin ? *time - *seek.origin : seek.input + *time;
    if (std::abs(shown - seek.frame) <= seek.tolerance)
        return {};
    return QStringLiteral("%1\n\nFFmpeg ended without an error, but its first frame is the one at "
                          "%2, not the one shown at the Start (%3).")
        .arg(headline, time_text(std::max(0.0, shown)), time_text(seek.frame));
}

QString wrong_first_frame_headline(const QString &shown)
{
    return QStringLiteral("The video does not begin with the frame asked for:\n%1").arg(shown);
}
