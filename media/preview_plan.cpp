#include "media/preview_plan.h"

#include "media/ffmpeg_command.h"
#include "media/frame_seek_arguments.h"
#include "media/frame_times.h"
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

FfmpegPlan plan_video_preview(const FormatPreset &preset,
                              const QString &video,
                              double seconds,
                              const QString &output,
                              FillMode fill,
                              const PictureFacts &picture,
                              double frame_rate)
{
    const QString filter = preset_video_filter(preset, fill, picture);
    const bool reads_times = seconds > 0 && !has_picture_ending(video);
    // The seek is the one an export starting at `seconds` makes, so the preview is its first
    // frame: the frame shown at that moment, the last one for a moment inside it. A still
    // picture is the same at every moment, and is read whole.
    const auto seek_of = [=](const EarlierPrints &printed) {
        return reads_times ? frame_seek(read_frame_times(printed.value(0)), seconds, frame_rate)
                           : FrameSeek{};
    };
    FfmpegStep step = png_step({}, output, QStringLiteral("Making the preview"));
    step.arguments_from = [=](const EarlierPrints &printed) {
        const FrameSeek seek = seek_of(printed);
        return ffmpeg_arguments(seek_input_arguments(seek, std::nullopt, video) +
                                video_input(video) +
                                QStringList{QStringLiteral("-map"), QStringLiteral("0:V:0")} +
                                one_png(seek_picture_filter(seek, std::nullopt, filter)));
    };
    step.messages_check = [=](const EarlierPrints &printed, const QString &messages) {
        return first_frame_failure(seek_of(printed), messages, wrong_first_frame_headline(output));
    };
    step.missing_stream_texts = {QStringLiteral("The chosen video has no picture:\n%1").arg(video)};
    FfmpegPlan plan;
    if (reads_times)
        plan.stages.append(
            {.steps = {{.arguments = frame_times_arguments(video, seconds, frame_rate),
                        .label = step.label,
                        .missing_stream_texts = step.missing_stream_texts}}});
    plan.stages.append({.steps = {step}});
    return plan;
}

FfmpegPlan plan_thumbnail_preview(const FormatPreset &preset,
                                  const QString &picture,
                                  const QString &work_folder,
                                  const QString &output,
                                  FillMode fill)
{
    const DecodedPictures decoded = thumbnail_decoding(picture, work_folder, 0);
    const QString input = decoded.inputs.value(0, picture);
    const QString fitted = preset_thumbnail_filter(preset, fill);
    FfmpegStep step = png_step(picture_input(input) + one_png(fitted),
                               output,
                               QStringLiteral("Making the thumbnail preview"));
    if (decoded.descriptions.value(0, -1) >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            const QString colour = decoded_colour_filter(decoded, 0, printed);
            return ffmpeg_arguments(picture_input(input) +
                                    one_png(colour.isEmpty() ? fitted : colour + u',' + fitted));
        };
    }
    return {.stages = decoded.stages + QList<FfmpegStage>{{.steps = {step}}}};
}
