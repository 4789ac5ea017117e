#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/stop_signals.h"
#include "cli/video_probe.h"
#include "media/outputs/output_folder.h"
#include "media/plans/preview_plan.h"
#include "media/plans/trim_range.h"
#include "media/texts/time_text.h"

#include <QFileInfo>

namespace {

// Why `at` cannot be shown in a clip `seconds` long, or nothing when it can: the last frame
// starts before the clip's end.
std::optional<QString> moment_failure(double at, std::optional<double> seconds)
{
    if (!seconds || at < *seconds)
        return std::nullopt;
    return QStringLiteral("The moment (%1) must come before the clip's end (%2).")
        .arg(time_text(at), time_text(*seconds));
}

// Whether a preview may be written at `output`, none of whose checks needs FFmpeg: it is no
// input and nothing but a file stands there, and its ending names a kind of picture.
bool preview_output_allowed(const PreviewCommand &command, Console &console)
{
    if (!output_allowed(command.output, {command.video}, console))
        return false;
    if (preview_format_of(command.output))
        return true;
    console.message(QStringLiteral("The preview's name must end in %1: %2")
                        .arg(PREVIEW_ENDINGS, command.output));
    return false;
}

} // namespace

RunEnd run_preview(const PreviewCommand &command, Console &console, StopSignals &stop)
{
    if (!all_files_there({command.video}, console) || !preview_output_allowed(command, console))
        return {EXIT_USAGE};
    const QFileInfo file(command.output);
    const std::optional<QString> folder = ready_output_folder(file.path(), console);
    const QString ffmpeg = folder ? located_ffmpeg(console) : QString();
    if (ffmpeg.isEmpty())
        return {EXIT_FAILED};
    const QString name = QFileInfo(command.video).fileName();
    const MediaFacts facts = probe_media(ffmpeg, command.video);
    if (const auto failure = moment_failure(command.at, facts.seconds)) {
        console.message(QStringLiteral("%1: %2").arg(name, *failure));
        return {EXIT_USAGE};
    }
    const QString output = output_file(*folder, file.fileName());
    const FfmpegPlan plan = plan_video_preview(*command.preset,
                                               command.video,
                                               command.at,
                                               output,
                                               command.fill,
                                               facts.source.picture,
                                               facts.frame_rate.value_or(0));
    const FfmpegJobResult result = run_plan(ffmpeg, plan, 1, name, console, stop);
    if (result.outcome == FfmpegJobResult::Outcome::Succeeded)
        console.made(output);
    if (result.outcome == FfmpegJobResult::Outcome::Failed) {
        console.message(QStringLiteral("%1: the preview could not be made. %2")
                            .arg(name, failure_text(result)));
        return {EXIT_FAILED};
    }
    return {EXIT_DONE, stop.received()};
}
