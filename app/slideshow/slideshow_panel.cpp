#include "app/slideshow/slideshow_panel.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/jobs/plan_operation.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_model.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/output_names.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/slideshow_plan.h"
#include "media/reading/slideshow_pictures.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_locator.h"

#include <QFileInfo>
#include <QPushButton>

#include <memory>
#include <utility>

namespace {

const QString PREPARING_PICTURES = QStringLiteral("Preparing pictures...");

} // namespace

SlideshowPanel::SlideshowPanel(QWidget *parent,
                               const SlideshowValues &values,
                               WindowServices &services,
                               JobController &jobs,
                               OutputFolderChoice &output)
    : QFrame(parent)
    , m_values(values)
    , m_services(services)
    , m_jobs(jobs)
    , m_output(output)
{
    setObjectName(QStringLiteral("slideshow_panel"));
    set_background(this, PANEL);
    new_stack(this, Qt::Vertical);
    column_button(
        this, QStringLiteral("Create slideshow"), [this] { make_slideshow(); }, 24, sides(12, 2, 2))
        ->setObjectName(QStringLiteral("create_slideshow"));
}

void SlideshowPanel::choose_audio()
{
    m_services.choose_file_into(
        QStringLiteral("Choose music"),
        {{QStringLiteral("Audio files"), QStringLiteral("*.mp3 *.wav *.m4a *.aac *.flac *.ogg")},
         ALL_FILES},
        m_values.audio_path,
        QStringLiteral("Music"),
        &ChooserFolders::music);
}

void SlideshowPanel::make_slideshow()
{
    const QStringList images = existing_regular_files(m_values.pictures.pictures());
    if (images.size() < 2) {
        m_services.show_box(MessageKind::Warning,
                            QStringLiteral("Choose at least 2 pictures for the slideshow."));
        return;
    }
    const SlideshowTiming timing =
        slideshow_timing_of(m_values.timing, static_cast<int>(images.size()));
    if (timing.failure) {
        m_services.show_box(MessageKind::Warning, *timing.failure);
        return;
    }
    const std::variant<SlideshowLook, QString> chosen = slideshow_look_of(m_values.look);
    const QString *unreadable = std::get_if<QString>(&chosen);
    const SlideshowLook look = unreadable ? SlideshowLook{} : std::get<SlideshowLook>(chosen);
    if (const std::optional<QString> failure =
            unreadable ? std::optional(*unreadable) : look_failure(look, timing)) {
        m_services.show_box(MessageKind::Warning, *failure);
        return;
    }
    const std::optional<QString> out_dir = m_output.ensure_output_folder();
    if (!out_dir)
        return;
    const QString name = slideshow_file_name(duration_label(timing.total_duration),
                                             m_values.language.get(),
                                             slideshow_stamp(QDateTime::currentDateTime()));
    const std::optional<QString> music = slideshow_music(m_values.audio_path.get());
    // An earlier slideshow of the same second and a picture or the music are all kept.
    RunOutputs outputs(images + (music ? QStringList{*music} : QStringList()));
    const QString output =
        outputs.claim_path(output_file(*out_dir, name), RunOutputs::Earlier::Kept);
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        m_jobs.check_ffmpeg();
        return;
    }
    m_services.status().set(PREPARING_PICTURES);
    // Removed with all its contents when the job has gone, by any path.
    auto work = std::make_shared<TemporaryFolder>(make_temporary_folder());
    if (!work->folder) {
        m_jobs.fail_export(work->failure);
        return;
    }
    const FfmpegPlan plan = plan_slideshow(images,
                                           timing,
                                           music,
                                           work->folder->path(),
                                           output,
                                           chosen_fill_mode(m_values.fill_mode),
                                           chosen_loudness(m_values.even_loudness),
                                           look,
                                           m_values.pictures_at_a_time);
    // One job: the pictures, then the encode, which the status line tells once, as the first
    // stage after the pictures begins.
    auto encoding = std::make_shared<bool>(false);
    const int count = static_cast<int>(images.size());
    m_jobs.start({.title = QFileInfo(output).fileName(),
                  .ffmpeg = ffmpeg,
                  .plan = plan,
                  .max_parallel = m_values.pictures_at_a_time,
                  .later_stage =
                      [this, encoding](const QStringList &) {
                          if (!std::exchange(*encoding, true))
                              m_services.status().set(EXPORT_RUNNING);
                      },
                  .ended = [this, count, duration = timing.total_duration](
                               const FfmpegJobResult &result) { report(result, count, duration); },
                  .keep = work});
}

void SlideshowPanel::report(const FfmpegJobResult &result, int pictures, double duration)
{
    if (!m_jobs.report_job(result))
        return;
    // The encode is the plan's last step, placed under a free name when its own was taken.
    const QString ready = slideshow_ready_text(pictures, duration, result.made.last());
    m_services.status().set(ready);
    m_services.show_ready(ready, result.made.last());
}
