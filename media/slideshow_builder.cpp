#include "media/slideshow_builder.h"

#include "app/number_text.h"
#include "app/output_folder.h"
#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/concat_list.h"
#include "media/ffmpeg_locator.h"
#include "media/ffmpeg_runner.h"
#include "media/slideshow_timing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString ffmpeg_path(const QString &path)
{
    return ffmpeg_path_argument(QDir::toNativeSeparators(path));
}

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

QString fade_filter(double total)
{
    return QStringLiteral("afade=t=out:st=%1:d=%2")
        .arg(fixed_text(std::max(0.0, total - 2), 3), fixed_text(std::min(2.0, total), 3));
}

QStringList picture_run_arguments(const QString &picture, const QString &prepared)
{
    return {QStringLiteral("-i"),
            ffmpeg_path(picture),
            QStringLiteral("-vf"),
            letterbox_filter(1920, 1080),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            ffmpeg_path(prepared)};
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
                     ffmpeg_path(concat_path)};
    if (music) {
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i")
             << ffmpeg_path(*music) << QStringLiteral("-map") << QStringLiteral("0:v:0")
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
         << QStringLiteral("-movflags") << QStringLiteral("+faststart") << ffmpeg_path(output);
    return args;
}

QStringList existing_regular_files(const QStringList &paths)
{
    QStringList found;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}

QString slideshow_ready_text(int count, double total, const QString &output)
{
    return QStringLiteral("Slideshow ready (%1 images, %2 seconds):\n%3")
        .arg(QString::number(count), fixed_text(total, 2), output);
}

void TavimoApp::_build_audio_row()
{
    _path_row(audio_box,
              QStringLiteral("Muziek onder slideshow"),
              audio_path,
              QStringLiteral("Choose music"),
              [this] { choose_audio(); });
}

void TavimoApp::_build_slideshow_button()
{
    stack(stack_of(right),
          _button(
              right, QStringLiteral("Create slideshow"), [this] { make_slideshow(); }, 24),
          {{12, 2, 12, 2}, false, Qt::AlignHCenter, 0});
}

void TavimoApp::choose_audio()
{
    choose_file_into(
        QStringLiteral("Choose music"),
        {{QStringLiteral("Audio files"), QStringLiteral("*.mp3 *.wav *.m4a *.aac *.flac *.ogg")},
         ALL_FILES},
        audio_path,
        QStringLiteral("Music"));
}

void TavimoApp::make_slideshow()
{
    const QStringList images = existing_regular_files(selected_images);
    if (images.size() < 2) {
        show_box(MessageKind::Warning, TOO_FEW_PICTURES);
        return;
    }
    const SlideshowTiming timing = slideshow_timing(static_cast<int>(images.size()));
    if (timing.failure) {
        show_box(MessageKind::Warning, *timing.failure);
        return;
    }
    const std::optional<QString> out_dir = ensure_output_folder();
    if (!out_dir)
        return;
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd_HHmmss"));
    const QString name =
        slideshow_file_name(duration_label(timing.total_duration), language.get(), stamp);
    const QString output = output_file(*out_dir, name);
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        check_ffmpeg();
        return;
    }
    status.set(PREPARING_PICTURES);
    draw_pending();
    build_slideshow(ffmpeg, images, timing, output);
}

void TavimoApp::build_slideshow(const QString &ffmpeg,
                                const QStringList &images,
                                const SlideshowTiming &timing,
                                const QString &output)
{
    // Qt gives an empty path when the system's temporary folder does not exist; the template
    // would then name a folder at the root of the file system.
    const QString system_temp = QDir::tempPath();
    if (system_temp.isEmpty()) {
        fail_export(QStringLiteral("The temporary folder could not be created: the system's "
                                   "temporary folder does not exist."));
        return;
    }
    // Removed with all its contents when this returns, by any path.
    QTemporaryDir temp_dir(system_temp + QStringLiteral("/tavimo_XXXXXX"));
    if (!temp_dir.isValid()) {
        fail_export(QStringLiteral("The temporary folder could not be created in:\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(system_temp), temp_dir.errorString()));
        return;
    }
    const std::optional<QStringList> normalized = prepare_pictures(ffmpeg, images, temp_dir.path());
    if (!normalized)
        return;
    const QString concat_path = temp_dir.filePath(QStringLiteral("slideshow.txt"));
    if (!write_concat_list(concat_path, concat_list_text(*normalized, timing.image_duration)))
        return;
    const QString music = audio_path.get().trimmed();
    const bool with_music = !music.isEmpty() && QFileInfo::exists(music);
    run_ffmpeg(
        slideshow_arguments(concat_path,
                            with_music ? std::optional<QString>(music) : std::nullopt,
                            timing.total_duration,
                            output),
        slideshow_ready_text(static_cast<int>(images.size()), timing.total_duration, output));
}

std::optional<QStringList>
TavimoApp::prepare_pictures(const QString &ffmpeg, const QStringList &images, const QString &folder)
{
    QStringList normalized;
    for (const QString &picture : images) {
        const QString prepared = QDir::toNativeSeparators(
            QDir(folder).filePath(prepared_name(static_cast<int>(normalized.size()) + 1)));
        const ChildOutcome outcome =
            run_child(ffmpeg, ffmpeg_arguments(picture_run_arguments(picture, prepared)));
        if (outcome.ending == ChildOutcome::Ending::FailedToStart) {
            fail_export(outcome.error_text);
            return std::nullopt;
        }
        if (!outcome.succeeded() || !QFileInfo(prepared).isFile()) {
            fail_export(QStringLiteral("Picture could not be prepared:\n%1")
                            .arg(QFileInfo(picture).fileName()));
            return std::nullopt;
        }
        normalized << prepared;
    }
    return normalized;
}

bool TavimoApp::write_concat_list(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // Text mode: line feeds become the platform's line ends.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size() &&
        file.flush()) {
        return true;
    }
    fail_export(QStringLiteral("The list of pictures could not be written:\n%1\n\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void TavimoApp::fail_export(const QString &message)
{
    show_box(MessageKind::Error, message);
    status.set(EXPORT_FAILED);
}
