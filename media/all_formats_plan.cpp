#include "media/all_formats_plan.h"

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill,
                                const TrimRange &trim)
{
    AllFormatsPlan all;
    FfmpegStage stage;
    for (const FormatPreset &preset : formats) {
        const FormatExportPlan one =
            plan_format_export(preset, video, thumbnail, folder, fill, trim);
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
