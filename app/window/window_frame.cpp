#include "app/blocks/bindings.h"
#include "app/blocks/placement.h"
#include "app/blocks/status_label.h"
#include "app/blocks/widget_factories.h"
#include "app/captions/caption_counter_view.h"
#include "app/shared/path_row.h"
#include "app/window/tavimo_app.h"
#include "app/window/window_features.h"
#include "captions/publish_targets.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

namespace {

QFrame *new_frame(QWidget *parent, const QString &color)
{
    auto *frame = new QFrame(parent);
    set_background(frame, color);
    return frame;
}

// A section of the left panel: filling the width, 12 pixels from either side.
Placement section_placement(int above, int below, int stretch = 0)
{
    return filling(sides(12, above, below), stretch);
}

QFrame *header_frame(QWidget *parent)
{
    QFrame *header = new_frame(parent, BG);
    auto *header_stack = new_stack(header, Qt::Vertical);
    stack(header_stack,
          themed_label(header, APP_TITLE, BG, GOLD_LIGHT, theme_font(18, true)),
          centred());
    stack(header_stack,
          themed_label(header,
                       QStringLiteral("Create videos, slideshows and social media content"),
                       BG,
                       MUTED,
                       theme_font(9, false)),
          centred());
    return header;
}

// Scrolls `content` when the window is smaller than it needs, so every control stays
// reachable and the status line below stays in view.
QScrollArea *scrolling(QWidget *parent, QWidget *content)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("main_scroll"));
    area->setAccessibleName(QStringLiteral("Video and slideshow settings"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // No Tab stop of its own: it scrolls to whichever control has the focus.
    area->setFocusPolicy(Qt::NoFocus);
    set_background(area, BG);
    set_background(area->viewport(), BG);
    area->setWidget(content);
    return area;
}

} // namespace

void TavimoApp::_build_ui()
{
    Features &features = *m_features;
    features.services = std::make_unique<WindowServices>(
        *this,
        *m_desktop,
        status,
        [this](Chooser chooser) { return last_folder(chooser); },
        [this](Chooser chooser, const QString &folder) { remember_folder(chooser, folder); });
    WindowServices &services = *features.services;
    // Taken into the window where it is stacked, under the panels: its controls come after
    // theirs in reading order and in the keys they are given.
    features.job_list = new JobList(nullptr, services, jobs_at_a_time, cancel_asks_after_ms);
    features.jobs = std::make_unique<JobController>(services, *features.job_list);
    features.output = std::make_unique<OutputFolderChoice>(services, output_folder);
    features.clip = std::make_unique<ClipFacts>();

    auto *window = new_stack(this, Qt::Vertical);
    header = header_frame(this);
    stack(window, header, filling(sides(16, 4, 2)));

    m_main = new_frame(nullptr, BG);
    m_main->setObjectName(QStringLiteral("main"));
    stack(window, scrolling(this, m_main), filling(sides(14, 2, 2), 1));
    auto *main_stack = new_stack(m_main, Qt::Horizontal);
    left = new_frame(m_main, PANEL);
    stack(main_stack, left, filling({.right = 10}, 1));
    right = new_frame(m_main, PANEL);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    stack(main_stack, right, filling({.left = 10}));
    build_left_panel();
    build_right_panel();

    // Under the panels, over the status line, shown while it holds a job.
    stack(window, features.job_list, filling(sides(14, 2, 2)));

    status_frame = new_frame(this, BG);
    stack(window, status_frame, filling(sides(14, 0, 4)));
    auto *status_stack = new_stack(status_frame, Qt::Vertical);
    status_label = new StatusLabel(status_frame);
    status_label->setObjectName(QStringLiteral("status_label"));
    set_text_color(status_label, GOLD_LIGHT);
    status_label->setFont(theme_font(10, true));
    bind_status_label(status_label, status);
    stack(status_stack, status_label, filling());
}

void TavimoApp::build_left_panel()
{
    Features &features = *m_features;
    auto *left_stack = new_stack(left, Qt::Vertical);
    const auto add_row = [&](QFrame *&box,
                             const char *name,
                             const QString &label,
                             TextValue &var,
                             const QString &button,
                             const Placement &placement,
                             auto choose) {
        auto *row = new PathRow(left, label, var, button);
        row->setObjectName(QString::fromLatin1(name));
        connect(row, &PathRow::choose_requested, this, choose);
        box = row;
        stack(left_stack, row, placement);
    };
    add_row(file_box,
            "file_box",
            QStringLiteral("Video"),
            video_path,
            QStringLiteral("Choose video"),
            section_placement(8, 4),
            [this] { choose_video(); });
    add_row(thumbnail_box,
            "thumbnail_box",
            QStringLiteral("Thumbnail (wordt automatisch aangepast bij export)"),
            thumbnail_path,
            QStringLiteral("Choose thumbnail"),
            section_placement(0, 4),
            [this] { choose_thumbnail(); });
    features.preview = new PreviewPanel(left,
                                        {video_path,
                                         thumbnail_path,
                                         fill_mode,
                                         fill,
                                         trim_start,
                                         trim_end,
                                         subtitles_path,
                                         logo_values(),
                                         show_safe_area},
                                        *features.clip);
    preview_box = features.preview;
    stack(left_stack, preview_box, section_placement(2, 6));
    features.pictures = new PictureListBox(left, m_pictures, *features.services);
    features.pictures->setObjectName(QStringLiteral("image_box"));
    image_box = features.pictures;
    stack(left_stack, image_box, section_placement(0, 4, 1));
    features.timing = new TimingBox(left, timing_values());
    timing_box = features.timing;
    stack(left_stack, timing_box, section_placement(0, 5));
    look_box = new LookBox(left, look_values());
    stack(left_stack, look_box, section_placement(0, 5));
    features.slideshow_preview = new SlideshowPreview(
        left, {m_pictures, timing_values(), look_values(), fill_mode, fill, logo_values()});
    stack(left_stack, features.slideshow_preview, section_placement(0, 6));
    add_row(audio_box,
            "audio_box",
            QStringLiteral("Muziek onder slideshow"),
            audio_path,
            QStringLiteral("Choose music"),
            section_placement(0, 4),
            [this] { choose_audio(); });
    add_row(output_box,
            "output_box",
            QStringLiteral("Output folder"),
            output_folder,
            QStringLiteral("Choose output"),
            section_placement(0, 4),
            [this] { choose_output_folder(); });
    features.captions = new CaptionEditor(left, language, *features.services);
    caption_box = features.captions;
    stack(left_stack, caption_box, section_placement(0, 4, 1));
    title_text = features.captions->title_text;
    caption_text = features.captions->caption_text;
    hashtag_text = features.captions->hashtag_text;
    caption_counters_view = features.captions->caption_counters_view;
}

void TavimoApp::build_right_panel()
{
    Features &features = *m_features;
    WindowServices &services = *features.services;
    auto *right_stack = new_stack(right, Qt::Vertical);
    features.exports = new ExportPanel(right,
                                       {video_path,
                                        thumbnail_path,
                                        fill_mode,
                                        fill,
                                        trim_start,
                                        trim_end,
                                        even_loudness,
                                        formats_at_a_time,
                                        subtitles_path,
                                        logo_values()},
                                       services,
                                       *features.jobs,
                                       *features.output,
                                       *features.clip);
    stack(right_stack, features.exports, filling());
    features.logo = features.exports->logo_box();
    logo_box = features.logo;
    features.slideshow = new SlideshowPanel(right,
                                            {m_pictures,
                                             timing_values(),
                                             look_values(),
                                             audio_path,
                                             language,
                                             fill,
                                             even_loudness,
                                             pictures_at_a_time,
                                             logo_values()},
                                            services,
                                            *features.jobs,
                                            *features.output);
    stack(right_stack, features.slideshow, filling());
    column_button(
        right, QStringLiteral("Check ffmpeg"), [this] { check_ffmpeg(); }, 24, sides(12, 2, 5))
        ->setObjectName(QStringLiteral("check_ffmpeg"));
    features.publish = new PublishPanel(right, services);
    stack(right_stack, features.publish, filling());
    tools = new_frame(right, PANEL);
    tools->setObjectName(QStringLiteral("tools"));
    stack(right_stack, tools, filling(sides(12, 5, 3)));
    new_stack(tools, Qt::Vertical);
    column_button(
        tools,
        QStringLiteral("Open output folder"),
        [this] { open_output_folder(); },
        24,
        sides(0, 2, 2))
        ->setObjectName(QStringLiteral("open_output_folder"));
    column_button(
        tools,
        QUrl(OFFICIAL_WEBSITE).host().toUpper(),
        [this] { open_website(); },
        24,
        sides(0, 2, 2))
        ->setObjectName(QStringLiteral("open_website"));
    // Items keep to the top of the panel as it grows.
    right_stack->addStretch(1);
}

TimingValues TavimoApp::timing_values()
{
    return {duration_mode,
            timing_mode,
            seconds_per_image,
            desired_total,
            calculated_duration,
            photo_count};
}

LogoValues TavimoApp::logo_values()
{
    return {logo_path, logo_corner, logo_corner_choice, logo_size, logo_opacity};
}

LookValues TavimoApp::look_values()
{
    return {slideshow_transition,
            transition,
            transition_seconds,
            slideshow_motion,
            motion,
            slideshow_format};
}
