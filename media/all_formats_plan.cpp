#include "media/all_formats_plan.h"

#include "media/output_names.h"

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
                            FillMode fill,
                            const TrimRange &trim)
{
    RunOutputs outputs({video, thumbnail});
    return plan_all_formats(video, thumbnail, folder, fill, outputs, trim);
}

FfmpegPlan plan_all_formats(const QString &video,
                            const QString &thumbnail,
                            const QString &folder,
                            FillMode fill,
                            RunOutputs &outputs,
                            const TrimRange &trim)
{
    FfmpegStage stage{.label = QStringLiteral("Exporting all formats")};
    for (const FormatPreset &preset : formats) {
        const ExportFileNames names =
            claim_export_names(outputs, preset, video, !thumbnail.isEmpty(), folder);
        stage.steps << preset_part(format_video_step(preset, video, names.video, fill, trim),
                                   preset,
                                   QStringLiteral("export"));
        if (!thumbnail.isEmpty()) {
            stage.steps << preset_part(
                format_thumbnail_step(preset, thumbnail, names.thumbnail, fill),
                preset,
                QStringLiteral("thumbnail"));
        }
    }
    return {.stages = {stage}};
}
