#include "media/slideshow_plan.h"

#include "media/colour_conversion.h"
#include "media/concat_list.h"
#include "media/ffmpeg_command.h"
#include "media/frame_grid.h"
#include "media/heif_decoding.h"
#include "media/loudness.h"
#include "media/number_text.h"
#include "media/output_check.h"
#include "media/slideshow_segments.h"
#include "media/sound_format.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

const QString PREPARING_PICTURES = QStringLiteral("Preparing pictures");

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
            .missing_stream_texts = {no_sound}};
}

} // namespace

QString duration_label(double total)
{
    return fixed_text(total, 1).replace(QLatin1Char('.'), QLatin1Char('p'));
}

QString slideshow_file_name(const QString &label, const QString &language, const QString &stamp)
{
    return QStringLiteral("Tavimo_slideshow_%1s_%2_%3.mp4").arg(label, language, stamp);
}

QString slideshow_stamp(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("yyyyMMdd_HHmmss"));
}

QString fade_filter(double total)
{
    return QStringLiteral("afade=t=out:st=%1:d=%2")
        .arg(fixed_text(std::max(0.0, total - 2), 3), fixed_text(std::min(2.0, total), 3));
}

QStringList picture_run_arguments(const QString &picture,
                                  const QString &prepared,
                                  FillMode fill,
                                  const QString &colour_filter)
{
    const QString fitted = fill_filter(fill, 1920, 1080, FillOutput::Still);
    // Many pictures are prepared side by side, one a core, so each run keeps to one thread;
    // the PNG is written at the fastest level. Neither changes a single pixel: the prepared
    // files decode exactly as before.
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
                       QStringLiteral("1")} +
           picture_output(ffmpeg_output_argument(prepared));
}

QStringList concat_and_music_arguments(const QString &list_path,
                                       const std::optional<QString> &music,
                                       double total,
                                       const QStringList &music_filters)
{
    QStringList args{QStringLiteral("-f"),
                     QStringLiteral("concat"),
                     QStringLiteral("-safe"),
                     QStringLiteral("0"),
                     QStringLiteral("-i"),
                     ffmpeg_path_argument(list_path)};
    if (music) {
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i")
             << ffmpeg_path_argument(*music) << QStringLiteral("-map") << QStringLiteral("0:v:0")
             << QStringLiteral("-map") << QStringLiteral("1:a:0")
             << sound_arguments(music_filters + QStringList{fade_filter(total)});
    } else {
        args << QStringLiteral("-an");
    }
    return args;
}

QStringList slideshow_arguments(const QString &concat_path,
                                const std::optional<QString> &music,
                                double total,
                                const QString &output,
                                const QStringList &music_filters)
{
    QStringList args = concat_and_music_arguments(concat_path, music, total, music_filters);
    // Frames are made on the 30 fps grid as the pictures arrive, and the cut falls on a whole
    // frame: every picture, the last included, shows for its own slot, and the music ends
    // with the last picture.
    const QString rate = QString::number(SLIDESHOW_FRAME_RATE);
    // Each picture is made BT.709 4:2:0 once, before it is repeated for its slot: the same
    // pixels as converting every repeated frame, at a fraction of the work.
    args << QStringLiteral("-vf") << picture_to_video_filter() + QStringLiteral(",fps=") + rate
         << QStringLiteral("-r") << rate << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
         << bt709_tags() << QStringLiteral("-c:v") << QStringLiteral("libx264")
         << QStringLiteral("-preset") << QStringLiteral("medium") << QStringLiteral("-crf")
         << QStringLiteral("20") << QStringLiteral("-t") << frame_grid_cut_text(total)
         << QStringLiteral("-movflags") << QStringLiteral("+faststart")
         << ffmpeg_output_argument(output);
    return args;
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
                        FillMode fill)
{
    const QString input = decoded.inputs[index];
    const PictureFailure failure = picture_failure(picture);
    FfmpegStep step{.arguments =
                        ffmpeg_arguments(picture_run_arguments(input, OUTPUT_PLACEHOLDER, fill)),
                    .output = prepared,
                    .label = PREPARING_PICTURES,
                    .what = failure.what,
                    .what_brief = failure.what_brief,
                    .check = whole_output_check({OutputKind::Png}, failure.what)};
    if (decoded.descriptions[index] >= 0) {
        step.arguments_from = [=](const EarlierPrints &printed) {
            return ffmpeg_arguments(picture_run_arguments(
                input, OUTPUT_PLACEHOLDER, fill, decoded_colour_filter(decoded, index, printed)));
        };
    }
    return step;
}

namespace {

FfmpegStep encode_step(const SlideshowTiming &timing,
                       const std::optional<QString> &music,
                       const QString &output)
{
    FfmpegStep step{.output = output,
                    .expected_seconds = timing.total_duration,
                    .label = QStringLiteral("Encoding the slideshow"),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = QStringLiteral("The slideshow could not be made")};
    // Music that yields no sound is reported, never dropped without a word.
    const QString no_sound =
        music ? QStringLiteral("The music file holds no sound:\n%1").arg(*music) : QString();
    // FFmpeg may end well with a file of another length when its timestamps fail it.
    const ExpectedLength length{timing.total_duration, 1.0 / SLIDESHOW_FRAME_RATE};
    step.check = whole_output_check(
        {OutputKind::Mp4, music.has_value(), length}, incomplete_file_headline(output), no_sound);
    step.missing_stream_texts = {QString(), no_sound};
    // Named by the time it was started, a slideshow never replaces another one.
    step.placement = OutputPlacement::KeepExisting;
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
                          QStringList &prepared)
{
    FfmpegStage prepare;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        prepared << work_file(folder, QStringLiteral("image_%1.png"), prepared.size() + 1);
        prepare.steps << picture_step(pictures[i], decoded, i, prepared.last(), fill);
    }
    return prepare;
}

FfmpegStep segment_step(const QStringList &prepared,
                        const SlideshowTimeline &timeline,
                        const SlideshowLook &look,
                        int index,
                        const QString &segment)
{
    const double seconds =
        static_cast<double>(segment_span(timeline, index).length()) / SLIDESHOW_FRAME_RATE;
    FfmpegStep step{.arguments = ffmpeg_arguments(
                        segment_arguments(prepared, timeline, look, index, OUTPUT_PLACEHOLDER)),
                    .output = segment,
                    .expected_seconds = seconds,
                    .label = QStringLiteral("Encoding the slideshow"),
                    .what = FFMPEG_RUN_FAILED,
                    .what_brief = QStringLiteral("The slideshow could not be made")};
    const ExpectedLength length{seconds, 1.0 / SLIDESHOW_FRAME_RATE};
    step.check =
        whole_output_check({OutputKind::Mp4, false, length}, incomplete_file_headline(segment));
    return step;
}

// The segments of a slideshow with crossfades or motion, encoded side by side into `segments`.
FfmpegStage segment_stage(const QStringList &prepared,
                          const SlideshowTiming &timing,
                          const SlideshowLook &look,
                          const QStringList &segments)
{
    const SlideshowTimeline timeline =
        slideshow_timeline(static_cast<int>(prepared.size()), timing, transition_frames(look));
    FfmpegStage stage{.weight = 3};
    for (int index = 0; index < timeline.pictures(); ++index)
        stage.steps << segment_step(prepared, timeline, look, index, segments[index]);
    return stage;
}

// The list the encode reads: the prepared pictures and their time, or, when there are
// `segments`, those. It names them before they exist; FFmpeg reads it only after.
PlanFile list_file(const QString &path,
                   const QStringList &prepared,
                   const QStringList &segments,
                   const SlideshowTiming &timing,
                   const SlideshowLook &look)
{
    const SlideshowTimeline timeline =
        slideshow_timeline(static_cast<int>(prepared.size()), timing, transition_frames(look));
    return {.path = path,
            .content = segments.isEmpty() ? concat_list_text(prepared, timing.image_duration)
                                          : segment_list_text(segments, timeline),
            .what = QStringLiteral("The list of pictures could not be written")};
}

} // namespace

FfmpegPlan plan_slideshow(const QStringList &pictures,
                          const SlideshowTiming &timing,
                          const std::optional<QString> &music,
                          const QString &work_folder,
                          const QString &output,
                          FillMode fill,
                          std::optional<double> loudness,
                          const SlideshowLook &look)
{
    const QDir folder(work_folder);
    const DecodedPictures decoded =
        plan_heif_decoding(pictures, work_folder, 0, PREPARING_PICTURES, picture_failure);
    QStringList prepared;
    FfmpegPlan plan{.stages = decoded.stages + QList<FfmpegStage>{prepare_stage(
                                                   pictures, decoded, folder, fill, prepared)}};
    const bool segmented = look.transition != Transition::None || look.motion != Motion::None;
    const QString list_path = folder.filePath(segmented ? QStringLiteral("segments.txt")
                                                        : QStringLiteral("slideshow.txt"));
    const auto encode_arguments = [=](const QStringList &filters) {
        return segmented
                   ? join_arguments(
                         list_path, music, timing.total_duration, OUTPUT_PLACEHOLDER, filters)
                   : slideshow_arguments(
                         list_path, music, timing.total_duration, OUTPUT_PLACEHOLDER, filters);
    };
    FfmpegStep encode = encode_step(timing, music, output);
    encode.arguments = ffmpeg_arguments(encode_arguments({}));
    QStringList segments;
    for (int index = 0; segmented && index < prepared.size(); ++index)
        segments << work_file(folder, QStringLiteral("segment_%1.mp4"), index + 1);
    if (segmented)
        encode.label = QStringLiteral("Joining the slideshow");
    plan.files << list_file(list_path, prepared, segments, timing, look);
    if (music && loudness) {
        const QString no_sound = QStringLiteral("The music file holds no sound:\n%1").arg(*music);
        const int measurement = print_only_steps(plan.stages);
        plan.stages.append(
            {.steps = {measurement_step(*music, *loudness, no_sound)}, .weight = 0.2});
        const double target = *loudness;
        encode.arguments_from = [=](const EarlierPrints &printed) {
            QStringList filters;
            if (const auto measured = loudness_measure(printed.value(measurement)))
                filters << loudness_apply_filter(target, *measured);
            return ffmpeg_arguments(encode_arguments(filters));
        };
    }
    if (segmented)
        plan.stages << segment_stage(prepared, timing, look, segments);
    plan.stages.append({.steps = {encode}, .weight = segmented ? 0.2 : 1});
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
