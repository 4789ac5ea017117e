#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/console_front.h"
#include "cli/stop_signals.h"
#include "operations/blocking_run.h"
#include "operations/export_operation.h"
#include "operations/input_checks.h"

#include <QFileInfo>

namespace {

// The export of `video` as `command` asks it, with what its probe learnt.
ExportRequest request_for(const ExportCommand &command,
                          const QString &video,
                          const MediaFacts &facts,
                          const std::shared_ptr<SharedOutputs> &outputs)
{
    ExportRequest request = command.request;
    request.video = video;
    request.facts = facts;
    request.missing_thumbnail = MissingThumbnail::Refused;
    request.tell_renamed = true;
    request.outputs = outputs;
    return request;
}

// What FFmpeg states of each video; nothing when the range does not fit one of them, which
// is then reported: no video of the batch is exported then.
std::optional<QList<MediaFacts>>
facts_fitting(const ExportCommand &command, const QString &ffmpeg, Console &console)
{
    QList<MediaFacts> probed;
    for (const QString &video : command.videos) {
        const MediaFacts facts = probe_to_end(ffmpeg, video);
        const auto kept = kept_range(command.request, facts);
        if (const auto *failure = std::get_if<QString>(&kept)) {
            console.message(QStringLiteral("%1: %2").arg(QFileInfo(video).fileName(), *failure));
            return std::nullopt;
        }
        probed << facts;
    }
    return probed;
}

} // namespace

RunEnd run_export(const ExportCommand &command, Console &console, StopSignals &stop)
{
    QStringList inputs = command.videos;
    if (!command.request.thumbnail.isEmpty())
        inputs << command.request.thumbnail;
    const QString &subtitles = command.request.overlays.subtitles;
    if (!subtitles.isEmpty())
        inputs << subtitles;
    if (!all_files_there(inputs, console))
        return {EXIT_USAGE};
    // Once for the batch, before any video is probed: each export reads them again as it starts.
    if (const auto overlays = read_overlays(command.request.overlays, InputCheck::RegularFiles);
        const auto *failure = std::get_if<QString>(&overlays)) {
        console.message(*failure);
        return {EXIT_USAGE};
    }
    const QString ffmpeg = located_ffmpeg(console);
    if (ffmpeg.isEmpty())
        return {EXIT_FAILED};
    const auto probed = facts_fitting(command, ffmpeg, console);
    if (!probed)
        return {EXIT_USAGE};
    RunEnd end;
    // No export writes over a video, the thumbnail or the logo, nor over another export of the
    // run.
    const std::optional<LogoChoice> &logo = command.request.overlays.logo;
    const std::shared_ptr<SharedOutputs> outputs =
        shared_outputs(inputs + (logo ? QStringList{logo->path} : QStringList()));
    const qsizetype count = command.videos.size();
    for (qsizetype i = 0; i < count && !stop.received(); ++i) {
        const QString &video = command.videos[i];
        const QString name = QFileInfo(video).fileName();
        const QString title =
            count > 1 ? QStringLiteral("[%1/%2] %3").arg(i + 1).arg(count).arg(name) : name;
        ExportOperation operation(request_for(command, video, probed->at(i), outputs));
        ConsoleFront front(console, stop, title);
        run_on_console(operation, front, stop);
        // A video that fails is reported and the others still run, as a batch of clips
        // should; without a folder or FFmpeg none of them can.
        if (front.status() != EXIT_DONE)
            end.status = EXIT_FAILED;
        if (front.failure() == FailureKind::NoFolder || front.failure() == FailureKind::NoFfmpeg)
            break;
    }
    end.stopped_by = stop.received();
    return end;
}
