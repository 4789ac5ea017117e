#include "app/ffmpeg_panel.h"
#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_locator.h"
#include "media/output_folder.h"
#include "media/slideshow_pictures.h"
#include "media/slideshow_plan.h"
#include "media/temporary_folder.h"

#include <QFrame>

#include <utility>

namespace {

const QString PREPARING_PICTURES = QStringLiteral("Preparing pictures...");

} // namespace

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
    _column_button(
        right,
        QStringLiteral("Create slideshow"),
        [this] { make_slideshow(); },
        24,
        sides(12, 2, 2));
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
        show_box(MessageKind::Warning,
                 QStringLiteral("Choose at least 2 pictures for the slideshow."));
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
    const QString name = slideshow_file_name(duration_label(timing.total_duration),
                                             language.get(),
                                             slideshow_stamp(QDateTime::currentDateTime()));
    const QString output = output_file(*out_dir, name);
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        check_ffmpeg();
        return;
    }
    status.set(PREPARING_PICTURES);
    draw_pending();
    // Removed with all its contents when this returns, by any path.
    const TemporaryFolder work = make_temporary_folder();
    if (!work.folder) {
        fail_export(work.failure);
        return;
    }
    const FfmpegPlan plan = plan_slideshow(images,
                                           timing,
                                           slideshow_music(audio_path.get()),
                                           work.folder->path(),
                                           output,
                                           chosen_fill_mode());
    // One job: the pictures, then the encode, which the status line tells once, as the first
    // stage after the pictures begins.
    bool encoding = false;
    const FfmpegJobResult result =
        run_job(ffmpeg, plan, pictures_at_a_time, [&](const QStringList &) {
            if (!std::exchange(encoding, true))
                status.set(EXPORT_RUNNING);
        });
    if (!report_job(result))
        return;
    const QString ready =
        slideshow_ready_text(static_cast<int>(images.size()), timing.total_duration, output);
    status.set(ready);
    show_box(MessageKind::Information, ready);
}
