#include "app/slideshow/timing_box.h"

#include "app/blocks/free_spin_box.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace {

QLabel *plain_label(QWidget *parent, const QString &text, const QString &color, bool bold)
{
    return themed_label(parent, text, PANEL, color, theme_font(9, bold));
}

// A grid cell holding `widget` with horizontal padding.
QLayout *padded(QWidget *widget, int left, int right)
{
    auto *cell = new QHBoxLayout;
    cell->setContentsMargins(left, 0, right, 0);
    cell->addWidget(widget);
    return cell;
}

// `spoken` names it for screen readers: the radio button beside it is its label.
FreeSpinBox *timing_spin_box(QWidget *parent,
                             const QString &name,
                             const QString &spoken,
                             RealValue &value,
                             double maximum,
                             int width_chars)
{
    auto *spin = new FreeSpinBox(parent, value, 1.0, maximum, width_chars);
    spin->setObjectName(name);
    style_spin_box(spin, spoken);
    return spin;
}

} // namespace

SlideshowTiming slideshow_timing_of(const TimingValues &values, int image_count)
{
    return timing_for(values.timing_mode.get(),
                      values.seconds_per_image.text(),
                      values.desired_total.text(),
                      image_count);
}

SlideshowTiming TimingBox::slideshow_timing(int image_count) const
{
    return slideshow_timing_of(m_values, image_count);
}

void TimingBox::update_duration_preview()
{
    const int count = m_values.photo_count.get();
    if (count < 1) {
        m_values.calculated_duration.set(QStringLiteral("Select pictures"));
        return;
    }
    m_values.calculated_duration.set(duration_preview_text(count, slideshow_timing(count)));
}

void TimingBox::follow_timing()
{
    m_values.seconds_per_image.observe([this](const QString &) { update_duration_preview(); });
    m_values.desired_total.observe([this](const QString &) { update_duration_preview(); });
    m_values.duration_mode.observe([this](const QString &) { update_duration_preview(); });
}

TimingBox::TimingBox(QWidget *parent, const TimingValues &values)
    : QFrame(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("timing_box"));
    set_background(this, PANEL);
    m_values.photo_count.observe([this](int) { update_duration_preview(); });
    QFrame *timing_box = this;
    auto *grid = new QGridLayout(timing_box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // No column stretches: the grid keeps its natural width at the left of the box.
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *heading = heading_label(timing_box, QStringLiteral("Slideshow timing"), 11);
    heading->setContentsMargins(0, 1, 0, 3);
    grid->addWidget(heading, 0, 0, 1, 6, Qt::AlignLeft);

    const QString per_image = timing_mode_key(TimingMode::PerImage);
    QRadioButton *per_image_radio = theme_radio_button(
        timing_box, QStringLiteral("Seconds per image"), m_values.duration_mode, per_image);
    per_image_radio->setObjectName(QStringLiteral("timing_") + per_image);
    heading->setBuddy(per_image_radio);
    grid->addWidget(per_image_radio, 1, 0, Qt::AlignLeft);
    grid->addLayout(padded(timing_spin_box(timing_box,
                                           QStringLiteral("seconds_per_image"),
                                           QStringLiteral("Seconds per image"),
                                           m_values.seconds_per_image,
                                           60.0,
                                           7),
                           5,
                           22),
                    1,
                    1);
    const QString total = timing_mode_key(TimingMode::Total);
    QRadioButton *total_radio = theme_radio_button(
        timing_box, QStringLiteral("Desired total length"), m_values.duration_mode, total);
    total_radio->setObjectName(QStringLiteral("timing_") + total);
    grid->addWidget(total_radio, 1, 2, Qt::AlignLeft);
    grid->addLayout(padded(timing_spin_box(timing_box,
                                           QStringLiteral("desired_total"),
                                           QStringLiteral("Desired total length in seconds"),
                                           m_values.desired_total,
                                           3600.0,
                                           8),
                           5,
                           5),
                    1,
                    3);
    grid->addWidget(
        plain_label(timing_box, QStringLiteral("seconds"), MUTED, false), 1, 4, Qt::AlignLeft);

    // A line of information, so it wears none of the buttons' gold and bold.
    auto *preview = plain_label(timing_box, m_values.calculated_duration.get(), MUTED, false);
    preview->setObjectName(QStringLiteral("duration_preview"));
    preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    preview->setContentsMargins(0, 4, 0, 0);
    m_values.calculated_duration.observe([guard = QPointer<QLabel>(preview)](const QString &text) {
        if (guard)
            guard->setText(text);
    });
    grid->addWidget(preview, 2, 0, 1, 6, Qt::AlignLeft);
}
