#include "app/export/trim_box.h"

#include "app/placement.h"
#include "app/theme.h"
#include "app/widget_factories.h"
#include "media/time_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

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

} // namespace

TrimBox::TrimBox(QWidget *parent, TextValue &start, TextValue &end)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("trim_box"));
    set_background(this, PANEL);
    auto *row = new_stack(this, Qt::Horizontal);
    stack(row, muted_label(this, QStringLiteral("Start")), centred({.right = 4}));
    stack(row,
          time_entry(this, start, "trim_start", QStringLiteral("Start")),
          centred({.right = 10}));
    stack(row, muted_label(this, QStringLiteral("End")), centred({.right = 4}));
    stack(row, time_entry(this, end, "trim_end", QStringLiteral("End")), centred({.right = 10}));
    m_scrubber = theme_slider(this);
    m_scrubber->setObjectName(QStringLiteral("preview_scrubber"));
    m_scrubber->setAccessibleName(QStringLiteral("Moment of the clip"));
    stack(row, m_scrubber, filling({.right = 8}, 1));
    m_moment = muted_label(this, QString());
    m_moment->setObjectName(QStringLiteral("preview_moment"));
    stack(row, m_moment, centred());
    connect(m_scrubber, &QSlider::valueChanged, this, [this] {
        show_moment();
        Q_EMIT moment_changed(moment());
    });
    start.observe([this](const QString &text) { follow_start(text); });
    set_clip_seconds(std::nullopt);
}

void TrimBox::set_clip_seconds(std::optional<double> seconds)
{
    m_clip_seconds = seconds;
    const double last = seconds ? std::max(0.0, *seconds - LAST_FRAME_BEFORE_END) : 0;
    m_scrubber->setRange(0, static_cast<int>(std::floor(last * STEPS_A_SECOND)));
    m_scrubber->setEnabled(seconds.has_value());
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
