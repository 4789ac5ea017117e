#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/stop_signals.h"
#include "media/fill_mode.h"
#include "media/format_export_plan.h"

#include <QFileInfo>

namespace {

// `step`'s frames filled as `mode` asks. The export's plan letterboxes; a fill mode's graph
// takes the place of its "-vf" graph, as the fill modes are made to (media/fill_mode.h).
void fill_as(FfmpegStep &step, FillMode mode, int width, int height, FillOutput output)
{
    const qsizetype at = step.arguments.indexOf(QStringLiteral("-vf"));
    if (at >= 0 && at + 1 < step.arguments.size())
        step.arguments[at + 1] = fill_filter(mode, width, height, output);
}

// The export of one video: the video, then its thumbnail when there is a picture for it.
FfmpegPlan export_plan(const ExportCommand &command, const QString &video, const QString &folder)
{
    FormatExportPlan steps = plan_format_export(command.preset, video, command.thumbnail, folder);
    const FormatPreset &preset = command.preset;
    fill_as(steps.video, command.fill, preset.width, preset.height, FillOutput::Video);
    fill_as(steps.thumbnail,
            command.fill,
            preset.thumbnail_width,
            preset.thumbnail_height,
            FillOutput::Still);
    FfmpegPlan plan{.stages = {{.steps = {steps.video}}}};
    if (!command.thumbnail.isEmpty())
        plan.stages.append({.steps = {steps.thumbnail}});
    return plan;
}

QString failed_part(const PlanRun &run, const QString &video, const QString &format)
{
    const QString name = QFileInfo(video).fileName();
    return run.result.stage == 0
               ? QStringLiteral("%1 could not be exported to %2.").arg(name, format)
               : QStringLiteral("The %1 thumbnail of %2 could not be made.").arg(format, name);
}

} // namespace

RunEnd run_export(const ExportCommand &command, Console &console, StopSignals &stop)
{
    QStringList inputs = command.videos;
    if (!command.thumbnail.isEmpty())
        inputs << command.thumbnail;
    if (!all_files_there(inputs, console))
        return {EXIT_USAGE};
    const std::optional<QString> folder = ready_output_folder(command.output_folder, console);
    const QString ffmpeg = folder ? located_ffmpeg(console) : QString();
    if (ffmpeg.isEmpty())
        return {EXIT_FAILED};
    RunEnd end;
    const qsizetype count = command.videos.size();
    for (qsizetype i = 0; i < count && !stop.received(); ++i) {
        const QString &video = command.videos[i];
        const FfmpegPlan plan = export_plan(command, video, *folder);
        QString title = QFileInfo(video).fileName();
        if (count > 1)
            title = QStringLiteral("[%1/%2] %3").arg(i + 1).arg(count).arg(title);
        const PlanRun run = run_plan(ffmpeg, plan, 1, title, console, stop);
        for (int stage = 0; stage < run.stages_done; ++stage)
            console.made(plan.stages[stage].steps.first().output);
        if (run.result.outcome == FfmpegJobResult::Outcome::Failed) {
            console.message(failed_part(run, video, command.preset.format_name) + QLatin1Char(' ') +
                            failure_text(run.result));
            end.status = EXIT_FAILED;
        }
    }
    end.stopped_by = stop.received();
    return end;
}
