#include "media/frame_seek_arguments.h"

#include "media/ffmpeg_command.h"
#include "media/time_text.h"
#include "media/trim_range.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The frames before the first one kept are not wanted when the input seek lands earlier.
double dropped_seconds(const FrameSeek &seek)
{
    return seek.frame - seek.input;
}

} // namespace

bool seeks(const FrameSeek &seek)
{
    return seek.frame > 0;
}

QStringList
seek_input_arguments(const FrameSeek &seek, const std::optional<double> &end, const QString &video)
{
    return trim_input_arguments({.start = seek.input, .end = end}, video);
}

QString seek_picture_filter(const FrameSeek &seek, const QString &rest)
{
    if (!seeks(seek))
        return rest;
    const bool drops = dropped_seconds(seek) > 0;
    // The first frame kept goes to a branch that prints its time and ends there.
    QString chain =
        drops ? QStringLiteral("trim=start=%1,").arg(seek_time_text(dropped_seconds(seek)))
              : QString();
    chain += QStringLiteral("split[kept][first];[first]select=eq(n\\,0),showinfo,nullsink;[kept]");
    if (drops)
        chain += QStringLiteral("setpts=PTS-STARTPTS,");
    return chain + rest;
}

QStringList seek_sound_filters(const FrameSeek &seek)
{
    if (!seeks(seek) || dropped_seconds(seek) <= 0)
        return {};
    return {QStringLiteral("atrim=start=%1,asetpts=PTS-STARTPTS")
                .arg(seek_time_text(dropped_seconds(seek)))};
}

QString first_frame_failure(const FrameSeek &seek, const QString &messages, const QString &headline)
{
    static const QRegularExpression first(
        QStringLiteral("\\] n: *0 pts: *-?[0-9]+ pts_time:(-?[0-9]+(?:\\.[0-9]+)?)"));
    const QRegularExpressionMatch match = first.match(messages);
    if (!seeks(seek) || !match.hasMatch())
        return {};
    // The times printed count from where the input was seeked.
    const double shown = seek.input + match.captured(1).toDouble();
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
