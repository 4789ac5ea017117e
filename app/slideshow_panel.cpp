#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/concat_list.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_locator.h"
#include "media/output_folder.h"
#include "media/output_names.h"
#include "media/slideshow_pictures.h"
#include "media/slideshow_plan.h"
#include "media/temporary_folder.h"

#include <QFrame>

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
    const std::optional<QString> music = slideshow_music(audio_path.get());
    // An earlier slideshow of the same second and a picture or the music are all kept.
    RunOutputs outputs(images + (music ? QStringList{*music} : QStringList()));
    const QString output =
        outputs.claim_path(output_file(*out_dir, name), RunOutputs::Earlier::Kept);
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
    const SlideshowPlan plan = plan_slideshow(
        images, timing, music, work.folder->path(), output, chosen_fill_mode(), chosen_loudness());
    const FfmpegJobResult prepared =
        run_job(ffmpeg, {.stages = {plan.pictures}}, pictures_at_a_time);
    if (!report_job(prepared, picture_failure_text(images.value(prepared.step))))
        return;
    const QString failure = write_concat_list(plan.concat_path, plan.concat_text);
    if (!failure.isEmpty()) {
        fail_export(failure);
        return;
    }
    run_step(
        plan.encode_plan(),
        [&](const QString &placed) {
            return slideshow_ready_text(
                static_cast<int>(images.size()), timing.total_duration, placed);
        },
        true);
}
