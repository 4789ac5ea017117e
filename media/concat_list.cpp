#include "media/concat_list.h"

#include "media/frame_grid.h"
#include "media/number_text.h"

QString ffmpeg_concat_path(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return quoted;
}

QByteArray concat_list_text(const QStringList &prepared, double image_duration)
{
    // Each picture is read at the slideshow's frame rate, so its start falls on a whole frame
    // (FFmpeg's 25 would round starts to 1/25 s and lose short pictures), and as the literal
    // file it names: "%d" in a folder name is no numbered sequence.
    const auto file_line = [](const QString &path) {
        // One arg() call: a second would replace a "%2" inside the path.
        return QStringLiteral("file '%1'\noption framerate %2\noption pattern_type none\n")
            .arg(ffmpeg_concat_path(path), QString::number(SLIDESHOW_FRAME_RATE));
    };
    QString text;
    for (const QString &path : prepared)
        text +=
            file_line(path) + QStringLiteral("duration %1\n").arg(fixed_text(image_duration, 6));
    if (!prepared.isEmpty())
        text += file_line(prepared.last());
    return text.toUtf8();
}
