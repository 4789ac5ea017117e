#include "media/all_formats_plan.h"

namespace {

// A preset's step as one part of all formats: its failure names the preset's label and what
// it makes.
FfmpegStep preset_part(FfmpegStep step, const FormatPreset &preset, const QString &made)
{
    step.what =
        QStringLiteral("The %1 %2 could not be created:\n%3").arg(preset.label, made, step.output);
    step.part = preset.format_name;
    return step;
}

} // namespace

FfmpegPlan plan_all_formats(const QString &video,
                            const QString &thumbnail,
                            const QString &folder,
                            FillMode fill)
{
    FfmpegStage stage{.label = QStringLiteral("Exporting all formats")};
    for (const FormatPreset &preset : formats) {
        stage.steps << preset_part(
            format_video_step(preset, video, folder, fill), preset, QStringLiteral("export"));
        if (!thumbnail.isEmpty()) {
            stage.steps << preset_part(
                format_thumbnail_step(preset, video, thumbnail, folder, fill),
                preset,
                QStringLiteral("thumbnail"));
        }
    }
    return {.stages = {stage}};
}
