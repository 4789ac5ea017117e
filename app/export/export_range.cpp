#include "app/export/export_range.h"

#include "app/export/clip_facts.h"
#include "app/shared/window_services.h"
#include "media/outputs/finished_video.h"
#include "media/plans/whole_frames.h"
#include "media/presets/platform_limits.h"
#include "media/texts/time_text.h"

#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace {

enum Answer { AS_IT_IS, SET_END, CANCELLED };

// The platforms of `presets` that take no video of `range`, each preset named when there are
// several; and the latest End that fits them all.
struct LengthWarnings
{
    QStringList lines;
    double fitting_end = 0;
};

LengthWarnings length_warnings_of(const TrimRange &range,
                                  const QList<const FormatPreset *> &presets,
                                  double clip_seconds)
{
    const double end = range.end.value_or(clip_seconds);
    LengthWarnings found{.lines = {}, .fitting_end = end};
    for (const FormatPreset *preset : presets) {
        const QStringList warnings = length_warnings(*preset, end - range.start);
        for (const QString &warning : warnings)
            found.lines << (presets.size() > 1 ? preset->label + QStringLiteral(": ") : QString()) +
                               warning;
        if (!warnings.isEmpty())
            found.fitting_end = std::min(found.fitting_end, fitting_end(*preset, range.start, end));
    }
    return found;
}

} // namespace

std::optional<TrimRange>
checked_range(const TrimValues &values, const ClipFacts &clip, const WindowServices &services)
{
    const auto read = read_trim_range(values.start.get(), values.end.get(), clip.facts().seconds);
    const auto kept =
        std::holds_alternative<TrimRange>(read)
            ? whole_frames_of(std::get<TrimRange>(read), clip.facts().frame_rate.value_or(0))
            : read;
    if (const auto *failure = std::get_if<QString>(&kept)) {
        services.show_box(MessageKind::Warning, *failure);
        return std::nullopt;
    }
    // The export finds the frame shown at the Start from the frames' own times as it runs.
    return std::get<TrimRange>(kept);
}

std::optional<TrimRange> range_within_limits(const TrimRange &range,
                                             const QList<const FormatPreset *> &presets,
                                             const ClipFacts &clip,
                                             const TrimValues &values,
                                             const WindowServices &services)
{
    if (!clip.facts().seconds)
        return range;
    const double rate = clip.facts().frame_rate.value_or(0);
    const LengthWarnings warnings =
        length_warnings_of(counted_range(range, rate), presets, *clip.facts().seconds);
    if (warnings.lines.isEmpty())
        return range;
    const QString fit = time_text(warnings.fitting_end);
    const QString question =
        warnings.lines.join(QLatin1Char('\n')) +
        QStringLiteral("\n\nAn End of %1 fits them all. Export as it is, or set End to fit?")
            .arg(fit);
    // Escape and the box's close start nothing; Enter takes the End that fits.
    const Question asked{.title = APP_TITLE,
                         .text = question,
                         .answers = {EXPORT_AS_IT_IS, SET_END_TO.arg(fit), CANCEL},
                         .default_answer = SET_END,
                         .safe_answer = CANCELLED};
    switch (services.desktop().ask_question(&services.window(), asked)) {
    case AS_IT_IS:
        return range;
    case SET_END:
        values.end.set(fit);
        // Ends where the frame shown at that End starts, as any End typed.
        return TrimRange{range.start, end_on_frame(warnings.fitting_end, rate)};
    default:
        return std::nullopt;
    }
}

QString finished_limits_text(const QList<PlannedVideo> &videos, const QStringList &made)
{
    QStringList lines;
    for (const PlannedVideo &video : videos) {
        if (!made.contains(video.output))
            continue;
        const QString name = QFileInfo(video.output).fileName();
        for (const QString &warning :
             finished_video_warnings(*video.preset, finished_video_of(video.output)))
            lines << name + QStringLiteral(": ") + warning;
    }
    return lines.isEmpty() ? QString() : QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}
