#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/plan_run.h"
#include "cli/stop_signals.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/output_names.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/slideshow_plan.h"
#include "media/reading/slideshow_pictures.h"
#include "media/running/encode_slots.h"
#include "media/running/full_disk.h"

#include <QDateTime>

namespace {

// The failure as the user is told it: a picture whose preparation found the disk full is not
// to blame, the slideshow as a whole could not be made.
QString slideshow_failure(FfmpegJobResult result)
{
    if (tells_of_full_disk(result.output_tail))
        result.what_brief = SLIDESHOW_NOT_MADE;
    return failure_message(result);
}

// Runs the slideshow's plan with its pictures prepared in `work`.
RunEnd run_in(const QString &work,
              const QStringList &pictures,
              const SlideshowCommand &command,
              const QString &folder,
              const QString &ffmpeg,
              Console &console,
              StopSignals &stop)
{
    const QString name = slideshow_file_name(duration_label(command.timing.total_duration),
                                             command.language,
                                             slideshow_stamp(QDateTime::currentDateTime()),
                                             command.look.format);
    const std::optional<QString> music =
        command.music.isEmpty() ? std::nullopt : std::optional(command.music);
    // An earlier slideshow of the same second and a picture or the music are all kept.
    RunOutputs outputs(pictures + (music ? QStringList{*music} : QStringList()));
    const QString output = outputs.claim_path(output_file(folder, name), RunOutputs::Earlier::Kept);
    const int at_a_time = picture_runs_at_a_time();
    const FfmpegPlan plan = plan_slideshow(pictures,
                                           command.timing,
                                           music,
                                           work,
                                           output,
                                           command.fill,
                                           command.loudness,
                                           command.look,
                                           at_a_time);
    const FfmpegJobResult result = run_plan(ffmpeg, plan, at_a_time, name, console, stop);
    // The encode is the plan's last step; the prepared pictures before it stay in `work`.
    if (result.outcome == FfmpegJobResult::Outcome::Succeeded)
        console.made(result.made.last());
    if (result.outcome == FfmpegJobResult::Outcome::Failed) {
        console.message(slideshow_failure(result));
        return {EXIT_FAILED};
    }
    return {EXIT_DONE, stop.received()};
}

} // namespace

RunEnd run_slideshow(const SlideshowCommand &command, Console &console, StopSignals &stop)
{
    // The order as asked, then the first of it: only those need to be there.
    const QStringList pictures = slideshow_order(command.pictures, command.order);
    QStringList inputs = pictures;
    if (!command.music.isEmpty())
        inputs << command.music;
    if (!all_files_there(inputs, console))
        return {EXIT_USAGE};
    if (command.pictures.size() > pictures.size())
        console.message(pictures_capped_text(static_cast<int>(command.pictures.size())));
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
    return run_in(work.folder->path(), pictures, command, *folder, ffmpeg, console, stop);
}
