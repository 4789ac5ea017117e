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

QStringList video_arguments(const QString &video, const FormatPreset &preset, const QString &output)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(video),
            QStringLiteral("-vf"),
            letterbox_filter(preset.width, preset.height),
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

QStringList
thumbnail_arguments(const QString &picture, const FormatPreset &preset, const QString &output)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(picture),
            QStringLiteral("-vf"),
            letterbox_filter(preset.thumbnail_width, preset.thumbnail_height),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            ffmpeg_path_argument(output)};
}

FormatExportPlan plan_format_export(const FormatPreset &preset,
                                    const QString &video,
                                    const QString &thumbnail,
                                    const QString &folder)
{
    const QString base = safe_stem(video) + QLatin1Char('_') + preset.suffix;
    FormatExportPlan plan;
    plan.video_output = output_file(folder, base + QStringLiteral(".mp4"));
    plan.video_run = video_arguments(video, preset, plan.video_output);
    if (!thumbnail.isEmpty()) {
        plan.thumbnail_output = output_file(folder, base + QStringLiteral("_thumbnail.jpg"));
        plan.thumbnail_run = thumbnail_arguments(thumbnail, preset, plan.thumbnail_output);
    }
    return plan;
}
