#include "media/plans/preview_plan.h"

#include "media/outputs/output_check.h"
#include "media/plans/frame_seek_arguments.h"
#include "media/plans/logo_overlay.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/preset_filter.h"
#include "media/plans/subtitle_burn.h"
#include "media/plans/trim_range.h"
#include "media/reading/frame_times.h"
#include "media/reading/heif_decoding.h"
#include "media/reading/source_cache.h"
#include "media/running/ffmpeg_command.h"

#include <QFileInfo>

namespace {

PreviewFormat format_of(const QString &output)
{
    return preview_format_of(output).value_or(PreviewFormat::Png);
}

FfmpegStep picture_step(const QStringList &arguments,
                        const QString &output,
                        const QString &label,
                        PreviewFormat format)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(arguments),
                    .output = output,
                    .expected_seconds = 0,
                    .label = label};
    const OutputKind kind = format == PreviewFormat::Jpeg ? OutputKind::Jpeg : OutputKind::Png;
    step.check = whole_output_check({kind}, incomplete_file_headline(output));
    return step;
}

// A JPEG is read as full-range BT.601 wherever it is shown, so the filter's BT.709 video
// picture is converted to that.
const QString JPEG_PIXELS =
    QStringLiteral("scale=in_color_matrix=bt709:in_range=tv:out_color_matrix=bt601:out_range=pc,"
                   "format=yuvj420p");

// The arguments that write one picture of `format` at OUTPUT_PLACEHOLDER.
QStringList picture_of(PreviewFormat format)
{
    const bool jpeg = format == PreviewFormat::Jpeg;
    QStringList arguments{QStringLiteral("-frames:v"),
                          QStringLiteral("1"),
                          QStringLiteral("-f"),
                          QStringLiteral("image2"),
                          QStringLiteral("-c:v"),
                          jpeg ? QStringLiteral("mjpeg") : QStringLiteral("png")};
    if (jpeg)
        arguments << QStringLiteral("-q:v") << QStringLiteral("2");
    return arguments + picture_output(OUTPUT_PLACEHOLDER);
}

// The arguments that write the filtered frame as one picture of `format` at
// OUTPUT_PLACEHOLDER.
QStringList one_picture(const QString &filter, PreviewFormat format)
{
    const bool jpeg = format == PreviewFormat::Jpeg;
    return QStringList{QStringLiteral("-vf"), jpeg ? filter + u',' + JPEG_PIXELS : filter} +
           picture_of(format);
}

// The arguments after the video's input that write its frame as `format`, with what
// `overlays` draws over it as the export of `preset` draws it.
QStringList overlaid_picture(const QString &filter,
                             PreviewFormat format,
                             const FormatPreset &preset,
                             const Overlays &overlays)
{
    QStringList after;
    if (const QString burn = subtitles_filter(preset, overlays, true); !burn.isEmpty())
        after << burn;
    if (format == PreviewFormat::Jpeg)
        after << JPEG_PIXELS;
    return overlaid_picture_arguments(filter, after.join(u','), preset, overlays) +
           picture_of(format);
}

} // namespace

std::optional<PreviewFormat> preview_format_of(const QString &path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"png")
        return PreviewFormat::Png;
    if (ending == u"jpg" || ending == u"jpeg")
        return PreviewFormat::Jpeg;
    return std::nullopt;
}

namespace {

FfmpegStage
frame_times_stage(const QString &video, double seconds, double frame_rate, const FfmpegStep &step)
{
    return {.steps = {{.arguments = frame_times_arguments(video, seconds, frame_rate),
                       .label = step.label,
                       .missing_stream_texts = step.missing_stream_texts,
                       .reads_source = video}}};
}

} // namespace

FfmpegPlan plan_video_preview(const FormatPreset &preset,
                              const QString &video,
                              double seconds,
                              const QString &output,
                              FillMode fill,
                              const PictureFacts &picture,
                              double frame_rate,
                              const Overlays &overlays)
{
    const QString filter = preset_preview_filter(preset, fill, picture);
    const PreviewFormat format = format_of(output);
    const bool reads_times = reads_frame_times(video, seconds);
    // The probe of the clip listed every frame: no reading before each redraw.
    const std::optional<FrameTimes> known =
        reads_times ? cached_frame_times(video, seconds) : std::nullopt;
    const LogoPreparation logo = logo_preparation(overlays, reads_times && !known ? 1 : 0);
    const Overlays drawn = logo.overlays;
    // The seek is the one an export starting at `seconds` makes, so the preview is its first
    // frame: the frame shown at that moment, the last one for a moment inside it. A still
    // picture is the same at every moment, and is read whole.
    const auto seek_of = [=](const EarlierPrints &printed) {
        if (!reads_times)
            return FrameSeek{};
        return frame_seek(known ? known : read_frame_times(printed.value(0)), seconds, frame_rate);
    };
    FfmpegStep step = picture_step({}, output, QStringLiteral("Making the preview"), format);
    step.arguments_from = [=](const EarlierPrints &printed) {
        const FrameSeek seek = seek_of(printed);
        return ffmpeg_arguments(
            seek_input_arguments(seek, std::nullopt, video) + video_input(video) +
            overlaid_picture(
                seek_picture_filter(seek, std::nullopt, filter), format, preset, drawn));
    };
    step.messages_check = [=](const EarlierPrints &printed, const QString &messages) {
        return first_frame_failure(seek_of(printed), messages, wrong_first_frame_headline(output));
    };
    step.missing_stream_texts = {QStringLiteral("The chosen video has no picture:\n%1").arg(video)};
    FfmpegPlan plan{.files = subtitle_preview_files(preset, seconds, overlays)};
    if (reads_times && !known)
        plan.stages.append(frame_times_stage(video, seconds, frame_rate, step));
    // After the frame times, which the picture's step reads as the first print.
    plan.stages << logo.stages;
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
    const QString fitted =
        preset_thumbnail_filter(preset, fill, decoded_transparency(decoded, 0, {}));
    FfmpegStep step = picture_step(picture_input(input) + one_picture(fitted, PreviewFormat::Png),
                                   output,
                                   QStringLiteral("Making the thumbnail preview"),
                                   PreviewFormat::Png);
    if (decoded.descriptions.value(0, -1) >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            const QString filled =
                preset_thumbnail_filter(preset, fill, decoded_transparency(decoded, 0, printed));
            const QString colour = decoded_colour_filter(decoded, 0, printed);
            return ffmpeg_arguments(picture_input(input) +
                                    one_picture(colour.isEmpty() ? filled : colour + u',' + filled,
                                                PreviewFormat::Png));
        };
    }
    return {.stages = decoded.stages + QList<FfmpegStage>{{.steps = {step}}}};
}
