#include "app/slideshow/look_box.h"

#include "app/blocks/free_spin_box.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "media/presets/format_presets.h"
#include "media/texts/number_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// A row of radio buttons of its own, so that it is exclusive apart from the other one.
QWidget *choice_row(QWidget *parent,
                    TextValue &value,
                    const QString &prefix,
                    const QList<std::pair<QString, QString>> &choices)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const auto &[key, text] : choices) {
        QRadioButton *radio = theme_radio_button(row, text, value, key);
        radio->setObjectName(prefix + key);
        layout->addWidget(radio);
    }
    return row;
}

// Each export preset by its name, shown as its aspect: "16x9" as "16:9".
QList<std::pair<QString, QString>> format_choices()
{
    QList<std::pair<QString, QString>> choices;
    for (const FormatPreset &preset : formats) {
        choices.append({preset.format_name,
                        QString(preset.format_name).replace(QLatin1Char('x'), QLatin1Char(':'))});
    }
    return choices;
}

QLabel *row_label(QWidget *parent, const QString &text)
{
    auto *label = themed_label(parent, text, PANEL, MUTED, theme_font(9, false));
    label->setContentsMargins(0, 0, 8, 0);
    return label;
}

} // namespace

std::variant<SlideshowLook, QString> slideshow_look_of(const LookValues &values)
{
    SlideshowLook look;
    look.transition = values.kind.get();
    look.motion = values.movement.get();
    if (const FormatPreset *format = format_preset(values.format.get()))
        look.format = *format;
    if (look.transition == Transition::None)
        return look;
    const std::optional<double> seconds = parse_real(values.transition_seconds.text());
    if (!seconds)
        return real_conversion_message(values.transition_seconds.text());
    look.transition_seconds = *seconds;
    return look;
}

LookBox::LookBox(QWidget *parent, const LookValues &values)
    : QFrame(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("look_box"));
    set_background(this, PANEL);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel *transition = row_label(this, QStringLiteral("Transition"));
    grid->addWidget(transition, 0, 0, Qt::AlignLeft);
    QWidget *transitions =
        choice_row(this,
                   m_values.transition,
                   QStringLiteral("transition_"),
                   {{transition_key(Transition::None), QStringLiteral("Cut")},
                    {transition_key(Transition::Crossfade), QStringLiteral("Crossfade")}});
    transition->setBuddy(transitions->findChild<QRadioButton *>());
    grid->addWidget(transitions, 0, 1, Qt::AlignLeft);
    auto *seconds =
        new FreeSpinBox(this, m_values.transition_seconds, MIN_TRANSITION_SECONDS, 30.0, 6);
    seconds->setObjectName(QStringLiteral("transition_seconds"));
    style_spin_box(seconds, QStringLiteral("Crossfade seconds"));
    grid->addWidget(seconds, 0, 2, Qt::AlignLeft);
    grid->addWidget(row_label(this, QStringLiteral("seconds")), 0, 3, Qt::AlignLeft);
    // Both choices share one row, so the left panel keeps its height at the default size.
    QLabel *motion = row_label(this, QStringLiteral("Motion"));
    motion->setContentsMargins(24, 0, 8, 0);
    grid->addWidget(motion, 0, 4, Qt::AlignLeft);
    QWidget *motions = choice_row(this,
                                  m_values.motion,
                                  QStringLiteral("motion_"),
                                  {{motion_key(Motion::None), QStringLiteral("Still")},
                                   {motion_key(Motion::Zoom), QStringLiteral("Slow zoom")},
                                   {motion_key(Motion::Pan), QStringLiteral("Slow pan")}});
    motion->setBuddy(motions->findChild<QRadioButton *>());
    grid->addWidget(motions, 0, 5, Qt::AlignLeft);
    QLabel *format = row_label(this, QStringLiteral("Format"));
    grid->addWidget(format, 1, 0, Qt::AlignLeft);
    QWidget *shapes =
        choice_row(this, m_values.format, QStringLiteral("slideshow_format_"), format_choices());
    format->setBuddy(shapes->findChild<QRadioButton *>());
    grid->addWidget(shapes, 1, 1, 1, 5, Qt::AlignLeft);
}
