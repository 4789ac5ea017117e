#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/platform_warnings.h"
#include "cli/stop_signals.h"
#include "cli/video_probe.h"
#include "media/outputs/output_names.h"
#include "media/outputs/output_refusal.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/whole_frames.h"
#include "media/reading/subtitle_file.h"
#include "media/running/encode_slots.h"

#include <QFileInfo>

namespace {

// The runs of one video's export and how many may run side by side.
struct VideoExport
{
    FfmpegPlan plan;
    int at_a_time = 1;
    // Each video file the plan makes, with its preset, for the check of the platforms' limits.
    QList<PlannedVideo> videos{};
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

// One preset, its thumbnail too when there is a picture for it; or every preset as one job,
// its encodes side by side as the window's "Export all formats". The video keeps `trim` of
// the clip and has its sound evened out when asked; its files are claimed in `outputs`, the
// run's.
VideoExport video_export(const ExportCommand &command,
                         const QString &video,
                         const QString &folder,
                         RunOutputs &outputs,
                         const TrimRange &trim,
                         const QString &work_folder,
                         const Overlays &overlays)
{
    const ExportChoices choices{
        .trim = trim, .loudness = command.loudness, .work_folder = work_folder};
    VideoExport exported;
    if (command.preset) {
        exported.plan = plan_format_export(*command.preset,
                                           video,
                                           command.thumbnail,
                                           folder,
                                           command.fill,
                                           outputs,
                                           choices,
                                           overlays);
    } else {
        exported.plan = plan_all_formats(
            video, command.thumbnail, folder, command.fill, outputs, choices, overlays);
        exported.at_a_time = encodes_at_a_time();
    }
    exported.videos = planned_videos(exported.plan, command.preset);
    return exported;
}

// Says which files of `video` have another name than usual, and why.
void tell_renamed(const QString &video, RunOutputs &outputs, Console &console)
{
    for (const Renamed &renamed : outputs.take_renamed()) {
        const QString given = QFileInfo(renamed.given).fileName();
        const QString no_file = no_file_name(output_entry(renamed.wanted));
        if (no_file.isEmpty()) {
            console.message(QStringLiteral("%1: %2 is in use by this run; making %3 instead.")
                                .arg(video, renamed.wanted, given));
        } else {
            console.message(QStringLiteral("%1: %2 is not a file but a %3; making %4 instead.")
                                .arg(video, renamed.wanted, no_file, given));
        }
    }
}

// The range of `command` as the export of a video with `facts` keeps it (whole frames), or
// what is wrong with it for that video.
std::variant<TrimRange, QString> kept_range(const ExportCommand &command, const MediaFacts &facts)
{
    if (const auto failure = trim_range_failure(command.trim, facts.seconds))
        return *failure;
    return whole_frames_of(command.trim, facts.frame_rate.value_or(0));
}

// What FFmpeg states of one video, and the part of it its export keeps.
struct ProbedVideo
{
    MediaFacts facts;
    TrimRange trim;
};

// What FFmpeg states of each video; nothing when the range does not fit one of them, which
// is then reported.
std::optional<QList<ProbedVideo>>
facts_fitting(const ExportCommand &command, const QString &ffmpeg, Console &console)
{
    QList<ProbedVideo> probed;
    for (const QString &video : command.videos) {
        const MediaFacts facts = probe_media(ffmpeg, video);
        const auto kept = kept_range(command, facts);
        if (const auto *failure = std::get_if<QString>(&kept)) {
            console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), *failure));
            return std::nullopt;
        }
        probed << ProbedVideo{facts, std::get<TrimRange>(kept)};
    }
    return probed;
}

// Where the exports are made and by which FFmpeg, where a HEIF thumbnail is decoded and the
// subtitles are written, and what is drawn over every video.
struct ExportPlace
{
    QString ffmpeg;
    QString folder;
    QString work_folder{};
    Overlays overlays{};
};

// Exports the part of `video` that `probed` keeps, with the limit warnings before and after it;
// false when it failed, which is then reported.
bool export_video(const ExportCommand &command,
                  const QString &video,
                  const ProbedVideo &probed,
                  const ExportPlace &place,
                  RunOutputs &outputs,
                  const QString &title,
                  Console &console,
                  StopSignals &stop)
{
    const QString name = QFileInfo(video).fileName();
    // Nothing is encoded from a video FFmpeg said it cannot open; the batch goes on.
    if (probed.facts.unopened) {
        console.message(
            QStringLiteral("%1: %2").arg(name, unreadable_video_text(*probed.facts.unopened)));
        return false;
    }
    // The export finds the frame shown at the Start from the frames' own times as it runs; the
    // range ends where the frame shown at its End starts.
    const TrimRange &trim = probed.trim;
    const VideoExport exported = video_export(
        command, video, place.folder, outputs, trim, place.work_folder, place.overlays);
    tell_renamed(video, outputs, console);
    if (probed.facts.seconds)
        warn_of_length(name,
                       presets_of(command),
                       counted_range(trim, probed.facts.frame_rate.value_or(0)),
                       *probed.facts.seconds,
                       console);
    const FfmpegJobResult result =
        run_plan(place.ffmpeg, exported.plan, exported.at_a_time, title, console, stop);
    for (const QString &made : result.made)
        console.made(made);
    for (const PlannedVideo &planned : exported.videos) {
        if (result.made.contains(planned.output))
            warn_of_finished(planned.output, *planned.preset, console);
    }
    if (result.outcome != FfmpegJobResult::Outcome::Failed)
        return true;
    console.message(QStringLiteral("%1: %2").arg(name, failure_message(result)));
    return false;
}

// The subtitles `command` burns, read whole before anything runs; nothing without them, or
// false when the file is broken, which is then reported.
bool read_subtitle_choice(const ExportCommand &command,
                          std::optional<SubtitleChoice> &choice,
                          Console &console)
{
    if (command.subtitles.isEmpty())
        return true;
    auto read = read_subtitle_file(command.subtitles);
    if (const auto *failure = std::get_if<QString>(&read)) {
        console.message(*failure);
        return false;
    }
    choice = SubtitleChoice{.path = command.subtitles,
                            .cues = std::get<QList<SubtitleCue>>(std::move(read))};
    return true;
}

} // namespace

RunEnd run_export(const ExportCommand &command, Console &console, StopSignals &stop)
{
    QStringList inputs = command.videos;
    if (!command.thumbnail.isEmpty())
        inputs << command.thumbnail;
    if (!command.subtitles.isEmpty())
        inputs << command.subtitles;
    std::optional<SubtitleChoice> subtitles;
    if (!all_files_there(inputs, console) || !read_subtitle_choice(command, subtitles, console))
        return {EXIT_USAGE};
    const std::optional<QString> folder = ready_output_folder(command.output_folder, console);
    const QString ffmpeg = folder ? located_ffmpeg(console) : QString();
    if (ffmpeg.isEmpty())
        return {EXIT_FAILED};
    const auto probed = facts_fitting(command, ffmpeg, console);
    if (!probed)
        return {EXIT_USAGE};
    // A HEIF thumbnail is decoded into it for each video, the subtitles written into it;
    // removed when this returns.
    TemporaryFolder work;
    if (export_needs_work_folder(command.thumbnail) || subtitles) {
        work = make_temporary_folder();
        if (!work.folder) {
            console.message(work.failure);
            return {EXIT_FAILED};
        }
    }
    const QString work_folder = work.folder ? work.folder->path() : QString();
    if (subtitles)
        subtitles->work_folder = work_folder;
    RunEnd end;
    // No export writes over a video or the thumbnail, nor over another export of the run.
    RunOutputs outputs(inputs);
    const qsizetype count = command.videos.size();
    for (qsizetype i = 0; i < count && !stop.received(); ++i) {
        const QString name = QFileInfo(command.videos[i]).fileName();
        const QString title =
            count > 1 ? QStringLiteral("[%1/%2] %3").arg(i + 1).arg(count).arg(name) : name;
        if (!export_video(command,
                          command.videos[i],
                          probed->at(i),
                          {ffmpeg, *folder, work_folder, {.subtitles = subtitles}},
                          outputs,
                          title,
                          console,
                          stop))
            end.status = EXIT_FAILED;
    }
    end.stopped_by = stop.received();
    return end;
}
