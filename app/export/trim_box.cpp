#include "app/export/trim_box.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/scrubber.h"
#include "media/editing/scrub_steps.h"
#include "media/texts/time_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

// The scrubber counts milliseconds; its last place is a little before the clip's end, where a
// frame is still shown (FFmpeg states lengths cut down to the hundredth).
constexpr double STEPS_A_SECOND = 1000;
constexpr double LAST_FRAME_BEFORE_END = 0.05;

QLabel *muted_label(QWidget *parent, const QString &text)
{
    return themed_label(parent, text, PANEL, MUTED, theme_font(9, false));
}

QLineEdit *time_entry(QWidget *parent, TextValue &var, const char *name, const QString &spoken)
{
    QLineEdit *entry = theme_entry(parent, var);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setAccessibleName(spoken);
    describe(entry, QStringLiteral("%1 of the export: %2.").arg(spoken, TIME_FORMS));
    entry->setPlaceholderText(QStringLiteral("m:ss.fff"));
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00.000")) +
                         16);
    return entry;
}

// "Start" or "End" and its entry, the label naming the entry.
void add_time_field(QFrame *row, TextValue &var, const QString &label, const char *name)
{
    QLabel *title = muted_label(row, label);
    QLineEdit *entry = time_entry(row, var, name, label);
    title->setBuddy(entry);
    stack(stack_of(row), title, centred({.right = 4}));
    stack(stack_of(row), entry, centred({.right = 10}));
}

} // namespace

TrimBox::TrimBox(QWidget *parent, TextValue &start, TextValue &end)
    : QFrame(parent)
    , m_start(start)
    , m_end(end)
{
    setObjectName(QStringLiteral("trim_box"));
    set_background(this, PANEL);
    auto *row = new_stack(this, Qt::Horizontal);
    add_time_field(this, start, QStringLiteral("Start"), "trim_start");
    add_time_field(this, end, QStringLiteral("End"), "trim_end");
    m_scrubber = new Scrubber(this);
    m_scrubber->setObjectName(QStringLiteral("preview_scrubber"));
    m_scrubber->setAccessibleName(QStringLiteral("Moment of the clip"));
    stack(row, m_scrubber, filling({.right = 8}, 1));
    m_moment = muted_label(this, QString());
    m_moment->setObjectName(QStringLiteral("preview_moment"));
    stack(row, m_moment, centred({.right = 8}));
    add_set_buttons();
    connect(m_scrubber, &QSlider::valueChanged, this, [this] {
        show_moment();
        Q_EMIT moment_changed(moment());
    });
    start.observe([this](const QString &text) { follow_start(text); });
    end.observe([this](const QString &text) { follow_end(text); });
    set_clip(std::nullopt, 0);
}

void TrimBox::add_set_buttons()
{
    m_set_start = theme_button(
        this, QStringLiteral("Set Start"), [this] { set_start_here(); }, 8);
    m_set_start->setObjectName(QStringLiteral("set_start"));
    stack(stack_of(this), m_set_start, centred({.right = 4}));
    m_set_end = theme_button(
        this, QStringLiteral("Set End"), [this] { set_end_here(); }, 8);
    m_set_end->setObjectName(QStringLiteral("set_end"));
    stack(stack_of(this), m_set_end, centred());
    // The keys of editing programs, while the scrubber has the focus.
    for (const auto &[key, set] : {std::pair{Qt::Key_I, &TrimBox::set_start_here},
                                   std::pair{Qt::Key_O, &TrimBox::set_end_here}}) {
        auto *shortcut = new QShortcut(QKeySequence(key), m_scrubber);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, set);
    }
}

void TrimBox::set_clip(std::optional<double> seconds, double frame_rate)
{
    m_clip_seconds = seconds;
    const double last = seconds ? std::max(0.0, *seconds - LAST_FRAME_BEFORE_END) : 0;
    m_scrubber->setRange(0, static_cast<int>(std::floor(last * STEPS_A_SECOND)));
    m_scrubber->set_frame_rate(frame_rate);
    const QList<QWidget *> parts{m_scrubber, m_set_start, m_set_end};
    for (QWidget *part : parts)
        part->setEnabled(seconds.has_value());
    show_moment();
}

double TrimBox::moment() const
{
    return m_scrubber->value() / STEPS_A_SECOND;
}

void TrimBox::show_moment()
{
    QString text = time_text(moment());
    if (m_clip_seconds)
        text += QStringLiteral(" / ") + time_text(*m_clip_seconds);
    m_moment->setText(text);
}

void TrimBox::follow_start(const QString &text)
{
    const std::optional<double> start = parse_time_text(text);
    if (start && *start >= 0 && *start * STEPS_A_SECOND <= m_scrubber->maximum())
        m_scrubber->setValue(static_cast<int>(std::round(*start * STEPS_A_SECOND)));
}

void TrimBox::follow_end(const QString &text)
{
    const std::optional<double> end = parse_time_text(text);
    if (!end || *end <= 0 || !m_clip_seconds)
        return;
    const double rate = m_scrubber->frame_rate();
    const int last = std::min(last_frame_ms(*end, rate), m_scrubber->maximum());
    // Within the frame already shown it stays, so Set End leaves the moment where it is.
    if (frame_step_ms(m_scrubber->value(), 0, rate, m_scrubber->maximum()) != last)
        m_scrubber->setValue(last);
}

void TrimBox::set_start_here()
{
    if (m_clip_seconds)
        m_start.set(time_text(moment()));
}

void TrimBox::set_end_here()
{
    if (!m_clip_seconds)
        return;
    const double end = end_after_frame(m_scrubber->value(), m_scrubber->frame_rate());
    m_end.set(time_text(std::min(end, *m_clip_seconds)));
}
