#include "app/export/export_panel.h"

#include "app/blocks/bindings.h"
#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/branding/logo_box.h"
#include "app/export/clip_facts.h"
#include "app/export/fill_mode_choice.h"
#include "app/export/subtitle_row.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "media/plans/loudness.h"
#include "media/plans/trim_range.h"
#include "media/presets/preset_description.h"
#include "media/texts/time_text.h"
#include "operations/export_operation.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

const QString VIDEO_GONE = QStringLiteral("The chosen video is no longer there:\n%1");

const QList<FileFilter> VIDEO_FILTERS = {
    {QStringLiteral("Video files"), QStringLiteral("*.mp4 *.mov *.mkv *.avi *.webm")}, ALL_FILES};

const QString EVEN_LOUDNESS_TEXT = QStringLiteral("Even loudness (\u2212%1 LUFS)");

QCheckBox *loudness_box(QWidget *parent, IntValue &value)
{
    QCheckBox *box = theme_check_box(parent, EVEN_LOUDNESS_TEXT.arg(-EVEN_LOUDNESS_LUFS), value);
    box->setObjectName(QStringLiteral("even_loudness"));
    return box;
}

} // namespace

ExportPanel::ExportPanel(QWidget *parent,
                         const ExportValues &values,
                         WindowServices &services,
                         JobController &jobs,
                         OutputFolderChoice &output,
                         ClipFacts &clip)
    : QFrame(parent)
    , m_values(values)
    , m_services(services)
    , m_jobs(jobs)
    , m_output(output)
    , m_clip(clip)
{
    setObjectName(QStringLiteral("export_panel"));
    set_background(this, PANEL);
    new_stack(this, Qt::Vertical);
    column_heading(this, QStringLiteral("Create video formats"), sides(12, 8, 3))
        ->setObjectName(QStringLiteral("export_heading"));
    stack(stack_of(this),
          new FillModeChoice(this, m_values.fill_mode),
          aligned_left(sides(14, 1, 5)));
    stack(
        stack_of(this), loudness_box(this, m_values.even_loudness), aligned_left(sides(14, 1, 5)));
    m_subtitles = new SubtitleRow(this, m_values.subtitles_path, m_services);
    stack(stack_of(this), m_subtitles, filling(sides(12, 0, 4)));
    // It brands the slideshow below as well as these exports.
    m_logo = new LogoBox(this, m_values.logo, m_services);
    stack(stack_of(this), m_logo, filling(sides(12, 2, 6)));
    for (const FormatPreset &preset : formats) {
        const QString name = preset.format_name;
        QPushButton *button = column_button(
            this, preset.button, [this, name] { export_format(name); }, 24, sides(12, 2, 2));
        button->setObjectName(QStringLiteral("export_") + name);
        describe(button, preset_description(preset));
    }
    QPushButton *all = column_button(
        this,
        QStringLiteral("Export all formats"),
        [this] { export_all_formats(); },
        24,
        sides(12, 6, 2));
    all->setObjectName(QStringLiteral("export_all_formats"));
    describe(all, all_formats_description());
}

void ExportPanel::choose_video()
{
    m_services.choose_file_into(QStringLiteral("Choose video"),
                                VIDEO_FILTERS,
                                m_values.video_path,
                                QStringLiteral("Video"),
                                &ChooserFolders::video);
}

void ExportPanel::choose_thumbnail()
{
    m_services.choose_file_into(QStringLiteral("Choose thumbnail"),
                                {IMAGE_FILES, ALL_FILES},
                                m_values.thumbnail_path,
                                QStringLiteral("Thumbnail"),
                                &ChooserFolders::thumbnail);
}

void ExportPanel::choose_subtitles()
{
    m_subtitles->choose();
}

std::optional<ExportRequest> ExportPanel::export_request(const FormatPreset *preset)
{
    const QString video = m_values.video_path.get().trimmed();
    if (video.isEmpty()) {
        m_services.show_box(MessageKind::Warning, QStringLiteral("Choose a video first."));
        return std::nullopt;
    }
    if (!QFileInfo::exists(video)) {
        m_services.show_box(MessageKind::Warning, VIDEO_GONE.arg(video));
        return std::nullopt;
    }
    // The range is checked against the video's length, which a probe may still be learning.
    m_clip.wait_for_probe();
    const auto typed = read_trim_range(m_values.trim_start.get(), m_values.trim_end.get(), {});
    if (const auto *failure = std::get_if<QString>(&typed)) {
        m_services.show_box(MessageKind::Warning, *failure);
        return std::nullopt;
    }
    return ExportRequest{.preset = preset,
                         .video = video,
                         .thumbnail = m_values.thumbnail_path.get().trimmed(),
                         .output_folder = m_output.folder_text(),
                         .fill = m_values.fill.get(),
                         .loudness = chosen_loudness(m_values.even_loudness),
                         .trim = std::get<TrimRange>(typed),
                         .overlays = {.subtitles = m_values.subtitles_path.get().trimmed(),
                                      .logo = chosen_logo(m_values.logo)},
                         .facts = m_clip.facts(),
                         .missing_thumbnail = MissingThumbnail::Dropped,
                         .inputs = InputCheck::ByFront,
                         .tell_renamed = false,
                         .at_a_time = m_values.formats_at_a_time};
}

void ExportPanel::run_export(const ExportRequest &request, WindowJobTexts texts)
{
    texts.fit_end = [this](double end) { m_values.trim_end.set(time_text(end)); };
    m_jobs.start(std::make_unique<ExportOperation>(request), std::move(texts));
}

void ExportPanel::export_format(const QString &format_name)
{
    // Only the export buttons call this, each with a known name.
    const FormatPreset *preset = format_preset(format_name);
    if (!preset)
        return;
    const std::optional<ExportRequest> request = export_request(preset);
    if (!request)
        return;
    // The messages name the files where they were placed: the video first, then the
    // thumbnail.
    const auto video_message = [preset](const QStringList &made) {
        return QStringLiteral("%1 export ready:\n%2").arg(preset->label, made.value(0));
    };
    // One job: the status line tells the video as soon as it is in place and the next stage,
    // the thumbnail's, begins.
    auto video_told = std::make_shared<bool>(false);
    WindowJobTexts texts{
        .running_status = EXPORT_RUNNING,
        .ready =
            [video_message](const QStringList &made, const QString &notes) {
                const QString message = made.size() < 2
                                            ? video_message(made) + notes
                                            : QStringLiteral("%1\n\nThumbnail ready:\n%2")
                                                      .arg(video_message(made), made.value(1)) +
                                                  notes;
                return ReadyTexts{message, message};
            },
        .later_stage =
            [this, video_message, video_told](const QStringList &made) {
                if (*video_told || made.isEmpty())
                    return;
                *video_told = true;
                m_services.status().set(video_message(made));
                m_services.status().set(EXPORT_RUNNING);
            },
    };
    run_export(*request, std::move(texts));
}
