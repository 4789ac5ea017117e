#include "media/all_formats_plan.h"

#include "media/output_names.h"

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill,
                                std::optional<double> loudness)
{
    RunOutputs outputs({video, thumbnail});
    return plan_all_formats(video, thumbnail, folder, fill, outputs, loudness);
}

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill,
                                RunOutputs &outputs,
                                std::optional<double> loudness)
{
    AllFormatsPlan all;
    const VideoReading reading = plan_video_reading(video, loudness);
    FfmpegStage stage;
    for (const FormatPreset &preset : formats) {
        FormatExportPlan one = plan_format_export(preset, video, thumbnail, folder, fill, outputs);
        one.video = plan_video_encode(reading, preset, video, one.video.output, fill);
        stage.steps << one.video;
        all.steps << AllFormatsStep{&preset, false};
        if (!thumbnail.isEmpty()) {
            stage.steps << one.thumbnail;
            all.steps << AllFormatsStep{&preset, true};
        }
    }
    all.plan.stages = reading.stages;
    all.plan.stages << stage;
    return all;
}

int AllFormatsPlan::counted_step(int stage, int step) const
{
    return stage == plan.stages.size() - 1 ? step : 0;
}
