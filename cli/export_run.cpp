#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/stop_signals.h"
#include "media/all_formats_plan.h"
#include "media/encode_slots.h"
#include "media/format_export_plan.h"
#include "media/output_names.h"
#include "media/temporary_folder.h"

#include <QFileInfo>

namespace {

// The runs of one video's export and how many may run side by side.
struct VideoExport
{
    FfmpegPlan plan;
    int at_a_time = 1;
};

// One preset, its thumbnail too when there is a picture for it; or every preset as one job,
// its encodes side by side as the window's "Export all formats". Its files are claimed in
// `outputs`, the run's.
VideoExport video_export(const ExportCommand &command,
                         const QString &video,
                         const QString &folder,
                         RunOutputs &outputs,
                         const QString &work_folder)
{
    if (!command.preset) {
        return {plan_all_formats(video,
                                 command.thumbnail,
                                 folder,
                                 command.fill,
                                 outputs,
                                 command.loudness,
                                 work_folder),
                encodes_at_a_time()};
    }
    return {plan_format_export(*command.preset,
                               video,
                               command.thumbnail,
                               folder,
                               command.fill,
                               outputs,
                               command.loudness,
                               work_folder)};
}

// Says which files of `video` have another name than usual, and why.
void tell_renamed(const QString &video, RunOutputs &outputs, Console &console)
{
    for (const Renamed &renamed : outputs.take_renamed()) {
        console.message(QStringLiteral("%1: %2 is in use by this run; making %3 instead.")
                            .arg(video, renamed.wanted, QFileInfo(renamed.given).fileName()));
    }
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
    // A HEIF thumbnail is decoded into it for each video; removed when this returns.
    TemporaryFolder work;
    if (export_needs_work_folder(command.thumbnail)) {
        work = make_temporary_folder();
        if (!work.folder) {
            console.message(work.failure);
            return {EXIT_FAILED};
        }
    }
    const QString work_folder = work.folder ? work.folder->path() : QString();
    RunEnd end;
    // No export writes over a video or the thumbnail, nor over another export of the run.
    RunOutputs outputs(inputs);
    const qsizetype count = command.videos.size();
    for (qsizetype i = 0; i < count && !stop.received(); ++i) {
        const QString name = QFileInfo(command.videos[i]).fileName();
        const VideoExport exported =
            video_export(command, command.videos[i], *folder, outputs, work_folder);
        tell_renamed(command.videos[i], outputs, console);
        const QString title =
            count > 1 ? QStringLiteral("[%1/%2] %3").arg(i + 1).arg(count).arg(name) : name;
        const FfmpegJobResult result =
            run_plan(ffmpeg, exported.plan, exported.at_a_time, title, console, stop);
        for (const QString &made : result.made)
            console.made(made);
        if (result.outcome == FfmpegJobResult::Outcome::Failed) {
            console.message(QStringLiteral("%1: %2").arg(name, failure_message(result)));
            end.status = EXIT_FAILED;
        }
    }
    end.stopped_by = stop.received();
    return end;
}
