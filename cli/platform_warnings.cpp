#include "cli/platform_warnings.h"

#include "cli/console.h"
#include "media/finished_video.h"
#include "media/platform_limits.h"
#include "media/time_text.h"

#include <QFileInfo>

void warn_of_length(const QString &name,
                    const FormatPreset &preset,
                    const TrimRange &range,
                    double clip_seconds,
                    Console &console)
{
    const double end = range.end.value_or(clip_seconds);
    const QStringList warnings = length_warnings(preset, end - range.start);
    for (const QString &warning : warnings)
        console.message(QStringLiteral("%1 as %2: %3").arg(name, preset.format_name, warning));
    if (!warnings.isEmpty()) {
        console.message(
            QStringLiteral("%1 as %2: --end %3 fits them all.")
                .arg(name, preset.format_name, time_text(fitting_end(preset, range.start, end))));
    }
}

void warn_of_finished(const QString &video, const FormatPreset &preset, Console &console)
{
    // Its picture track, as the check before it counts the clip's picture: the sound's last
    // few milliseconds past the last frame do not make it longer.
    for (const QString &warning : finished_video_warnings(preset, finished_video_of(video)))
        console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), warning));
}
