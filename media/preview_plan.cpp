#include "media/preview_plan.h"

#include "media/ffmpeg_command.h"
#include "media/heif_decoding.h"
#include "media/output_check.h"
#include "media/preset_filter.h"
#include "media/trim_range.h"

namespace {

FfmpegStep png_step(const QStringList &arguments, const QString &output, const QString &label)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(arguments),
                    .output = output,
                    .expected_seconds = 0,
                    .label = label};
    step.check = whole_output_check({OutputKind::Png}, incomplete_file_headline(output));
    return step;
}

// The arguments that write the filtered frame as one PNG at OUTPUT_PLACEHOLDER.
QStringList one_png(const QString &filter)
{
    return QStringList{QStringLiteral("-vf"),
                       filter,
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1"),
                       QStringLiteral("-f"),
                       QStringLiteral("image2"),
                       QStringLiteral("-c:v"),
                       QStringLiteral("png")} +
           picture_output(OUTPUT_PLACEHOLDER);
}

} // namespace

FfmpegStep plan_video_preview(const FormatPreset &preset,
                              const QString &video,
                              double seconds,
                              const QString &output,
                              FillMode fill,
                              const PictureFacts &picture)
{
    // The seek is the one a trim starting at `seconds` makes, so the preview is its first frame.
    const QStringList arguments = trim_input_arguments({.start = seconds}, video) +
                                  video_input(video) +
                                  QStringList{QStringLiteral("-map"), QStringLiteral("0:V:0")} +
                                  one_png(preset_preview_filter(preset, fill, picture));
    FfmpegStep step = png_step(arguments, output, QStringLiteral("Making the preview"));
    step.missing_stream_texts = {QStringLiteral("The chosen video has no picture:\n%1").arg(video)};
    return step;
}

FfmpegPlan plan_thumbnail_preview(const FormatPreset &preset,
                                  const QString &picture,
                                  const QString &work_folder,
                                  const QString &output,
                                  FillMode fill)
{
    const DecodedPictures decoded = thumbnail_decoding(picture, work_folder, 0);
    const QString input = decoded.inputs.value(0, picture);
    const QString fitted =
        preset_thumbnail_filter(preset, fill, decoded_transparency(decoded, 0, {}));
    FfmpegStep step = png_step(picture_input(input) + one_png(fitted),
                               output,
                               QStringLiteral("Making the thumbnail preview"));
    if (decoded.descriptions.value(0, -1) >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            const QString filled =
                preset_thumbnail_filter(preset, fill, decoded_transparency(decoded, 0, printed));
            const QString colour = decoded_colour_filter(decoded, 0, printed);
            return ffmpeg_arguments(picture_input(input) +
                                    one_png(colour.isEmpty() ? filled : colour + u',' + filled));
        };
    }
    return {.stages = decoded.stages + QList<FfmpegStage>{{.steps = {step}}}};
}
