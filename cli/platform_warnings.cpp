#include "cli/platform_warnings.h"

#include "cli/console.h"
#include "cli/video_probe.h"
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

void warn_of_finished(const QString &ffmpeg,
                      const QString &video,
                      const FormatPreset &preset,
                      Console &console)
{
    const MediaFacts facts = probe_media(ffmpeg, video);
    const FinishedVideo finished{.seconds = facts.seconds.value_or(0),
                                 .bytes = QFileInfo(video).size(),
                                 .frame_rate = facts.frame_rate.value_or(0)};
    for (const QString &warning : finished_video_warnings(preset, finished))
        console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), warning));
}
