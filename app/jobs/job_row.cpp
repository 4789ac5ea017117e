#include "app/jobs/job_row.h"

#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int BAR_STEPS = 1000;
constexpr int TITLE_WIDTH = 300;

const QString WAITING = QStringLiteral("Waiting");
const QString STARTING = QStringLiteral("Starting");
const QString DONE = QStringLiteral("Done");
const QString CANCELLED = QStringLiteral("Cancelled");

QString bar_style()
{
    return QStringLiteral("QProgressBar { background-color: %1; border: 1px solid %2;"
                          " height: 10px; }"
                          "QProgressBar::chunk { background-color: %3; }")
        .arg(FIELD, BORDER, GOLD);
}

QString clock_text(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString time_left_text(std::optional<double> seconds_left)
{
    if (!seconds_left)
        return {};
    const auto seconds = static_cast<qint64>(std::ceil(std::max(0.0, *seconds_left)));
    return QStringLiteral("about %1 left").arg(clock_text(seconds));
}

JobRow::JobRow(QWidget *parent, const QString &title)
    : QFrame(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("job_row"));
    set_background(this, PANEL);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(8, 3, 8, 3);
    QLabel *name = themed_label(this, title, PANEL, TEXT, theme_font(9, true));
    name->setObjectName(QStringLiteral("job_title"));
    // One width for every row, so their bars line up; a longer name is shown whole on hover.
    name->setFixedWidth(TITLE_WIDTH);
    name->setToolTip(title);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("job_progress"));
    m_bar->setAccessibleName(QStringLiteral("Progress of %1").arg(title));
    m_bar->setRange(0, BAR_STEPS);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(bar_style());
    m_bar->setFixedWidth(160);
    m_state = themed_label(this, WAITING, PANEL, MUTED, theme_font(9, false));
    m_state->setObjectName(QStringLiteral("job_state"));
    m_state->setWordWrap(true);
    m_time_left = themed_label(this, {}, PANEL, MUTED, theme_font(9, false));
    m_time_left->setObjectName(QStringLiteral("job_time_left"));
    m_cancel = row_button("job_cancel",
                          QStringLiteral("Cancel"),
                          QStringLiteral("Cancel %1"),
                          &JobRow::cancel_pressed);
    line->addWidget(name);
    line->addWidget(m_bar);
    line->addWidget(m_state, 1);
    line->addWidget(m_time_left);
    line->addWidget(m_cancel);
}

QPushButton *JobRow::row_button(const char *name,
                                const QString &text,
                                const QString &accessible,
                                void (JobRow::*pressed)())
{
    QPushButton *button = theme_button(
        this,
        text,
        [this, pressed] {
            Q_EMIT(this->*pressed)
            ();
        },
        8);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessible.arg(m_title));
    // Enter, pressed by habit in the field before, must not end a job.
    button->setAutoDefault(false);
    return button;
}

void JobRow::show_started()
{
    m_state->setText(STARTING);
}

void JobRow::show_progress(const OperationProgress &progress)
{
    const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
    m_bar->setValue(static_cast<int>(std::lround(fraction * BAR_STEPS)));
    m_state->setText(progress.text);
    m_time_left->setText(time_left_text(progress.seconds_left));
}

void JobRow::show_warning(const QString &text)
{
    m_state->setText(text);
}

void JobRow::show_made(const QStringList &paths)
{
    m_bar->setValue(BAR_STEPS);
    m_made_file = paths.value(0);
    end(DONE);
    if (m_made_file.isEmpty())
        return;
    auto *line = static_cast<QHBoxLayout *>(layout());
    line->addWidget(row_button("job_open_folder",
                               QStringLiteral("Open folder"),
                               QStringLiteral("Open the folder of %1"),
                               &JobRow::open_folder_pressed));
    line->addWidget(row_button("job_show_file",
                               QStringLiteral("Show file"),
                               QStringLiteral("Show %1"),
                               &JobRow::show_file_pressed));
}

void JobRow::show_failed(const OperationFailure &failure)
{
    m_failure = failure;
    end(failure.text);
    set_text_color(m_state, ALARM);
    static_cast<QHBoxLayout *>(layout())->addWidget(row_button("job_details",
                                                               QStringLiteral("Details"),
                                                               QStringLiteral("Why %1 failed"),
                                                               &JobRow::details_pressed));
}

void JobRow::show_cancelled()
{
    end(CANCELLED);
}

void JobRow::end(const QString &state)
{
    m_ended = true;
    m_state->setText(state);
    m_time_left->clear();
    // Hidden, Cancel hands its focus on to the next control.
    m_cancel->hide();
}
