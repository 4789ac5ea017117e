#include "media/plans/slideshow_plan.h"

#include "media/outputs/output_check.h"
#include "media/plans/colour_conversion.h"
#include "media/plans/concat_list.h"
#include "media/plans/frame_grid.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/loudness.h"
#include "media/plans/slideshow_panning.h"
#include "media/plans/slideshow_segments.h"
#include "media/plans/sound_format.h"
#include "media/reading/heif_decoding.h"
#include "media/reading/source_facts.h"
#include "media/running/ffmpeg_command.h"
#include "media/texts/number_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

const QString PREPARING_PICTURES = QStringLiteral("Preparing pictures");
const QString ENCODING_SLIDESHOW = QStringLiteral("Encoding the slideshow");

FfmpegStep measurement_step(const QString &music, double loudness, const QString &no_sound)
{
    return {.arguments = ffmpeg_arguments({QStringLiteral("-i"),
                                           ffmpeg_path_argument(music),
                                           QStringLiteral("-map"),
                                           QStringLiteral("0:a:0"),
                                           QStringLiteral("-af"),
                                           loudness_measure_filter(loudness),
                                           QStringLiteral("-f"),
                                           QStringLiteral("null"),
                                           QStringLiteral("-")}),
            .label = QStringLiteral("Measuring the loudness"),
            .what =
                QStringLiteral("The loudness of the music could not be measured:\n%1").arg(music),
            .what_brief = QStringLiteral("The music's loudness could not be measured"),
            .missing_stream_texts = {no_sound},
            .reads_source = music};
}

// What the user is told when `music` yields no sound; "" without music.
QString no_sound_text(const std::optional<QString> &music)
{
    return music ? QStringLiteral("The music file holds no sound:\n%1").arg(*music) : QString();
}

} // namespace

QString duration_label(double total)
{
    return fixed_text(total, 1).replace(QLatin1Char('.'), QLatin1Char('p'));
}

QString slideshow_file_name(const QString &label,
                            const QString &language,
                            const QString &stamp,
                            const FormatPreset &format)
{
    // The 16:9 name stays as it was: files and the scripts that find them keep their names.
    const QString shape =
        format.format_name == formats.first().format_name ? QString() : u'_' + format.format_name;
    return QStringLiteral("Tavimo_slideshow_%1s_%2%3_%4.mp4").arg(label, language, shape, stamp);
}

QString slideshow_stamp(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("yyyyMMdd_HHmmss"));
}

QStringList picture_run_arguments(const QString &picture,
                                  const QString &prepared,
                                  FillMode fill,
                                  const QString &colour_filter,
                                  Transparency transparency,
                                  const SlideshowLook &look)
{
    const int width = look.format.width;
    const int height = look.format.height;
    const QString fitted = look.motion == Motion::Pan
                               ? pan_picture_filter(width, height, transparency)
                               : fill_filter(fill, width, height, FillOutput::Still, transparency);
    // Many pictures are prepared side by side, one a core, so each run keeps to one thread;
    // the PNG is stored without compression, which writes as fast as a JPEG and is read
    // several times faster by every frame of the segments. Neither changes a single pixel:
    // the prepared files decode exactly as before, with no second lossy generation.
    return QStringList{QStringLiteral("-threads"),
                       QStringLiteral("1"),
                       QStringLiteral("-filter_threads"),
                       QStringLiteral("1")} +
           picture_input(picture) +
           QStringList{QStringLiteral("-vf"),
                       // The final run makes the frames yuv420p, so the pictures keep the
                       // encoder's own.
                       colour_filter.isEmpty() ? fitted : colour_filter + u',' + fitted,
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1"),
                       QStringLiteral("-threads"),
                       QStringLiteral("1"),
                       QStringLiteral("-compression_level"),
                       QStringLiteral("0")} +
           picture_output(ffmpeg_output_argument(prepared));
}

std::optional<QString> slideshow_music(const QString &audio_text)
{
    const QString music = audio_text.trimmed();
    if (music.isEmpty() || !QFileInfo::exists(music))
        return std::nullopt;
    return music;
}

PictureFailure picture_failure(const QString &picture)
{
    return {picture_failure_text(picture),
            QStringLiteral("Picture could not be prepared: %1").arg(QFileInfo(picture).fileName())};
}

FfmpegStep picture_step(const QString &picture,
                        const DecodedPictures &decoded,
                        qsizetype index,
                        const QString &prepared,
                        FillMode fill,
                        const SlideshowLook &look)
{
    const QString input = decoded.inputs[index];
    const PictureFailure failure = picture_failure(picture);
    FfmpegStep step{
        .arguments = ffmpeg_arguments(picture_run_arguments(
            input, OUTPUT_PLACEHOLDER, fill, {}, decoded_transparency(decoded, index, {}), look)),
        .output = prepared,
        .label = PREPARING_PICTURES,
        .what = failure.what,
        .what_brief = failure.what_brief,
        .check = whole_output_check({OutputKind::Png}, failure.what)};
    if (decoded.descriptions[index] >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            return ffmpeg_arguments(
                picture_run_arguments(input,
                                      OUTPUT_PLACEHOLDER,
                                      fill,
                                      decoded_colour_filter(decoded, index, printed),
                                      decoded_transparency(decoded, index, printed),
                                      look));
        };
    }
    return step;
}

namespace {

// The join, the last step: what it writes is checked as the whole slideshow.
FfmpegStep join_step(const SlideshowTiming &timing,
                     const std::optional<QString> &music,
                     const QString &list_path,
                     const std::optional<QString> &sound,
                     const QString &output)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(join_arguments(
                        list_path, sound, timing.total_duration, OUTPUT_PLACEHOLDER)),
                    .output = output,
                    .expected_seconds = timing.total_duration,
                    .label = QStringLiteral("Joining the slideshow"),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = SLIDESHOW_NOT_MADE};
    // FFmpeg may end well with a file of another length when its timestamps fail it.
    const ExpectedLength length{timing.total_duration, 1.0 / SLIDESHOW_FRAME_RATE};
    step.check = whole_output_check({OutputKind::Mp4, music.has_value(), length},
                                    incomplete_file_headline(output),
                                    no_sound_text(music));
    // Named by the time it was started, a slideshow never replaces another one.
    step.placement = OutputPlacement::KeepExisting;
    return step;
}

// The step that makes the music into the slideshow's sound, `sound`, beside the segments;
// with even loudness its filter comes from the measurement that print-only step `measurement`
// printed.
FfmpegStep music_step(const QString &music,
                      const SlideshowTiming &timing,
                      std::optional<double> loudness,
                      int measurement,
                      const QString &sound)
{
    const double total = timing.total_duration;
    FfmpegStep step{.arguments =
                        ffmpeg_arguments(music_arguments(music, total, OUTPUT_PLACEHOLDER)),
                    .output = sound,
                    .expected_seconds = total,
                    .label = ENCODING_SLIDESHOW,
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = SLIDESHOW_NOT_MADE,
                    // Music that yields no sound is reported, never dropped without a word.
                    .check = whole_output_check(
                        {OutputKind::Sound}, incomplete_file_headline(sound), no_sound_text(music)),
                    .missing_stream_texts = {no_sound_text(music)}};
    if (loudness) {
        const double target = *loudness;
        step.arguments_from = [=](const EarlierPrints &printed) {
            // The measuring pass read the music: its description gives the layout.
            const QString &messages = printed.value(measurement);
            QStringList filters;
            if (const auto measured = loudness_measure(messages))
                filters =
                    loudness_apply_filters(target, *measured, source_facts(messages).sound_layout);
            return ffmpeg_arguments(music_arguments(music, total, OUTPUT_PLACEHOLDER, filters));
        };
    }
    return step;
}

QString work_file(const QDir &folder, const QString &pattern, int index)
{
    return QDir::toNativeSeparators(folder.filePath(pattern.arg(index, 3, 10, QLatin1Char('0'))));
}

// The pictures prepared side by side, one step a picture in slideshow order, as `prepared`,
// each read as `decoded` says.
FfmpegStage prepare_stage(const QStringList &pictures,
                          const DecodedPictures &decoded,
                          const QDir &folder,
                          FillMode fill,
                          const SlideshowLook &look,
                          QStringList &prepared)
{
    FfmpegStage prepare;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        prepared << work_file(folder, QStringLiteral("image_%1.png"), prepared.size() + 1);
        prepare.steps << picture_step(pictures[i], decoded, i, prepared.last(), fill, look);
    }
    return prepare;
}

FfmpegStep segment_step(const QStringList &prepared,
                        const SlideshowTimeline &timeline,
                        const SlideshowLook &look,
                        const PictureGroup &group,
                        const QString &segment,
                        const Overlays &overlays)
{
    const double seconds =
        static_cast<double>(group_span(timeline, group).length()) / SLIDESHOW_FRAME_RATE;
    FfmpegStep step{.arguments = ffmpeg_arguments(segment_arguments(
                        prepared, timeline, look, group, OUTPUT_PLACEHOLDER, overlays)),
                    .output = segment,
                    .expected_seconds = seconds,
                    .label = ENCODING_SLIDESHOW,
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = SLIDESHOW_NOT_MADE};
    const ExpectedLength length{seconds, 1.0 / SLIDESHOW_FRAME_RATE};
    step.check =
        whole_output_check({OutputKind::Mp4, false, length}, incomplete_file_headline(segment));
    return step;
}

// Each group's segment, with the crossfades and motion `look` gives it, encoded side by side
// into `segments`.
FfmpegStage segment_stage(const QStringList &prepared,
                          const SlideshowTimeline &timeline,
                          const SlideshowLook &look,
                          const QList<PictureGroup> &groups,
                          const QStringList &segments,
                          const Overlays &overlays)
{
    FfmpegStage stage{.weight = 3};
    for (int index = 0; index < groups.size(); ++index)
        stage.steps << segment_step(
            prepared, timeline, look, groups[index], segments[index], overlays);
    return stage;
}

} // namespace

FfmpegPlan plan_slideshow(const QStringList &pictures,
                          const SlideshowTiming &timing,
                          const std::optional<QString> &music,
                          const QString &work_folder,
                          const QString &output,
                          FillMode fill,
                          std::optional<double> loudness,
                          const SlideshowLook &look,
                          std::optional<int> slots,
                          const Overlays &overlays)
{
    const QDir folder(work_folder);
    const DecodedPictures decoded =
        plan_heif_decoding(pictures, work_folder, 0, PREPARING_PICTURES, picture_failure);
    const LogoPreparation logo = logo_preparation(overlays, print_only_steps(decoded.stages));
    QStringList prepared;
    FfmpegPlan plan{.stages = decoded.stages + logo.stages +
                              QList<FfmpegStage>{
                                  prepare_stage(pictures, decoded, folder, fill, look, prepared)}};
    const SlideshowTimeline timeline =
        slideshow_timeline(static_cast<int>(prepared.size()), timing, transition_frames(look));
    const QList<PictureGroup> groups =
        slots ? picture_groups(timeline, *slots) : one_group_a_picture(timeline);
    QStringList segments;
    for (int index = 0; index < groups.size(); ++index)
        segments << work_file(folder, QStringLiteral("segment_%1.mp4"), index + 1);
    const QString list_path = folder.filePath(QStringLiteral("segments.txt"));
    // It names the segments before they exist; FFmpeg reads it only after.
    plan.files << PlanFile{.path = list_path,
                           .content = segment_list_text(segments, timeline, groups),
                           .what = QStringLiteral("The list of pictures could not be written")};
    const int measurement = print_only_steps(plan.stages);
    if (music && loudness) {
        plan.stages.append(
            {.steps = {measurement_step(*music, *loudness, no_sound_text(music))}, .weight = 0.2});
    }
    FfmpegStage encode = segment_stage(prepared, timeline, look, groups, segments, logo.overlays);
    std::optional<QString> sound;
    if (music) {
        sound = QDir::toNativeSeparators(folder.filePath(QStringLiteral("sound.m4a")));
        FfmpegStep making_sound = music_step(*music, timing, loudness, measurement, *sound);
        // The sound counts with the first segment, so the progress counts the segments.
        making_sound.part = encode.steps.first().part = segments.first();
        // First, so the one long run starts while the segments queue.
        encode.steps.prepend(making_sound);
    }
    plan.stages << encode;
    plan.stages.append(
        {.steps = {join_step(timing, music, list_path, sound, output)}, .weight = 0.2});
    return plan;
}

QString picture_failure_text(const QString &picture)
{
    return QStringLiteral("Picture could not be prepared:\n%1").arg(QFileInfo(picture).fileName());
}

QString slideshow_ready_text(int count, double total, const QString &output)
{
    return QStringLiteral("Slideshow ready (%1 images, %2 seconds):\n%3")
        .arg(QString::number(count), fixed_text(total, 2), output);
}
