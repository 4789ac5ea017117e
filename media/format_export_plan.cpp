#include "media/format_export_plan.h"

#include "media/ffmpeg_command.h"
#include "media/output_check.h"
#include "media/output_names.h"
#include "media/preset_filter.h"

const FormatPreset *format_preset(const QString &format_name)
{
    for (const FormatPreset &preset : formats) {
        if (preset.format_name == format_name)
            return &preset;
    }
    return nullptr;
}

QStringList video_arguments(const QString &video,
                            const FormatPreset &preset,
                            const QString &output,
                            FillMode fill,
                            const TrimRange &trim)
{
    // The first picture stream (never a cover picture) is needed; sound is taken when there
    // is some. Every export is 8-bit 4:2:0, which every player and platform can show.
    return trim_input_arguments(trim, video) + video_input(video) +
           QStringList{QStringLiteral("-map"),        QStringLiteral("0:V:0"),
                       QStringLiteral("-map"),        QStringLiteral("0:a:0?"),
                       QStringLiteral("-vf"),         preset_video_filter(preset, fill),
                       QStringLiteral("-pix_fmt"),    QStringLiteral("yuv420p"),
                       QStringLiteral("-c:v"),        QStringLiteral("libx264"),
                       QStringLiteral("-preset"),     QStringLiteral("medium"),
                       QStringLiteral("-crf"),        QStringLiteral("20"),
                       QStringLiteral("-c:a"),        QStringLiteral("aac"),
                       QStringLiteral("-b:a"),        QStringLiteral("192k"),
                       QStringLiteral("-movflags"),   QStringLiteral("+faststart"),
                       ffmpeg_output_argument(output)};
}

QStringList thumbnail_arguments(const QString &picture,
                                const FormatPreset &preset,
                                const QString &output,
                                FillMode fill)
{
    return picture_input(picture) +
           QStringList{QStringLiteral("-vf"),
                       preset_thumbnail_filter(preset, fill),
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1"),
                       QStringLiteral("-q:v"),
                       QStringLiteral("2")} +
           picture_output(ffmpeg_output_argument(output));
}

namespace {

// "9:16": how the progress and the messages show a preset's format.
QString shown_format(const FormatPreset &preset)
{
    return QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'));
}

QString brief_failure(const FormatPreset &preset, const QString &what)
{
    return QStringLiteral("the %1 %2 could not be made").arg(preset.format_name, what);
}

} // namespace

FfmpegStep format_video_step(const FormatPreset &preset,
                             const QString &video,
                             const QString &output,
                             FillMode fill,
                             const TrimRange &trim)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(
                        video_arguments(video, preset, OUTPUT_PLACEHOLDER, fill, trim)),
                    .output = output,
                    .expected_seconds = trim.end ? *trim.end - trim.start : 0,
                    .label = QStringLiteral("Exporting %1").arg(shown_format(preset)),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = brief_failure(preset, QStringLiteral("export")),
                    .missing_stream_texts = {
                        QStringLiteral("The chosen video has no picture:\n%1").arg(video)}};
    step.check = whole_output_check({OutputKind::Mp4}, incomplete_file_headline(step.output));
    return step;
}

FfmpegStep format_thumbnail_step(const FormatPreset &preset,
                                 const QString &thumbnail,
                                 const QString &output,
                                 FillMode fill)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(
                        thumbnail_arguments(thumbnail, preset, OUTPUT_PLACEHOLDER, fill)),
                    .output = output,
                    .label = QStringLiteral("Making the %1 thumbnail").arg(shown_format(preset)),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = brief_failure(preset, QStringLiteral("thumbnail"))};
    step.check = whole_output_check({OutputKind::Jpeg}, incomplete_file_headline(step.output));
    return step;
}

FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              const TrimRange &trim)
{
    RunOutputs outputs({video, thumbnail});
    return plan_format_export(preset, video, thumbnail, folder, fill, outputs, trim);
}

FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              RunOutputs &outputs,
                              const TrimRange &trim)
{
    const ExportFileNames names =
        claim_export_names(outputs, preset, video, !thumbnail.isEmpty(), folder);
    FfmpegPlan plan{
        .stages = {{.steps = {format_video_step(preset, video, names.video, fill, trim)}}}};
    if (!thumbnail.isEmpty())
        plan.stages.append(
            {.steps = {format_thumbnail_step(preset, thumbnail, names.thumbnail, fill)}});
    return plan;
}

QList<PlannedVideo> planned_videos(const FfmpegPlan &plan, const FormatPreset *preset)
{
    QList<PlannedVideo> videos;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps) {
            if (!step.output.endsWith(QStringLiteral(".mp4")))
                continue;
            const FormatPreset *made_for = preset ? preset : format_preset(step.part);
            if (made_for)
                videos.append({step.output, made_for});
        }
    }
    return videos;
}
