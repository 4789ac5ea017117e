#include "media/plans/all_formats_plan.h"

#include "media/outputs/output_names.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/subtitle_burn.h"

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
                            const ExportChoices &choices,
                            const Overlays &overlays)
{
    RunOutputs outputs({video, thumbnail});
    return plan_all_formats(video, thumbnail, folder, fill, outputs, choices, overlays);
}

FfmpegPlan plan_all_formats(const QString &video,
                            const QString &thumbnail,
                            const QString &folder,
                            FillMode fill,
                            RunOutputs &outputs,
                            const ExportChoices &choices,
                            const Overlays &overlays)
{
    // Read once for every preset: a failure there is told as one export would tell it.
    FfmpegPlan plan{
        .stages = plan_video_reading(
            video, choices, FFMPEG_RUN_FAILED, QStringLiteral("the exports could not be made"))};
    const DecodedPictures decoded =
        thumbnail_decoding(thumbnail, choices.work_folder, print_only_steps(plan.stages));
    plan.stages << decoded.stages;
    const LogoPreparation logo = logo_preparation(overlays, print_only_steps(plan.stages));
    plan.stages << logo.stages;
    FfmpegStage stage{.label = QStringLiteral("Exporting all formats")};
    QList<const FormatPreset *> presets;
    for (const FormatPreset &preset : formats) {
        presets << &preset;
        const ExportFileNames names =
            claim_export_names(outputs, preset, video, !thumbnail.isEmpty(), folder);
        stage.steps << preset_part(
            format_video_step(preset, video, names.video, fill, choices, logo.overlays),
            preset,
            QStringLiteral("export"));
        if (!thumbnail.isEmpty()) {
            stage.steps << preset_part(
                format_thumbnail_step(preset, thumbnail, names.thumbnail, fill, decoded),
                preset,
                QStringLiteral("thumbnail"));
        }
    }
    plan.stages << stage;
    plan.files << subtitle_export_files(presets, choices.trim, overlays);
    return plan;
}
