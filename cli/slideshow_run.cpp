#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/stop_signals.h"
#include "media/encode_slots.h"
#include "media/output_folder.h"
#include "media/slideshow_pictures.h"
#include "media/slideshow_plan.h"
#include "media/temporary_folder.h"

#include <QDateTime>

namespace {

// Runs the slideshow's plan with its pictures prepared in `work`.
RunEnd run_in(const QString &work,
              const SlideshowCommand &command,
              const QString &folder,
              const QString &ffmpeg,
              Console &console,
              StopSignals &stop)
{
    const QString name = slideshow_file_name(duration_label(command.timing.total_duration),
                                             command.language,
                                             slideshow_stamp(QDateTime::currentDateTime()));
    const QString output = output_file(folder, name);
    const std::optional<QString> music =
        command.music.isEmpty() ? std::nullopt : std::optional(command.music);
    const FfmpegPlan plan =
        plan_slideshow(command.pictures, command.timing, music, work, output, command.fill);
    const FfmpegJobResult result =
        run_plan(ffmpeg, plan, picture_runs_at_a_time(), name, console, stop);
    if (result.outcome == FfmpegJobResult::Outcome::Succeeded)
        console.made(output);
    if (result.outcome == FfmpegJobResult::Outcome::Failed) {
        console.message(failure_message(result));
        return {EXIT_FAILED};
    }
    return {EXIT_DONE, stop.received()};
}

} // namespace

RunEnd run_slideshow(const SlideshowCommand &command, Console &console, StopSignals &stop)
{
    QStringList inputs = command.pictures;
    if (!command.music.isEmpty())
        inputs << command.music;
    if (!all_files_there(inputs, console))
        return {EXIT_USAGE};
    if (command.pictures_given > command.pictures.size())
        console.message(pictures_capped_text(command.pictures_given));
    const std::optional<QString> folder = ready_output_folder(command.output_folder, console);
    const QString ffmpeg = folder ? located_ffmpeg(console) : QString();
    if (ffmpeg.isEmpty())
        return {EXIT_FAILED};
    // Removed with everything in it when this returns, by any path.
    const TemporaryFolder work = make_temporary_folder();
    if (!work.folder) {
        console.message(work.failure);
        return {EXIT_FAILED};
    }
    return run_in(work.folder->path(), command, *folder, ffmpeg, console, stop);
}
