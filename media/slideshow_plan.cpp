#include "media/slideshow_plan.h"

#include "media/concat_list.h"
#include "media/ffmpeg_command.h"
#include "media/number_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

QString prepared_name(int index)
{
    return QStringLiteral("image_%1.png").arg(index, 3, 10, QLatin1Char('0'));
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

QStringList picture_run_arguments(const QString &picture, const QString &prepared, FillMode fill)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(picture),
            QStringLiteral("-vf"),
            // The final run makes the frames yuv420p, so the pictures keep the encoder's own.
            fill_filter(fill, 1920, 1080, FillOutput::Still),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            ffmpeg_path_argument(prepared)};
}

QStringList slideshow_arguments(const QString &concat_path,
                                const std::optional<QString> &music,
                                double total,
                                const QString &output)
{
    QStringList args{QStringLiteral("-f"),
                     QStringLiteral("concat"),
                     QStringLiteral("-safe"),
                     QStringLiteral("0"),
                     QStringLiteral("-i"),
                     ffmpeg_path_argument(concat_path)};
    if (music) {
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i")
             << ffmpeg_path_argument(*music) << QStringLiteral("-map") << QStringLiteral("0:v:0")
             << QStringLiteral("-map") << QStringLiteral("1:a:0") << QStringLiteral("-af")
             << fade_filter(total) << QStringLiteral("-c:a") << QStringLiteral("aac")
             << QStringLiteral("-b:a") << QStringLiteral("192k");
    } else {
        args << QStringLiteral("-an");
    }
    args << QStringLiteral("-r") << QStringLiteral("30") << QStringLiteral("-pix_fmt")
         << QStringLiteral("yuv420p") << QStringLiteral("-c:v") << QStringLiteral("libx264")
         << QStringLiteral("-preset") << QStringLiteral("medium") << QStringLiteral("-crf")
         << QStringLiteral("20") << QStringLiteral("-t") << fixed_text(total, 6)
         << QStringLiteral("-movflags") << QStringLiteral("+faststart")
         << ffmpeg_path_argument(output);
    return args;
}

std::optional<QString> slideshow_music(const QString &audio_text)
{
    const QString music = audio_text.trimmed();
    if (music.isEmpty() || !QFileInfo::exists(music))
        return std::nullopt;
    return music;
}

SlideshowPlan plan_slideshow(const QStringList &pictures,
                             const SlideshowTiming &timing,
                             const std::optional<QString> &music,
                             const QString &work_folder,
                             const QString &output,
                             FillMode fill)
{
    SlideshowPlan plan;
    const QDir folder(work_folder);
    QStringList prepared;
    for (const QString &picture : pictures) {
        prepared << QDir::toNativeSeparators(
            folder.filePath(prepared_name(static_cast<int>(prepared.size()) + 1)));
        plan.pictures.steps << FfmpegStep{
            .arguments = ffmpeg_arguments(picture_run_arguments(picture, OUTPUT_PLACEHOLDER, fill)),
            .output = prepared.last(),
            .label = QStringLiteral("Preparing pictures")};
    }
    plan.concat_path = folder.filePath(QStringLiteral("slideshow.txt"));
    plan.concat_text = concat_list_text(prepared, timing.image_duration);
    plan.encode = {.arguments = ffmpeg_arguments(slideshow_arguments(
                       plan.concat_path, music, timing.total_duration, OUTPUT_PLACEHOLDER)),
                   .output = output,
                   .expected_seconds = timing.total_duration,
                   .label = QStringLiteral("Encoding the slideshow")};
    return plan;
}

QString slideshow_ready_text(int count, double total, const QString &output)
{
    return QStringLiteral("Slideshow ready (%1 images, %2 seconds):\n%3")
        .arg(QString::number(count), fixed_text(total, 2), output);
}
