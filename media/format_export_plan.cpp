#include "media/format_export_plan.h"

#include "media/ffmpeg_command.h"
#include "media/file_name_limit.h"
#include "media/output_check.h"
#include "media/output_folder.h"
#include "media/preset_filter.h"
#include "media/safe_stem.h"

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

FormatExportPlan plan_format_export(const FormatPreset &preset,
                                    const QString &video,
                                    const QString &thumbnail,
                                    const QString &folder,
                                    FillMode fill,
                                    const TrimRange &trim)
{
    // The stem is cut so that the longest name of the export, the thumbnail's, fits the file
    // system together with the temporary name it is first written under.
    const QString suffix = QLatin1Char('_') + preset.suffix;
    const QString base =
        stem_fitting(safe_stem(video), suffix + QStringLiteral("_thumbnail.jpg")) + suffix;
    const QString shown = QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'));
    FormatExportPlan plan;
    plan.video = {.arguments = ffmpeg_arguments(
                      video_arguments(video, preset, OUTPUT_PLACEHOLDER, fill, trim)),
                  .output = output_file(folder, base + QStringLiteral(".mp4")),
                  .expected_seconds = trim.end ? *trim.end - trim.start : 0,
                  .label = QStringLiteral("Exporting %1").arg(shown),
                  .missing_stream_texts = {
                      QStringLiteral("The chosen video has no picture:\n%1").arg(video)}};
    plan.video.check =
        whole_output_check({OutputKind::Mp4}, incomplete_file_headline(plan.video.output));
    if (!thumbnail.isEmpty()) {
        plan.thumbnail = {.arguments = ffmpeg_arguments(
                              thumbnail_arguments(thumbnail, preset, OUTPUT_PLACEHOLDER, fill)),
                          .output = output_file(folder, base + QStringLiteral("_thumbnail.jpg")),
                          .label = QStringLiteral("Making the %1 thumbnail").arg(shown)};
        plan.thumbnail.check =
            whole_output_check({OutputKind::Jpeg}, incomplete_file_headline(plan.thumbnail.output));
    }
    return plan;
}
