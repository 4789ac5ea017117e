#include "app/slideshow/slideshow_panel.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_model.h"
#include "media/plans/slideshow_plan.h"
#include "media/reading/slideshow_pictures.h"
#include "operations/slideshow_operation.h"

#include <QPushButton>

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
    auto operation = std::make_unique<SlideshowOperation>(
        SlideshowRequest{.pictures = images,
                         .order = PictureOrder::AsGiven,
                         .music = slideshow_music(m_values.audio_path.get()).value_or(QString()),
                         .timing = timing,
                         .output_folder = m_output.folder_text(),
                         .language = m_values.language.get(),
                         .fill = m_values.fill.get(),
                         .loudness = chosen_loudness(m_values.even_loudness),
                         .look = look,
                         .logo = chosen_logo(m_values.logo),
                         .at_a_time = m_values.pictures_at_a_time,
                         .inputs = InputCheck::ByFront});
    // One job: the pictures, then the encode, which the status line tells once, as the first
    // stage after the pictures begins.
    auto encoding = std::make_shared<bool>(false);
    const int count = static_cast<int>(images.size());
    const double seconds = timing.total_duration;
    m_jobs.start(std::move(operation),
                 {.running_status = PREPARING_PICTURES,
                  .ready =
                      [count, seconds](const QStringList &made, const QString &) {
                          const QString ready = slideshow_ready_text(count, seconds, made.value(0));
                          return ReadyTexts{ready, ready};
                      },
                  .later_stage =
                      [this, encoding](const QStringList &) {
                          if (!std::exchange(*encoding, true))
                              m_services.status().set(EXPORT_RUNNING);
                      }});
}
