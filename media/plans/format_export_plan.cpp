#include "media/plans/format_export_plan.h"

#include "media/outputs/file_name_limit.h"
#include "media/outputs/output_check.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/output_names.h"
#include "media/outputs/safe_stem.h"
#include "media/plans/colour_conversion.h"
#include "media/plans/frame_seek_arguments.h"
#include "media/plans/logo_overlay.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/loudness.h"
#include "media/plans/preset_filter.h"
#include "media/plans/sound_format.h"
#include "media/plans/subtitle_burn.h"
#include "media/reading/heif_picture.h"
#include "media/reading/media_facts.h"
#include "media/reading/source_cache.h"
#include "media/running/ffmpeg_command.h"

#include <QFileInfo>

namespace {

// Reading costs next to nothing beside an encode; measuring decodes the whole sound.
constexpr double DESCRIPTION_WEIGHT = 0.01;
constexpr double MEASUREMENT_WEIGHT = 0.2;

const QStringList NO_OUTPUT = {QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};

QString no_picture_text(const QString &video)
{
    return QStringLiteral("The chosen video has no picture:\n%1").arg(video);
}

FfmpegStep description_step(const QString &video)
{
    // FFmpeg describes the input when it opens it; nothing is decoded for the output.
    const QStringList arguments = ffmpeg_arguments(video_input(video) +
                                                   QStringList{QStringLiteral("-map"),
                                                               QStringLiteral("0:V:0"),
                                                               QStringLiteral("-frames:v"),
                                                               QStringLiteral("0")} +
                                                   NO_OUTPUT);
    FfmpegStep step{.arguments = arguments,
                    .label = QStringLiteral("Reading the video"),
                    .missing_stream_texts = {no_picture_text(video)},
                    .reads_source = video};
    // The probe read the file's own index, which says all the description would.
    step.arguments_from = [video, arguments](const EarlierPrints &) {
        return cached_indexed_source(video) ? QStringList() : arguments;
    };
    return step;
}

// What the description printed says of the video; when the description was left out for the
// file's index (it printed nothing), what the index says.
MediaFacts described(const EarlierPrints &printed, const QString &video)
{
    const QString text = printed.value(0);
    if (text.isEmpty()) {
        if (std::optional<IndexedSource> indexed = cached_indexed_source(video))
            return indexed->facts;
        // Forgotten since (many other files read meanwhile): the unchanged file says the same.
        if (std::optional<IndexedSource> indexed = indexed_source_of(video))
            return indexed->facts;
    }
    return media_facts(text.toUtf8());
}

FfmpegStep measurement_step(const QString &video, const TrimRange &trim, double loudness)
{
    FfmpegStep step{.label = QStringLiteral("Measuring the loudness"), .reads_source = video};
    step.arguments_from = [video, trim, loudness](const EarlierPrints &printed) {
        if (!described(printed, video).source.has_sound)
            return QStringList();
        // Only the sound the export keeps counts.
        return ffmpeg_arguments(trim_input_arguments(trim, video) + video_input(video) +
                                QStringList{QStringLiteral("-map"),
                                            QStringLiteral("0:a:0"),
                                            QStringLiteral("-af"),
                                            loudness_measure_filter(loudness)} +
                                NO_OUTPUT);
    };
    return step;
}

// The times of the frames around the Start, read once for every preset.
FfmpegStep frame_times_step(const QString &video, double start)
{
    FfmpegStep step{.label = QStringLiteral("Reading the frame times")};
    step.arguments_from = [video, start](const EarlierPrints &printed) {
        // The probe of the clip listed every frame: nothing to read.
        if (cached_frame_times(video, start))
            return QStringList();
        const double rate = described(printed, video).frame_rate.value_or(0);
        return frame_times_arguments(video, start, rate);
    };
    step.reads_source = video;
    return step;
}

// Where the export of `choices` seeks, from what the reading of `video` printed, or from the
// probe's listing of its frames when the reading was left out for it.
FrameSeek
export_seek(const EarlierPrints &printed, const QString &video, const ExportChoices &choices)
{
    if (choices.trim.start <= 0)
        return {};
    // After the description, and the measurement when there is one.
    const QString read = printed.value(choices.loudness ? 2 : 1);
    const double rate = described(printed, video).frame_rate.value_or(0);
    const std::optional<FrameTimes> times =
        read.isEmpty() ? cached_frame_times(video, choices.trim.start) : read_frame_times(read);
    return frame_seek(times, choices.trim.start, rate);
}

} // namespace

QStringList video_arguments(const QString &video,
                            const FormatPreset &preset,
                            const QString &output,
                            FillMode fill,
                            const TrimRange &trim,
                            const SourceFacts &source,
                            const QStringList &sound_filters,
                            const std::optional<FrameSeek> &seek,
                            const Overlays &overlays)
{
    const QString filter = preset_video_filter(preset, fill, source.picture);
    const QStringList input =
        seek ? seek_input_arguments(*seek, trim.end, video) : trim_input_arguments(trim, video);
    // The first picture stream (never a cover picture) is needed; sound is taken when there
    // is some. Every export is 8-bit 4:2:0 BT.709, which every player and platform can show.
    return input + video_input(video) +
           overlaid_picture_arguments(seek ? seek_picture_filter(*seek, trim.end, filter) : filter,
                                      subtitles_filter(preset, overlays),
                                      preset,
                                      overlays,
                                      {QStringLiteral("-map"), QStringLiteral("0:a:0?")}) +
           h264_video_arguments() + sound_arguments(sound_filters) +
           QStringList{QStringLiteral("-movflags"),
                       QStringLiteral("+faststart"),
                       ffmpeg_output_argument(output)};
}

QStringList thumbnail_arguments(const QString &picture,
                                const FormatPreset &preset,
                                const QString &output,
                                FillMode fill,
                                const QString &colour_filter,
                                Transparency transparency)
{
    const QString fitted = preset_thumbnail_filter(preset, fill, transparency);
    return picture_input(picture) +
           QStringList{QStringLiteral("-vf"),
                       colour_filter.isEmpty() ? fitted : colour_filter + u',' + fitted,
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1"),
                       QStringLiteral("-q:v"),
                       QStringLiteral("2")} +
           picture_output(ffmpeg_output_argument(output));
}

namespace {

// "9:16": how the progress and the messages show a preset's format.
QString shown_format(const FormatPreset &preset)
{
    return QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'));
}

QString brief_failure(const FormatPreset &preset, const QString &what)
{
    return QStringLiteral("the %1 %2 could not be made").arg(preset.format_name, what);
}

} // namespace

QList<FfmpegStage> plan_video_reading(const QString &video,
                                      const ExportChoices &choices,
                                      const QString &what,
                                      const QString &what_brief)
{
    QList<FfmpegStage> reading{{.steps = {description_step(video)}, .weight = DESCRIPTION_WEIGHT}};
    if (choices.loudness)
        reading.append({.steps = {measurement_step(video, choices.trim, *choices.loudness)},
                        .weight = MEASUREMENT_WEIGHT});
    if (reads_frame_times(video, choices.trim.start))
        reading.append(
            {.steps = {frame_times_step(video, choices.trim.start)}, .weight = DESCRIPTION_WEIGHT});
    for (FfmpegStage &stage : reading) {
        stage.steps.first().what = what;
        stage.steps.first().what_brief = what_brief;
    }
    return reading;
}

FfmpegStep format_video_step(const FormatPreset &preset,
                             const QString &video,
                             const QString &output,
                             FillMode fill,
                             const ExportChoices &choices,
                             const Overlays &overlays)
{
    const TrimRange &trim = choices.trim;
    FfmpegStep step{.output = output,
                    .expected_seconds = trim.end ? *trim.end - trim.start : 0,
                    .label = QStringLiteral("Exporting %1").arg(shown_format(preset)),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = brief_failure(preset, QStringLiteral("export")),
                    .missing_stream_texts = {no_picture_text(video)}};
    step.check = whole_output_check({OutputKind::Mp4}, incomplete_file_headline(output));
    step.arguments_from = [=](const EarlierPrints &printed) {
        const FrameSeek seek = export_seek(printed, video, choices);
        const SourceFacts source = described(printed, video).source;
        QStringList sound = seek_sound_filters(seek, trim.end);
        const std::optional<double> &loudness = choices.loudness;
        const std::optional<LoudnessMeasure> measured =
            loudness ? loudness_measure(printed.value(1)) : std::nullopt;
        if (measured)
            sound << loudness_apply_filters(*loudness, *measured, source.sound_layout);
        return ffmpeg_arguments(video_arguments(
            video, preset, OUTPUT_PLACEHOLDER, fill, trim, source, sound, seek, overlays));
    };
    // A seek that lost its frame gives a later first frame: that is no export of the range.
    step.messages_check = [=](const EarlierPrints &printed, const QString &messages) {
        return first_frame_failure(
            export_seek(printed, video, choices), messages, wrong_first_frame_headline(output));
    };
    return step;
}

FfmpegStep format_thumbnail_step(const FormatPreset &preset,
                                 const QString &thumbnail,
                                 const QString &output,
                                 FillMode fill,
                                 const DecodedPictures &decoded)
{
    const QString input = decoded.inputs.value(0, thumbnail);
    FfmpegStep step{
        .arguments = ffmpeg_arguments(thumbnail_arguments(
            input, preset, OUTPUT_PLACEHOLDER, fill, {}, decoded_transparency(decoded, 0, {}))),
        .output = output,
        .label = QStringLiteral("Making the %1 thumbnail").arg(shown_format(preset)),
        .what = FFMPEG_RUN_FAILED,
        .what_brief = brief_failure(preset, QStringLiteral("thumbnail"))};
    step.check = whole_output_check({OutputKind::Jpeg}, incomplete_file_headline(step.output));
    if (decoded.descriptions.value(0, -1) >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            return ffmpeg_arguments(thumbnail_arguments(input,
                                                        preset,
                                                        OUTPUT_PLACEHOLDER,
                                                        fill,
                                                        decoded_colour_filter(decoded, 0, printed),
                                                        decoded_transparency(decoded, 0, printed)));
        };
    }
    return step;
}

bool export_needs_work_folder(const QString &thumbnail)
{
    return !thumbnail.isEmpty() && is_heif_picture(thumbnail);
}

DecodedPictures
thumbnail_decoding(const QString &thumbnail, const QString &work_folder, int earlier_prints)
{
    if (thumbnail.isEmpty())
        return {};
    return plan_heif_decoding(
        {thumbnail},
        work_folder,
        earlier_prints,
        QStringLiteral("Preparing the thumbnail"),
        [](const QString &picture) {
            const QString name = QFileInfo(picture).fileName();
            return PictureFailure{QStringLiteral("Thumbnail could not be prepared:\n%1").arg(name),
                                  QStringLiteral("Thumbnail could not be prepared: %1").arg(name)};
        });
}

FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              const ExportChoices &choices,
                              const Overlays &overlays)
{
    RunOutputs outputs({video, thumbnail});
    return plan_format_export(preset, video, thumbnail, folder, fill, outputs, choices, overlays);
}

FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              RunOutputs &outputs,
                              const ExportChoices &choices,
                              const Overlays &overlays)
{
    const ExportFileNames names =
        claim_export_names(outputs, preset, video, !thumbnail.isEmpty(), folder);
    const FfmpegStep told = format_video_step(preset, video, names.video, fill, choices);
    // A reading that fails is told as the export it is for.
    FfmpegPlan plan{.stages = plan_video_reading(video, choices, told.what, told.what_brief),
                    .files = subtitle_export_files({&preset}, choices.trim, overlays)};
    const LogoPreparation logo = logo_preparation(overlays, print_only_steps(plan.stages));
    plan.stages << logo.stages;
    plan.stages.append(
        {.steps = {format_video_step(preset, video, names.video, fill, choices, logo.overlays)}});
    if (!thumbnail.isEmpty()) {
        const DecodedPictures decoded =
            thumbnail_decoding(thumbnail, choices.work_folder, print_only_steps(plan.stages));
        plan.stages << decoded.stages;
        plan.stages.append(
            {.steps = {format_thumbnail_step(preset, thumbnail, names.thumbnail, fill, decoded)}});
    }
    return plan;
}

QList<PlannedVideo> planned_videos(const FfmpegPlan &plan, const FormatPreset *preset)
{
    QList<PlannedVideo> videos;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps) {
            if (!step.output.endsWith(QStringLiteral(".mp4")))
                continue;
            const FormatPreset *made_for = preset ? preset : format_preset(step.part);
            if (made_for)
                videos.append({step.output, made_for});
        }
    }
    return videos;
}
