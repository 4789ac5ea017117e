#include "media/all_formats_plan.h"

#include "media/output_names.h"

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill)
{
    RunOutputs outputs({video, thumbnail});
    return plan_all_formats(video, thumbnail, folder, fill, outputs);
}

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill,
                                RunOutputs &outputs)
{
    AllFormatsPlan all;
    FfmpegStage stage;
    for (const FormatPreset &preset : formats) {
        const FormatExportPlan one =
            plan_format_export(preset, video, thumbnail, folder, fill, outputs);
        stage.steps << one.video;
        all.steps << AllFormatsStep{&preset, false};
        if (!thumbnail.isEmpty()) {
            stage.steps << one.thumbnail;
            all.steps << AllFormatsStep{&preset, true};
        }
    }
    all.plan.stages << stage;
    return all;
}
