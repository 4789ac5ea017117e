#include "app/export/export_panel.h"

#include "app/blocks/bindings.h"
#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/export/clip_facts.h"
#include "app/export/export_range.h"
#include "app/export/export_sources.h"
#include "app/export/fill_mode_choice.h"
#include "app/export/subtitle_row.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/loudness.h"
#include "media/presets/preset_description.h"
#include "media/reading/subtitle_file.h"
#include "media/running/failure_cause.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

const QString THUMBNAIL_GONE = QStringLiteral(
    "De gekozen thumbnail bestaat niet meer. De video wordt zonder thumbnail-export gemaakt.");

const QString VIDEO_GONE = QStringLiteral("The chosen video is no longer there:\n%1");
const QString SUBTITLES_GONE = QStringLiteral("The chosen subtitles are no longer there:\n%1");
const QString SUBTITLES_BROKEN = QStringLiteral("The subtitles cannot be burned in:\n%1");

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

bool ExportPanel::read_chosen_subtitles(std::optional<SubtitleChoice> &subtitles) const
{
    const QString path = m_values.subtitles_path.get().trimmed();
    if (path.isEmpty())
        return true;
    if (!QFileInfo(path).isFile()) {
        m_services.show_box(MessageKind::Warning, SUBTITLES_GONE.arg(path));
        return false;
    }
    auto read = read_subtitle_file(path);
    if (const auto *failure = std::get_if<QString>(&read)) {
        m_services.show_box(MessageKind::Warning, SUBTITLES_BROKEN.arg(*failure));
        return false;
    }
    subtitles = SubtitleChoice{.path = path, .cues = std::get<QList<SubtitleCue>>(std::move(read))};
    return true;
}

std::optional<ExportSources> ExportPanel::export_sources(const QList<const FormatPreset *> &presets)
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
    // The range is checked against the video's length, which a probe may still be learning;
    // a video it could not open is not encoded at all.
    m_clip.wait_for_probe();
    if (const std::optional<NamedCause> &unopened = m_clip.facts().unopened) {
        m_services.show_box(MessageKind::Warning,
                            unreadable_video_text(*unopened) + QLatin1Char('\n') + video);
        return std::nullopt;
    }
    const TrimValues trim_values{m_values.trim_start, m_values.trim_end};
    std::optional<TrimRange> trim = checked_range(trim_values, m_clip, m_services);
    if (trim)
        trim = range_within_limits(*trim, presets, m_clip, trim_values, m_services);
    std::optional<SubtitleChoice> subtitles;
    if (!trim || !read_chosen_subtitles(subtitles))
        return std::nullopt;
    const std::optional<QString> folder = m_output.ensure_output_folder();
    if (!folder)
        return std::nullopt;
    QString thumbnail = m_values.thumbnail_path.get().trimmed();
    if (!thumbnail.isEmpty() && !QFileInfo(thumbnail).isFile()) {
        m_services.show_box(MessageKind::Warning, THUMBNAIL_GONE);
        thumbnail.clear();
    }
    ExportSources sources{video, thumbnail, *folder, *trim};
    if (export_needs_work_folder(thumbnail) || subtitles) {
        sources.work = make_temporary_folder();
        if (!sources.work.folder) {
            m_jobs.fail_export(sources.work.failure);
            return std::nullopt;
        }
    }
    if (subtitles)
        subtitles->work_folder = sources.work_folder();
    sources.overlays.subtitles = subtitles;
    return sources;
}

void ExportPanel::export_format(const QString &format_name)
{
    // Only the export buttons call this, each with a known name.
    const FormatPreset *preset = format_preset(format_name);
    if (!preset)
        return;
    const std::optional<ExportSources> sources = export_sources({preset});
    if (!sources)
        return;
    const QString &thumbnail = sources->thumbnail;
    const FfmpegPlan plan = plan_format_export(*preset,
                                               sources->video,
                                               thumbnail,
                                               sources->folder,
                                               chosen_fill_mode(m_values.fill_mode),
                                               {.trim = sources->trim,
                                                .loudness = chosen_loudness(m_values.even_loudness),
                                                .work_folder = sources->work_folder()},
                                               sources->overlays);
    // The messages name the files where they were placed: the video first, then the
    // thumbnail.
    const auto video_message = [preset](const QStringList &made) {
        return QStringLiteral("%1 export ready:\n%2").arg(preset->label, made.value(0));
    };
    // One job: the status line tells the video as soon as it is in place and the next stage,
    // the thumbnail's, begins.
    bool video_told = false;
    m_jobs.run_plan(
        plan,
        [&](const QStringList &made) {
            const QString limits = finished_limits_text(planned_videos(plan, preset), made);
            if (thumbnail.isEmpty())
                return video_message(made) + limits;
            return QStringLiteral("%1\n\nThumbnail ready:\n%2")
                       .arg(video_message(made), made.value(1)) +
                   limits;
        },
        true,
        [&](const QStringList &made) {
            if (video_told || made.isEmpty())
                return;
            video_told = true;
            m_services.status().set(video_message(made));
            m_services.status().set(EXPORT_RUNNING);
        });
}
