#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/platform_warnings.h"
#include "cli/stop_signals.h"
#include "cli/video_probe.h"
#include "media/all_formats_plan.h"
#include "media/encode_slots.h"
#include "media/format_export_plan.h"

#include <QFileInfo>
#include <QThread>

namespace {

// The runs of one video's export, what each of its steps makes (for a failure's message),
// in plan order, and how many may run side by side.
struct VideoExport
{
    FfmpegPlan plan;
    QStringList parts;
    int at_a_time = 1;
    // Each video file the plan makes, with its preset, for the check of the platforms' limits.
    QList<std::pair<QString, const FormatPreset *>> videos{};
};

// The presets `command` exports.
QList<const FormatPreset *> presets_of(const ExportCommand &command)
{
    if (command.preset)
        return {command.preset};
    QList<const FormatPreset *> all;
    for (const FormatPreset &preset : formats)
        all << &preset;
    return all;
}

QString part_name(const FormatPreset &preset, bool thumbnail)
{
    return QStringLiteral("the %1 %2")
        .arg(preset.format_name,
             thumbnail ? QStringLiteral("thumbnail") : QStringLiteral("export"));
}

// Every preset as one job, its encodes side by side as the window's "Export all formats".
VideoExport all_formats_export(const ExportCommand &command,
                               const QString &video,
                               const QString &folder,
                               const TrimRange &trim)
{
    const AllFormatsPlan all =
        plan_all_formats(video, command.thumbnail, folder, command.fill, trim);
    VideoExport exported{
        all.plan, {}, encodes_at_a_time(QThread::idealThreadCount(), available_memory())};
    for (qsizetype i = 0; i < all.steps.size(); ++i) {
        const AllFormatsStep &step = all.steps[i];
        exported.parts << part_name(*step.preset, step.thumbnail);
        if (!step.thumbnail)
            exported.videos.append({all.plan.stages[0].steps[i].output, step.preset});
    }
    return exported;
}

// One preset: the video, then its thumbnail when there is a picture for it.
VideoExport video_export(const ExportCommand &command,
                         const QString &video,
                         const QString &folder,
                         const TrimRange &trim)
{
    if (!command.preset)
        return all_formats_export(command, video, folder, trim);
    const FormatPreset &preset = *command.preset;
    const FormatExportPlan steps =
        plan_format_export(preset, video, command.thumbnail, folder, command.fill, trim);
    VideoExport exported{{.stages = {{.steps = {steps.video}}}},
                         {part_name(preset, false)},
                         1,
                         {{steps.video.output, &preset}}};
    if (!command.thumbnail.isEmpty()) {
        exported.plan.stages.append({.steps = {steps.thumbnail}});
        exported.parts << part_name(preset, true);
    }
    return exported;
}

// What the failed step of `result` made, counted over all stages.
QString failed_part(const VideoExport &exported, const FfmpegJobResult &result)
{
    qsizetype index = result.step;
    for (int stage = 0; stage < result.stage; ++stage)
        index += exported.plan.stages[stage].steps.size();
    return exported.parts.value(index);
}

// What FFmpeg states of each video; nothing when the range does not fit one of them, which
// is then reported.
std::optional<QList<MediaFacts>>
facts_fitting(const ExportCommand &command, const QString &ffmpeg, Console &console)
{
    QList<MediaFacts> facts;
    for (const QString &video : command.videos) {
        facts << probe_media(ffmpeg, video);
        if (const auto failure = trim_range_failure(command.trim, facts.last().seconds)) {
            console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), *failure));
            return std::nullopt;
        }
    }
    return facts;
}

// Where the exports are made and by which FFmpeg.
struct ExportPlace
{
    QString ffmpeg;
    QString folder;
};

// Exports `video` (whose facts FFmpeg stated), with the limit warnings before and after it;
// false when it failed, which is then reported.
bool export_video(const ExportCommand &command,
                  const QString &video,
                  const MediaFacts &facts,
                  const ExportPlace &place,
                  const QString &title,
                  Console &console,
                  StopSignals &stop)
{
    const QString name = QFileInfo(video).fileName();
    // The range starts on the frame shown at its Start, as the preview at that moment.
    const TrimRange trim = on_frame_grid(command.trim, facts.frame_rate.value_or(0));
    const VideoExport exported = video_export(command, video, place.folder, trim);
    for (const FormatPreset *preset : presets_of(command)) {
        if (facts.seconds)
            warn_of_length(name, *preset, trim, *facts.seconds, console);
    }
    const FfmpegJobResult result =
        run_plan(place.ffmpeg, exported.plan, exported.at_a_time, title, console, stop);
    for (const QString &made : result.made)
        console.made(made);
    for (const auto &[output, preset] : exported.videos) {
        if (result.made.contains(output))
            warn_of_finished(place.ffmpeg, output, *preset, console);
    }
    if (result.outcome != FfmpegJobResult::Outcome::Failed)
        return true;
    console.message(QStringLiteral("%1: %2 could not be made. %3")
                        .arg(name, failed_part(exported, result), failure_text(result)));
    return false;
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
    const auto facts = facts_fitting(command, ffmpeg, console);
    if (!facts)
        return {EXIT_USAGE};
    RunEnd end;
    const qsizetype count = command.videos.size();
    for (qsizetype i = 0; i < count && !stop.received(); ++i) {
        const QString name = QFileInfo(command.videos[i]).fileName();
        const QString title =
            count > 1 ? QStringLiteral("[%1/%2] %3").arg(i + 1).arg(count).arg(name) : name;
        if (!export_video(
                command, command.videos[i], facts->at(i), {ffmpeg, *folder}, title, console, stop))
            end.status = EXIT_FAILED;
    }
    end.stopped_by = stop.received();
    return end;
}
