#include "media/format_export_plan.h"

#include "media/ffmpeg_command.h"
#include "media/output_folder.h"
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
                            FillMode fill)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(video),
            QStringLiteral("-vf"),
            fill_filter(fill, preset.width, preset.height, FillOutput::Video),
            QStringLiteral("-c:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-preset"),
            QStringLiteral("medium"),
            QStringLiteral("-crf"),
            QStringLiteral("20"),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-b:a"),
            QStringLiteral("192k"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            ffmpeg_path_argument(output)};
}

QStringList thumbnail_arguments(const QString &picture,
                                const FormatPreset &preset,
                                const QString &output,
                                FillMode fill)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(picture),
            QStringLiteral("-vf"),
            fill_filter(fill, preset.thumbnail_width, preset.thumbnail_height, FillOutput::Still),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            ffmpeg_path_argument(output)};
}

FormatExportPlan plan_format_export(const FormatPreset &preset,
                                    const QString &video,
                                    const QString &thumbnail,
                                    const QString &folder,
                                    FillMode fill)
{
    const QString base = safe_stem(video) + QLatin1Char('_') + preset.suffix;
    const QString shown = QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'));
    FormatExportPlan plan;
    plan.video = {.arguments =
                      ffmpeg_arguments(video_arguments(video, preset, OUTPUT_PLACEHOLDER, fill)),
                  .output = output_file(folder, base + QStringLiteral(".mp4")),
                  .label = QStringLiteral("Exporting %1").arg(shown)};
    if (!thumbnail.isEmpty()) {
        plan.thumbnail = {.arguments = ffmpeg_arguments(
                              thumbnail_arguments(thumbnail, preset, OUTPUT_PLACEHOLDER, fill)),
                          .output = output_file(folder, base + QStringLiteral("_thumbnail.jpg")),
                          .label = QStringLiteral("Making the %1 thumbnail").arg(shown)};
    }
    return plan;
}
