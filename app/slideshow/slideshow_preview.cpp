#include "app/slideshow/slideshow_preview.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/preview_picture.h"
#include "app/shared/preview_render.h"
#include "app/shared/scrubber.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_model.h"
#include "media/plans/frame_grid.h"
#include "media/reading/slideshow_pictures.h"
#include "media/texts/time_text.h"
#include "operations/request_previews.h"

#include <QLabel>
#include <QSlider>

#include <cmath>

namespace {

// A frame at a size where a crossfade and a motion can be judged; a 9:16 one is drawn as
// high, narrower.
constexpr int PREVIEW_HEIGHT = 150;
// The scrubber counts milliseconds.
constexpr double STEPS_A_SECOND = 1000;

} // namespace

SlideshowPreview::SlideshowPreview(QWidget *parent, const SlideshowPreviewValues &values)
    : QFrame(parent)
    , m_values(values)
    , m_render(new PreviewRender(this, QStringLiteral("slideshow_frame.png")))
{
    setObjectName(QStringLiteral("slideshow_preview"));
    set_background(this, PANEL);
    m_render->setObjectName(QStringLiteral("slideshow_preview_render"));
    auto *rows = new_stack(this, Qt::Vertical);
    QLabel *title = heading_label(this, QStringLiteral("Slideshow preview"), 11);
    stack(rows, title, filling(sides(0, 0, 3)));
    m_picture = new PreviewPicture(this);
    m_picture->setObjectName(QStringLiteral("slideshow_preview_picture"));
    m_picture->setFixedHeight(PREVIEW_HEIGHT);
    m_picture->show_text(SLIDESHOW_PREVIEW_CHOOSE_PICTURES);
    stack(rows, m_picture, filling(sides(0, 0, 4)));
    stack(rows, scrubber_row(), filling());
    title->setBuddy(m_scrubber);

    connect(m_render, &PreviewRender::shown, m_picture, &PreviewPicture::show_image);
    connect(m_render, &PreviewRender::failed, m_picture, &PreviewPicture::show_text);
    // Thumbnails arriving change the rows' data, not the slideshow: only these follow.
    PictureListModel *pictures = &m_values.pictures;
    const auto again = [this] { render(); };
    connect(pictures, &QAbstractItemModel::rowsInserted, this, again);
    connect(pictures, &QAbstractItemModel::rowsRemoved, this, again);
    connect(pictures, &QAbstractItemModel::rowsMoved, this, again);
    connect(pictures, &QAbstractItemModel::layoutChanged, this, again);
    connect(pictures, &QAbstractItemModel::modelReset, this, again);
    const auto follow = [this](const QString &) { render(); };
    m_values.timing.duration_mode.observe(follow);
    m_values.timing.seconds_per_image.observe(follow);
    m_values.timing.desired_total.observe(follow);
    m_values.look.transition.observe(follow);
    m_values.look.transition_seconds.observe(follow);
    m_values.look.motion.observe(follow);
    m_values.look.format.observe(follow);
    m_values.fill_mode.observe(follow);
    observe_logo(m_values.logo, [this] { render(); });
}

QFrame *SlideshowPreview::scrubber_row()
{
    auto *row = new QFrame(this);
    set_background(row, PANEL);
    auto *line = new_stack(row, Qt::Horizontal);
    auto *scrubber = new Scrubber(row);
    scrubber->set_frame_rate(SLIDESHOW_FRAME_RATE);
    m_scrubber = scrubber;
    m_scrubber->setObjectName(QStringLiteral("slideshow_scrubber"));
    m_scrubber->setAccessibleName(QStringLiteral("Moment of the slideshow"));
    stack(line, m_scrubber, filling({.right = 8}, 1));
    m_moment = themed_label(row, QString(), PANEL, MUTED, theme_font(9, false));
    m_moment->setObjectName(QStringLiteral("slideshow_moment"));
    stack(line, m_moment, centred());
    connect(m_scrubber, &QSlider::valueChanged, this, [this] { render(); });
    show_length(0);
    return row;
}

double SlideshowPreview::moment() const
{
    return m_scrubber->value() / STEPS_A_SECOND;
}

void SlideshowPreview::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_shown = true;
    render();
}

void SlideshowPreview::hideEvent(QHideEvent *event)
{
    m_shown = false;
    m_render->stop();
    QFrame::hideEvent(event);
}

void SlideshowPreview::show_length(double seconds)
{
    // Setting the range may move the moment, which renders again: the coalescing joins both.
    m_scrubber->setRange(0, static_cast<int>(std::floor(seconds * STEPS_A_SECOND)));
    m_scrubber->setEnabled(seconds > 0);
    m_moment->setText(time_text(moment()) + QStringLiteral(" / ") + time_text(seconds));
}

void SlideshowPreview::refuse(const QString &text)
{
    m_render->stop();
    m_picture->show_text(text);
}

void SlideshowPreview::render()
{
    const QStringList pictures = existing_regular_files(m_values.pictures.pictures());
    const SlideshowTiming timing =
        slideshow_timing_of(m_values.timing, static_cast<int>(pictures.size()));
    show_length(pictures.size() < 2 || timing.failure ? 0 : timing.total_duration);
    if (!m_shown)
        return;
    if (pictures.size() < 2)
        return refuse(SLIDESHOW_PREVIEW_CHOOSE_PICTURES);
    if (timing.failure)
        return refuse(*timing.failure);
    const std::variant<SlideshowLook, QString> chosen = slideshow_look_of(m_values.look);
    if (const QString *unreadable = std::get_if<QString>(&chosen))
        return refuse(*unreadable);
    const SlideshowLook look = std::get<SlideshowLook>(chosen);
    if (const std::optional<QString> failure = look_failure(look, timing))
        return refuse(*failure);
    auto plan = preview_plan(SlideshowPreviewRequest{.pictures = pictures,
                                                     .timing = timing,
                                                     .look = look,
                                                     .at = moment(),
                                                     .fill = m_values.fill.get(),
                                                     .logo = chosen_logo(m_values.logo)});
    if (const auto *failure = std::get_if<QString>(&plan))
        return refuse(*failure);
    m_render->request(std::get<PreviewPlan>(std::move(plan)), SLIDESHOW_PREVIEW_UNREADABLE);
}
