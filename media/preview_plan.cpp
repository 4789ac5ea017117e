#include "media/preview_plan.h"

#include "media/ffmpeg_command.h"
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
                                  one_png(preset_video_filter(preset, fill, picture));
    FfmpegStep step = png_step(arguments, output, QStringLiteral("Making the preview"));
    step.missing_stream_texts = {QStringLiteral("The chosen video has no picture:\n%1").arg(video)};
    return step;
}

FfmpegStep plan_thumbnail_preview(const FormatPreset &preset,
                                  const QString &picture,
                                  const QString &output,
                                  FillMode fill)
{
    return png_step(picture_input(picture) + one_png(preset_thumbnail_filter(preset, fill)),
                    output,
                    QStringLiteral("Making the thumbnail preview"));
}
