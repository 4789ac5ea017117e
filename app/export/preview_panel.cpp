#include "app/export/preview_panel.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/export/clip_facts.h"
#include "app/export/trim_box.h"
#include "app/shared/preview_picture.h"
#include "app/shared/preview_render.h"
#include "app/shared/window_services.h"
#include "media/presets/safe_areas.h"
#include "operations/input_checks.h"
#include "operations/request_previews.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {

// Tall enough to show a 9:16 frame at a size where its crop can be judged.
constexpr int PREVIEW_HEIGHT = 170;

// "16:9" for the preset "16x9".
QString aspect_text(const FormatPreset &preset)
{
    return QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'));
}

PreviewPicture *preview_picture(QWidget *parent, const char *name, const QString &text)
{
    auto *picture = new PreviewPicture(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setFixedHeight(PREVIEW_HEIGHT);
    picture->show_text(text);
    return picture;
}

} // namespace

PreviewPanel::PreviewPanel(QWidget *parent, const PreviewValues &values, ClipFacts &clip)
    : QFrame(parent)
    , m_values(values)
    , m_clip(clip)
    , m_format(formats.first().format_name)
    , m_video_render(new PreviewRender(this))
    , m_thumbnail_render(new PreviewRender(this))
{
    setObjectName(QStringLiteral("preview_panel"));
    set_background(this, PANEL);
    m_video_render->setObjectName(QStringLiteral("video_preview_render"));
    m_thumbnail_render->setObjectName(QStringLiteral("thumbnail_preview_render"));
    auto *rows = new_stack(this, Qt::Vertical);
    stack(rows, format_choice(), filling(sides(0, 0, 3)));
    auto *pictures = new QFrame(this);
    set_background(pictures, PANEL);
    auto *side_by_side = new_stack(pictures, Qt::Horizontal);
    m_video_picture = preview_picture(pictures, "preview_video", PREVIEW_CHOOSE_VIDEO);
    m_thumbnail_picture = preview_picture(pictures, "preview_thumbnail", PREVIEW_CHOOSE_THUMBNAIL);
    stack(side_by_side, m_video_picture, filling({.right = 6}, 3));
    stack(side_by_side, m_thumbnail_picture, filling({}, 2));
    stack(rows, pictures, filling(sides(0, 0, 4)));
    m_trim = new TrimBox(this, m_values.trim_start, m_values.trim_end);
    stack(rows, m_trim, filling());

    connect(m_video_render, &PreviewRender::shown, m_video_picture, &PreviewPicture::show_image);
    connect(m_video_render, &PreviewRender::failed, m_video_picture, &PreviewPicture::show_text);
    connect(m_thumbnail_render,
            &PreviewRender::shown,
            m_thumbnail_picture,
            &PreviewPicture::show_image);
    connect(m_thumbnail_render,
            &PreviewRender::failed,
            m_thumbnail_picture,
            &PreviewPicture::show_text);
    connect(m_trim, &TrimBox::moment_changed, this, [this] { render_video(); });
    connect(&m_clip, &ClipFacts::changed, this, [this] {
        m_trim->set_clip(m_clip.facts().seconds, m_clip.facts().frame_rate.value_or(0));
        render_video();
    });
    m_values.video_path.observe([this](const QString &text) { video_changed(text); });
    m_values.thumbnail_path.observe([this](const QString &) { render_thumbnail(); });
    m_values.subtitles_path.observe([this](const QString &) { render_video(); });
    const auto both = [this] {
        render_video();
        render_thumbnail();
    };
    m_values.fill_mode.observe([both](const QString &) { both(); });
    m_format.observe([this, both](const QString &) {
        outline_safe_area();
        both();
    });
    observe_logo(m_values.logo, [this] { render_video(); });
    m_values.show_safe_area.observe([this](int) { outline_safe_area(); });
    outline_safe_area();
}

QFrame *PreviewPanel::format_choice()
{
    auto *row = new QFrame(this);
    set_background(row, PANEL);
    auto *line = new_stack(row, Qt::Horizontal);
    QLabel *title = heading_label(row, QStringLiteral("Preview"), 11);
    stack(line, title, centred({.right = 12}));
    for (const FormatPreset &preset : formats) {
        QRadioButton *radio =
            theme_radio_button(row, aspect_text(preset), m_format, preset.format_name);
        radio->setObjectName(QStringLiteral("preview_format_") + preset.format_name);
        if (!title->buddy())
            title->setBuddy(radio);
        stack(line, radio, centred({.right = 8}));
    }
    QCheckBox *safe =
        theme_check_box(row, QStringLiteral("Show safe area"), m_values.show_safe_area);
    safe->setObjectName(QStringLiteral("show_safe_area"));
    describe(safe,
             QStringLiteral("Outlines where the platforms' own buttons and texts leave the video "
                            "seen; the logo and the subtitles stay inside."));
    stack(line, safe, centred({.left = 8}));
    line->addStretch(1);
    return row;
}

void PreviewPanel::outline_safe_area()
{
    const FormatPreset &preset = *format_preset(m_format.get());
    if (m_values.show_safe_area.get() == 0) {
        m_video_picture->set_outline({}, {});
        return;
    }
    const SafeArea safe = safe_area(preset);
    m_video_picture->set_outline(QRect(0, 0, preset.width, preset.height)
                                     .adjusted(safe.left, safe.top, -safe.right, -safe.bottom),
                                 QSize(preset.width, preset.height));
}

void PreviewPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_shown = true;
    m_clip.set_wanted(true);
    render_video();
    render_thumbnail();
}

void PreviewPanel::hideEvent(QHideEvent *event)
{
    m_shown = false;
    m_clip.set_wanted(false);
    m_video_render->stop();
    m_thumbnail_render->stop();
    QFrame::hideEvent(event);
}

void PreviewPanel::video_changed(const QString &text)
{
    const QString video = text.trimmed();
    if (video == m_video)
        return;
    m_video = video;
    m_values.trim_start.set(QString());
    m_values.trim_end.set(QString());
    m_clip.follow(video);
    render_video();
}

void PreviewPanel::render_video()
{
    if (!m_shown)
        return;
    const QString video = m_values.video_path.get().trimmed();
    if (!QFileInfo(video).isFile()) {
        m_video_render->stop();
        m_video_picture->show_text(PREVIEW_CHOOSE_VIDEO);
        return;
    }
    // The filter converts the colours the video's description names, as the export's does:
    // the render waits for the probe that reads it.
    if (m_clip.probing()) {
        m_video_render->stop();
        return;
    }
    // A logo that cannot be used names itself in place of the picture.
    if (const auto logo = read_logo(chosen_logo(m_values.logo));
        const auto *failure = std::get_if<QString>(&logo)) {
        m_video_render->stop();
        m_video_picture->show_text(*failure);
        return;
    }
    // The subtitles are read again on every render: a file edited beside the program shows its
    // new cues.
    auto plan = preview_plan(
        PreviewRequest{.preset = format_preset(m_format.get()),
                       .video = video,
                       .at = m_trim->moment(),
                       .fill = m_values.fill.get(),
                       .output = {},
                       .facts = m_clip.facts(),
                       .overlays = {.subtitles = m_values.subtitles_path.get().trimmed(),
                                    .logo = chosen_logo(m_values.logo)}});
    if (const auto *failure = std::get_if<QString>(&plan)) {
        m_video_render->stop();
        m_video_picture->show_text(PREVIEW_SUBTITLES_BROKEN + *failure);
        return;
    }
    m_video_render->request(std::get<PreviewPlan>(std::move(plan)), PREVIEW_VIDEO_UNREADABLE);
}

void PreviewPanel::render_thumbnail()
{
    if (!m_shown)
        return;
    const QString picture = m_values.thumbnail_path.get().trimmed();
    if (!QFileInfo(picture).isFile()) {
        m_thumbnail_render->stop();
        m_thumbnail_picture->show_text(PREVIEW_CHOOSE_THUMBNAIL);
        return;
    }
    m_thumbnail_render->request(
        preview_plan(ThumbnailPreviewRequest{.preset = format_preset(m_format.get()),
                                             .picture = picture,
                                             .fill = m_values.fill.get()}),
        PREVIEW_THUMBNAIL_UNREADABLE);
}
