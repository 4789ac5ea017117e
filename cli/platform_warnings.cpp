#include "cli/platform_warnings.h"

#include "cli/console.h"
#include "media/outputs/finished_video.h"
#include "media/presets/platform_limits.h"
#include "media/texts/time_text.h"

#include <QFileInfo>

#include <algorithm>

void warn_of_length(const QString &name,
                    const QList<const FormatPreset *> &presets,
                    const TrimRange &range,
                    double clip_seconds,
                    Console &console)
{
    const double end = range.end.value_or(clip_seconds);
    double fitting = end;
    bool too_long = false;
    for (const FormatPreset *preset : presets) {
        const QStringList warnings = length_warnings(*preset, end - range.start);
        for (const QString &warning : warnings)
            console.message(QStringLiteral("%1 as %2: %3").arg(name, preset->format_name, warning));
        if (!warnings.isEmpty()) {
            too_long = true;
            fitting = std::min(fitting, fitting_end(*preset, range.start, end));
        }
    }
    if (!too_long)
        return;
    // One preset is named as its warnings are; several share the one End of the run.
    const QString who = presets.size() == 1
                            ? QStringLiteral("%1 as %2").arg(name, presets.first()->format_name)
                            : name;
    console.message(QStringLiteral("%1: --end %2 fits them all.").arg(who, time_text(fitting)));
}

void warn_of_finished(const QString &video, const FormatPreset &preset, Console &console)
{
    // Its picture track, as the check before it counts the clip's picture: the sound's last
    // few milliseconds past the last frame do not make it longer.
    for (const QString &warning : finished_video_warnings(preset, finished_video_of(video)))
        console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), warning));
}
